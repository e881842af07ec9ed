/*
 * Lays out and fills the table row of an H5 game. initSubview makes the views, and setCellData
 * later writes a game into them, moving the name label and the badge to suit the length of the
 * name. The fill reads the icon's frame and writes to the labels without null checks, so
 * initSubview has to run first.
 */
#include "catalogue/H5FormCell.h"

#include "catalogue/ServerListParts.h"
#include "catalogue/ServerOpenText.h"
#include "screenparts/lists/GameRowParts.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <cstdint>

void H5FormCell::initSubview()
{
    const double width = UI::Screen::main().width();
    UI::View& content = *contentView();

    headImg = UI::ImageView::make(Gfx::Rect { 10, 15, 60, 60 });
    headImg->layer().setCornerRadius(12);
    headImg->setClipsToBounds(true);
    content.addSubview(headImg);
    // The icon ends at 10 + 60 = 70, so the text column starts at 80; setCellData derives the same
    // x from the icon's frame.
    const double textX = headImg->frame().maxX() + 10;

    nameLab = ServerListParts::addLabel(content, { textX, 15, width - UI::Screen::fitted(140), 20 }, Gfx::Font::boldSystem(UI::Screen::fitted(15)), 0x232323);

    disImg = UI::View::make(Gfx::Rect { 200, 18, 40, 14 });
    disImg->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    disImg->layer().setCornerRadius(7);
    disImg->setClipsToBounds(true);
    content.addSubview(disImg);
    disLayer = UI::GradientLayer::make();
    // The gradient is 16 high and the badge 14; the badge's clipping cuts off the rest and gives
    // the gradient its rounded ends.
    disLayer->setFrame(Gfx::Rect { 0, 0, 40, 16 });
    disLayer->setColors({ ToolClass::colorWithHex(0xC000FF), ToolClass::colorWithHex(0xF126D7) });
    disLayer->setStartPoint({ 0, 0 });
    disLayer->setEndPoint({ 1, 0 });
    // The gradient goes in before the label, so the text is drawn over it.
    disImg->layer().addSublayer(disLayer);
    disLab = UI::Label::make(Gfx::Rect { 0, 0, 40, 14 });
    disLab->setFont(Gfx::Font::system(12));
    disLab->setTextColor(Gfx::Color::whiteColor());
    disLab->setTextAlignment(Gfx::TextAlignment::Center);
    disImg->addSubview(disLab);

    typeLab = ServerListParts::addLabel(content, { textX, nameLab->frame().maxY() + 6, width - 140, 17 }, Gfx::Font::system(12), 0x999999);
    platLab = ServerListParts::addLabel(content, { textX, typeLab->frame().maxY(), width - 140, 17 }, Gfx::Font::system(12), 0x999999);

    detailLab = ServerListParts::addLabel(content, { width - 60, 15, 50, 50 }, Gfx::Font::system(13), 0x288DFF);
    // Half of the 50 point side, which turns the square label into a circle.
    detailLab->layer().setCornerRadius(25);
    detailLab->setClipsToBounds(true);
    detailLab->layer().setBorderWidth(1);
    detailLab->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
    detailLab->setTextAlignment(Gfx::TextAlignment::Center);
    detailLab->setText(textAt(LanguageManage::shared().homeTextData, 14));

    // 89.5 + 0.5 puts the line on the bottom edge of a row 90 high.
    auto separator = UI::View::make(Gfx::Rect { 0, 89.5, width, 0.5 });
    separator->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    content.addSubview(separator);
}

void H5FormCell::setCellData(const std::shared_ptr<GameModel>& game, const Fnd::Str& timeType)
{
    // A null game is read as ServerOpenText::noGame(), so the code below can use the model without
    // null checks.
    const GameModel& model = game ? *game : ServerOpenText::noGame();
    const double width = UI::Screen::main().width();
    const double textX = headImg->frame().maxX() + 10;

    headImg->setImageWithURL(model.gameicon.utf8(), UI::Image::named("bt_place_head"));
    nameLab->setText(ZMChineseConvert::languageAutoConvert(model.gamename));
    // The label is cut to the measured width because the badge starts at its right edge: a
    // measured 100 gives 80 + 100 = 180 as the badge's x.
    const double nameWidth = ToolClass::getSpaceLabelHeight(
        Fnd::Json(model.gamename), Gfx::Font::system(UI::Screen::fitted(15)), width - 180, 0.5, 0).width;
    nameLab->setFrame({ textX, 15, nameWidth, 20 });

    const bool hidden = model.hide_discount_label != 0;
    disImg->setHidden(hidden);
    disLab->setHidden(hidden);
    if (!hidden) {
        disImg->setFrame({ nameLab->frame().maxX(), 18, 40, 14 });
        GameRowParts::showDiscount({ disImg, disLayer, disLab }, model);
    }

    // "genre | H5游戏" with the last four characters in blue.
    std::string type = Fnd::format("%@ | H5游戏", model.genre_str);
    // The last two arguments are the length and the start of the blue part. The start skips the
    // genre and the three characters of " | ": a genre of two characters gives 5, where "H5游戏"
    // begins. Text16 does the counting because a std::string's own size would count bytes, several
    // for each Chinese character.
    typeLab->setAttributedText(ToolClass::labelColor(Fnd::Str(type), ToolClass::colorWithHex(0x288DFF), 4,
        static_cast<std::int32_t>(Fnd::Text16::length(Fnd::format("%@", model.genre_str)) + 3)));

    auto open = ServerOpenText::of(model.begintime, timeType, "MM月dd日 HH:mm");
    // Day and time are joined on their own first, because the length of this piece is the length
    // of the red part, which starts at 0.
    std::string when = Fnd::format("%@-%@", Fnd::Str(open.day), Fnd::Str(open.time));
    std::string line = Fnd::format("%@  %@", Fnd::Str(when), model.servername);
    platLab->setAttributedText(
        ToolClass::labelColor(Fnd::Str(line), ToolClass::colorWithHex(0xFF0000), Fnd::Text16::length(when), 0));

    // Text and border take the same colour, so both have to be set on each fill of a reused cell.
    const Gfx::Color color = ServerOpenText::buttonColor(model);
    detailLab->setTextColor(color);
    detailLab->layer().setBorderColor(color);
}
