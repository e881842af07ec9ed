/*
 * Builds an activity row whose date line, mark and arrow are fixed at set-up. Only the icon and
 * the title change when a game is bound later.
 */
#include "catalogue/search/Search_Cell3.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/LanguageManage.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <string>

std::shared_ptr<Search_Cell3> Search_Cell3::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<Search_Cell3>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void Search_Cell3::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    UI::View& content = *contentView();
    content.setBackgroundColor(Gfx::Color::whiteColor());
    double width = UI::Screen::main().width();
    parts = SearchRowParts::add(content, Gfx::Font::system(16), 70);
    const auto& texts = LanguageManage::shared().discoverTextData;
    // Index 16 needs at least 17 texts; with fewer, or with none loaded, the line reads
    // ":2018-11-17".
    std::string published = texts && texts->size() > 16 ? (*texts)[16] : std::string();
    parts.lineLab->setText(published + ":" + publishedDate);
    markImg = UI::ImageView::make(Gfx::Rect { width - 42, 23, 27, 27 });
    markImg->setImage(UI::Image::named("search_cell_image3"));
    content.addSubview(markImg);
    // Added after the mark, so it lies on top where they overlap: at a width of 375 the mark spans
    // 333 to 360 and the arrow 345 to 361.
    arrowImg = UI::ImageView::make(Gfx::Rect { width - 30, 30, 16, 16 });
    arrowImg->setImage(UI::Image::named("bt_right"));
    content.addSubview(arrowImg);
}

void Search_Cell3::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null game leaves the earlier icon and title showing.
    if (m_gameModel)
        SearchRowParts::showIconAndName(parts, m_gameModel->gameicon, m_gameModel->title, UI::Screen::main().width() * 0.65);
}
