/*
 * Shows one game of the results with its picture, discount tag, genre and a state line. The views
 * are built once with placeholder contents; setGameModel() then rewrites them for each game, and
 * since rows are reused, it sets both sides of every choice it makes.
 */
#include "catalogue/search/SearchCell2.h"

#include "screenparts/lists/SearchRowParts.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/QJGradientView.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <string>

void SearchCell2::initSubview()
{
    UI::View& content = *contentView();
    double width = UI::Screen::main().width();
    headImg = UI::ImageView::make(Gfx::Rect { 15, 15, 75, 75 });
    headImg->setImage(UI::Image::named("bt_place_head"));
    headImg->layer().setCornerRadius(15);
    headImg->setClipsToBounds(true);
    content.addSubview(headImg);

    nameLab = UI::Label::make(Gfx::Rect { 100, 22, width - 160, 16 });
    nameLab->setFont(Gfx::Font::system(16));
    nameLab->setTextColor(ToolClass::colorWithHex(0x232323));
    nameLab->setText("游戏名称");
    content.addSubview(nameLab);

    disView = QJGradientView::make(Gfx::Rect { 0, 0, 40, 16 });
    disView->layer().setCornerRadius(8);
    disView->setClipsToBounds(true);
    content.addSubview(disView);

    // The lines are stacked from the name's first frame: the name ends at 38, this line starts at
    // 50 and the next at 73, ending at 85 beside a picture that ends at 90. setGameModel() later
    // moves the name but not these two.
    typeLab = UI::Label::make(Gfx::Rect { 100, nameLab->frame().maxY() + 12, width - 140, 12 });
    typeLab->setFont(Gfx::Font::system(12));
    typeLab->setTextColor(ToolClass::colorWithHex(0x999999));
    typeLab->setText("游戏类型");
    content.addSubview(typeLab);

    desLab = UI::Label::make(Gfx::Rect { 100, typeLab->frame().maxY() + 11, width - 140, 12 });
    desLab->setFont(Gfx::Font::system(12));
    desLab->setTextColor(ToolClass::colorWithHex(0x999999));
    content.addSubview(desLab);

    detailLab = UI::Label::make(Gfx::Rect { width - 70, 20, 55, 55 });
    detailLab->setFont(Gfx::Font::system(15));
    detailLab->setTextColor(ToolClass::colorWithHex(0x288DFF));
    detailLab->setTextAlignment(Gfx::TextAlignment::Center);
    // Half of the 55-point side, which makes the outline a circle.
    detailLab->layer().setCornerRadius(27.5);
    detailLab->layer().setBorderWidth(1);
    detailLab->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
    detailLab->setText(DetailTexts::search(16));
    content.addSubview(detailLab);
}

void SearchCell2::setGameModel(std::shared_ptr<GameModel> game)
{
    // Stored even when null; the row then keeps its former contents.
    m_gameModel = std::move(game);
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    headImg->setImageWithURL(model.gameicon.utf8(), UI::Image::named("bt_place_head"));

    nameLab->setText(ZMChineseConvert::languageAutoConvert(model.gamename));
    double width = SearchRowParts::textWidth(model.gamename, Gfx::Font::system(16), UI::Screen::main().width() - 160);
    nameLab->setFrame({ 100, 15, width, 20 });

    // Follows the measured name: a name 80 wide ends at 180, and the tag covers 180 to 220.
    disView->setFrame({ nameLab->frame().maxX(), 17, 40, 16 });
    if (model.hide_discount_label == 1 || model.game_type == 1) {
        disView->setHidden(true);
    } else {
        // Needed because the row may have last shown a game whose tag was hidden.
        disView->setHidden(false);
        // A game with `is_flash` 1 shows its flash discount in place of the regular one.
        std::string figure = (model.is_flash == 1 ? model.flash_discount : model.discount).utf8();
        Gfx::TextAttributes whole;
        whole.font = disView->titleLab->font();
        Gfx::AttributedText title(figure + "折", whole);
        Gfx::TextAttributes small;
        small.font = Gfx::Font::system(9);
        // Shrinks the "折" alone, which is one UTF-16 unit right after the figure: for "8.5" the
        // range starts at 3 with length 1.
        title.addAttributes({ Fnd::Text16::length(figure), 1 }, small);
        disView->titleLab->setAttributedText(title);
    }

    // Any type other than 1 and 2 is labelled H5; "%@" takes the converted genre.
    const char* kind = model.game_type == 1 ? "BT手游 | %@" : model.game_type == 2 ? "折扣手游 | %@" : "H5手游 | %@";
    typeLab->setText(Fnd::format(kind, Fnd::Str(ZMChineseConvert::languageAutoConvert(model.genre_str))));

    // Both branches set text and colour, so neither is left over from the previous game.
    if (model.offline != 0) {
        desLab->setText(DetailTexts::search(18));
        desLab->setTextColor(ToolClass::colorWithHex(0x288DFF));
    } else {
        desLab->setText(DetailTexts::search(17));
        desLab->setTextColor(ToolClass::colorWithHex(0x999999));
    }
}
