/*
 * Turns the shared badge row into a gift row by adding a small icon at set-up and a pack count for
 * each game. Both overrides call the base class first and then add to its result.
 */
#include "catalogue/search/Search_Cell2.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<Search_Cell2> Search_Cell2::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<Search_Cell2>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void Search_Cell2::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    SearchBadgeCell::initWithStyle(style, reuseIdentifier);
    giftImg = UI::ImageView::make(Gfx::Rect { 70, 42, 13, 14 });
    giftImg->setImage(UI::Image::named("search_cell_image2"));
    contentView()->addSubview(giftImg);
}

void Search_Cell2::setGameModel(std::shared_ptr<GameModel> game)
{
    // `game` is empty after this move, so the lines below read m_gameModel.
    SearchBadgeCell::setGameModel(std::move(game));
    if (m_gameModel)
        parts.lineLab->setText(m_gameModel->card_num.utf8() + ZMChineseConvert::languageAutoConvert("种礼包"));
}

void Search_Cell2::setSearchType(const Fnd::Str& type)
{
    // Any other type leaves the title as it was.
    if (type.utf8() == "card")
        button->setTitle(ZMChineseConvert::languageAutoConvert("领取"));
}
