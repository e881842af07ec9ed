/*
 * Builds the whole daily-game pop-up at creation from fixed sample texts and images, placing each
 * piece by hand from the screen size and the frames of the pieces before it. initWithFrame raises
 * the shared pop-up count and close lowers it, so the two must stay paired. Both buttons lead to
 * close, which m_closed lets take effect once. setAmount can later replace the amount in the
 * coupon label that buildCard made.
 */
#include "home/cards/EveryDayGameView.h"

#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

double everyDayFit(double value)
{
    return UI::Screen::fitted(value);
}

// Matches exactly two screen heights in points. The tag row uses a smaller font and tighter letter
// spacing on them.
bool everyDaySmallScreen()
{
    double height = UI::Screen::main().height();
    return height == 480 || height == 568;
}

}

void EveryDayGameView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    // Given back by close() and nowhere else here, so take the pop-up down through close().
    // Removing the view directly would leave the count one too high.
    AppDelegate::shared().popWindowCountManage(1);
    setBackgroundColor(Gfx::Color::black().withAlpha(0.6));
    m_dataArray = Fnd::Json::array();
    buildCard();
}

void EveryDayGameView::buildCard()
{
    auto& screen = UI::Screen::main();
    double width = screen.width();
    double height = screen.height();
    // The view owns the buttons and the buttons own their actions, so an action holding a shared
    // pointer would form a cycle and the view would never be freed.
    std::weak_ptr<EveryDayGameView> weak = sharedAs<EveryDayGameView>();

    addSubview(UI::View::make(Gfx::Rect { 20, (height - 240) / 2, width - 40, 240 }));

    double cardWidth = width - 40;
    // Keeps the 647 to 629 proportion of width to height. On a screen 375 wide the card is 335
    // wide and about 325.7 high. The product is taken first in double, so nothing is lost to
    // integer division.
    double cardHeight = cardWidth * 629 / 647;
    auto card = UI::ImageView::make(Gfx::Rect { 20, (height - cardHeight) / 2, cardWidth, cardHeight });
    card->setImage(UI::Image::named("everyDayGameBg.png"));
    card->setUserInteractionEnabled(true);
    addSubview(card);

    auto title = UI::Label::make(Gfx::Rect { 0, everyDayFit(52), cardWidth, everyDayFit(24) });
    title->setText(ZMChineseConvert::languageAutoConvert("·每日好游·"));
    title->setFont(Gfx::Font::boldSystem(everyDayFit(17)));
    title->setTextColor(ToolClass::colorWithHex(0xFF6600));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    card->addSubview(title);

    auto icon = UI::ImageView::make(Gfx::Rect { everyDayFit(53), title->frame().maxY() + everyDayFit(13), everyDayFit(38), everyDayFit(38) });
    icon->setImage(UI::Image::named("bt_place_head.png"));
    icon->layer().setCornerRadius(everyDayFit(6));
    icon->setClipsToBounds(true);
    card->addSubview(icon);

    std::string sampleName = "元尊传（无限送充值卡）";
    Gfx::Font nameFont = Gfx::Font::boldSystem(everyDayFit(12));
    // The measured width becomes the label's width, so the coupon badge can start right after the
    // name. The screen's width × 0.43 is passed as the measuring width.
    double nameWidth = ToolClass::getSpaceLabelHeight(Fnd::Str(sampleName), nameFont, width * 0.43, 0.3, 0).width;
    auto name = UI::Label::make(Gfx::Rect { icon->frame().maxX() + everyDayFit(5), icon->frame().y(), nameWidth, everyDayFit(17) });
    name->setText(sampleName);
    name->setFont(nameFont);
    name->setTextColor(ToolClass::colorWithHex(0x222222));
    card->addSubview(name);

    // Placed from the name's right edge, so it moves with the measured name. The radius of 7 is
    // half the fixed height of 14, which gives round ends.
    auto couponBadge = UI::Label::make(Gfx::Rect { name->frame().maxX() + everyDayFit(5), name->frame().y() + 1.5, 36, 14 });
    couponBadge->setText(ZMChineseConvert::languageAutoConvert("优惠券"));
    couponBadge->setFont(Gfx::Font::system(everyDayFit(9)));
    couponBadge->setTextColor(Gfx::Color::whiteColor());
    couponBadge->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    couponBadge->setTextAlignment(Gfx::TextAlignment::Center);
    couponBadge->layer().setCornerRadius(7);
    couponBadge->setClipsToBounds(true);
    card->addSubview(couponBadge);

    auto genre = UI::Label::make(Gfx::Rect { name->frame().x(), name->frame().maxY() + everyDayFit(3), everyDayFit(150), everyDayFit(12) });
    genre->setText("即时·三国");
    genre->setFont(Gfx::Font::system(everyDayFit(10)));
    genre->setTextColor(ToolClass::colorWithHex(0x999999));
    card->addSubview(genre);

    // Three sample tags.
    bool small = everyDaySmallScreen();
    Gfx::Font tagFont = Gfx::Font::system(small ? 8 : 10);
    std::string tagText = ZMChineseConvert::languageAutoConvert("充值1:1000");
    double tagWidth = ToolClass::getSpaceLabelHeight(Fnd::Str(tagText), tagFont, width, small ? 0.3 : 0.5, 0).width;
    // Black stands in if the colour string does not parse. The same colour at a tenth of its
    // opacity fills the tag behind the text.
    auto tagColour = ToolClass::colorWithHexString("#FF7700").value_or(Gfx::Color::black());
    double x = icon->frame().maxX() + 8;
    for (int i = 0; i < 3; ++i) {
        auto tag = UI::Label::make(Gfx::Rect { x, genre->frame().maxY() + 2, tagWidth + 6, 16 });
        tag->setText(tagText);
        tag->setFont(tagFont);
        tag->setTextColor(tagColour);
        tag->setBackgroundColor(tagColour.withAlpha(0.1));
        tag->setTextAlignment(Gfx::TextAlignment::Center);
        card->addSubview(tag);
        // Each tag is tagWidth + 6 wide but the next starts tagWidth + 8 further on, leaving a gap
        // of 2. With a tagWidth of 50, a tag at 100 ends at 156 and the next begins at 158.
        x += 8 + tagWidth;
    }

    auto coupon = UI::ImageView::make(Gfx::Rect { everyDayFit(53), icon->frame().maxY() + everyDayFit(16), cardWidth - everyDayFit(100), everyDayFit(60) });
    coupon->setImage(UI::Image::named("everyDayGameCoupon.png"));
    card->addSubview(coupon);
    m_label1 = UI::Label::make(Gfx::Rect { 0, 0, everyDayFit(50), coupon->frame().height() });
    m_label1->setAttributedText(ToolClass::labelFont(Fnd::Str("¥10"), Gfx::Font::system(everyDayFit(9)), 1, 0));
    m_label1->setFont(Gfx::Font::boldSystem(everyDayFit(30)));
    m_label1->setTextColor(ToolClass::colorWithHex(0xFD3E16));
    m_label1->setTextAlignment(Gfx::TextAlignment::Center);
    coupon->addSubview(m_label1);
    // Starts ten scaled points after the amount's column. The width gives up 70 scaled points: 60
    // for that start and 10 for a right margin.
    m_label2 = UI::Label::make(Gfx::Rect { m_label1->frame().maxX() + everyDayFit(10), everyDayFit(12), coupon->frame().width() - everyDayFit(70), everyDayFit(16) });
    m_label2->setText(ZMChineseConvert::languageAutoConvert("元尊传（无限充值卡）优惠券"));
    m_label2->setFont(Gfx::Font::boldSystem(everyDayFit(11)));
    m_label2->setTextColor(Gfx::Color::whiteColor());
    coupon->addSubview(m_label2);
    m_label3 = UI::Label::make(Gfx::Rect { m_label2->frame().x(), m_label2->frame().maxY() + everyDayFit(6), m_label2->frame().width(), everyDayFit(16) });
    m_label3->setText(ZMChineseConvert::languageAutoConvert("有效期至：2020-08-31"));
    m_label3->setFont(Gfx::Font::boldSystem(everyDayFit(11)));
    m_label3->setTextColor(ToolClass::colorWithHex(0xFFF0DC));
    coupon->addSubview(m_label3);

    auto download = UI::Button::buttonWithType(UI::ButtonType::Custom);
    // The button is a child of the pop-up and not of the card, so the card's origin is added to
    // both coordinates.
    download->setFrame({ card->frame().x() + everyDayFit(80), card->frame().y() + everyDayFit(270), cardWidth - everyDayFit(160), everyDayFit(27) });
    download->setTitle(ZMChineseConvert::languageAutoConvert("立即下载"));
    download->titleLabel()->setFont(Gfx::Font::boldSystem(everyDayFit(14)));
    download->setTitleColor(ToolClass::colorWithHex(0xC13613));
    download->setBackgroundColor(Gfx::Color::clear());
    // The locked pointer keeps the view alive until close() returns, even if removal from the
    // superview drops its last other owner.
    download->addAction([weak] {
        if (auto self = weak.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    addSubview(download);

    auto closeButton = UI::Button::buttonWithType(UI::ButtonType::Custom);
    // Ends 10 points from the screen's right edge and 20 points above the card. On a 375 × 667
    // screen the card starts at about 170.7, so the button runs from about 110.7 to 150.7.
    closeButton->setFrame({ width - 50, card->frame().y() - 20 - 40, 40, 40 });
    closeButton->setImage(UI::Image::named("coupon_2_close"));
    closeButton->addAction([weak] {
        if (auto self = weak.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    addSubview(closeButton);
}

// Needs the label that buildCard makes and does nothing before that. The text is shown as given,
// without adding a currency sign: "5" gets the larger font and "50" the smaller one.
void EveryDayGameView::setAmount(const Fnd::Str& amount)
{
    if (!m_label1)
        return;
    // Drops the styled sample amount from buildCard before the plain text and its single font are
    // set.
    m_label1->setAttributedText(std::nullopt);
    m_label1->setText(amount);
    bool one = Fnd::Text16::length(amount.utf8()) == 1;
    m_label1->setFont(Gfx::Font::boldSystem(everyDayFit(one ? 120 : 80)));
}

void EveryDayGameView::close()
{
    // A second tap, or a call after closing, must not take another one off the shared count.
    if (m_closed)
        return;
    // Set before the calls below, so that a close() reached again from either of them returns at
    // once.
    m_closed = true;
    AppDelegate::shared().popWindowCountManage(-1);
    removeFromSuperview();
}
