/*
 * Shows a card over a dimmed background with a buy bar and a decline button. The caller supplies
 * the purchase values after creation, and they wait in members until the buy bar is tapped. Both
 * ways out end in the same close step.
 */
#include "vip/VipFreeView.h"

#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screenparts/cards/VipCardParts.h"
#include "vip/VipPayVC.h"

void VipFreeView::initWithFrame(const Gfx::Rect& frame)
{
    // The base sets the frame first; the card is then built onto this view.
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.6));
    initUI();
}

void VipFreeView::initUI()
{
    using E = EditionParts;
    std::weak_ptr<VipFreeView> weak = sharedAs<VipFreeView>();
    // One closure serves both the card's own close handling and the decline button, so they behave
    // alike.
    auto close = [weak] {
        if (auto self = weak.lock())
            self->closeClick();
    };
    auto card = VipCardParts::card(*this, { "vipSystem_bg_free", "试用体验结束", 0x222222, "如需享受PLUS会员请\n购买体验", 0x666666 }, weak, close);
    const Gfx::Rect bar { E::s(40), E::s(170), card->frame().width() - E::s(80), E::s(44) };
    VipCardParts::goldBar(*card, bar, "购买体验", weak, [weak] {
        if (auto self = weak.lock())
            self->toVipPayVC();
    });

    // Sits directly under the bar with the same size: the bar covers 170 to 214, this button 214
    // to 258, before scaling.
    auto later = E::button({ bar.x(), bar.maxY(), bar.width(), bar.height() }, weak, close);
    later->setTitle(E::text("暂不购买"));
    later->setTitleColor(Gfx::Color::rgb(0xAAAAAA));
    later->titleLabel()->setFont(Gfx::Font::system(E::s(13)));
    later->setBackgroundColor(Gfx::Color::clear());
    auto underline = UI::View::make({ bar.width() / 2 - 30, bar.height() * 0.7, 60, 0.5 });
    underline->setBackgroundColor(Gfx::Color::rgb(0xAAAAAA));
    later->addSubview(underline);
    card->addSubview(later);
}

void VipFreeView::setPayType(const Fnd::Str& payType, const Fnd::Str& numCny, const Fnd::Str& numTwd, const std::vector<std::string>& paySort)
{
    m_payType = payType;
    m_numCny = numCny;
    m_numTwd = numTwd;
    m_pay_sort = paySort;
}

void VipFreeView::toVipPayVC()
{
    auto page = VipPayVC::make();
    // Values not yet given through setPayType go over as empty strings and an empty list.
    page->setPayType(m_payType, m_numCny, m_numTwd, m_pay_sort);
    ToolClass::pushVC(page);
    // Closing comes last, after the page has received its values and been pushed.
    closeClick();
}

void VipFreeView::closeClick()
{
    setHidden(true);
    removeFromSuperview();
}
