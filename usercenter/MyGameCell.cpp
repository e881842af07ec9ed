/*
 * Lays out one game row in two stages: the views are built once per cell, then each setGameModel()
 * call refills them. The fill runs top to bottom, and each step measures from the one before: the
 * name's right edge places the badge, its bottom edge the type line, the type line's right edge
 * the chips and its bottom edge the online hint. The name, type and chip texts are converted to
 * the user's Chinese script before they are measured, so the widths fit what is shown.
 */
#include "usercenter/MyGameCell.h"

#include "screenparts/lists/GameRowParts.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <vector>

namespace {

// The width `text` needs in `font` with the letter spacing, at most `limit`.
double myGameTextWidth(const std::string& text, const Gfx::Font& font, double kern, double limit)
{
    // The measured height is dropped, since the lines of this row have fixed heights.
    return ToolClass::getSpaceLabelHeight(Fnd::Json(text), font, limit, kern, 0).width;
}

std::string myGameConverted(const std::string& text) { return ZMChineseConvert::languageAutoConvert(Fnd::Str(text)); }

}

std::shared_ptr<MyGameCell> MyGameCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<MyGameCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void MyGameCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    initSubview();
}

// Views added later lie above earlier ones, which is what lets tipLab's text be read over the
// gradient of disView. The frames of the name, badge, type line and hint are only starting values
// that a fill replaces; the icon, manImg and the circle keep theirs.
void MyGameCell::initSubview()
{
    const double w = UI::Screen::main().width();
    UI::View& content = *contentView();

    headImg = UI::ImageView::make(Gfx::Rect { 10, 15, 60, 60 });
    headImg->layer().setCornerRadius(10);
    headImg->setClipsToBounds(true);
    headImg->setImage(UI::Image::named("bt_place_head"));
    content.addSubview(headImg);

    nameLab = UI::Label::make(Gfx::Rect { 80, 15, w - 150, 20 });
    nameLab->setFont(Gfx::Font::system(14));
    nameLab->setTextColor(ToolClass::colorWithHex(0x232323));
    content.addSubview(nameLab);

    disView = UI::View::make(Gfx::Rect { 200, 15, 50, 16 });
    disView->layer().setCornerRadius(8);
    disView->setClipsToBounds(true);
    disLayer = UI::GradientLayer::make();
    // The layer's frame is in disView's own coordinates and is set only here. Moving the badge
    // carries the gradient along, but a badge larger than 50 by 16 would not be covered by it.
    disLayer->setFrame(Gfx::Rect { 0, 0, 50, 16 });
    disLayer->setColors({ ToolClass::colorWithHex(0xC000FF), ToolClass::colorWithHex(0xF126D7) });
    // From (0, 0) to (1, 0) in unit coordinates the colours run left to right.
    disLayer->setStartPoint({ 0, 0 });
    disLayer->setEndPoint({ 1, 0 });
    disView->layer().addSublayer(disLayer);
    content.addSubview(disView);

    tipLab = UI::Label::make(Gfx::Rect { 200, 15, 50, 16 });
    tipLab->setBackgroundColor(ToolClass::colorWithHex(0x3478F6));
    tipLab->layer().setCornerRadius(8);
    tipLab->setClipsToBounds(true);
    tipLab->setTextAlignment(Gfx::TextAlignment::Center);
    tipLab->setTextColor(Gfx::Color::whiteColor());
    tipLab->setFont(Gfx::Font::system(10));
    tipLab->setText(Fnd::Str(DetailTexts::home(16)));
    content.addSubview(tipLab);

    typeLab = UI::Label::make(Gfx::Rect { 80, 35, w - 140, 20 });
    typeLab->setFont(Gfx::Font::system(12));
    typeLab->setTextColor(ToolClass::colorWithHex(0x999999));
    content.addSubview(typeLab);

    manImg = UI::ImageView::make(Gfx::Rect { 80, 58, 13, 14 });
    manImg->setImage(UI::Image::named("qoa_mine_human"));
    content.addSubview(manImg);

    desLab = UI::Label::make(Gfx::Rect { 95, 55, w - 140, 20 });
    desLab->setFont(Gfx::Font::system(12));
    desLab->setTextColor(ToolClass::colorWithHex(0x999999));
    content.addSubview(desLab);

    xqLab = UI::Label::make(Gfx::Rect { w - 60, 20, 50, 50 });
    xqLab->setBackgroundColor(Gfx::Color::whiteColor());
    // Half of the 50-point side, which turns the square label into a circle.
    xqLab->layer().setCornerRadius(25);
    xqLab->setClipsToBounds(true);
    xqLab->layer().setBorderWidth(1);
    xqLab->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
    xqLab->setTextAlignment(Gfx::TextAlignment::Center);
    xqLab->setFont(Gfx::Font::system(12));
    xqLab->setTextColor(ToolClass::colorWithHex(0x288DFF));
    xqLab->setText(Fnd::Str(DetailTexts::search(16)));
    content.addSubview(xqLab);

    // The chips have no members of their own: showTypeAndLabels() finds them again by tags 1 to 3,
    // so no other view in the content view may take these tags. They stay hidden and without a
    // size until a label fills them.
    for (int tag = 1; tag <= 3; ++tag) {
        auto slot = UI::Label::make(Gfx::Rect {});
        slot->setTag(tag);
        slot->setHidden(true);
        content.addSubview(slot);
    }
}

// Keeps the game and fills the row from it. A null game is stored too, but the views then keep
// what they showed before. The order of the steps matters, because showBadge() and
// showTypeAndLabels() read the name's new frame and showOnlineState() reads the type line's.
void MyGameCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    const double w = UI::Screen::main().width();

    headImg->setImageWithURL(model.gameicon.utf8(), UI::Image::named("bt_place_head"));
    const std::string name = myGameConverted(model.gamename.utf8());
    nameLab->setText(Fnd::Str(name));
    // The limit keeps the badge clear of the circle. On a 375-point screen the name is at most 165
    // wide and ends at 245, the badge runs from 250 to 300 and the circle starts at 315.
    nameLab->setFrame({ 80, 15, myGameTextWidth(name, Gfx::Font::system(14), 0.5, w - 210), 20 });

    showBadge(model);
    showTypeAndLabels(model);
    showOnlineState(model);
}

// Chooses the one badge that follows the name. The first matching case wins: a recycle discount
// beats everything else, even a game of type 1 or a hidden discount label.
void MyGameCell::showBadge(const GameModel& game)
{
    const Gfx::Rect badge { nameLab->frame().maxX() + 5, 17, 50, 16 };
    tipLab->setFrame(badge);
    disView->setFrame(badge);
    // Hidden first because only the flash case shows the gradient; a reused row would otherwise
    // keep it.
    disView->setHidden(true);
    if (game.recycle_discount != 0) {
        tipLab->setHidden(false);
        tipLab->setBackgroundColor(ToolClass::colorWithHex(0x3478F6));
        tipLab->setText(Fnd::Str(DetailTexts::home(16)));
    } else if (game.game_type == 1 || game.hide_discount_label == 1) {
        tipLab->setHidden(true);
    } else if (game.is_flash == 1) {
        tipLab->setHidden(false);
        // A clear background lets the gradient of disView, which has the same frame, show through
        // behind the text.
        tipLab->setBackgroundColor(Gfx::Color::clear());
        tipLab->setText(Fnd::Str(game.flash_discount.utf8() + "折"));
        disView->setHidden(false);
    } else {
        tipLab->setHidden(false);
        tipLab->setBackgroundColor(ToolClass::colorWithHex(0xFF0000));
        tipLab->setText(Fnd::Str(game.discount.utf8() + "折"));
    }
}

// Writes the type line, then puts up to three label chips to its right. A game of type 1 shows its
// genre and no chips, whatever labels it has.
void MyGameCell::showTypeAndLabels(const GameModel& game)
{
    const double w = UI::Screen::main().width();
    // first_label joins the end of the list, so it gets a chip only if game_labels holds fewer
    // than three entries, yet it still counts towards the number tested below.
    std::vector<Fnd::Json> labels;
    if (game.game_labels.isArray())
        for (const auto& label : game.game_labels.items())
            labels.push_back(label);
    // An empty dictionary names no label.
    if (game.first_label.isObject() && !game.first_label.empty())
        labels.push_back(game.first_label);

    // A type outside 1 to 3 has no word: the line shows the genre alone.
    const char* word = game.game_type == 1 ? "变态版" : game.game_type == 2 ? "折扣游戏" : game.game_type == 3 ? "H5" : "";
    std::string type = word;
    // Three or more labels need the room, so the genre gives way to the chips. A type 2 game of
    // genre "RPG" reads "折扣游戏 | RPG" with two labels and just "折扣游戏" with three.
    if (game.game_type == 1 || labels.size() <= 2)
        type = *word ? type + " | " + game.genre_str.utf8() : game.genre_str.utf8();
    type = myGameConverted(type);
    typeLab->setText(Fnd::Str(type));
    typeLab->setFrame({ 80, nameLab->frame().maxY(), myGameTextWidth(type, Gfx::Font::system(12), 0.2, w - 200), 20 });

    const Gfx::Font font = Gfx::Font::system(GameRowParts::smallScreen() ? 8 : 10);
    double x = typeLab->frame().maxX() + 5;
    for (std::size_t i = 0; i < 3; ++i) {
        auto slot = std::dynamic_pointer_cast<UI::Label>(contentView()->viewWithTag(static_cast<std::int64_t>(i + 1)));
        if (!slot)
            continue;
        // Slots without a label are hidden explicitly, as the cell may have shown more chips for
        // its previous game.
        if (game.game_type == 1 || i >= labels.size()) {
            slot->setHidden(true);
            continue;
        }
        const Fnd::Json& label = labels[i];
        const std::string text = myGameConverted(ToolClass::dataChangeString(label["label_name"]));
        const Gfx::Color colour = ToolClass::colorWithHexString(label["bgcolor"]).value_or(Gfx::Color::whiteColor());
        const double v = myGameTextWidth(text, font, 0.5, w);
        slot->setText(Fnd::Str(text));
        slot->setFont(font);
        // The chip is 5 points wider than its text and x moves on by 10, which leaves a gap of 5.
        // A text 30 wide at x 150 gives a chip from 150 to 185, and the next one starts at 190.
        slot->setFrame({ x, typeLab->frame().minY() + 2, v + 5, 16 });
        slot->setTextColor(colour);
        slot->setTextAlignment(Gfx::TextAlignment::Center);
        slot->setBackgroundColor(Gfx::Color::whiteColor());
        slot->layer().setBorderWidth(1);
        slot->layer().setBorderColor(colour);
        slot->layer().setCornerRadius(3);
        slot->setClipsToBounds(true);
        slot->setHidden(false);
        x += v + 10;
    }
}

// Switches the hint and the circle between the online and the withdrawn look. Both branches set
// the same properties, so a reused row changes over completely. A value of is_online other than 1
// counts as withdrawn.
void MyGameCell::showOnlineState(const GameModel& game)
{
    const double w = UI::Screen::main().width();
    const bool online = game.is_online == 1;
    manImg->setHidden(!online);
    // Without the icon the text moves left from 95 to 80, into line with the name and the type.
    desLab->setFrame({ online ? 95.0 : 80.0, typeLab->frame().maxY(), w - 140, 20 });
    desLab->setTextColor(ToolClass::colorWithHex(online ? 0x999999 : 0xFF0000));
    desLab->setText(online ? Fnd::Str(DetailTexts::search(17)) : Fnd::Str(myGameConverted("已下架")));
    xqLab->layer().setBorderColor(ToolClass::colorWithHex(online ? 0x288DFF : 0xEEEEEE));
    xqLab->setTextColor(ToolClass::colorWithHex(online ? 0x288DFF : 0x999999));
}
