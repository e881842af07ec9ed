/*
 * Shows one advertisement over the screen after a payment and removes itself after a short
 * count-down or a tap. initWithFrame copies the ad into m_ad and builds one of two variants, so
 * just one set of the _1 or _2 views exists and the other stays null. A voucher ad then asks for
 * its game, and the reply fills the labels and gives the claim button something to work with. The
 * ways out end in close(), which stops the timer before the view is removed. Timer, button and
 * game-reply callbacks hold weak references, so none of them keeps a dismissed banner alive.
 */
#include "recharge/RechargeSuccessBannerView.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseNavVC.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/web/QJWebVC.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

namespace {

// Returns a reference, either into the application's list or to a static missing value that
// outlives the call. The caller copies it into m_ad, so a later change to rechargeAdList does not
// alter a banner already on screen.
const Fnd::Json& firstAd()
{
    const auto& ads = AppDelegate::shared().rechargeAdList;
    static const Fnd::Json none = Fnd::Json::missing();
    return ads.isArray() && ads.size() > 0 ? ads[0] : none;
}

// The design's scale: the screen width over 375.
double scale() { return UI::Screen::main().width() / 375; }

}

RechargeSuccessBannerView::RechargeSuccessBannerView() = default;
RechargeSuccessBannerView::~RechargeSuccessBannerView() = default;

// Order matters here: the ad is read before isVoucherAd() is asked, and the card is built before
// the game request starts, because gameArrived writes straight into the voucher labels.
void RechargeSuccessBannerView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    // The check keeps a repeated call from starting a second timer, which would make the seconds
    // run twice as fast.
    if (!m_closeTimer) {
        m_timeInterval = countDownSeconds;
        std::weak_ptr<RechargeSuccessBannerView> weakSelf = sharedAs<RechargeSuccessBannerView>();
        m_closeTimer = Fnd::Timer::scheduled(1.0, true, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->countDown();
        });
    }
    m_ad = firstAd();
    const auto& screen = UI::Screen::main();
    const double s = scale();
    const double W = screen.width();
    const double H = screen.height();
    // The card has side margins of 38 design units and is centred vertically. On a screen 375 wide
    // the scale is 1, giving x 38, width 299 and height 336, with the top edge 168 above the
    // middle.
    const Gfx::Rect cardFrame { 38 * s, H / 2 - 168 * s, W - 76 * s, 336 * s };
    if (isVoucherAd())
        buildVoucher(cardFrame);
    else
        buildPicture(cardFrame);
    // The label starts empty and stays so for the first second, since the first text is written by
    // the timer's first tick.
    m_countDownLabel = DetailViews::label(this, { 0, cardFrame.maxY() + 5 * s, W, 20 * s }, Fnd::Str(""), Gfx::Font::system(14 * s), 0xCCCCCC,
        Gfx::TextAlignment::Center);
    if (isVoucherAd())
        getInfo();
}

// The timer repeats, so it has to be invalidated when the view goes; the weak reference in its
// callback stops calls into the view but not the timer itself.
void RechargeSuccessBannerView::dealloc()
{
    // A banner that goes without closing stops its count-down too.
    if (m_closeTimer)
        m_closeTimer->invalidate();
    UI::View::dealloc();
}

// Runs on entering and on leaving a window; the window() check limits the toast setting to
// entering. The card passed on is the one of the variant that was built, as the other pointer is
// null.
void RechargeSuccessBannerView::didMoveToWindow()
{
    UI::View::didMoveToWindow();
    if (window())
        ToolClass::keepToastsClearOf(m_rechargeSuccessView_1 ? m_rechargeSuccessView_1 : m_rechargeSuccessView_2);
}

bool RechargeSuccessBannerView::isVoucherAd() const { return ToolClass::dataChangeString(m_ad["page_type"]) == "gameinfo"; }

// Going through text first lets an id arrive either as a number or as a string such as "42"; both
// end as the integer 42. The same conversion is applied to coupon_id in adVouchers, so the two
// sides compare alike.
std::int32_t RechargeSuccessBannerView::voucherId() const { return Fnd::Json(ToolClass::dataChangeString(m_ad["content"])).intValue(); }

// Returns copies in list order and keeps duplicates, so callers loop over the result instead of
// taking one entry. An absent game record or a coupon_list that is not an array gives an empty
// result.
std::vector<Fnd::Json> RechargeSuccessBannerView::adVouchers() const
{
    std::vector<Fnd::Json> found;
    if (!m_gameModel || !m_gameModel->coupon_list.isArray())
        return found;
    const std::int32_t wanted = voucherId();
    for (const auto& voucher : m_gameModel->coupon_list.items())
        if (Fnd::Json(ToolClass::dataChangeString(voucher["coupon_id"])).intValue() == wanted)
            found.push_back(voucher);
    return found;
}

// Covers the whole banner with a black button at 75 percent opacity, so a tap beside the card runs
// the given close action. It must be added before the card; added later, it would lie on top and
// take the card's taps.
std::shared_ptr<UI::Button> RechargeSuccessBannerView::addMask(void (RechargeSuccessBannerView::*action)())
{
    std::weak_ptr<RechargeSuccessBannerView> weakSelf = sharedAs<RechargeSuccessBannerView>();
    auto mask = DetailViews::button(this, bounds(), Fnd::Str(), Gfx::Font::system(12), 0, [weakSelf, action] {
        if (auto self = weakSelf.lock())
            ((*self).*action)();
    });
    mask->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.75));
    return mask;
}

void RechargeSuccessBannerView::addCloseButton(const Gfx::Rect& cardFrame, void (RechargeSuccessBannerView::*action)())
{
    const double s = scale();
    std::weak_ptr<RechargeSuccessBannerView> weakSelf = sharedAs<RechargeSuccessBannerView>();
    // The touch area is 50 units square while the cross drawn in it is 30, centred by the 10-unit
    // inset, which makes the small picture easier to hit.
    auto close = DetailViews::button(this, { bounds().width() / 2 - 25 * s, cardFrame.maxY() + 40 * s, 50 * s, 50 * s }, Fnd::Str(),
        Gfx::Font::system(12), 0, [weakSelf, action] {
            if (auto self = weakSelf.lock())
                ((*self).*action)();
        });
    DetailViews::picture(close.get(), { 10 * s, 10 * s, 30 * s, 30 * s }, UI::Image::named("xm_close"));
}

void RechargeSuccessBannerView::buildVoucher(const Gfx::Rect& cardFrame)
{
    const double s = scale();
    m_rechargeSuccessMaskBtn_1 = addMask(&RechargeSuccessBannerView::closeRechargeSuccessViewClick_1);
    m_rechargeSuccessView_1 = DetailViews::box(this, cardFrame, 0xFFFFFF);
    DetailViews::round(*m_rechargeSuccessView_1, 10 * s);
    UI::View* card = m_rechargeSuccessView_1.get();
    const double cardWidth = cardFrame.width();
    const double cardHeight = cardFrame.height();

    // Heights of the pictures are derived from the card width by fixed width-to-height ratios, so
    // the art is not distorted on other screens. With a card 299 wide the header is 299 * 219 /
    // 600, about 109 high.
    const double headerHeight = cardWidth * 219 / 600;
    auto header = DetailViews::picture(card, { 0, 0, cardWidth, headerHeight }, UI::Image::named("recharge_coupon_titlebg"));
    const Fnd::Str done(DetailTexts::converted("支付完成"));
    // The same text is drawn twice: first in purple, 4 units lower, then in white on top. The
    // order produces the shadow; swapped, the purple copy would cover the white one.
    DetailViews::label(header.get(), { 0, 4 * s, cardWidth, headerHeight }, done, Gfx::Font::boldSystem(35 * s), 0x6051DB,
        Gfx::TextAlignment::Center);
    DetailViews::label(header.get(), { 0, 0, cardWidth, headerHeight }, done, Gfx::Font::boldSystem(35 * s), 0xFFFFFF,
        Gfx::TextAlignment::Center);

    const double stripWidth = cardWidth - 40 * s;
    const double stripHeight = stripWidth * 128 / 514;
    auto strip = DetailViews::picture(card, { 20 * s, (cardHeight - stripHeight) / 2, stripWidth, stripHeight },
        UI::Image::named("recharge_coupon_icon"));
    // The amount takes the left 30 percent of the strip and the fixed caption the remaining 70. It
    // stays empty until gameArrived finds the ad's voucher.
    m_rechargeSuccessTip_1 = DetailViews::label(strip.get(), { 0, 0, stripWidth * 0.3, stripHeight }, Fnd::Str(""),
        Gfx::Font::boldSystem(30 * s), 0xFD3E3E, Gfx::TextAlignment::Center);
    DetailViews::label(strip.get(), { stripWidth * 0.3, 0, stripWidth * 0.7, stripHeight }, DetailTexts::converted("代金券补贴"),
        Gfx::Font::boldSystem(17 * s), 0x813B0C, Gfx::TextAlignment::Center);

    // This text names a fixed game until the reply arrives, when gameArrived replaces it with the
    // name of the loaded game.
    m_rechargeSuccessTip_11 = DetailViews::label(card, { 0, strip->frame().maxY() + 3 * s, cardWidth, 21 * s },
        DetailTexts::converted("仅限《女神联盟2-送万充女神》使用"), Gfx::Font::system(12 * s), 0xAC551E, Gfx::TextAlignment::Center);

    const double buttonWidth = cardWidth - 110 * s;
    const double buttonHeight = buttonWidth * 72 / 300;
    auto buttonPicture = DetailViews::picture(card, { 55 * s, strip->frame().maxY() + 50 * s, buttonWidth, buttonHeight },
        UI::Image::named("recharge_coupon_btbg"));
    DetailViews::label(card, { 0, buttonPicture->frame().maxY() + 3 * s, cardWidth, 21 * s },
        DetailTexts::converted("领取后请在【我的】-【礼券】中查看"), Gfx::Font::system(12 * s), 0x666666, Gfx::TextAlignment::Center);

    std::weak_ptr<RechargeSuccessBannerView> weakSelf = sharedAs<RechargeSuccessBannerView>();
    // The button with the title and the tap lies over the upper 92 percent of the picture. At a
    // card width of 299 the picture is 189 by about 45.4 and the button about 41.7 high.
    const Gfx::Rect claimFrame { 55 * s, buttonPicture->frame().minY(), buttonWidth, buttonHeight * 0.92 };
    m_rechargeSuccessBtn_1 = DetailViews::button(card, claimFrame, DetailTexts::converted("立即领取"), Gfx::Font::boldSystem(18 * s), 0xFFFFFF,
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->rechargeSuccessClick_1();
        });
    DetailViews::round(*m_rechargeSuccessBtn_1, claimFrame.height() / 2);
    addCloseButton(cardFrame, &RechargeSuccessBannerView::closeRechargeSuccessViewClick_1);
}

void RechargeSuccessBannerView::buildPicture(const Gfx::Rect& cardFrame)
{
    const double s = scale();
    m_rechargeSuccessMaskBtn_2 = addMask(&RechargeSuccessBannerView::closeRechargeSuccessViewClick_2);
    m_rechargeSuccessView_2 = UI::View::make(cardFrame);
    addSubview(m_rechargeSuccessView_2);
    addCloseButton(cardFrame, &RechargeSuccessBannerView::closeRechargeSuccessViewClick_2);
    auto picture = DetailViews::picture(m_rechargeSuccessView_2.get(), { 0, 0, cardFrame.width(), cardFrame.height() }, nullptr);
    // The placeholder is passed along with the address for the time before the ad's picture is
    // loaded.
    picture->setImageWithURL(ToolClass::dataChangeString(m_ad["pic"]), UI::Image::named("bt_place_horizon"));
    std::weak_ptr<RechargeSuccessBannerView> weakSelf = sharedAs<RechargeSuccessBannerView>();
    // The invisible link area is centred, 164 wide and 30 high, starting 254 units down the
    // 336-unit card. It is added after the picture so that it lies above it. Taps elsewhere on the
    // card do not open the page.
    m_linkBtn = DetailViews::button(m_rechargeSuccessView_2.get(), { cardFrame.width() / 2 - 82 * s, 254 * s, 164 * s, 30 * s }, Fnd::Str(),
        Gfx::Font::system(12), 0, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->rechargeSuccessClick_2();
        });
}

// Valid in the voucher variant alone, because the mask and card it dereferences are null in the
// other; the _2 action has the same condition for the picture variant.
void RechargeSuccessBannerView::closeRechargeSuccessViewClick_1()
{
    m_rechargeSuccessMaskBtn_1->setHidden(true);
    m_rechargeSuccessView_1->setHidden(true);
    close();
}

void RechargeSuccessBannerView::closeRechargeSuccessViewClick_2()
{
    m_rechargeSuccessMaskBtn_2->setHidden(true);
    m_rechargeSuccessView_2->setHidden(true);
    close();
}

// The number is shown before it is lowered, so ticks one to five show 5, 4, 3, 2 and 1, and the
// next tick finds 0 and closes.
void RechargeSuccessBannerView::countDown()
{
    if (m_timeInterval <= 0) {
        close();
        return;
    }
    m_countDownLabel->setText(DetailTexts::converted(Fnd::format("自动关闭 (%d秒)", m_timeInterval)));
    --m_timeInterval;
}

// Dropping the timer pointer after invalidating it lets a second call skip that step. Removal from
// the parent comes last because it may release the parent's reference; the callbacks hold a locked
// pointer meanwhile, so the object survives until they return.
void RechargeSuccessBannerView::close()
{
    if (m_closeTimer) {
        m_closeTimer->invalidate();
        m_closeTimer = nullptr;
    }
    setHidden(true);
    removeFromSuperview();
}

// The voucher check also covers direct calls on a picture banner, whose labels do not exist. A
// failed request is ignored: the game record stays null and the claim button then just closes the
// banner.
void RechargeSuccessBannerView::getInfo()
{
    if (!isVoucherAd())
        return;
    const Fnd::Str gameid(ToolClass::dataChangeString(m_ad["param"]["gameid"]));
    std::weak_ptr<RechargeSuccessBannerView> weakSelf = sharedAs<RechargeSuccessBannerView>();
    GameApi::getGameInfo(gameid,
        [weakSelf](const Fnd::Json& reply) {
            if (auto self = weakSelf.lock())
                self->gameArrived(reply);
        },
        [](const Fnd::Json&) { }, [](const HTTPError&) { });
}

void RechargeSuccessBannerView::gameArrived(const Fnd::Json& reply)
{
    if (reply["state"].text() != "ok") {
        ToolClass::showMessage(DetailTexts::converted(ToolClass::dataChangeString(reply["msg"])));
        return;
    }
    // The record must be stored before adVouchers() is called, since that method searches it and
    // would otherwise find nothing.
    m_gameModel = GameModel::modelWithDict(reply["data"]);
    m_rechargeSuccessTip_11->setText(DetailTexts::converted(Fnd::format("仅限《%@》使用", m_gameModel->gamename)));
    // If several vouchers share the ad's id, the last one decides the labels. If none matches, the
    // amount stays empty and the button keeps its first title.
    for (const auto& voucher : adVouchers()) {
        const bool claimable = ToolClass::dataChangeString(voucher["status"]) == "1";
        m_rechargeSuccessBtn_1->setTitle(DetailTexts::converted(claimable ? "立即领取" : "下载"));
        const std::string amount = DetailTexts::converted(Fnd::format("%@元", ToolClass::dataChangeString(voucher["amount"])));
        // The length is taken from the converted text, as that is what is displayed. For "15元" it
        // is 3, so the last argument is 2, the zero-based place of the closing currency sign. The
        // zero check keeps the unsigned subtraction from wrapping on an empty text.
        const std::size_t length = Fnd::Text16::length(amount);
        m_rechargeSuccessTip_1->setAttributedText(ToolClass::labelFont(Fnd::Str(amount), Gfx::Font::boldSystem(11 * scale()), 1,
            static_cast<std::int32_t>(length == 0 ? 0 : length - 1)));
    }
}

void RechargeSuccessBannerView::rechargeSuccessClick_1()
{
    // Before the game record has arrived there is nothing to claim and nothing to download.
    if (m_gameModel) {
        // A claim is sent for each matching voucher with status "1", and the download starts
        // whether or not anything was claimed. Neither waits for the claim's answer.
        for (const auto& voucher : adVouchers())
            if (ToolClass::dataChangeString(voucher["status"]) == "1")
                getCoupon(voucherId());
        UserHelper::directDownload(m_gameModel);
    }
    m_rechargeSuccessMaskBtn_1->setHidden(true);
    m_rechargeSuccessView_1->setHidden(true);
    close();
}

// The callbacks capture nothing from the banner, because rechargeSuccessClick_1 closes it right
// after sending; the result message can still appear afterwards.
void RechargeSuccessBannerView::getCoupon(std::int32_t couponId)
{
    GameApi::getGameVoucher(couponId,
        [](const Fnd::Json& reply) {
            if (reply["state"].text() == "ok") {
                ToolClass::showMessage(DetailTexts::converted("领取成功"));
                return;
            }
            // The message doubles as a code: "no_idcard" opens the user_cert page instead of being
            // shown as text. Other messages appear as a toast unless they are not valid text.
            const Fnd::Str msg(ToolClass::dataChangeString(reply["msg"]));
            if (msg.utf8() == "no_idcard")
                JumpToAppointVC::jumpToAppointVC("user_cert", Fnd::Json::missing(), Fnd::Str(""));
            else if (Fnd::isValidText(msg))
                ToolClass::showMessage(DetailTexts::converted(msg));
        },
        [](const Fnd::Json&) { }, [](const HTTPError&) { });
}

void RechargeSuccessBannerView::rechargeSuccessClick_2()
{
    m_rechargeSuccessMaskBtn_2->setHidden(true);
    m_rechargeSuccessView_2->setHidden(true);
    auto web = QJWebVC::make();
    web->webURL = Fnd::Str(ToolClass::dataChangeString(m_ad["param"]["target_url"]));
    web->backFlag = "1";
    auto navigation = BaseNavVC::make(web);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    // The tab bar controller is preferred as presenter and the navigation controller is the
    // fallback. With neither, the page is not opened, but the banner still closes.
    if (auto current = ToolClass::getCurrentViewController()) {
        std::shared_ptr<UI::ViewController> presenter = current->tabBarController();
        if (!presenter)
            presenter = current->navigationController();
        if (presenter)
            presenter->presentViewController(navigation, true);
    }
    close();
}
