/*
 * Redeems gift codes on the user page, from the entry card to the result popup. Confirming runs
 * codeExchange, which sends the typed code and hands the reply's goods to exchangePopup; there
 * giftCodeCardFor picks the texts and picture to draw. A reply that is not ok travels the same
 * path as missing goods and ends as the failure card. m_exchangeView holds the open popup and is
 * empty while none is shown. Callbacks hold the page weakly, so a late reply does nothing once the
 * page is gone.
 */
#include "usercenter/UserCenterVC.h"

#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/startup/TempData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "usercenter/UserCenterParts.h"
#include "welfare/ExchangeRecordsVC.h"

using UserCenterParts::convert;
using UserCenterParts::label;
using UserCenterParts::s;

namespace {

// Filled by position in giftCodeCardFor, so the order of the fields matters. The two flags come
// last and default to false, which lets plain cards leave them out.
struct GiftCodeCard {
    std::string title;
    std::string middle;
    std::string hint;
    const char* picture;
    bool refreshUser { false };
    bool rows { false };
};

const char* const giftCodeFailureHint = "兑换码错误\n或已使用过此类型兑换码使码";

// Picks the card from the number of goods first and from code_type only for a single one. The
// larger count is tested first, so the second test sees just 2 or 3.
GiftCodeCard giftCodeCardFor(const Fnd::Json& goods)
{
    // Anything but an array counts as 0 goods, so missing data takes the failure branch and
    // goods[0] is not read from it.
    const std::size_t n = goods.isArray() ? goods.size() : 0;
    if (n == 0)
        return { "兑换失败", "", giftCodeFailureHint, "mine_exchange_failed" };
    if (n >= 4)
        return { "兑换成功", "", "", "mine_exchange_white" };
    // Sets rows but not refreshUser: with several goods, exchangePopup decides on the refresh
    // while it reads each type.
    if (n >= 2)
        return { "兑换成功", "", "", "mine_exchange_white", false, true };
    const Fnd::Json good = goods[0];
    const std::string type = ToolClass::dataChangeString(good["code_type"]);
    const std::string desc = ToolClass::dataChangeString(good["desc"]);
    if (type == "integral")
        return { "兑换成功", desc, "可在【我的】-【我的积分】中查看", "mine_exchange_integral" };
    if (type == "coupon")
        return { "兑换成功", desc, "可在【我的】-【我的礼券】中查看", "mine_exchange_coupon" };
    // The trailing true is refreshUser, so a single vip good makes exchangePopup call getUserInfo;
    // a coupon or integral good does not.
    if (type == "vip")
        return { "兑换成功", desc, "可在【我的】-【我的会员】中查看", "mine_exchange_vip", true };
    // A single good of another type lands here and is shown as a failure, even though the reply
    // was ok.
    return { "兑换失败", "", giftCodeFailureHint, "mine_exchange_failed" };
}

}

// Needs mainScroll and m_vipBannerBtn to exist: the card goes into the former and takes its top
// edge from the latter.
void UserCenterVC::addActCodeView()
{
    const double W = UI::Screen::main().width();
    // The page holds the card and the card holds its buttons, so a strong pointer in their
    // handlers would form a cycle and keep the page alive.
    std::weak_ptr<UserCenterVC> weak = sharedAs<UserCenterVC>();
    m_actCodeView = UI::View::make({ 10, m_vipBannerBtn->frame().y(), W - 20, s(97) });
    m_actCodeView->setBackgroundColor(Gfx::Color::whiteColor());
    m_actCodeView->layer().setCornerRadius(s(8));
    m_actCodeView->setClipsToBounds(true);
    mainScroll->addSubview(m_actCodeView);
    auto title = label(m_actCodeView.get(), { s(10), s(10), s(150), s(22) }, convert("激活码兑换"), Gfx::Font::boldSystem(s(16)), 0x222222);
    auto records = UI::Button::make({ m_actCodeView->frame().width() - s(70), s(5), s(60), s(32) });
    records->setTitle(Fnd::Str(convert("兑换记录>")));
    records->setTitleColor(ToolClass::colorWithHex(0xFFB300));
    records->titleLabel()->setFont(Gfx::Font::system(s(12)));
    records->setBackgroundColor(Gfx::Color::clear());
    records->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->to_exchangeRecordVC();
    }, UI::ControlEventTouchUpInside);
    m_actCodeView->addSubview(records);
    // Placed from the title's bottom edge, and the confirm button from this box in turn, so moving
    // the title shifts the whole input line.
    auto input = UI::View::make({ s(10), title->frame().maxY() + s(10), s(246), s(44) });
    input->setBackgroundColor(ToolClass::colorWithHex(0xF8F8F8));
    input->layer().setCornerRadius(s(10));
    input->setClipsToBounds(true);
    m_actCodeView->addSubview(input);
    m_exchangeCodeText = UI::TextField::make({ s(10), 0, input->frame().width() - s(20), input->frame().height() });
    m_exchangeCodeText->setFont(Gfx::Font::system(s(16)));
    m_exchangeCodeText->setTextColor(ToolClass::colorWithHex(0x333333));
    m_exchangeCodeText->setPlaceholder(Fnd::Str(convert("输入激活码")));
    input->addSubview(m_exchangeCodeText);
    exchangeBtn = UI::Button::make({ input->frame().maxX() + s(10), input->frame().y(), s(80), s(44) });
    exchangeBtn->setTitle(Fnd::Str(convert("确认")));
    exchangeBtn->setTitleColor(Gfx::Color::whiteColor());
    exchangeBtn->titleLabel()->setFont(Gfx::Font::system(s(16)));
    exchangeBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    exchangeBtn->layer().setCornerRadius(s(10));
    exchangeBtn->setClipsToBounds(true);
    exchangeBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->codeExchange();
    }, UI::ControlEventTouchUpInside);
    m_actCodeView->addSubview(exchangeBtn);
}

void UserCenterVC::codeExchange()
{
    // Read before the field is cleared below, since the request still needs the text. The literal
    // "(null)" is turned away like an empty entry.
    const Fnd::Str code = m_exchangeCodeText->text();
    if (code.isNil() || code.utf8().empty() || code.utf8() == "(null)") {
        ToolClass::showMessage(Fnd::Str(convert("输入激活码")));
        return;
    }
    m_exchangeCodeText->setText(Fnd::Str(""));
    std::weak_ptr<UserCenterVC> weak = sharedAs<UserCenterVC>();
    // The first callback shows the result, the second sends the user to login, and the HTTPError
    // one shows nothing.
    TaskApi::userExchangeGiftCode(code,
        [weak](const Fnd::Json& reply) {
            // Fnd::Json::missing() stands for a refused code; giftCodeCardFor sees no array there
            // and yields the failure card.
            if (auto self = weak.lock())
                self->exchangePopup(UserCenterParts::isOk(reply) ? reply["data"] : Fnd::Json::missing());
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

// Draws the result over the tab bar host as well as the page, then reloads the user if a good
// calls for it. Without a stored user it goes to login and shows no card.
void UserCenterVC::exchangePopup(const Fnd::Json& goods)
{
    if (!TempData::getuserdata())
        return to_login();
    const GiftCodeCard content = giftCodeCardFor(goods);
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<UserCenterVC> weak = sharedAs<UserCenterVC>();
    auto close = [weak] {
        if (auto self = weak.lock())
            self->closeExchangePopup();
    };
    // Removes an earlier popup first; overwriting m_exchangeView would leave the old view in the
    // host with no pointer left to close it by.
    closeExchangePopup();
    m_exchangeView = UI::View::make(view()->frame());
    m_exchangeView->setBackgroundColor(Gfx::Color::black().withAlpha(0.6));
    tabBarHostView()->addSubview(m_exchangeView);
    // A clear button as large as the popup, added before the card so that it lies beneath: a tap
    // beside the card closes the popup.
    auto shade = UI::Button::make(m_exchangeView->bounds());
    shade->setBackgroundColor(Gfx::Color::clear());
    shade->addTarget(weak, close, UI::ControlEventTouchUpInside);
    m_exchangeView->addSubview(shade);

    const double side = W - s(164);
    // Centred on the screen: with H = 800 and side = 200 the card runs from y = 300 to 500.
    auto card = UI::ImageView::make({ s(82), H / 2 - side / 2, side, side });
    card->setImage(UI::Image::named(content.picture));
    // Lets the card take touches itself, so a tap on it does not fall through to the shade and
    // close the popup.
    card->setUserInteractionEnabled(true);
    m_exchangeView->addSubview(card);
    auto title = label(card.get(), { 0, s(25), side, s(30) }, convert(content.title), Gfx::Font::boldSystem(s(21)), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    // Moved before the middle text is placed, because that label reads the title's bottom edge.
    if (content.rows)
        title->setFrame({ 0, s(36), side, s(30) });
    label(card.get(), { 0, title->frame().maxY() + 1, side, s(22) }, convert(content.middle), Gfx::Font::system(s(16)), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    auto hint = label(card.get(), { 0, side - s(50), side, s(33) }, convert(content.hint), Gfx::Font::system(s(12)), 0x222222,
        Gfx::TextAlignment::Center);
    // Zero lifts the line limit, which the failure hint needs for its line break.
    hint->setNumberOfLines(0);
    auto closeBtn = UI::Button::make({ card->frame().maxX() + s(10), card->frame().y() - s(10), s(18), s(18) });
    closeBtn->setImage(UI::Image::named("usergohome_img4"));
    closeBtn->addTarget(weak, close, UI::ControlEventTouchUpInside);
    m_exchangeView->addSubview(closeBtn);

    bool refresh = content.refreshUser;
    if (content.rows) {
        // One entry per row; the bound of 3 in the loop keeps i inside this array, so change both
        // together.
        const double rowY[] = { s(86), s(126), s(170) };
        for (std::size_t i = 0; i < goods.size() && i < 3; ++i) {
            const Fnd::Json good = goods[i];
            // The row's position follows i, so a skipped entry leaves its slot blank instead of
            // moving later rows up.
            if (!good.isObject())
                continue;
            const std::string type = ToolClass::dataChangeString(good["code_type"]);
            auto icon = UI::ImageView::make({ s(26), rowY[i], s(30), s(30) });
            icon->setImage(UI::Image::named(type == "coupon" ? "mine_exchange_white_coupon"
                    : type == "integral"                     ? "mine_exchange_white_integral"
                                                             : "mine_exchange_white_vip"));
            card->addSubview(icon);
            label(card.get(), { icon->frame().maxX() + s(10), rowY[i] + s(6), side - icon->frame().maxX() - s(10), s(18) },
                convert(ToolClass::dataChangeString(good["desc"])), Gfx::Font::system(s(13)), 0x222222);
            // Types other than coupon and integral get the vip picture and ask for a refresh. A
            // coupon followed by a vip good turns refresh from false to true, and one such good is
            // enough.
            refresh = refresh || (type != "coupon" && type != "integral");
        }
    }
    if (refresh)
        getUserInfo();
}

// Shared by the shade, the close button and exchangePopup. The reset makes a second call return at
// once.
void UserCenterVC::closeExchangePopup()
{
    if (!m_exchangeView)
        return;
    m_exchangeView->setHidden(true);
    m_exchangeView->removeFromSuperview();
    m_exchangeView.reset();
}

void UserCenterVC::to_exchangeRecordVC() { push(ExchangeRecordsVC::make()); }

// ---- Button factories no screen uses

std::shared_ptr<UI::Button> UserCenterVC::createBtn(const std::string& image, const std::string& title, const std::string& subtitle)
{
    // Offsets add up downwards: the icon ends at 17 + 27 = 44, the title starts at 59 and the
    // subtitle at 59 + 14 + 7 = 80. The origin stays 0, 0 and no tap is attached, so both are left
    // to the caller.
    auto button = UI::Button::make({ 0, 0, btnw, quickBtnh });
    auto icon = UI::ImageView::make({ btnw / 2 - 13.5, 17, 27, 27 });
    icon->setImage(UI::Image::named(image));
    button->addSubview(icon);
    auto name = label(button.get(), { 0, icon->frame().maxY() + 15, btnw, 14 }, title, Gfx::Font::boldSystem(14), 0x232323, Gfx::TextAlignment::Center);
    label(button.get(), { 0, name->frame().maxY() + 7, btnw, 10 }, subtitle, Gfx::Font::system(10), 0x999999, Gfx::TextAlignment::Center);
    return button;
}

std::shared_ptr<UI::Button> UserCenterVC::createBtn1(const std::string& image, const std::string& name, const std::string& type)
{
    auto button = UI::Button::make({ 0, 0, btnw, quickBtnh });
    auto icon = UI::ImageView::make({ btnw / 2 - 15, 0, 30, 30 });
    icon->setImage(UI::Image::named(image));
    button->addSubview(icon);
    label(button.get(), { 0, 30, btnw, 20 }, name, Gfx::Font::system(12), 0x333333, Gfx::TextAlignment::Center);
    if (!type.empty()) {
        // Starts 20 into the 30-wide icon and so covers its last 10 points; radius 6 on a height
        // of 12 gives round ends.
        auto badge = label(button.get(), { icon->frame().x() + 20, 0, 25, 12 }, type, Gfx::Font::system(9), 0x288DFF, Gfx::TextAlignment::Center);
        badge->setBackgroundColor(Gfx::Color::whiteColor());
        badge->layer().setCornerRadius(6);
        badge->layer().setBorderWidth(1);
        badge->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
    }
    return button;
}

std::shared_ptr<UI::Button> UserCenterVC::createBtn2(const std::string& image, const std::string& name)
{
    // Five buttons fill a screen row: a width of 375 gives 75 each, with the icon at 37.5 - 13 =
    // 24.5.
    const double width = UI::Screen::main().width() / 5;
    auto button = UI::Button::make({ 0, 0, width, btnh });
    auto icon = UI::ImageView::make({ width / 2 - 13, 13, 26, 26 });
    icon->setImage(UI::Image::named(image));
    button->addSubview(icon);
    label(button.get(), { 0, icon->frame().maxY() + 10, width, 12 }, name, Gfx::Font::system(12), 0x333333, Gfx::TextAlignment::Center);
    return button;
}
