/*
 * Shows a title with its answer below and a grey band at the bottom. initWithStyle creates the
 * parts, and setCellData then fills them from an entry's title, content and rowH. The answer's
 * height is taken from rowH and not measured here, so the entry must already carry a height that
 * suits the text.
 */
#include "screenparts/lists/QuestionCell.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<QuestionCell> QuestionCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<QuestionCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void QuestionCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(Gfx::Color::whiteColor());
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    UI::View& content = *contentView();

    // Centred on the title: both have their middle at y 30. The radius of 2 is half the width,
    // which rounds the ends.
    auto marker = UI::View::make(Gfx::Rect { 15, 23, 4, 14 });
    marker->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    marker->layer().setCornerRadius(2);
    content.addSubview(marker);

    titleLab = UI::Label::make(Gfx::Rect { 30, 20, 300, 20 });
    titleLab->setFont(Gfx::Font::system(15));
    titleLab->setTextColor(ToolClass::colorWithHex(0x232323));
    content.addSubview(titleLab);

    contentLab = UI::Label::make(Gfx::Rect { 15, 60, UI::Screen::main().width() - 30, 0 });
    contentLab->setNumberOfLines(0);
    content.addSubview(contentLab);

    lineView = UI::View::make(Gfx::Rect { 0, 80, UI::Screen::main().width(), 5 });
    lineView->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    content.addSubview(lineView);
}

void QuestionCell::setCellData(const Fnd::Json& entry)
{
    titleLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(entry["title"])))));
    const double rowH = entry["rowH"].doubleValue();
    // The title ends at 40, so the answer starts at 60. With a rowH of 50 it ends at 110 and the
    // band covers 130 to 135.
    const double top = titleLab->frame().maxY() + 20;
    auto text = ToolClass::getAttributedStringWithLineSpace(5, 0, Gfx::Font::system(13), Fnd::Str(ToolClass::dataChangeString(entry["content"])));
    Gfx::TextAttributes colour;
    colour.color = ToolClass::colorWithHex(0x333333);
    // The colour is added over the full length because contentLab gets none of its own in
    // initWithStyle.
    text.addAttributes({ 0, text.length() }, colour);
    contentLab->setAttributedText(std::move(text));
    contentLab->setFrame(Gfx::Rect { 15, top, UI::Screen::main().width() - 30, rowH });
    lineView->setFrame(Gfx::Rect { 0, top + rowH + 20, UI::Screen::main().width(), 5 });
}
