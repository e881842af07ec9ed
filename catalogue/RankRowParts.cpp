/*
 * Holds the layout and filling shared by the ranking cells: place, icon, name, genre, round button
 * and separator. add creates the views once per cell and returns them in a Parts, which the cell
 * keeps and hands to showPlaceIconAndAction on every fill. That second step leaves the name and
 * genre texts to the cell, which sizes them its own way.
 */
#include "catalogue/RankRowParts.h"

#include "screenparts/lists/GameRowParts.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <string>

// The three numbers are unfitted distances that let cells differ: the name's top, the space
// between name and genre, and how much narrower than the screen the separator is.
RankRowParts::Parts RankRowParts::add(UI::View& content, double nameY, double genreGap, double separatorInset)
{
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    double width = UI::Screen::main().width();
    Parts parts;

    parts.numberLab = UI::Label::make(Gfx::Rect { fit(16), 0, fit(65), fit(90) });
    parts.numberLab->setFont(Gfx::Font::boldSystem(fit(16)));
    parts.numberLab->setTextColor(ToolClass::colorWithHex(0x222222));
    parts.numberLab->setTextAlignment(Gfx::TextAlignment::Center);
    content.addSubview(parts.numberLab);

    // Shares its centre with the number label, since 26 + 45 / 2 and 16 + 65 / 2 are both 48.5,
    // and 27 + 36 / 2 is half of 90. Medal and number can therefore swap without a shift.
    parts.numberImg = UI::ImageView::make(Gfx::Rect { fit(26), fit(27), fit(45), fit(36) });
    parts.numberImg->setImage(UI::Image::named("game_rank_icon1"));
    content.addSubview(parts.numberImg);

    parts.headImg = UI::ImageView::make(Gfx::Rect { parts.numberLab->frame().maxX(), fit(10), fit(70), fit(70) });
    parts.headImg->layer().setCornerRadius(fit(15));
    // Without clipping, the picture's square corners would show past the rounded ones.
    parts.headImg->setClipsToBounds(true);
    parts.headImg->setImage(UI::Image::named("bt_place_head"));
    content.addSubview(parts.headImg);

    double textX = parts.headImg->frame().maxX() + fit(7);
    parts.nameLab = GameRowParts::addNameLine(content, Gfx::Rect { textX, fit(nameY), fit(120), fit(22) });

    parts.genreLab = UI::Label::make(Gfx::Rect { textX, parts.nameLab->frame().maxY() + fit(genreGap), fit(80), fit(16) });
    parts.genreLab->setFont(Gfx::Font::system(fit(12)));
    parts.genreLab->setTextColor(ToolClass::colorWithHex(0x999999));
    content.addSubview(parts.genreLab);

    // Kept at origin 0 because the gradient and the label use it in the button's own coordinates;
    // only the view is placed in the row.
    Gfx::Rect button { 0, 0, fit(40), fit(40) };
    parts.downBtnView = UI::View::make(Gfx::Rect { width - fit(71), fit(25), button.width(), button.height() });
    parts.downBtnView->setBackgroundColor(Gfx::Color::rgb(0xFF3B30));
    parts.downBtnView->layer().setCornerRadius(button.height() / 2);
    parts.downBtnView->setClipsToBounds(true);
    content.addSubview(parts.downBtnView);
    parts.downBtnLayer = UI::GradientLayer::make();
    parts.downBtnLayer->setFrame(button);
    parts.downBtnLayer->setColors({ ToolClass::colorWithHex(0xFFBF28), ToolClass::colorWithHex(0xFF8B29) });
    parts.downBtnLayer->setStartPoint({ 0, 0 });
    // From y 0 to y 1 at the same x, the colours run from top to bottom.
    parts.downBtnLayer->setEndPoint({ 0, 1 });
    parts.downBtnView->layer().addSublayer(parts.downBtnLayer);
    parts.downLab = UI::Label::make(button);
    parts.downLab->setFont(Gfx::Font::system(fit(11)));
    parts.downLab->setTextColor(Gfx::Color::whiteColor());
    parts.downLab->setTextAlignment(Gfx::TextAlignment::Center);
    // Zero lifts the one-line limit, which the action text containing a line break needs.
    parts.downLab->setNumberOfLines(0);
    parts.downLab->setText(HomeCardParts::homeText(17));
    parts.downBtnView->addSubview(parts.downLab);

    // The number label is as high as the row is meant to be, so the line sits at the bottom only
    // while the list's row height matches the fitted 90.
    double lineY = parts.numberLab->frame().height() - 0.5;
    auto line = UI::View::make(Gfx::Rect { fit(16), lineY, width - fit(separatorInset), 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    content.addSubview(line);
    return parts;
}

// The index counts from 0: index 2 gives the text 3 but shows the third medal, while index 3 shows
// the number 4.
void RankRowParts::showPlaceIconAndAction(const Parts& parts, const GameModel& game, std::int64_t index)
{
    parts.numberLab->setText(std::to_string(index + 1));
    // The first three places show a medal over the number.
    bool medal = index >= 0 && index < 3;
    // Exactly one of the two is visible after each fill, whichever the reused cell showed before.
    parts.numberImg->setHidden(!medal);
    parts.numberLab->setHidden(medal);
    if (index == 0)
        parts.numberImg->setImage(UI::Image::named("game_rank_icon1"));
    else if (index == 1)
        parts.numberImg->setImage(UI::Image::named("game_rank_icon2"));
    else if (index == 2)
        parts.numberImg->setImage(UI::Image::named("game_rank_icon3"));

    parts.headImg->setImageWithURL(game.gameicon.utf8(), UI::Image::named("bt_place_head"));
    // Types other than 1 and 2 all fall through to the last text.
    const char* action = game.game_type == 1 ? "福利\n详情" : game.game_type == 2 ? "下载" : "开始";
    parts.downLab->setText(ZMChineseConvert::languageAutoConvert(action));
}
