/*
 * Builds a sales page in code once, when the view loads, and then fills it from a server reply on
 * every appearance. The layout comes first with built-in texts, so the page reads complete before
 * the request answers or if it fails. A good reply replaces the price, the card texts and the list
 * of pay channels. The price and channels are kept in members, because the buy button hands them
 * to the pay page later. Button callbacks hold the page weakly and call its methods, which push
 * onto the navigation controller if there is one.
 */
#include "vip/SteadySignSystemVC.h"

#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "messages/ServiceVC.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "vip/SteadySignPayVC.h"

namespace {

// Whether the reply's selling points hold a [title, text] pair at `pair`.
bool steadyHasTip(const Fnd::Json& tips, size_t pair)
{
    // The checks run left to right, so the pair is indexed after the outer array and its length
    // are known to be good. With two pairs in the reply, indexes 0 and 1 pass and index 2 fails.
    return tips.isArray() && pair < tips.size() && tips[pair].isArray() && tips[pair].size() >= 2;
}

}

void SteadySignSystemVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    using E = EditionParts;
    setTitle(E::text("至尊版"));
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double S = UI::Screen::main().statusBarHeight();
    // A status bar taller than 20 points is taken as the sign of a screen with a home indicator,
    // which needs 34 points kept free below. A height of 20 gives 0, a height of 44 gives 34.
    const double B = S > 20 ? 34 : 0;
    // The buttons sit in the page's own view tree, so a strong capture in their callbacks would
    // form a cycle and keep the page alive.
    std::weak_ptr<SteadySignSystemVC> weak = sharedAs<SteadySignSystemVC>();

    m_scrollView = UI::ScrollView::make({ 0, S + 44, W, H - (S + 44) - B });
    m_scrollView->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(m_scrollView);

    auto header = UI::View::make({ 0, 0, E::s(375), E::s(198) });
    header->setBackgroundColor(Gfx::Color::whiteColor());
    m_scrollView->addSubview(header);
    auto banner = UI::ImageView::make(Gfx::Rect { E::s(16), E::s(10), E::s(343), E::s(92) });
    banner->setImage(UI::Image::named("popupsign_04"));
    header->addSubview(banner);
    // Centred vertically in the banner: half of 92 less half of 60 puts the top at 16, before
    // scaling.
    auto icon = UI::ImageView::make(Gfx::Rect { E::s(15), banner->frame().height() / 2 - E::s(30), E::s(60), E::s(60) });
    icon->setImage(UI::Image::named(E::appIconName()));
    icon->layer().setCornerRadius(E::s(15));
    // The badge is a subview along the icon's bottom edge (44 + 16 = 60), so without clipping its
    // corners would stick out of the rounded icon.
    icon->setClipsToBounds(true);
    banner->addSubview(icon);
    auto badge = UI::ImageView::make(Gfx::Rect { 0, E::s(44), icon->frame().width(), E::s(16) });
    badge->setImage(UI::Image::named("popVipDown_vipicontipImg"));
    icon->addSubview(badge);
    const double bannerWidth = banner->frame().width();
    banner->addSubview(E::label({ E::s(88), E::s(18), bannerWidth - E::s(88), E::s(26) }, "Zentho游戏至尊版",
        Gfx::Font::boldSystem(E::s(19)), 0x000000));
    banner->addSubview(E::label({ E::s(88), E::s(52), bannerWidth - E::s(88), E::s(20) }, "免越狱 不闪退 超稳定",
        Gfx::Font::system(E::s(14)), 0x000000));

    // The price in this title is a placeholder that holds until a reply brings an amount.
    m_buyBtn = E::orangeButton(*header, { E::s(16), banner->frame().maxY() + E::s(30), E::s(343), E::s(44) }, "15元立即购买", weak,
        [weak] {
            if (auto self = weak.lock())
                self->buyBtnClick();
        });

    auto separator = UI::View::make({ 0, header->frame().maxY(), E::s(375), E::s(5) });
    separator->setBackgroundColor(ToolClass::colorWithHex(0xF8F8F8));
    m_scrollView->addSubview(separator);

    auto content = UI::View::make({ 0, separator->frame().maxY(), E::s(375), E::s(500) });
    content->setBackgroundColor(Gfx::Color::whiteColor());
    m_scrollView->addSubview(content);
    // The two images leave a gap from x 141 to 236 for a centred heading. The lambda captures
    // locals by reference and must not outlive this method.
    auto decorate = [&](double y) {
        for (double x : { 119.0, 236.0 }) {
            auto image = UI::ImageView::make(Gfx::Rect { E::s(x), y, E::s(22), E::s(10) });
            image->setImage(UI::Image::named("popupsign_05"));
            content->addSubview(image);
        }
    };
    decorate(E::s(26));
    content->addSubview(E::label({ 0, E::s(20), E::s(375), E::s(22) }, "Zentho至尊版", Gfx::Font::boldSystem(E::s(16)),
        0xFF5100, Gfx::TextAlignment::Center));
    content->addSubview(E::label({ 0, E::s(47), E::s(375), E::s(16) }, "拒绝频繁掉签烦恼，使用稳定有保障",
        Gfx::Font::system(E::s(12)), 0xFF6B26, Gfx::TextAlignment::Center));
    struct Card {
        std::shared_ptr<const Gfx::Image> picture;
        const char* title;
        const char* text;
    };
    const Card cards[] = {
        { UI::Image::named("popupsign_06"), "购买安装即可获得优惠券", "安装登录后即送优惠券。" },
        { UI::Image::named("popupsign_07"), "游戏更多，更稳定", "告别游戏掉签烦恼，体验更稳定，助你畅玩无忧。" },
        { UI::Image::named("popupsign_08"), "安装方便，体验流畅", "购买之日起30天内无限次下载。" },
    };
    double cardBottom = 0;
    for (int i = 0; i < 3; ++i) {
        // Cards start at 74, 154 and 234 and are 70 high, so 10 points separate them. What follows
        // is placed from the last card's bottom edge, 304 before scaling.
        auto card = UI::View::make({ E::s(16), E::s(74 + 80 * i), E::s(343), E::s(70) });
        card->setBackgroundColor(Gfx::Color::whiteColor());
        card->layer().setCornerRadius(E::s(7));
        card->layer().setShadowColor(Gfx::Color::black());
        card->layer().setShadowOpacity(0.18);
        card->layer().setShadowOffset({ 0, 1 });
        card->layer().setShadowRadius(2);
        content->addSubview(card);
        const double cardWidth = card->frame().width();
        auto picture = UI::ImageView::make(Gfx::Rect { E::s(10), card->frame().height() / 2 - E::s(25), E::s(50), E::s(50) });
        picture->setImage(cards[i].picture);
        card->addSubview(picture);
        m_tipTitleLab[i] = E::label({ E::s(67), E::s(15), cardWidth - E::s(67), E::s(20) }, cards[i].title,
            Gfx::Font::boldSystem(E::s(14)), 0x000000);
        card->addSubview(m_tipTitleLab[i]);
        m_tipContentLab[i] = E::label({ E::s(67), E::s(40), cardWidth - E::s(67), E::s(16) }, cards[i].text,
            Gfx::Font::system(E::s(12)), 0x666666);
        card->addSubview(m_tipContentLab[i]);
        cardBottom = card->frame().maxY();
    }
    decorate(cardBottom + E::s(26));
    auto heading = E::label({ 0, cardBottom + E::s(20), E::s(375), E::s(22) }, "温馨提示", Gfx::Font::boldSystem(E::s(16)),
        0xFF5100, Gfx::TextAlignment::Center);
    content->addSubview(heading);
    m_noticeLab = E::label({ E::s(16), heading->frame().maxY(), E::s(343), E::s(130) }, "", Gfx::Font::system(E::s(12)), 0x000000);
    // Zero lifts the line limit, which the notice needs for its four paragraphs and the blank
    // lines between them.
    m_noticeLab->setNumberOfLines(0);
    const std::string notice = "1.在当前设备安装或购买仅供当前设备使用，更换设备需重新购买，请确认好常用设备购买。\n\n"
                               "2.单个账号只能绑定一次，无法更改。\n\n"
                               "3.购买成功后，优惠券自动发放的购买的账号中，在我的---我的礼券中查看。\n\n"
                               "4.如下载安装或支付问题，请联系客服。";
    // The coloured words are four units long and are found by position, not by searching. The
    // first three paragraphs with their line breaks take 44 + 20 + 39 = 103 units and 14 more
    // precede the words, which gives 117. Any change to the text before them must change
    // serviceWordsFrom too.
    m_noticeLab->setAttributedText(
        ToolClass::labelColor(E::text(notice), ToolClass::colorWithHex(0x288DFF), 4, serviceWordsFrom));
    content->addSubview(m_noticeLab);
    // An untitled button laid over the end of the notice takes the tap, since the label itself has
    // no handler. It is centred (0.3 + 0.4 + 0.3 of the width) and reaches from 36 points above
    // the label's bottom to 14 below it.
    auto service = E::button({ 0.3 * W, m_noticeLab->frame().maxY() - E::s(36), 0.4 * W, E::s(50) }, weak, [weak] {
        if (auto self = weak.lock())
            self->kefuClick();
    });
    content->addSubview(service);
    m_scrollView->setContentSize({ W, content->frame().maxY() + 20 });
}

void SteadySignSystemVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Asking here rather than in viewDidLoad refreshes the price and channels when the user comes
    // back from a pushed page.
    getIosPurchasePage();
    UserHelper::getUserInfo();
}

void SteadySignSystemVC::getIosPurchasePage()
{
    std::weak_ptr<SteadySignSystemVC> weak = sharedAs<SteadySignSystemVC>();
    // The success handler holds the page strongly, so the page exists for as long as that handler
    // does. The second handler holds it weakly and sends a page that still exists to the login. A
    // transport error changes nothing on the page.
    auto self = sharedAs<SteadySignSystemVC>();
    UserApi::getIosPurchasePage(
        [self](const Fnd::Json& reply) { self->purchasePageReply(reply); },
        [weak](const Fnd::Json&) {
            if (auto page = weak.lock())
                page->to_login();
        },
        [](const HTTPError&) { });
}

void SteadySignSystemVC::purchasePageReply(const Fnd::Json& reply)
{
    // Any state but "ok" ends here with the server's message, and the price, texts, channels and
    // rates from an earlier reply stay in force.
    if (ToolClass::dataChangeString(reply["state"]) != "ok") {
        ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
        return;
    }
    const Fnd::Json& data = reply["data"];
    const Fnd::Json& amount = data["amount"];
    // An amount of 0 still counts as a price; a missing or null one leaves the button title and
    // the stored amount as they were.
    const bool priced = !amount.isMissing() && !amount.isNull();
    if (priced) {
        m_amount_str = ToolClass::dataChangeString(amount);
        m_buyBtn->setTitle(EditionParts::text(Fnd::format("%@元立即购买", m_amount_str)));
    }
    const Fnd::Json& tips = data["tips"];
    // A missing pair keeps the card's text.
    for (size_t i = 0; i < 3; ++i) {
        if (!steadyHasTip(tips, i))
            continue;
        m_tipTitleLab[i]->setText(EditionParts::text(ToolClass::dataChangeString(tips[i][0])));
        m_tipContentLab[i]->setText(EditionParts::text(ToolClass::dataChangeString(tips[i][1])));
    }
    // Cleared before the checks, so a reply without a price or without a channel array leaves an
    // empty list instead of the previous one.
    m_pay_sort.clear();
    const Fnd::Json& paySort = data["pay_sort"];
    if (priced && paySort.isArray()) {
        for (size_t i = 0; i < paySort.size(); ++i)
            m_pay_sort.push_back(ToolClass::dataChangeString(paySort[i]));
    }
    AppDelegate::shared().takeRates(data["rate_arr"]);
}

void SteadySignSystemVC::buyBtnClick()
{
    auto pay = SteadySignPayVC::make();
    // Passes what the latest replies left behind. Until a priced reply has arrived, both the
    // amount and the list are empty.
    pay->setPayType(Fnd::Str("1"), Fnd::Str(m_amount_str), m_pay_sort);
    if (auto navigation = navigationController())
        navigation->pushViewController(pay, true);
}

void SteadySignSystemVC::kefuClick()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(ServiceVC::make(), true);
}

void SteadySignSystemVC::back()
{
    // A presented page is not on a navigation stack of its own making, so it has to be dismissed;
    // otherwise it is popped.
    if (backFlag == "1") {
        dismissViewController(true);
        UserHelper::getIosPersonalPopInfo();
        return;
    }
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

// The return type is spelled out so that the lambda yields a pointer to BaseVC instead of one to
// the concrete page.
OPEN_SCREEN_WITH(steadySign, SteadySignSystemVC, []() -> std::shared_ptr<BaseVC> { return SteadySignSystemVC::make(); })
