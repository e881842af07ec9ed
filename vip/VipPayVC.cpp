/*
 * Shows a membership term with its price and pay channels, and places the order for the chosen
 * channel. setPayType is the entry point: it stores the term and price, loads the view, then adds
 * the card, the pay block and the channel list. toPay leads to vipPayOrder, which takes the
 * channel and currency from m_rows and passes the reply to handOff. The order carries the level,
 * channel code and currency, but not the displayed price.
 */
#include "vip/VipPayVC.h"

#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

std::string VipPayVC::termTitle(const std::string& payType)
{
    if (payType == "1")
        return "PLUS会员（7天）";
    if (payType == "2")
        return "PLUS会员（30天）";
    if (payType == "3")
        return "PLUS会员（360天）";
    return "PLUS会员（90天）";
}

// Must stay in step with termTitle, or the page would sell a different term from the one it names:
// "1" is 7 days and level "2", while an empty or unknown code is 90 days and level "5" in both.
std::string VipPayVC::vipLevel(const std::string& payType)
{
    if (payType == "1")
        return "2";
    if (payType == "2")
        return "3";
    if (payType == "3")
        return "4";
    return "5";
}

// --- Loading

void VipPayVC::viewDidLoad()
{
    VipPayPage::viewDidLoad();
    addTopBar("购买PLUS会员", 0x333333, 0xFFFFFF, UI::Image::named("bt_back_white"));
}

void VipPayVC::setPayType(const Fnd::Str& payType, const Fnd::Str& numCny, const Fnd::Str& numTwd, const std::vector<std::string>& paySort)
{
    // A second call is dropped whole, including a new price or channel list, so the card and rows
    // are not added twice.
    if (m_built)
        return;
    m_payType = payType.isNil() ? std::string() : payType.utf8();
    m_numCny = numCny.isNil() ? std::string() : numCny.utf8();
    m_numTwd = numTwd.isNil() ? std::string() : numTwd.utf8();
    // The rows need the price before setPaySort below, because a channel's amount is worked out
    // from it.
    m_rows->setPrice(m_numCny);

    using E = EditionParts;
    const double W = UI::Screen::main().width();
    addScrollBody(); // loads the page: viewDidLoad runs here
    m_built = true;

    auto card = UI::View::make({ E::s(16), E::s(16), W - E::s(32), E::s(70) });
    card->setBackgroundColor(ToolClass::colorWithHex(0xFEFAF3));
    card->layer().setBorderWidth(2);
    card->layer().setBorderColor(ToolClass::colorWithHex(0xE0BC81));
    card->layer().setCornerRadius(E::s(7));
    card->setClipsToBounds(true);
    m_scrollView->addSubview(card);
    const double cardWidth = card->frame().width();
    const double cardHeight = card->frame().height();
    auto icon = UI::ImageView::make(Gfx::Rect { E::s(10), cardHeight / 2 - E::s(20), E::s(40), E::s(40) });
    icon->setImage(UI::Image::named("vipSystem_pay_icon1"));
    card->addSubview(icon);
    m_cardTitle = E::label(
        { icon->frame().maxX() + E::s(5), 0, E::s(240), cardHeight }, termTitle(m_payType), Gfx::Font::boldSystem(E::s(16)), 0x222222);
    card->addSubview(m_cardTitle);
    m_cardPrice = E::label({ 0, 0, cardWidth - E::s(10), cardHeight }, "", Gfx::Font::boldSystem(E::s(24)), 0xE59B37,
        Gfx::TextAlignment::Right);
    m_cardPrice->setAttributedText(
        ToolClass::labelFont(Fnd::Str(Fnd::format("￥%@", m_numCny)), Gfx::Font::system(E::s(14)), 1, 0));
    card->addSubview(m_cardPrice);

    // The card spans 16 to 86 in scaled units, so the block starts at 102.
    buildPayBlock(*m_scrollView, card->frame().maxY() + E::s(16), E::s(10), true, 0xF4CF8C, 0xDAAB57);
    m_rows->setPaySort(paySort);
}

// --- The order

void VipPayVC::toPay() { vipPayOrder(); }

void VipPayVC::vipPayOrder()
{
    // No channel to order with: an empty list, or one longer than the rows.
    const auto& paySort = m_rows->paySort();
    if (m_rows->selectedCode().empty() || paySort.size() > static_cast<size_t>(rowCount))
        return;
    if (JumpToAppointVC::compelUserCert(Fnd::Str("1")))
        return;
    // Copied before the request, so handOff gets the code that was ordered even if another row is
    // tapped while the reply is pending.
    const std::string code = m_rows->selectedCode();
    auto self = sharedAs<VipPayVC>();
    // The success handler holds the page strongly, so a placed order still reaches handOff after
    // the page is closed. The login handler holds it weakly and does nothing once the page is
    // gone.
    std::weak_ptr<VipPayVC> weak = self;
    UserApi::userVipPayOrder(Fnd::Str(vipLevel(m_payType)), Fnd::Str(code), Fnd::Str(m_rows->currencyCode()),
        [self, code](const Fnd::Json& reply) { self->handOff(reply, code); },
        [weak](const Fnd::Json&) {
            if (auto page = weak.lock())
                page->to_login();
        },
        [](const HTTPError&) { });
}
