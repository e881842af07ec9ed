#include "catalogue/search/Search_Cell2.h"

#include "core/models/GameModel.h"
#include "core/texts/ZMChineseConvert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<Search_Cell2> Search_Cell2::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<Search_Cell2>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void Search_Cell2::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    UI::View& content = *contentView();
    content.setBackgroundColor(Gfx::Color::whiteColor());
    parts = SearchRowParts::add(content, Gfx::Font::boldSystem(16), 88);
    giftImg = UI::ImageView::make(Gfx::Rect { 70, 42, 13, 14 });
    giftImg->setImage(UI::Image::named("search_cell_image2"));
    content.addSubview(giftImg);
    typeLab = SearchRowParts::addTypeBadge(content);
    button = SearchRowParts::addButton(content);
}

void Search_Cell2::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    SearchRowParts::showIconAndName(parts, model.gameicon, model.gamename, UI::Screen::main().width() * 0.42);
    SearchRowParts::showTypeBadge(*typeLab, *parts.nameLab, model.game_type);
    parts.lineLab->setText(model.card_num.utf8() + ZMChineseConvert::languageAutoConvert("种礼包"));
}

void Search_Cell2::setSearchType(const Fnd::Str& type)
{
    if (type.utf8() == "card")
        button->setTitle(ZMChineseConvert::languageAutoConvert("领取"));
}
