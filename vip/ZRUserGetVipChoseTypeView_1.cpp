/*
 * Supplies the rows of the MyCard sheet and turns a tapped row back into a sub-code for the
 * delegate. One table serves both directions, so the displayed text is itself the key: a choice is
 * recognised by looking up each entry's text again.
 */
#include "vip/ZRUserGetVipChoseTypeView_1.h"

#include "screenparts/views/EditionParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "screenparts/payment/PayChannelCode.h"
#include "vip/ZRUserGetVipChoseTypeView_1Delegate.h"

#include <utility>

namespace {

// The MyCard methods offered, as entries of the pay-type texts, with their sub-codes.
constexpr std::pair<std::size_t, const char*> myCardMethods[] = { { 1, "28" }, { 2, "1" }, { 3, "2" }, { 5, "0" } };

}

std::vector<std::string> ZRUserGetVipChoseTypeView_1::payTypeRows() const
{
    std::vector<std::string> rows;
    for (const auto& [entry, code] : myCardMethods)
        rows.push_back(PayChannelCode::payTypeText(entry));
    return rows;
}

void ZRUserGetVipChoseTypeView_1::addPanelButton(UI::View& panel)
{
    std::weak_ptr<ZRUserGetVipChoseTypeView_1> weak = sharedAs<ZRUserGetVipChoseTypeView_1>();
    // The view owns the button through m_backButton, so the action holds the view weakly to avoid
    // a cycle.
    m_backButton = EditionParts::button({ 0, 0, 44, 44 }, weak, [weak] {
        if (auto self = weak.lock())
            self->blackClick();
    });
    auto arrow = UI::ImageView::make(Gfx::Rect { 12, 12, 20, 20 });
    arrow->setImage(UI::Image::named("bt_back.png"));
    m_backButton->addSubview(arrow);
    panel.addSubview(m_backButton);
}

void ZRUserGetVipChoseTypeView_1::chosen(const std::string& row)
{
    // The first matching text wins and ends the search; a row that matches no entry is dropped
    // without telling the delegate. For the text of entry 5, the first three entries are skipped
    // and "0" is sent.
    for (const auto& [entry, code] : myCardMethods) {
        if (row != PayChannelCode::payTypeText(entry))
            continue;
        if (auto owner = delegate.lock())
            owner->chosePayType_1(Fnd::Str(PayChannelCode::myCard), Fnd::Str(code));
        return;
    }
}

void ZRUserGetVipChoseTypeView_1::blackClick()
{
    std::weak_ptr<ZRUserGetVipChoseTypeView_1> weak = sharedAs<ZRUserGetVipChoseTypeView_1>();
    slideOut([weak] {
        if (auto self = weak.lock())
            self->removeFromSuperview();
    });
}

void ZRUserGetVipChoseTypeView_1::blackPayTypeViewClick()
{
    if (auto owner = delegate.lock())
        owner->ZRUserGetVipChoseTypeView_1_close();
    slideOut(nullptr);
}
