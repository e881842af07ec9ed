#pragma once

#include "catalogue/RankRowParts.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>

class GameModel;

// A discount or H5 game of a ranking: place or medal, icon, name with its discount badge, genre,
// a one-line summary and the round action button. A recyclable game shows no badge. Every fill
// sets every view that depends on the game again. Taps are the list's.
class RankH5GameCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(RankH5GameCell, UI::TableViewCell)

    static std::shared_ptr<RankH5GameCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game) { m_gameModel = std::move(game); }
    void setGameModel(std::shared_ptr<GameModel> game, std::int64_t cellIndex);

    RankRowParts::Parts parts;
    std::shared_ptr<UI::View> m_disView;
    std::shared_ptr<UI::GradientLayer> m_disLayer;
    std::shared_ptr<UI::Label> m_disLab;
    std::shared_ptr<UI::Label> commentLab;

private:
    std::shared_ptr<GameModel> m_gameModel;
};
