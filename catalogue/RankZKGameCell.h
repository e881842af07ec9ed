#pragma once

#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>

class GameModel;

namespace UI {
class GradientLayer;
class ImageView;
class Label;
class View;
}

// A ranking row below a separate top three (place = row + 4, no medal): icon, numbered name with
// its discount badge, size and genre line with up to three outlined tags, the summary and the
// "下载" label. No screen shows it.
class RankZKGameCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(RankZKGameCell, UI::TableViewCell)

    static constexpr int tagSlots = 3;

    static std::shared_ptr<RankZKGameCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game) { m_gameModel = std::move(game); }
    void setGameModel(std::shared_ptr<GameModel> game, std::int64_t cellIndex);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> m_numberLab;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::View> disImg;
    std::shared_ptr<UI::GradientLayer> disLayer;
    std::shared_ptr<UI::Label> disLab;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::Label> desLab;
    std::shared_ptr<UI::Label> commentLab;
    std::shared_ptr<UI::Label> downBtn;

private:
    void showTags(const GameModel& game);

    std::shared_ptr<GameModel> m_gameModel;
};
