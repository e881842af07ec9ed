/*
 * Builds and fills the views shared by the reservation rows. addTexts and addButton create them in
 * a card and store them in Parts; showGame and showStatus then write a game into them and need
 * them to exist. Positions that depend on text are worked out in showGame: the genre's width
 * places the count, and the tag chips are measured one after the other below that line.
 */
#include "catalogue/ReserveRowParts.h"

#include "screenparts/lists/GameRowParts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Str.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <string>

namespace {

// The words that mark a tag as the game's state: white text on its own colour.
bool reserveStateTag(const std::string& text)
{
    // A part of the text is enough, so a tag such as "今日首发" matches through "首发".
    for (const char* word : { "预计", "预约", "敬请期待", "首发", "上线" }) {
        if (text.find(word) != std::string::npos)
            return true;
    }
    return false;
}

std::shared_ptr<UI::Label> reserveLabel(UI::View& parent, const Gfx::Rect& frame, const Gfx::Font& font, const Gfx::Color& colour)
{
    auto label = UI::Label::make(frame);
    label->setFont(font);
    label->setTextColor(colour);
    parent.addSubview(label);
    return label;
}

}

void ReserveRowParts::addTexts(Parts& parts, UI::View& card, const Gfx::Rect& iconFrame, double nameWidth)
{
    const double W = UI::Screen::main().width();
    parts.headImg = UI::ImageView::make(iconFrame);
    parts.headImg->layer().setCornerRadius(15);
    parts.headImg->setClipsToBounds(true);
    parts.headImg->setImage(UI::Image::named("bt_place_head"));
    card.addSubview(parts.headImg);
    const double x = iconFrame.maxX() + 10;
    parts.nameLab = reserveLabel(card, { x, 15, nameWidth, 15 }, Gfx::Font::system(14), ToolClass::colorWithHex(0x232323));
    // The genre starts with no width and the count at the same x; showGame measures the genre and
    // moves the count behind it. The name takes y 15 to 30, so both lines lie at 34 to 50.
    parts.genreLab = reserveLabel(card, { x, parts.nameLab->frame().maxY() + 4, 0, 16 }, Gfx::Font::system(11), ToolClass::colorWithHex(0x666666));
    parts.desLab = reserveLabel(card, { x, parts.genreLab->frame().y(), W - 140, 16 }, Gfx::Font::system(11), Gfx::Color::black());
    for (auto& tag : parts.tagLabs) {
        tag = reserveLabel(card, {}, Gfx::Font::system(10), ToolClass::colorWithHex(0x288DFF));
        tag->setTextAlignment(Gfx::TextAlignment::Center);
        tag->setHidden(true);
    }
}

void ReserveRowParts::addButton(Parts& parts, UI::View& card, const Gfx::Rect& frame, Gfx::Point gradientEnd, const Gfx::Rect& textFrame,
    double fontSize, const char* title, std::function<void()> action)
{
    parts.attendBtn = UI::Button::make(frame);
    parts.attendBtn->layer().setCornerRadius(frame.height() / 2);
    parts.attendBtn->setClipsToBounds(true);
    parts.attendBtn->setBackgroundColor(ToolClass::colorWithHex(0xBBBBBB));
    parts.attendBtn->addAction(std::move(action), UI::ControlEventTouchUpInside);
    card.addSubview(parts.attendBtn);
    parts.btnLayer = UI::GradientLayer::make();
    parts.btnLayer->setFrame({ 0, 0, frame.width(), frame.height() });
    parts.btnLayer->setColors({ ToolClass::colorWithHex(0x288DFF), ToolClass::colorWithHex(0x694CFF) });
    parts.btnLayer->setStartPoint({ 0, 0 });
    parts.btnLayer->setEndPoint(gradientEnd);
    parts.attendBtn->layer().addSublayer(parts.btnLayer);
    // The text is added after the gradient layer so that it is drawn above it.
    parts.btnLab = reserveLabel(*parts.attendBtn, textFrame, Gfx::Font::system(fontSize), Gfx::Color::whiteColor());
    parts.btnLab->setTextAlignment(Gfx::TextAlignment::Center);
    parts.btnLab->setNumberOfLines(0);
    parts.btnLab->setText(ZMChineseConvert::languageAutoConvert(title));
}

std::vector<Fnd::Json> ReserveRowParts::tags(const Fnd::Json& game)
{
    std::vector<Fnd::Json> joined;
    // The order counts: showGame has eight chips, so labels from "top_labels" are the first to be
    // cut off.
    for (const char* key : { "top_labels_pre", "top_labels" }) {
        const Fnd::Json& list = game[key];
        if (list.isArray())
            joined.insert(joined.end(), list.items().begin(), list.items().end());
    }
    return joined;
}

void ReserveRowParts::showGame(const Parts& parts, const Fnd::Json& game, double firstRowGap, double secondRowGap)
{
    const double W = UI::Screen::main().width();
    parts.headImg->setImageWithURL(ToolClass::dataChangeString(game["gameicon"]), UI::Image::named("bt_place_head"));
    parts.nameLab->setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(game["gamename"]))));

    const std::string genre = ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(game["genre_str"])));
    parts.genreLab->setText(genre);
    Gfx::Rect genreFrame = parts.genreLab->frame();
    genreFrame.size.width = GameRowParts::textWidth(Fnd::Json(genre), Gfx::Font::system(11), W, 0.3);
    parts.genreLab->setFrame(genreFrame);

    const std::string count = ToolClass::dataChangeString(game["reserve_count"]);
    Gfx::Rect desFrame = parts.desLab->frame();
    // An icon ending at x 74 puts the genre at 84; with a genre 40 wide the count starts at 134.
    desFrame.origin.x = genreFrame.maxX() + 10;
    parts.desLab->setFrame(desFrame);
    const Fnd::Str des(ZMChineseConvert::languageAutoConvert(Fnd::Str(Fnd::format("%@人预约", count))));
    parts.desLab->setAttributedText(ToolClass::labelColor(des, ToolClass::colorWithHex(0xFF0000), Fnd::Text16::length(count), 0));

    const bool small = GameRowParts::smallScreen();
    const Gfx::Font font = Gfx::Font::system(small ? 8 : 10);
    const double kern = small ? 0.3 : 0.5;
    const auto list = tags(game);
    const double x = parts.headImg->frame().maxX() + 8;
    double cursors[2] = { x, x };
    // The loop runs over the eight chips and not over the tags, because a reused row has to hide
    // those left from the game before. Tags past the eighth are dropped.
    for (std::size_t i = 0; i < tagCount; ++i) {
        UI::Label& label = *parts.tagLabs[i];
        label.setHidden(i >= list.size());
        if (i >= list.size())
            continue;
        const std::string received = ToolClass::dataChangeString(list[i]["label_name"]);
        const std::string shown = ZMChineseConvert::languageAutoConvert(Fnd::Str(received));
        const std::size_t row = i < 3 ? 0 : 1;
        const double width = GameRowParts::textWidth(Fnd::Json(shown), font, W, kern) + 6;
        // For an icon ending at 74, a first text 30 wide gives a chip from 82 to 118, and the next
        // one starts at 126. With the genre line ending at 50 and gaps of 4 and 24, the chip rows
        // lie at 54 to 70 and 74 to 90; three tags go on the first, up to five on the second.
        label.setFrame({ cursors[row], genreFrame.maxY() + (row == 0 ? firstRowGap : secondRowGap), width, 16 });
        cursors[row] += width + 8;
        label.setFont(font);
        label.setText(shown);
        // The test takes the text as received, since the conversion may change the characters it
        // looks for.
        if (reserveStateTag(received)) {
            label.setTextColor(Gfx::Color::whiteColor());
            label.setBackgroundColor(ToolClass::colorWithHexString(list[i]["bgcolor"]).value_or(Gfx::Color::clear()));
        } else {
            // Both colours are set in either branch, because a reused chip still carries those of
            // its last tag.
            label.setTextColor(ToolClass::colorWithHex(0x288DFF));
            label.setBackgroundColor(ToolClass::colorWithHex(0xE7EBFF));
        }
    }
}

void ReserveRowParts::showStatus(const Parts& parts, const Fnd::Json& status, const char* notReserved)
{
    const std::string text = ToolClass::dataChangeString(status);
    const char* title = text == "0" ? notReserved : text == "1" ? "已预约" : text == "10" ? "已上线" : nullptr;
    if (!title)
        return;
    // Hiding the gradient uncovers the grey background from addButton. The flag is written for "0"
    // and "10" too, so a row reused after a reserved game gets its gradient back.
    parts.btnLayer->setHidden(text == "1");
    parts.btnLab->setText(ZMChineseConvert::languageAutoConvert(title));
}
