/*
 * Builds the pop-ups for cancelling a reservation and for its success, with code-made frames
 * scaled through tipFit. addMask comes first and gives the dimmed overlay; a card is then added to
 * that mask, and close takes the overlay down again. The cards do not close themselves: their
 * buttons only run the actions the caller passes in. The success pop-up has two layouts, chosen by
 * whether the coupon name is valid text, and couponName reads such a name from JSON.
 */
#include "screenparts/detail/ReserveTips.h"

#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace {

double tipFit(double value) { return UI::Screen::fitted(value); }

Fnd::Str tipText(const Fnd::Str& text) { return Fnd::Str(ZMChineseConvert::languageAutoConvert(text)); }


// The button is added to the parent before it is returned, so callers can style it or ignore the
// result.
std::shared_ptr<UI::Button> tipButton(UI::View& parent, const Gfx::Rect& frame, std::function<void()> action)
{
    auto button = UI::Button::make(frame);
    button->addAction(std::move(action), UI::ControlEventTouchUpInside);
    parent.addSubview(button);
    return button;
}

struct TipTitle {
    const char* text;
    double size;
    std::uint32_t colour;
};

struct ReserveTipCard {
    std::shared_ptr<UI::View> card;
    std::shared_ptr<UI::Label> text;
};

// The 260 x 194 card of the pop-ups, centred on the mask: its title and its text.
ReserveTipCard tipCard(UI::View& mask, const Gfx::Color& background, double radius, const TipTitle& title, double gap, const char* text)
{
    const double cw = tipFit(260);
    ReserveTipCard made;
    // 97 is half the height of 194, which puts the card's middle at half the screen's height. The
    // left edge is a fixed inset and is not worked out from the screen's width.
    made.card = UI::View::make({ tipFit(58), UI::Screen::main().height() * 0.5 - tipFit(97), cw, tipFit(194) });
    made.card->setBackgroundColor(background);
    made.card->layer().setCornerRadius(tipFit(radius));
    // Without clipping, subviews that reach the card's edge, such as the cancel card's bottom
    // buttons, could draw over the rounded corners.
    made.card->setClipsToBounds(true);
    mask.addSubview(made.card);
    auto titleLab = DetailViews::label(made.card.get(), { 0, tipFit(20), cw, tipFit(20) }, tipText(title.text),
        Gfx::Font::boldSystem(tipFit(title.size)), title.colour, Gfx::TextAlignment::Center);
    // The title ends at 40, so before scaling the text starts at 60 with a gap of 20 and at 50
    // with a gap of 10.
    made.text = DetailViews::label(made.card.get(), { tipFit(15), titleLab->frame().maxY() + tipFit(gap), cw - tipFit(30), tipFit(50) },
        tipText(text), Gfx::Font::system(tipFit(12)), 0x222222);
    // Zero lifts the line limit, letting the text wrap inside its 50-point frame.
    made.text->setNumberOfLines(0);
    return made;
}

}

std::shared_ptr<UI::View> ReserveTips::addMask(UI::ViewController& page)
{
    auto navigation = page.navigationController();
    if (!navigation)
        return nullptr;
    auto mask = UI::View::make(page.view()->bounds());
    mask->setBackgroundColor(Gfx::Color::black().withAlpha(0.5));
    // The mask goes into the navigation controller's view and not the page's, so it lies above the
    // navigation bar too. Without a navigation controller the result is null, and callers must
    // check it before adding a card.
    navigation->view()->addSubview(mask);
    return mask;
}

void ReserveTips::close(std::shared_ptr<UI::View>& overlay)
{
    if (!overlay)
        return;
    // The pointer is taken by reference and cleared at the end, so a second call, or one with the
    // null that addMask may return, does nothing.
    overlay->setHidden(true);
    overlay->removeFromSuperview();
    overlay = nullptr;
}

std::shared_ptr<UI::Button> ReserveTips::addCancelCard(UI::View& mask, std::function<void()> close, std::function<void()> confirm)
{
    const double cw = tipFit(260);
    const double ch = tipFit(194);
    auto card = tipCard(mask, Gfx::Color::whiteColor(), 10, { "取消预约", 18, 0x999999 }, 20,
        "取消后，您将无法及时收到游戏开放下载，优惠券发放，游戏福利等消息。您确定要取消吗？")
                    .card;
    // Makes one half of the bottom strip: 130 wide and 48 high, starting at 194 - 48 = 146 before
    // scaling. It captures locals by reference, so it must not outlive this function.
    auto button = [&](double x, const char* caption, std::uint32_t colour, std::function<void()> action) {
        auto made = tipButton(*card, { x, ch - tipFit(48), cw / 2, tipFit(48) }, std::move(action));
        made->setTitle(tipText(caption));
        made->setTitleColor(ToolClass::colorWithHex(colour));
        made->titleLabel()->setFont(Gfx::Font::system(tipFit(14)));
        return made;
    };
    button(0, "关闭", 0x288DFF, std::move(close));
    auto confirmBtn = button(cw / 2, "确定取消", 0x666666, std::move(confirm));
    // The two lines are added after the buttons so that they are drawn on top of them.
    auto across = UI::View::make({ 0, ch - tipFit(48), cw, 1 });
    across->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    card->addSubview(across);
    // The upright line starts 12 below the strip's top and is 20 long, leaving 16 of the 48 points
    // beneath it.
    auto between = UI::View::make({ cw / 2, ch - tipFit(48) + tipFit(12), 1, tipFit(20) });
    between->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    card->addSubview(between);
    return confirmBtn;
}

void ReserveTips::addSuccessCard(
    UI::View& mask, const Fnd::Str& couponName, const std::string& gameicon, const Fnd::Json& gamename, std::function<void()> close)
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    // Without a valid coupon name the plain card is built, and the return at its end keeps the
    // coupon layout from being added as well.
    if (!Fnd::isValidText(couponName)) {
        const double cw = tipFit(260);
        auto made = tipCard(mask, ToolClass::colorWithHex(0xEFEFEF), 5, { "预约成功!", 19, 0xFF6600 }, 10,
            "游戏上线后，第一时间通过app消息提醒您下载！");
        auto card = made.card;
        auto hint = DetailViews::label(card.get(), { tipFit(15), made.text->frame().maxY(), cw - tipFit(30), tipFit(14) }, Fnd::Str(),
            Gfx::Font::system(tipFit(12)), 0x288DFF);
        hint->setAttributedText(ToolClass::labelColor(tipText("请留意【系统消息】"), ToolClass::colorWithHex(0x222222), 3, 0));
        auto button = tipButton(*card, { tipFit(60), tipFit(136), tipFit(134), tipFit(36) }, std::move(close));
        button->layer().setCornerRadius(tipFit(18));
        button->setClipsToBounds(true);
        auto gradient = UI::GradientLayer::make();
        // A sublayer is placed in the button's own coordinates, hence bounds and not frame. Both
        // end points below have y 0.5, so the colours run from left to right.
        gradient->setFrame(button->bounds());
        gradient->setColors({ ToolClass::colorWithHex(0x288DFF), ToolClass::colorWithHex(0x425DFF) });
        gradient->setStartPoint({ 0, 0.5 });
        gradient->setEndPoint({ 1, 0.5 });
        button->layer().addSublayer(gradient);
        // The caption is a label of its own, added after the gradient layer so that the gradient
        // does not cover it.
        DetailViews::label(button.get(), button->bounds(), tipText("我知道了"), Gfx::Font::boldSystem(tipFit(13)), 0xFFFFFF,
            Gfx::TextAlignment::Center);
        return;
    }

    const double bgW = W - tipFit(60);
    // Keeps the picture's shape at 614 to 635: a width of 307 gives a height of 317.5.
    const double bgH = bgW * 635 / 614;
    // Half the height puts the picture at the screen's middle, and the further 30 lifts it,
    // leaving more room for the close button below.
    auto background = UI::ImageView::make({ tipFit(30), H * 0.5 - bgH * 0.5 - tipFit(30), bgW, bgH });
    background->setImage(UI::Image::named("reserveSuccess_bg"));
    background->setUserInteractionEnabled(true);
    mask.addSubview(background);
    auto title = UI::ImageView::make({ tipFit(48), tipFit(105), tipFit(216), tipFit(30) });
    title->setImage(UI::Image::named("reserveSuccess_title"));
    background->addSubview(title);
    auto coupon = UI::ImageView::make({ tipFit(22), tipFit(144), tipFit(269), tipFit(91) });
    coupon->setImage(UI::Image::named("reserveSuccess_coupon"));
    background->addSubview(coupon);
    auto icon = UI::ImageView::make({ tipFit(24), tipFit(20), tipFit(50), tipFit(50) });
    icon->setImageWithURL(gameicon, UI::Image::named("bt_place_head"));
    coupon->addSubview(icon);
    DetailViews::label(coupon.get(), { tipFit(90), tipFit(27), tipFit(165), tipFit(16) },
        tipText(Fnd::Str(Fnd::format("《%@》", ToolClass::dataChangeString(gamename)))), Gfx::Font::boldSystem(tipFit(14)), 0xF9163C);
    // The coupon name is shown as passed in, while the game name above goes through tipText.
    DetailViews::label(coupon.get(), { tipFit(98), tipFit(50), tipFit(165), tipFit(16) }, couponName, Gfx::Font::boldSystem(tipFit(14)), 0xF9163C);
    auto notes = DetailViews::label(background.get(), { tipFit(30), tipFit(239), tipFit(254), tipFit(56) },
        tipText("·上线前30分钟通过APP系统消息提醒您！请留意【系统消息】\n·代金券可在【我的】--【我的礼券】中查看"), Gfx::Font::system(tipFit(12)),
        0xFFFFFF);
    notes->setNumberOfLines(0);
    // Added to the mask and not to the picture: it sits 15 below the picture's bottom edge, and
    // touches outside a parent's bounds would not reach it.
    auto closeBtn = tipButton(mask, { W * 0.5 - tipFit(20), background->frame().maxY() + tipFit(15), tipFit(40), tipFit(40) }, std::move(close));
    closeBtn->setImage(UI::Image::named("coupon_image_close"));
}

Fnd::Str ReserveTips::couponName(const Fnd::Json& data)
{
    const Fnd::Json& coupon = data["conpon_info"];
    // A value that is absent or not an object gives an empty name, as does an object whose printed
    // form is not valid text.
    if (!coupon.isObject() || !Fnd::isValidText(Fnd::Str(Fnd::format("%@", coupon))))
        return Fnd::Str("");
    return Fnd::Str(ToolClass::dataChangeString(coupon["coupon_name"]));
}
