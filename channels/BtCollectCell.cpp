/*
 * Lays out a game card from fixed sizes and sample texts when the cell is made. Everything else
 * hangs from the picture's bottom edge, and the card's width alone decides the picture's height.
 */
#include "channels/BtCollectCell.h"

#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void BtCollectCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    double width = frame.width();
    UI::View& content = *contentView();

    // A 16:9 picture: a card 320 wide gets one 180 high, which puts `top` at 190.
    picImg = UI::ImageView::make(Gfx::Rect { 0, 0, width, width * 9 / 16 });
    picImg->setImage(UI::Image::named("bt_place_horizon"));
    picImg->layer().setCornerRadius(10);
    // Without clipping the image would cover the rounded corners.
    picImg->setClipsToBounds(true);
    content.addSubview(picImg);

    double top = picImg->frame().maxY() + 10;
    headImg = UI::ImageView::make(Gfx::Rect { 10, top, 50, 50 });
    headImg->setImage(UI::Image::named("bt_place_head"));
    headImg->layer().setCornerRadius(12);
    headImg->setClipsToBounds(true);
    content.addSubview(headImg);

    // Text runs from 70 to width - 60, where the discount tag begins. The three lines end at top +
    // 49, just within the 50-point icon beside them.
    auto line = [&](double y, double height, double size, std::uint32_t color, const char* text) {
        auto label = UI::Label::make(Gfx::Rect { 70, y, width - 130, height });
        label->setFont(Gfx::Font::system(size));
        label->setTextColor(ToolClass::colorWithHex(color));
        label->setText(text);
        content.addSubview(label);
        return label;
    };
    nameLab = line(top, 18, 15, 0x232323, "三国志·战略版");
    offerLab = line(top + 19, 14, 11, 0xFF5543, "首充0.1折 · 送VIP10");
    genreLab = line(top + 35, 14, 11, 0x999999, "策略 | 1.2G");

    discountLab = UI::Label::make(Gfx::Rect { width - 60, top + 4, 40, 16 });
    discountLab->setFont(Gfx::Font::system(11));
    discountLab->setTextColor(Gfx::Color::whiteColor());
    discountLab->setBackgroundColor(ToolClass::colorWithHex(0xFF5543));
    discountLab->setTextAlignment(Gfx::TextAlignment::Center);
    // Half of the tag's height, so its ends are half circles.
    discountLab->layer().setCornerRadius(8);
    discountLab->setClipsToBounds(true);
    discountLab->setText("0.1折");
    content.addSubview(discountLab);

    arrowImg = UI::ImageView::make(Gfx::Rect { width - 20, top + 30, 8, 14 });
    arrowImg->setImage(UI::Image::named("more_arrow_gray"));
    content.addSubview(arrowImg);
}
