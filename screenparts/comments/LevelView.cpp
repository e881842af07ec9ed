/*
 * Draws a level number over a badge image. initWithFrame must run first, because setLevel writes
 * into the image view and label made there.
 */
#include "screenparts/comments/LevelView.h"

#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void LevelView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    img = UI::ImageView::make(bounds());
    addSubview(img);
    lab = UI::Label::make({ 15, 0, frame.width() - 15, frame.height() });
    lab->setTextColor(Gfx::Color::whiteColor());
    lab->setFont(Gfx::Font::boldSystem(13));
    lab->setTextAlignment(Gfx::TextAlignment::Center);
    addSubview(lab);
}

// The bands include both ends: 30 still gives "qj_task_level2" and 31 gives "qj_task_level3".
const char* LevelView::imageNameForLevel(int value)
{
    if (value == 0)
        return "qj_task_level1";
    if (value >= 1 && value <= 30)
        return "qj_task_level2";
    if (value >= 31 && value <= 60)
        return "qj_task_level3";
    if (value >= 61 && value <= 90)
        return "qj_task_level4";
    if (value >= 91 && value <= 100)
        return "qj_task_level5";
    return "";
}

void LevelView::setLevel(int value)
{
    level = value;
    // The number changes even when the image does not: 101 set after 45 reads "101" on the
    // "qj_task_level3" badge.
    if (const std::string name = imageNameForLevel(value); !name.empty())
        img->setImage(UI::Image::named(name));
    lab->setText(Fnd::format("%d", value));
}
