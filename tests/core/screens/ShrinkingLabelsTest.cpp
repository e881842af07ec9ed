// Labels of several screens that shrink their font to fit their width, each given a text longer
// than its frame: drawn whole in a smaller font, inside the frame.
#include "core/models/GameModel.h"
#include "core/models/GoodsModel.h"
#include "core/screens/BaseTableViewCell.h"
#include "gamedetail/gifts/GetGiftTipView.h"
#include "gamedetail/tabs/GameInfoView.h"
#include "platform/ui/Label.h"
#include "rebate/RebateView.h"
#include "recharge/ChargeSuccView.h"
#include "tests/support/LabelInk.h"
#include "tests/support/TestEnvironment.h"
#include "trade/TradeCell.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Holds the view that owns the label while the label is checked.
struct ShrinkingLabel {
    std::shared_ptr<UI::View> owner;
    std::shared_ptr<UI::Label> label;
};

// The first label under `view` whose text starts with `prefix`.
std::shared_ptr<UI::Label> labelStarting(UI::View& view, const std::string& prefix)
{
    // Depth first: a subview that matches is returned before its own children are searched, and
    // its children are searched before the next sibling. The view passed in is not tested itself.
    for (const auto& subview : view.subviews()) {
        auto label = std::dynamic_pointer_cast<UI::Label>(subview);
        // rfind with position 0 can match only at the start, so a result of 0 means that the text
        // begins with the prefix.
        if (label && label->text().utf8().rfind(prefix, 0) == 0)
            return label;
        if (auto found = labelStarting(*subview, prefix))
            return found;
    }
    return nullptr;
}

// A view's label found by its text, then given a longer text.
ShrinkingLabel retitled(std::shared_ptr<UI::View> owner, const std::string& shown, const std::string& longer)
{
    auto label = labelStarting(*owner, shown);
    // A label that is not found stays null and is reported by the ASSERT_NE in the test's loop
    // rather than dereferenced here.
    if (label)
        label->setText(Fnd::Str(longer));
    return { std::move(owner), label };
}

}

TEST(ShrinkingLabels, LongTextsShowWholeInASmallerFontInsideTheirFrames)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        const char* name;
        std::function<ShrinkingLabel()> make;
    };
    // The factories run one by one in the loop below, inside the trace of their case, so a failure
    // names the label it belongs to.
    const Case cases[] = {
        { "trade row price",
            [] {
                auto cell = BaseTableViewCell::makeWithReuseIdentifier<TradeCell>("TradeCell");
                cell->setGoodsModel(GoodsModel::modelWithDict(Fnd::Json::object({ { "gid", 1 }, { "goods_status", 3 },
                    { "goods_price", 12345678 }, { "goods_title", "标题" }, { "gamename", "游戏" } })));
                return ShrinkingLabel { cell, cell->numLab };
            } },
        { "rebate card title",
            [] {
                auto game = GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "101" }, { "game_type", 1 }, { "rebate_content", "<p>返利</p>" } }));
                return retitled(RebateView::make({ 16, 0, 343, 165 }, game), "充值回馈", "充值回馈：每日累计充值送大礼");
            } },
        { "introduction card title",
            [] {
                auto game = GameModel::modelWithDict(Fnd::Json::object({ { "game_description", "太空策略。" } }));
                return retitled(GameInfoView::make({ 16, 10, 343, 300 }, game), "游戏介绍", "游戏介绍与玩法说明及版本更新记录");
            } },
        { "recharge success amount",
            [] {
                // Forty digits, to overflow a view 320 points wide at the label's full font size.
                auto view = ChargeSuccView::make({ 0, 0, 320, 480 }, Fnd::Str("1234567890123456789012345678901234567890"), 1);
                return ShrinkingLabel { view, view->amountLabel() };
            } },
        { "gift tip, two lines",
            [] {
                auto tip = GetGiftTipView::make(Gfx::Rect { 0, 0, 320, 480 });
                // The line break makes the two lines; the second is much the longer and is the one
                // that forces the smaller font.
                tip->tipLab()->setText(Fnd::Str("绑定手机后\n即可领取海量礼包福利，还有更多专属活动和每日签到奖励等你来拿！"));
                return ShrinkingLabel { tip, tip->tipLab() };
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShrinkingLabel shrinking = c.make();
        // Stops the test, since the next line dereferences the label.
        ASSERT_NE(shrinking.label, nullptr);
        UI::Label& label = *shrinking.label;
        EXPECT_TRUE(label.adjustsFontSizeToFitWidth());
        const Gfx::Font drawn = label.drawnFont();
        EXPECT_LT(drawn.size, label.font().size);
        // The drawn size must lie between the scaled minimum and the full size: with a 16-point
        // font and a factor of 0.5, 8 would pass while 16 and 7.9 would fail.
        EXPECT_GE(drawn.size, label.font().size * label.minimumScaleFactor());
        const auto ink = TestSupport::LabelInk::of(label);
        // An empty drawing would have no ink outside the bounds, so some ink is required before
        // its position is checked.
        ASSERT_GT(ink.pixels, 30);
        EXPECT_TRUE(ink.insideBounds(label)) << ink.left << " " << ink.right << " " << ink.top << " " << ink.bottom;
        // Compares with the ink of the whole text in the same font, because a text cut short loses
        // ink. The tolerance is 2%: with 1000 pixels expected, 980 to 1020 pass.
        const auto whole = TestSupport::LabelInk::whole(label, drawn);
        EXPECT_NEAR(ink.pixels, whole.pixels, whole.pixels * 0.02);
    }
}
