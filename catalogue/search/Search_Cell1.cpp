/*
 * Lays out one game row and fills it from a model. initWithStyle creates the views once with
 * placeholder content, and setGameModel then overwrites them for each game the cell is given.
 * Because a table reuses cells, whatever one game hides or recolours is still there for the next,
 * so setGameModel has to set visibility both ways. The tag's position follows from the measured
 * name, so the name is laid out first.
 */
#include "catalogue/search/Search_Cell1.h"

#include "screenparts/lists/SearchRowParts.h"
#include "catalogue/search/Search_Cell1CellDelegate.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<Search_Cell1> Search_Cell1::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<Search_Cell1>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void Search_Cell1::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    UI::View& content = *contentView();
    content.setBackgroundColor(Gfx::Color::whiteColor());
    double width = UI::Screen::main().width();

    m_gameIcon = UI::ImageView::make(Gfx::Rect { 16, 14, 44, 44 });
    m_gameIcon->setImage(UI::Image::named("bt_place_head"));
    content.addSubview(m_gameIcon);

    m_nameLab = UI::Label::make(Gfx::Rect { 70, 14, 150, 18 });
    m_nameLab->setFont(Gfx::Font::boldSystem(16));
    m_nameLab->setTextColor(ToolClass::colorWithHex(0x323233));
    m_nameLab->setText("游戏名称");
    content.addSubview(m_nameLab);

    // This position is provisional: setGameModel moves the tag to just after the name. The radius
    // is half the height of 16, which gives round ends, and clipping makes the background follow
    // them.
    m_tipLab = UI::Label::make(Gfx::Rect { width - 75, 30, 34, 16 });
    m_tipLab->setFont(Gfx::Font::system(12));
    m_tipLab->setTextColor(Gfx::Color::whiteColor());
    m_tipLab->setTextAlignment(Gfx::TextAlignment::Center);
    m_tipLab->layer().setCornerRadius(8);
    m_tipLab->setClipsToBounds(true);
    content.addSubview(m_tipLab);

    m_contentLab = UI::Label::make(Gfx::Rect { 70, 42, 150, 14 });
    m_contentLab->setFont(Gfx::Font::system(13));
    m_contentLab->setTextColor(ToolClass::colorWithHex(0x8A9099));
    m_contentLab->setText("游戏类型");
    content.addSubview(m_contentLab);

    m_discountLabel = UI::Label::make(Gfx::Rect { width - 115, 21, 100, 30 });
    m_discountLabel->setFont(Gfx::Font::system(UI::Screen::fitted(14)));
    m_discountLabel->setTextColor(ToolClass::colorWithHex(0xFF495E));
    m_discountLabel->setTextAlignment(Gfx::TextAlignment::Right);
    content.addSubview(m_discountLabel);

    m_lineView = UI::View::make(Gfx::Rect { 16, 71, width - 32, 0.5 });
    m_lineView->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    content.addSubview(m_lineView);
}

void Search_Cell1::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null game leaves the previous game's texts and images on the cell.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    m_gameIcon->setImageWithURL(model.gameicon.utf8(), UI::Image::named("bt_place_head"));

    // The limit of 0.42 of the screen width leaves room for the tag. On a screen 375 wide it is
    // 157.5, so the longest name ends at 227.5 and the tag runs from 232.5 to 266.5.
    double nameWidth = SearchRowParts::textWidth(model.gamename, Gfx::Font::boldSystem(16), UI::Screen::main().width() * 0.42);
    m_nameLab->setFrame({ 70, 16, nameWidth, 18 });
    m_nameLab->setText(ZMChineseConvert::languageAutoConvert(model.gamename));

    m_tipLab->setFrame({ m_nameLab->frame().maxX() + 5, 17, 34, 16 });
    // Undoes the hiding that an earlier game of type 2 may have left on a reused cell. That hiding
    // case has to be tested before the plain type 2 case, which would otherwise catch it and show
    // the tag.
    m_tipLab->setHidden(false);
    if (model.game_type == 1) {
        m_tipLab->setBackgroundColor(ToolClass::colorWithHex(0xC485FF));
        m_tipLab->setText("BT");
        m_tipLab->setFont(Gfx::Font::system(12));
    } else if (model.game_type == 2 && model.hide_discount_label == 1) {
        m_tipLab->setHidden(true);
    } else if (model.game_type == 2) {
        m_tipLab->setBackgroundColor(ToolClass::colorWithHex(0xFF495E));
        m_tipLab->setText(ZMChineseConvert::languageAutoConvert("折扣"));
        m_tipLab->setFont(Gfx::Font::system(11));
    } else if (model.game_type == 3) {
        m_tipLab->setBackgroundColor(ToolClass::colorWithHex(0x88C3FF));
        m_tipLab->setText("H5");
        m_tipLab->setFont(Gfx::Font::system(12));
    }

    std::string genre = ZMChineseConvert::languageAutoConvert(model.genre_str);
    // A size of "120" gives "120MB | " and the genre; a missing size or "0" leaves the genre
    // alone.
    if (Fnd::isValidText(model.client_size) && model.client_size.utf8() != "0")
        m_contentLab->setText(Fnd::format("%@MB | %@", model.client_size, Fnd::Str(genre)));
    else
        m_contentLab->setText(genre);

    // The same flag that hides the type 2 tag hides the discount here, for a game of any type.
    if (model.hide_discount_label == 1) {
        m_discountLabel->setHidden(true);
        return;
    }
    // A flash sale's own discount replaces the normal one. The number is parsed just for the range
    // check, and the label shows the original text: "3.5" becomes "3.5折", while "0", "10" (full
    // price) and invalid text hide the label.
    const Fnd::Str& discount = model.is_flash == 1 ? model.flash_discount : model.discount;
    double value = Fnd::Json(discount).doubleValue();
    if (Fnd::isValidText(discount) && value > 0 && value < 10) {
        m_discountLabel->setText(Fnd::format("%@折", discount));
        m_discountLabel->setHidden(false);
    } else {
        m_discountLabel->setHidden(true);
    }
}
