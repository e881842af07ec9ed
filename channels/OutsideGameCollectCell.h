#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GameModel;

namespace UI {
class CollectionView;
class ImageView;
class Label;
}

// A game collection of the channel lists shown as a sideways strip of game tiles
// (`OuterGameCell`, 100 x 152) over the collection's background picture and title, in a row
// 210 high. A tap on a tile calls `cellClick` with a new model of that game.
class OutsideGameCollectCell : public UI::TableViewCell,
                               public UI::CollectionViewDataSource,
                               public UI::CollectionViewDelegate {
public:
    UI_OBJECT_IDENTITY(OutsideGameCollectCell, UI::TableViewCell)

    static constexpr double rowHeight = 210;

    static std::shared_ptr<OutsideGameCollectCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    void setGameModel(std::shared_ptr<GameModel> game);
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setCellClick(std::function<void(const std::shared_ptr<GameModel>&)> block) { m_cellClick = std::move(block); }
    const std::function<void(const std::shared_ptr<GameModel>&)>& cellClick() const { return m_cellClick; }

    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;

    std::shared_ptr<UI::ImageView> backImg;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::CollectionView> gameCollect;
    // The collection's "game_items", as dictionaries; an empty array when it holds no list.
    Fnd::Json gameAry { Fnd::Json::array() };

private:
    void initSubview();
    // The game of tile `index`, null past the list.
    std::shared_ptr<GameModel> tileGame(std::int64_t index) const;

    std::shared_ptr<GameModel> m_gameModel;
    std::function<void(const std::shared_ptr<GameModel>&)> m_cellClick;
};
