/*
 * Draws one coupon card and handles the tap on it. The views are built once with the frame;
 * setCouponDict then fills them and keeps the dictionary, from which getCoupon later reads the
 * status again to decide what a tap does. The same three status texts therefore steer both the
 * look and the action, and a new status needs a branch in both methods. A claim is handed to the
 * delegate, while the other two answers are given from here.
 */
#include "discover/CommendNewCollectionViewCell.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/detail/DetailPageParts.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Str.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <string>
#include <utility>

void CommendNewCollectionViewCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());

    CouponView1 = UI::ImageView::make({ fit(10), 0, fit(128), fit(58) });
    CouponView1->setImage(UI::Image::named("homeCouponImg_0"));
    contentView()->addSubview(CouponView1);
    // The labels on the card are placed as shares of this width, so they follow the card if its
    // size is changed.
    const double cardWidth = CouponView1->frame().width();

    m_lab_1_2 = UI::Label::make({ -fit(3), fit(1), 0.68 * cardWidth, fit(38) });
    m_lab_1_2->setFont(Gfx::Font::boldSystem(fit(25)));
    m_lab_1_2->setTextColor(Gfx::Color::whiteColor());
    m_lab_1_2->setTextAlignment(Gfx::TextAlignment::Center);
    CouponView1->addSubview(m_lab_1_2);

    m_lab_1_3 = UI::Label::make({ 0, fit(35), 0.69 * cardWidth, fit(20) });
    m_lab_1_3->setFont(Gfx::Font::system(fit(9)));
    m_lab_1_3->setTextColor(Gfx::Color::whiteColor());
    m_lab_1_3->setTextAlignment(Gfx::TextAlignment::Center);
    CouponView1->addSubview(m_lab_1_3);

    m_lab_1_4 = UI::Label::make({ 0.78 * cardWidth, fit(9), fit(18), fit(40) });
    m_lab_1_4->setBackgroundColor(Gfx::Color::whiteColor());
    // Half of the label's width of 18, which rounds its short ends fully.
    m_lab_1_4->layer().setCornerRadius(fit(9));
    m_lab_1_4->setClipsToBounds(true);
    m_lab_1_4->setTextColor(ToolClass::colorWithHex(0x288DFF));
    m_lab_1_4->setFont(Gfx::Font::system(fit(12)));
    // Zero lifts the limit on lines. At 18 wide and a font of 12, two Chinese characters do not
    // fit side by side, so the text stands upright, one character to a line.
    m_lab_1_4->setNumberOfLines(0);
    m_lab_1_4->setTextAlignment(Gfx::TextAlignment::Center);
    m_lab_1_4->setText("领取");
    CouponView1->addSubview(m_lab_1_4);

    // A clear button added after the card lies over it and takes the tap for the whole cell; the
    // card's own views carry no action.
    m_claimBtn = UI::Button::make({ 0, 0, fit(118), fit(58) });
    m_claimBtn->setBackgroundColor(Gfx::Color::clear());
    m_claimBtn->setTag(1001);
    // The cell owns the button and the button owns this callback, so a strong capture would keep
    // the cell from being freed.
    std::weak_ptr<CommendNewCollectionViewCell> weak = sharedAs<CommendNewCollectionViewCell>();
    m_claimBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->getCoupon();
        },
        UI::ControlEventTouchUpInside);
    contentView()->addSubview(m_claimBtn);
}

Gfx::Font CommendNewCollectionViewCell::amountFont(std::size_t characters)
{
    // The size for every length without a case below: a single character, or seven and more.
    // Longer amounts get smaller type so that they fit the label's fixed width.
    double size = 18;
    switch (characters) {
    case 2: size = 30; break;
    case 3: size = 28; break;
    case 4: size = 26; break;
    case 5: size = 23; break;
    case 6: size = 20; break;
    default: break;
    }
    return Gfx::Font::boldSystem(UI::Screen::fitted(size));
}

void CommendNewCollectionViewCell::setCouponDict(const Fnd::Json& dict)
{
    // Kept for the tap: getCoupon takes the status and the coupon id from this copy, not from the
    // labels.
    m_couponDict = dict;
    CouponView1->setHidden(false);

    const Fnd::Str amount("￥" + ToolClass::dataChangeString(dict["amount"]));
    // The count includes the currency sign put in front: an amount of 50 is "￥50", three
    // characters, and gets size 28; 10000 makes six and gets size 20.
    m_lab_1_2->setFont(amountFont(Fnd::Text16::length(amount.utf8())));
    m_lab_1_2->setAttributedText(ToolClass::labelFont(amount, Gfx::Font::system(UI::Screen::fitted(12)), 1, 0));
    m_lab_1_3->setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(dict["use_cdt_2"]))));

    const std::string status = ToolClass::dataChangeString(dict["status"]);
    // Sets the tag's text, colour and size together with the card's picture, so a status cannot
    // change one and leave the others behind.
    auto showState = [&](const Fnd::Str& text, std::uint32_t color, double fontSize, UI::ImageView::ImagePtr picture) {
        m_lab_1_4->setText(text);
        m_lab_1_4->setTextColor(ToolClass::colorWithHex(color));
        m_lab_1_4->setFont(Gfx::Font::system(UI::Screen::fitted(fontSize)));
        CouponView1->setImage(std::move(picture));
    };
    // Only this status offers a claim, and it alone gets the blue tag and the picture
    // homeCouponImg_1. The other two share the grey look and differ in their text.
    if (status == "1")
        showState(DetailPageParts::gameDetailText(47, "领取"), 0x288DFF, 12, UI::Image::named("homeCouponImg_1"));
    else if (status == "-1")
        showState(Fnd::Str(HomeCardParts::homeText(35)), 0x999999, 10, UI::Image::named("homeCouponImg_0"));
    else if (status == "10")
        showState(Fnd::Str(HomeCardParts::homeText(36)), 0x999999, 10, UI::Image::named("homeCouponImg_0"));
}

void CommendNewCollectionViewCell::getCoupon()
{
    // A status other than the three below makes the tap do nothing.
    const std::string status = ToolClass::dataChangeString(m_couponDict["status"]);
    if (status == "1") {
        // The delegate is held weakly, so once it is gone the tap is dropped. The id is made a
        // text first and then read as a number through a temporary Json.
        if (auto target = delegate.lock())
            target->cell_getCoupon(Fnd::Json(ToolClass::dataChangeString(m_couponDict["coupon_id"])).intValue());
    } else if (status == "-1") {
        // The message repeats the text that the tag already shows for this status.
        ToolClass::showMessage(Fnd::Str(HomeCardParts::homeText(35)));
    } else if (status == "10") {
        // Goes out as a notification, not through the delegate, so it works without one. Its
        // "state" is the fixed text "1", not the coupon's own status.
        Fnd::NotificationCenter::defaultCenter().post("ShowGetCouponSuccessView", nullptr, Fnd::Json::object({ { "state", "1" } }));
    }
}
