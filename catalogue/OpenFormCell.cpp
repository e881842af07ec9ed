/*
 * Lays out and fills a timeline row of the server-open tables. initSubview makes the views with
 * the badge and the tag hidden; after that one of two setters fills the row, and both rely on
 * fillCommon for the shared parts and showGenreAndSize for the genre line. A cell may pass from
 * one setter to the other on reuse, so each starts by hiding the badge and the tag and sets the
 * name's width anew. fillCommon leaves that width and the wording of the right-hand label to its
 * callers.
 */
#include "catalogue/OpenFormCell.h"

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
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

double openFormFit(double value) { return UI::Screen::fitted(value); }

}

void OpenFormCell::initSubview()
{
    const double width = UI::Screen::main().width();
    auto fit = openFormFit;
    UI::View& content = *contentView();

    // The dot spans 26 to 32 and the line below it 28 to 30, so both are centred on 29 before
    // scaling.
    auto dot = UI::View::make(Gfx::Rect { fit(26), fit(15), fit(6), fit(6) });
    dot->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    dot->layer().setCornerRadius(fit(6) / 2);
    content.addSubview(dot);
    auto timeline = UI::View::make(Gfx::Rect { fit(28), 0, fit(2), fit(100) });
    timeline->setBackgroundColor(Gfx::Color { 0, 0.4667, 1.0, 0.2 });
    content.addSubview(timeline);

    platLab = ServerListParts::addLabel(content, { fit(37), fit(10), fit(200), fit(15) }, Gfx::Font::system(12), 0x288DFF);
    platLab->setText("今日   10:00   1服");

    headImg = UI::ImageView::make(Gfx::Rect { fit(37), fit(35), fit(50), fit(50) });
    headImg->layer().setCornerRadius(12);
    headImg->setClipsToBounds(true);
    content.addSubview(headImg);

    nameLab = ServerListParts::addLabel(content, { fit(95), fit(35), fit(165), fit(22) }, Gfx::Font::boldSystem(fit(16)), 0x222222);
    nameLab->setText(ZMChineseConvert::languageAutoConvert("游戏名称"));

    // The top is taken from the name's centre so that the two line up: the name spans 35 to 57
    // with its centre at 46, and 46 - 7 = 39 is the top of a badge 14 high. The x of 200 holds
    // until setDiscountGameCellData moves the badge to the end of the name.
    disImg = UI::View::make(Gfx::Rect { 200, nameLab->center().y - fit(7), fit(40), fit(14) });
    disImg->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    disImg->layer().setCornerRadius(fit(14) / 2);
    disImg->setClipsToBounds(true);
    disImg->setHidden(true);
    content.addSubview(disImg);
    // Gradient and label share this rectangle, which starts at 0, 0 because both lie in the
    // badge's own coordinates.
    const Gfx::Rect badge { 0, 0, disImg->frame().width(), disImg->frame().height() };
    disLayer = UI::GradientLayer::make();
    disLayer->setFrame(badge);
    disLayer->setColors({ ToolClass::colorWithHex(0xC000FF), ToolClass::colorWithHex(0xF126D7) });
    disLayer->setStartPoint({ 0, 0 });
    disLayer->setEndPoint({ 1, 0 });
    disImg->layer().addSublayer(disLayer);
    disLab = UI::Label::make(badge);
    disLab->setFont(Gfx::Font::system(fit(12)));
    disLab->setTextColor(Gfx::Color::whiteColor());
    disLab->setTextAlignment(Gfx::TextAlignment::Center);
    disImg->addSubview(disLab);

    typeLab = ServerListParts::addLabel(content, { fit(95), nameLab->frame().maxY() + fit(10), fit(200), fit(16) }, Gfx::Font::system(fit(12)), 0x666666);
    typeLab->setText(ZMChineseConvert::languageAutoConvert("角色扮演"));

    firstLab = ServerListParts::addLabel(content, { 200, nameLab->frame().maxY() + fit(8), fit(55), fit(13) }, Gfx::Font::system(fit(11)), 0x198FFF);
    firstLab->setTextAlignment(Gfx::TextAlignment::Center);
    firstLab->layer().setBorderWidth(1);
    firstLab->layer().setBorderColor(ToolClass::colorWithHex(0x198FFF));
    firstLab->layer().setCornerRadius(3);
    // Rounds two opposite corners, the top right and the bottom left; the other two stay square.
    firstLab->layer().setMaskedCorners(UI::Layer::MaxXMinY | UI::Layer::MinXMaxY);
    firstLab->setClipsToBounds(true);
    firstLab->setHidden(true);

    detailLab = ServerListParts::addLabel(content, { width - fit(74), fit(45), fit(58), fit(25) }, Gfx::Font::system(14), 0xFFFFFF);
    detailLab->setTextAlignment(Gfx::TextAlignment::Center);
    detailLab->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    detailLab->layer().setCornerRadius(fit(25) / 2);
    detailLab->setClipsToBounds(true);
    detailLab->setText(textAt(LanguageManage::shared().homeTextData, 17));

    // Starts at the icon's left edge, 37, and leaves 16 free on the right, since 53 = 37 + 16. The
    // right-hand label keeps the same margin with 74 - 58.
    auto separator = UI::View::make(Gfx::Rect { fit(37), fit(99.5), width - fit(53), 0.5 });
    separator->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    content.addSubview(separator);
}

void OpenFormCell::fillCommon(const GameModel& game, const Fnd::Str& timeType)
{
    headImg->setImageWithURL(game.gameicon.utf8(), UI::Image::named("bt_place_head"));
    nameLab->setText(ZMChineseConvert::languageAutoConvert(game.gamename));
    // Day and time come back as separate texts, which lets the line put three spaces between day,
    // time and server name.
    auto open = ServerOpenText::of(game.begintime, timeType, "MM-dd HH:mm");
    platLab->setText(open.day + "   " + open.time + "   " + ZMChineseConvert::languageAutoConvert(game.servername));
    // Only the colour is set here; the text of this label differs between the two setters.
    detailLab->setBackgroundColor(ServerOpenText::buttonColor(game));
}

void OpenFormCell::showGenreAndSize(const GameModel& game)
{
    std::string genre = ZMChineseConvert::languageAutoConvert(game.genre_str);
    // The size arrives as text. It is narrowed to float for both the test and the output, so a
    // number that becomes 0 as a float also counts as no size. "256.34" is shown as "256.3M" after
    // the genre, while "0" leaves the genre alone.
    const double size = Fnd::Json(game.client_size).doubleValue();
    if (Fnd::isValidText(game.client_size) && static_cast<float>(size) > 0)
        typeLab->setText(Fnd::format("%@   %.1fM", Fnd::Str(genre), static_cast<double>(static_cast<float>(size))));
    else
        typeLab->setText(genre);
}

void OpenFormCell::setCellData(const std::shared_ptr<GameModel>& game, const Fnd::Str& timeType)
{
    disImg->setHidden(true);
    firstLab->setHidden(true);
    detailLab->setText(ZMChineseConvert::languageAutoConvert("福利"));
    const GameModel& model = game ? *game : ServerOpenText::noGame();
    fillCommon(model, timeType);
    Gfx::Rect name = nameLab->frame();
    // The width has to be set back to fit(185), because setDiscountGameCellData may have cut this
    // label to a shorter name before the cell was reused.
    nameLab->setFrame({ name.x(), name.y(), openFormFit(185), name.height() });
    showGenreAndSize(model);
}

void OpenFormCell::setDiscountGameCellData(const std::shared_ptr<GameModel>& game, const Fnd::Str& timeType)
{
    disImg->setHidden(true);
    firstLab->setHidden(true);
    const GameModel& model = game ? *game : ServerOpenText::noGame();
    fillCommon(model, timeType);

    // This frame may still carry the width of the last fill; just its x, y and height are used
    // below.
    const Gfx::Rect name = nameLab->frame();
    // The measured width decides where the badge goes: the name starts at fit(95), so a measured
    // 80 puts the badge at fit(95) + 80.
    const double nameWidth = ToolClass::getSpaceLabelHeight(
        Fnd::Json(model.gamename), Gfx::Font::system(openFormFit(16)), openFormFit(150), 0.5, 0).width;
    nameLab->setFrame({ name.x(), name.y(), nameWidth, name.height() });
    const Gfx::Rect badge = disImg->frame();
    disImg->setFrame({ nameLab->frame().maxX(), badge.y(), badge.width(), badge.height() });

    // Type 3 is an H5 game, which is started and not downloaded, so its genre line carries no
    // size.
    if (model.game_type == 3) {
        typeLab->setText(ZMChineseConvert::languageAutoConvert(model.genre_str));
        detailLab->setText(ZMChineseConvert::languageAutoConvert("开始"));
    } else {
        showGenreAndSize(model);
        detailLab->setText(ZMChineseConvert::languageAutoConvert("下载"));
    }

    // With no badge to make room for, the name gets back the full width that setCellData uses, in
    // place of the measured one. Any value other than 0 hides the badge.
    if (model.hide_discount_label != 0) {
        disImg->setHidden(true);
        disLab->setHidden(true);
        nameLab->setFrame({ name.x(), name.y(), openFormFit(185), name.height() });
    } else {
        // The label needs its own call: the badge view was hidden at the top of this method, but
        // the label may be hidden from an earlier game on this cell.
        disImg->setHidden(false);
        disLab->setHidden(false);
        GameRowParts::showDiscount({ disImg, disLayer, disLab }, model);
    }

    // Only the exact text "1" brings up the tag; for other values it stays hidden from the top of
    // the method.
    if (model.is_index.utf8() == "1") {
        // "dd" gives the day of the month with two digits, so the 5th reads "05" before the text
        // from homeTextData.
        std::string day = ToolClass::getDateFromTimestamp(Fnd::Json(model.game_online_time).int64Value(), Fnd::Str("dd"));
        firstLab->setText(day + textAt(LanguageManage::shared().homeTextData, 29));
        firstLab->setHidden(false);
    }
}
