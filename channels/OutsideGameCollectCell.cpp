/*
 * Shows one game collection as a titled picture with a horizontally scrolling strip of tiles, and
 * acts as the strip's own data source and delegate. setGameModel copies the collection's list into
 * gameAry and reloads the strip, whose callbacks then read their count and their games from
 * gameAry. Tiles and taps both go through tileGame, which builds a model from the dictionary at an
 * index on each call. A change to gameAry therefore needs a reloadData to keep the strip in step
 * with it.
 */
#include "channels/OutsideGameCollectCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "channels/OuterGameCell.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/render/Font.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* outerTileId = "OuterGameCell";

}

std::shared_ptr<OutsideGameCollectCell> OutsideGameCollectCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<OutsideGameCollectCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void OutsideGameCollectCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    initSubview();
}

void OutsideGameCollectCell::initSubview()
{
    double width = UI::Screen::main().width();
    backImg = UI::ImageView::make(Gfx::Rect { 0, 0, width, rowHeight });
    contentView()->addSubview(backImg);

    titleLab = UI::Label::make(Gfx::Rect { 20, 0, width - 40, 45 });
    titleLab->setFont(Gfx::Font::boldSystem(15));
    titleLab->setTextColor(ToolClass::colorWithHex(0x232323));
    titleLab->setText(Fnd::Str(HomeCardParts::homeText(19)));
    // The title is a child of the picture, while the strip is a later sibling with a clear
    // background, so the picture shows through behind the tiles.
    backImg->addSubview(titleLab);

    auto layout = UI::CollectionViewFlowLayout::make();
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    layout->setItemSize({ 100, 152 });
    layout->setSectionInset({ 0, 10, 0, 10 });
    layout->setMinimumInteritemSpacing(10);
    gameCollect = UI::CollectionView::make(Gfx::Rect { 0, 45, width, 149 }, layout);
    gameCollect->setShowsHorizontalScrollIndicator(false);
    gameCollect->setBackgroundColor(Gfx::Color::clear());
    gameCollect->registerCellClass<OuterGameCell>(outerTileId);
    // The cell owns the strip, so the strip gets only weak references back; strong ones would form
    // a cycle that keeps both alive.
    gameCollect->setDataSource(weakAs<OutsideGameCollectCell>());
    gameCollect->setDelegate(weakAs<OutsideGameCollectCell>());
    contentView()->addSubview(gameCollect);
}

void OutsideGameCollectCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null game or a game_items that is not an array gives an empty list, so the later size and
    // index reads need no type check. With a null game the strip empties while title and picture
    // stay as they were.
    gameAry = m_gameModel && m_gameModel->game_items.isArray() ? m_gameModel->game_items : Fnd::Json::array();
    if (m_gameModel) {
        titleLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(m_gameModel->title)));
        // Text that reads as no colour leaves the label's default.
        if (auto color = ToolClass::colorWithHexString(m_gameModel->title_color))
            titleLab->setTextColor(*color);
        else
            titleLab->setTextColor(Gfx::Color::black());
        backImg->setImageWithURL(m_gameModel->background.utf8());
    }
    gameCollect->reloadData();
}

std::shared_ptr<GameModel> OutsideGameCollectCell::tileGame(std::int64_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= gameAry.size())
        return nullptr;
    // The tile and a later tap on it get separate model objects, so a change made to one does not
    // reach the other.
    return GameModel::modelWithDict(gameAry[static_cast<std::size_t>(index)]);
}

std::int64_t OutsideGameCollectCell::numberOfItemsInSection(UI::CollectionView&, std::int64_t)
{
    return static_cast<std::int64_t>(gameAry.size());
}

std::shared_ptr<UI::CollectionViewCell> OutsideGameCollectCell::cellForItemAtIndexPath(UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    auto tile = std::dynamic_pointer_cast<OuterGameCell>(view.dequeueReusableCellWithReuseIdentifier(outerTileId, indexPath));
    if (tile)
        tile->setGameModel(tileGame(indexPath.item()));
    return tile;
}

void OutsideGameCollectCell::didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath& indexPath)
{
    // The callback is tested first because calling an empty std::function throws.
    auto game = tileGame(indexPath.item());
    if (game && m_cellClick)
        m_cellClick(game);
}
