// Labels of several screens that shrink their font to fit their width, each given a text longer
// than its frame: drawn whole in a smaller font, inside the frame.
#include "kernel/models/GameModel.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/base/BaseTableViewCell.h"
#include "gamedetail/gifts/GetGiftTipView.h"
#include "gamedetail/tabs/GameInfoView.h"
#include "gamedetail/tabs/RecoGameView.h"
#include "screenparts/install/InstallToolView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "gamedetail/RebateView.h"
#include "recharge/ChargeSuccView.h"
#include "tests/support/LabelInk.h"
#include "tests/support/TestEnvironment.h"
#include "screenparts/lists/TradeCell.h"
#include "trade/TradeRecordCell.h"
#include "usercenter/SettingCell.h"
#include "vip/GetSteadySignPopView.h"
#include "vip/VIPTipView.h"
#include "welfare/MyCouponCell.h"
#include "welfare/PointExchangeView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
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
    // Depth first: a subview is tested before its own children, and its subtree is finished before
    // the next sibling. Where several labels share the prefix, the first in this order wins.
    // `view` itself is not tested.
    for (const auto& subview : view.subviews()) {
        auto label = std::dynamic_pointer_cast<UI::Label>(subview);
        // With position 0, rfind can match only at the very start, which makes this a prefix test
        // on the UTF-8 bytes.
        if (label && label->text().utf8().rfind(prefix, 0) == 0)
            return label;
        if (auto found = labelStarting(*subview, prefix))
            return found;
    }
    return nullptr;
}

// Gives the label its text repeated until, unshrunk, it needs 1.3 times its width (one line) or
// its height (more lines).
void lengthen(UI::Label& label, const std::string& unit)
{
    // Read before the text changes, so the target stays the frame that the view laid out.
    const Gfx::Size box = label.bounds().size;
    std::string text = unit;
    // At most 99 rounds, so a label whose measured size ignores its text ends in the failure below
    // instead of looping forever.
    for (int units = 1; units < 100; ++units) {
        label.setText(Fnd::Str(text));
        const bool oneLine = label.numberOfLines() == 1;
        // One line is measured for its natural width, with 0 as no limit. More lines are wrapped
        // at the frame's width and measured for their height.
        const Gfx::Size size = label.sizeThatFits({ oneLine ? 0 : box.width, 0 });
        // For a frame 100 points wide, growth stops at the first text of 130 points or more, so
        // the font has to shrink to about 0.77 of its size or less to fit.
        if (oneLine ? size.width >= 1.3 * box.width : size.height >= 1.3 * box.height)
            return;
        text += unit;
    }
    ADD_FAILURE() << "a label that does not grow with its text";
}

// A view's label found by its text, then given a longer text.
ShrinkingLabel lengthened(std::shared_ptr<UI::View> owner, const std::string& shown)
{
    // The text used for the search is also the unit that gets repeated. When no label matches, the
    // null is passed on and the test's ASSERT_NE reports it.
    auto label = labelStarting(*owner, shown);
    if (label)
        lengthen(*label, shown);
    // The owner is moved only now, because the search above still reads through it.
    return { std::move(owner), label };
}

// For labels that the view exposes itself, so the repeated unit need not match the text shown at
// first. The label must not be null here, as it is dereferenced at once.
ShrinkingLabel lengthened(std::shared_ptr<UI::View> owner, std::shared_ptr<UI::Label> label, const std::string& unit)
{
    lengthen(*label, unit);
    return { std::move(owner), std::move(label) };
}

}

// Each case has to pass a chain of checks: the label is set to shrink, it draws in a smaller font
// that respects its minimum scale, its ink stays inside the bounds, and no part of the text is cut
// off.
TEST(ShrinkingLabels, LongTextsShowWholeInASmallerFontInsideTheirFrames)
{
    // Declared before the cases, so it exists when their views are built and outlives them.
    TestSupport::TestEnvironment environment;
    struct Case {
        const char* name;
        // A factory and not a finished view, so each view is built under its own trace and
        // released after its checks.
        std::function<ShrinkingLabel()> make;
        // The label's own font, where the row pins it.
        std::optional<Gfx::Font> font {};
    };
    const Case cases[] = {
        { "trade row price",
            [] {
                auto cell = BaseTableViewCell::makeWithReuseIdentifier<TradeCell>("TradeCell");
                // The price of eight digits is already too wide for its label, so this case
                // returns the label without lengthening the text.
                cell->setGoodsModel(GoodsModel::modelWithDict(Fnd::Json::object({ { "gid", 1 }, { "goods_status", 3 },
                    { "goods_price", 12345678 }, { "goods_title", "标题" }, { "gamename", "游戏" } })));
                return ShrinkingLabel { cell, cell->numLab };
            },
            Gfx::Font::boldSystem(21) },
        { "trade record price",
            [] {
                auto cell = TradeRecordCell::initWithReuseIdentifier("TradeRecordCell");
                // The price is the largest signed 32-bit integer, long enough to make the label
                // shrink without repeating it.
                cell->setGoodsModel(GoodsModel::modelWithDict(Fnd::Json::object({ { "gid", 2 }, { "goods_status", 3 },
                    { "goods_price", 2147483647 }, { "goods_title", "标题" }, { "gamename", "游戏" } })), 0);
                return ShrinkingLabel { cell, cell->numLab };
            } },
        { "rebate card title",
            [] {
                auto game = GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "101" }, { "game_type", 1 }, { "rebate_content", "<p>返利</p>" } }));
                return lengthened(RebateView::make({ 16, 0, 343, 165 }, game), "充值回馈");
            },
            Gfx::Font::boldSystem(16) },
        { "introduction card title",
            [] {
                auto game = GameModel::modelWithDict(Fnd::Json::object({ { "game_description", "太空策略。" } }));
                return lengthened(GameInfoView::make({ 16, 10, 343, 300 }, game), "游戏介绍");
            },
            Gfx::Font::boldSystem(16) },
        { "guess-you-like title",
            [] { return lengthened(RecoGameView::make({ 0, 0, 375, 280 }, GameModel::modelWithDict(Fnd::Json::object({}))), "猜你喜欢"); },
            Gfx::Font::boldSystem(18) },
        { "recharge success amount",
            [] {
                // Forty digits overflow the amount label as they stand, so lengthen() is not
                // needed.
                auto view = ChargeSuccView::make({ 0, 0, 320, 480 }, Fnd::Str("1234567890123456789012345678901234567890"), 1);
                return ShrinkingLabel { view, view->amountLabel() };
            } },
        { "exchange invitation line",
            [] { return lengthened(ChargeSuccView::make({ 0, 0, 320, 480 }, Fnd::Str("100"), 2), "邀请好友加入"); } },
        { "gift tip, lines",
            [] {
                auto tip = GetGiftTipView::make(Gfx::Rect { 0, 0, 320, 480 });
                return lengthened(tip, tip->tipLab(), "即可领取海量礼包福利！");
            } },
        { "repair tool title", [] { return lengthened(InstallToolView::make(Gfx::Rect { 0, 0, 375, 667 }), "防闪退修复工具"); },
            Gfx::Font::boldSystem(18) },
        { "edition warning, lines", [] { return lengthened(GetSteadySignPopView::make(Gfx::Rect { 0, 0, 375, 667 }), "        企业级App"); } },
        { "edition body, lines", [] { return lengthened(VIPTipView::make(Gfx::Rect { 0, 0, 375, 667 }, 1), "近期因iOS频繁掉签"); } },
        { "voucher title",
            [] {
                auto cell = BaseTableViewCell::makeWithReuseIdentifier<MyCouponCell>("MyCouponCell");
                return lengthened(cell, cell->titleLab, "满100减10元代金券");
            } },
        { "voucher stub amount",
            [] {
                auto cell = BaseTableViewCell::makeWithReuseIdentifier<MyCouponCell>("MyCouponCell");
                // A single digit as the unit makes the text grow in small steps, so it ends just
                // past the 1.3 limit.
                return lengthened(cell, cell->numLab, "9");
            } },
        { "voucher time",
            [] {
                auto cell = BaseTableViewCell::makeWithReuseIdentifier<MyCouponCell>("MyCouponCell");
                return lengthened(cell, cell->timeLab, "2026-12-31 23:59");
            } },
        { "setting message",
            [] {
                auto cell = BaseTableViewCell::makeWithReuseIdentifier<SettingCell>("SettingCell");
                return lengthened(cell, cell->msgLab, "当前缓存");
            } },
        { "points shortfall button",
            [] {
                auto view = PointExchangeView::make({ 0, 0, 375, 667 }, Fnd::Str("10"));
                view->taskBtn()->setTitle(Fnd::Str("您的积分不足您的积分不足"));
                // Lays the button out for its new title at once, as no loop runs before the
                // label's bounds and drawn font are read.
                view->taskBtn()->layoutIfNeeded();
                return ShrinkingLabel { view, view->taskBtn()->titleLabel() };
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the owning view alive to the end of the pass; `label` below is only a reference.
        ShrinkingLabel shrinking = c.make();
        ASSERT_NE(shrinking.label, nullptr);
        UI::Label& label = *shrinking.label;
        EXPECT_TRUE(label.adjustsFontSizeToFitWidth());
        // Concerns the label's own font, which shrinking must leave unchanged, and not the smaller
        // one it draws with.
        if (c.font) {
            EXPECT_EQ(label.font(), *c.font);
        }
        const Gfx::Font drawn = label.drawnFont();
        EXPECT_LT(drawn.size, label.font().size);
        // The floor set by the label: at 16 points with a minimum scale of 0.5, for instance,
        // drawing below 8 would fail.
        EXPECT_GE(drawn.size, label.font().size * label.minimumScaleFactor());
        const auto ink = TestSupport::LabelInk::of(label);
        // Comes before the ink checks because a label that drew next to nothing would lie inside
        // its bounds without proving anything.
        ASSERT_GT(ink.pixels, 30);
        EXPECT_TRUE(ink.insideBounds(label)) << ink.left << " " << ink.right << " " << ink.top << " " << ink.bottom;
        const auto whole = TestSupport::LabelInk::whole(label, drawn);
        // Cut-off text would lose glyphs and with them pixels. The 2 percent allow for small
        // drawing differences: for a reference of 1000 pixels, 980 to 1020 pass.
        EXPECT_NEAR(ink.pixels, whole.pixels, whole.pixels * 0.02);
    }
}
