/*
 * Builds the pay page of the edition and sends its order. setPayType() loads the page, lays out
 * the product card, the pay rows, the tips and the confirm bar, and gives the rows their price and
 * channel codes. A confirm tap needs a selected channel, no order in flight and a passed real-name
 * gate before the request goes out. m_ordering spans the time from request to reply, and the reply
 * goes to the base page's hand-off with the code it was ordered with.
 */
#include "vip/SteadySignPayVC.h"

#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

// --- Loading

void SteadySignPayVC::viewDidLoad()
{
    VipPayPage::viewDidLoad();
    addTopBar("购买至尊版", 0xFFFFFF, 0x222222, UI::Image::named("bt_back.png"));
}

// The page has only its top bar until this is called. The first call decides price and channels;
// later ones return at the m_built test.
void SteadySignPayVC::setPayType(const Fnd::Str& payType, const Fnd::Str& numCny, const std::vector<std::string>& paySort)
{
    auto page = view(); // loads the page
    if (m_built)
        return;
    m_built = true;
    using E = EditionParts;
    // Nil arguments become empty strings, so the code below has no nil case to handle.
    m_payType = payType.isNil() ? std::string() : payType.utf8();
    const std::string yuan = numCny.isNil() ? std::string() : numCny.utf8();
    m_rows->setPrice(yuan);

    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double S = UI::Screen::main().statusBarHeight();
    // The confirm button keeps its handler and the page keeps the button, so the handler must not
    // hold the page strongly.
    std::weak_ptr<SteadySignPayVC> weak = sharedAs<SteadySignPayVC>();
    // Starts below the status bar and the 44 units left for the top bar: with a status bar of 47
    // on a height of 844, it runs from 91 for 753 units.
    m_scrollView = UI::ScrollView::make({ 0, S + 44, W, H - S - 44 });
    m_scrollView->setBackgroundColor(Gfx::Color::whiteColor());
    page->addSubview(m_scrollView);

    auto card = UI::View::make({ E::s(16), E::s(16), W - E::s(32), E::s(70) });
    card->setBackgroundColor(ToolClass::colorWithHex(0xFEFAF3));
    card->layer().setBorderWidth(2);
    card->layer().setBorderColor(ToolClass::colorWithHex(0xFFAA6A));
    card->layer().setCornerRadius(E::s(7));
    card->setClipsToBounds(true);
    m_scrollView->addSubview(card);
    const double cardWidth = card->frame().width();
    const double cardHeight = card->frame().height();
    auto icon = UI::ImageView::make(Gfx::Rect { E::s(10), cardHeight / 2 - E::s(24), E::s(48), E::s(48) });
    icon->setImage(UI::Image::named(E::appIconName()));
    icon->layer().setCornerRadius(E::s(12));
    icon->setClipsToBounds(true);
    card->addSubview(icon);
    // Covers the lowest 13 of the icon's 48 scaled units (35 + 13). As a child of the icon it is
    // clipped by the same rounded corners.
    auto badge = UI::ImageView::make(Gfx::Rect { 0, E::s(35), icon->frame().width(), E::s(13) });
    badge->setImage(UI::Image::named("popVipDown_vipicontipImg"));
    icon->addSubview(badge);
    card->addSubview(E::label(
        { icon->frame().maxX() + E::s(5), 0, E::s(120), cardHeight }, "Zentho至尊版", Gfx::Font::boldSystem(E::s(16)), 0x222222));
    auto price = E::label({ 0, 0, cardWidth - E::s(10), cardHeight }, "", Gfx::Font::boldSystem(E::s(24)), 0xFF621C,
        Gfx::TextAlignment::Right);
    price->setAttributedText(ToolClass::labelFont(Fnd::Str(Fnd::format("￥%@", yuan)), Gfx::Font::system(E::s(14)), 1, 0));
    card->addSubview(price);

    auto strip = UI::View::make({ 0, card->frame().maxY() + E::s(16), W, E::s(5) });
    strip->setBackgroundColor(ToolClass::colorWithHex(0xF8F8F8));
    m_scrollView->addSubview(strip);
    auto section = E::label({ E::s(16), strip->frame().maxY() + E::s(8), W - 110, E::s(34) }, "选择支付方式",
        Gfx::Font::boldSystem(E::s(16)), 0x222222);
    m_scrollView->addSubview(section);

    // The rows must be built before the tip view, which takes its position from a row's frame.
    m_rows->buildRows(*m_scrollView, section->frame().maxY(), false);

    const size_t count = paySort.size();
    // The tips go right under the last row in use: three channels give row index 2. An empty list,
    // or one of eight or more, falls back to rowCount, so the index stays within the rows.
    const size_t shownRows = count >= 1 && count <= 7 ? count : rowCount;
    m_tipView = UI::View::make({ 0, m_rows->payBtn(static_cast<int>(shownRows) - 1)->frame().maxY(), W, E::s(160) });
    m_tipView->setBackgroundColor(Gfx::Color::whiteColor());
    m_scrollView->addSubview(m_tipView);
    auto tipStrip = UI::View::make({ 0, 0, W, E::s(5) });
    tipStrip->setBackgroundColor(ToolClass::colorWithHex(0xF8F8F8));
    m_tipView->addSubview(tipStrip);
    for (double x : { 119.0, 236.0 }) {
        auto decoration = UI::ImageView::make(Gfx::Rect { E::s(x), E::s(31), E::s(22), E::s(10) });
        decoration->setImage(UI::Image::named("popupsign_05"));
        m_tipView->addSubview(decoration);
    }
    m_tipView->addSubview(
        E::label({ 0, E::s(25), W, E::s(22) }, "温馨提示", Gfx::Font::boldSystem(E::s(16)), 0xFF5100, Gfx::TextAlignment::Center));
    auto tipText = E::label({ E::s(16), E::s(47), W - E::s(32), E::s(60) },
        "在当前账号购买仅供当前账号使用，更换账号需重新购买，请确认好常用账号购买。", Gfx::Font::system(E::s(12)), 0x000000);
    tipText->setNumberOfLines(0);
    m_tipView->addSubview(tipText);
    // The extra 80 lets the tips scroll clear of the confirm bar, which covers the bottom 64
    // scaled units; that suffices up to a scale of 1.25.
    m_scrollView->setContentSize({ W, m_tipView->frame().maxY() + 80 });

    // Added to the page and not to the scroll view, so it stays in place, and after the scroll
    // view, so it lies on top.
    auto bottomBar = UI::View::make({ 0, H - E::s(64), W, E::s(64) });
    bottomBar->setBackgroundColor(Gfx::Color::whiteColor());
    page->addSubview(bottomBar);
    m_confirmButton = E::orangeButton(*bottomBar, { E::s(16), E::s(10), W - E::s(32), E::s(44) }, "确认支付", weak, [weak] {
        if (auto self = weak.lock())
            self->toPay();
    });

    m_rows->initCurrencyCodeView(*page);
    // Comes last, when the rows have been built and already have the price their amounts are
    // worked out from.
    m_rows->setPaySort(paySort);
}

// --- The order and the pay hand-off

void SteadySignPayVC::toPay()
{
    // No channel (an empty list) has nothing to order.
    if (m_rows->selectedCode().empty())
        return;
    // The in-flight and real-name tests are in the called method, so calling that one directly
    // skips only the channel test above.
    userPayIosPurchase();
}

void SteadySignPayVC::userPayIosPurchase()
{
    // One order in flight at a time: further taps are ignored until its reply.
    if (m_ordering)
        return;
    // Tested before m_ordering is set, so being stopped here leaves the page free for the next
    // tap.
    if (JumpToAppointVC::compelUserCert(Fnd::Str("1")))
        return;
    // Taken now and captured below, because the selection can change before the reply arrives.
    const std::string code = m_rows->selectedCode();
    // Set before the request: if a handler ran at once and the flag were set afterwards, it would
    // stay true and block further orders.
    m_ordering = true;
    auto self = sharedAs<SteadySignPayVC>();
    std::weak_ptr<SteadySignPayVC> weak = self;
    // Each of the three outcomes has to clear m_ordering, or the confirm button would stay dead.
    // The success handler also keeps the page alive, so that a placed order reaches the hand-off
    // even after the user has left.
    UserApi::userPayIosPurchase(Fnd::Str(code), Fnd::Str(m_rows->currencyCode()),
        [self, code](const Fnd::Json& reply) {
            self->m_ordering = false;
            self->handOff(reply, code);
        },
        [weak](const Fnd::Json&) {
            if (auto page = weak.lock()) {
                page->m_ordering = false;
                page->to_login();
            }
        },
        [weak](const HTTPError&) {
            if (auto page = weak.lock())
                page->m_ordering = false;
        });
}

void SteadySignPayVC::closeInfoView()
{
    if (!m_infoView)
        return;
    m_infoView->setHidden(true);
    m_infoView->removeFromSuperview();
}
