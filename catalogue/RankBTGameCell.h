#pragma once

#include "catalogue/RankRowParts.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>

class GameModel;

// A BT game of a ranking: place or medal, icon, name, genre with the "限时折扣" badge, up to four
// tinted tags on two rows and the round action button. Every fill sets every view that depends
// on the game again. Taps are the list's.
class RankBTGameCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(RankBTGameCell, UI::TableViewCell)

    static constexpr int tagSlots = 4;

    static std::shared_ptr<RankBTGameCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game) { m_gameModel = std::move(game); }
    void setGameModel(std::shared_ptr<GameModel> game, std::int64_t cellIndex);

    RankRowParts::Parts parts;
    std::shared_ptr<UI::View> m_disView;
    std::shared_ptr<UI::GradientLayer> m_disLayer;
    std::shared_ptr<UI::Label> m_disLab;

private:
    std::shared_ptr<GameModel> m_gameModel;
};
