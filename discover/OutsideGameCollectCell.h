#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

class GameModel;

// A game collection shown as a sideways row of game tiles, in its least form until the
// collection screens are built: it keeps its collection and its tap block; the owning table
// gives it a row height of 210.
class OutsideGameCollectCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(OutsideGameCollectCell, UI::TableViewCell)

    static constexpr double rowHeight = 210;

    static std::shared_ptr<OutsideGameCollectCell> initWithReuseIdentifier(const std::string& reuseIdentifier);

    void setGameModel(std::shared_ptr<GameModel> game) { m_gameModel = std::move(game); }
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    // Called with the game of the tile the user taps.
    void setCellClick(std::function<void(const std::shared_ptr<GameModel>&)> block) { m_cellClick = std::move(block); }
    // A tap on the tile of this game.
    void tileTapped(const std::shared_ptr<GameModel>& game) const
    {
        if (m_cellClick)
            m_cellClick(game);
    }

private:
    std::shared_ptr<GameModel> m_gameModel;
    std::function<void(const std::shared_ptr<GameModel>&)> m_cellClick;
};
