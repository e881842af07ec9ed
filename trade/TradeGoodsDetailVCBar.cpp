// The detail page's bottom bar: the listing's state and the buttons of its viewer.
#include "trade/TradeGoodsDetailVC.h"

#include "kernel/models/GoodsModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

Fnd::Str goodsBarText(const std::string& text) { return Fnd::Str(DetailTexts::converted(Fnd::Str(text))); }

}

// Decides the bar's content from the listing and the width alone and touches no view; addDownView
// draws the result. Each path fills either the state text or, for two buyer cases, the wide
// button's title, never both.
TradeGoodsDetailVC::BarParts TradeGoodsDetailVC::barParts(const GoodsModel& goods, double W)
{
    BarParts parts;
    const std::int32_t status = goods.goods_status;
    if (goods.is_seller == 0) {
        if (status == GoodsModel::Bought) {
            parts.state = goodsBarText("已购买");
            // An 80-wide button at W - 95 leaves a margin of 15: at W 375 it runs from 280 to 360.
            parts.buttons = { { Description, W - 95 } };
            parts.shortBar = true;
        } else if (status == GoodsModel::Ordered) {
            parts.state = goodsBarText("转移中");
            parts.buttons = { { Buy, W - 95 } };
            parts.shortBar = true;
        } else if (status == GoodsModel::Sold) {
            // wideTappable stays false, so addDownView draws this title on a grey button that
            // takes no taps.
            parts.wideTitle = goodsBarText("角色已出售");
        } else {
            // Every status not named above ends here for a buyer, not just OnSale.
            parts.wideTitle = goodsBarText("确认购买");
            parts.wideTappable = true;
        }
        return parts;
    }
    parts.shortBar = true;
    // A range test, so it depends on the numeric order of the statuses: any value between
    // Submitted and Ordered is included.
    const bool inReview = status >= GoodsModel::Submitted && status <= GoodsModel::Ordered;
    // Comes before the switch because a closed game overrides the usual buttons: editing and
    // repricing disappear and delisting remains, even for Ordered, where the switch offers no
    // button.
    if (goods.game_is_close == 1 && inReview) {
        parts.state = goodsBarText("该游戏暂不支持账号转移");
        parts.stateColor = 0xFF0000;
        parts.buttons = { { OffShelf, W - 75 } };
        return parts;
    }
    switch (status) {
    case GoodsModel::Submitted:
        parts.state = goodsBarText("待审核");
        // Two 60-wide buttons with a gap of 10: at W 375 they run from 230 to 290 and from 300 to
        // 360.
        parts.buttons = { { Modify, W - 145 }, { OffShelf, W - 75 } };
        break;
    case GoodsModel::Reviewing:
        parts.state = goodsBarText("审核中");
        break;
    case GoodsModel::OnSale:
        parts.state = goodsBarText("出售中");
        parts.buttons = { { ModifyPrice, W - 145 }, { OffShelf, W - 75 } };
        break;
    case GoodsModel::Ordered:
        parts.state = goodsBarText("转移中");
        break;
    case GoodsModel::Bought:
        parts.state = goodsBarText("已购买");
        parts.buttons = { { Description, W - 95 } };
        break;
    case GoodsModel::Sold:
        parts.state = goodsBarText("已出售");
        break;
    case GoodsModel::OffShelf:
        parts.state = goodsBarText("已下架");
        parts.buttons = { { Modify, W - 75 } };
        break;
    case GoodsModel::ReviewFailed:
        parts.state = goodsBarText(DetailTexts::userCenter(268));
        // The underline marks the one state text that reacts to a tap; stateClick tests for the
        // same status.
        parts.underlined = true;
        parts.buttons = { { Modify, W - 75 } };
        break;
    default:
        // An unknown status still sets a text, though an empty one, so the seller gets the short
        // bar without buttons.
        parts.state = Fnd::Str("");
        break;
    }
    return parts;
}

// Needs downView, which becomes the button's parent, so addDownView makes the bar first. The width
// follows from the tag, and the x values in barParts count on it: a tag moved between the two
// groups needs a new x.
std::shared_ptr<UI::Button> TradeGoodsDetailVC::createBtn(std::int32_t tag, const std::string& title, double x)
{
    const bool wide = tag == Description || tag == Buy;
    std::weak_ptr<TradeGoodsDetailVC> weak = weakAs<TradeGoodsDetailVC>();
    auto button = DetailViews::button(downView.get(), { x, 10, wide ? 80.0 : 60.0, 30 }, goodsBarText(title), Gfx::Font::system(13),
        wide ? 0x288DFF : 0x333333, [weak, tag] {
            if (auto page = weak.lock())
                page->btnClick(tag);
        });
    button->setTag(tag);
    button->setBackgroundColor(Gfx::Color::whiteColor());
    DetailViews::round(*button, 15);
    DetailViews::border(*button, 1, wide ? 0x288DFF : 0xEEEEEE);
    return button;
}

// Builds the bar anew on each call, after the related goods' reply and after a delisting. It also
// resizes the table, so tradeTable must exist.
void TradeGoodsDetailVC::addDownView()
{
    // The old bar goes first; otherwise each refresh would put another one on top.
    if (downView)
        downView->removeFromSuperview();
    if (!goodsModel)
        return;
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    const double B = screen.bottomInset();
    downView = DetailViews::box(view().get(), { 0, H - 80 - B, W, 80 + B }, 0xF2F2F2);
    const BarParts parts = barParts(*goodsModel, W);
    std::weak_ptr<TradeGoodsDetailVC> weak = weakAs<TradeGoodsDetailVC>();

    if (parts.state) {
        const Gfx::Font font = Gfx::Font::system(15);
        // The tap area follows the text: its measured width plus 10, not the whole bar.
        const double width = Gfx::TextLayout::measure(parts.state->utf8(), font, Gfx::Size { W - 160, 30 }).width + 10;
        auto state = DetailViews::label(downView.get(), { 15, 10, width, 30 }, Fnd::Str(), font, parts.stateColor);
        Gfx::TextAttributes look;
        look.font = font;
        look.color = ToolClass::colorWithHex(parts.stateColor);
        if (parts.underlined)
            look.underline = true;
        state->setAttributedText(Gfx::AttributedText(parts.state->utf8(), look));
        state->setUserInteractionEnabled(true);
        // Added for every state; stateClick ignores the taps that have no meaning.
        state->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
            if (auto page = weak.lock())
                page->stateClick();
        }));
    }
    for (const auto& [tag, x] : parts.buttons) {
        switch (tag) {
        case Description:
            createBtn(tag, "如何使用", x);
            break;
        case Modify:
            createBtn(tag, DetailTexts::userCenter(83), x);
            break;
        case ModifyPrice:
            createBtn(tag, "改价", x);
            break;
        case OffShelf:
            createBtn(tag, "下架", x);
            break;
        case Buy:
            createBtn(tag, "立即购买", x);
            break;
        default:
            break;
        }
    }
    if (parts.wideTitle) {
        auto wide = DetailViews::button(downView.get(), { 38, 20, W - 76, 40 }, *parts.wideTitle, Gfx::Font::system(18), 0xFFFFFF, [weak] {
            if (auto page = weak.lock())
                page->buyAccountRightNow();
        });
        wide->setBackgroundColor(ToolClass::colorWithHex(parts.wideTappable ? 0x288DFF : 0xCCCCCC));
        // Turning off interaction is what blocks a sold listing here, as the tap block is attached
        // in both cases.
        wide->setUserInteractionEnabled(parts.wideTappable);
        DetailViews::round(*wide, 20);
    }

    const double top = screen.statusBarHeight() + 44;
    // The table has to end where the bar starts. With a height of 812, an inset of 34 and top at
    // 88, the short bar starts at 728 below a 640-high table, the tall one at 698 below 610.
    if (parts.shortBar) {
        downView->setFrame(Gfx::Rect { 0, H - 50 - B, W, 50 + B });
        tradeTable->setFrame(Gfx::Rect { 0, top, W, H - top - B - 50 });
    } else {
        tradeTable->setFrame(Gfx::Rect { 0, top, W, H - top - B - 80 });
    }
}
