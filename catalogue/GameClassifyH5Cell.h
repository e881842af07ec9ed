#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class GameModel;

namespace UI {
class GradientLayer;
class ImageView;
class Label;
class View;
}

// An H5 (or other) game of the classify page's list: a white card with the icon, the name with
// its discount badge or "可回收" tag after it, the genre with up to three outlined tags (the
// leading label last), and the summary. Every fill sets every view that depends on the game
// again. Taps are the list's.
class GameClassifyH5Cell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(GameClassifyH5Cell, UI::TableViewCell)

    static std::shared_ptr<GameClassifyH5Cell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);

    std::shared_ptr<UI::View> bgView;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::View> disImg;
    std::shared_ptr<UI::GradientLayer> disLayer;
    std::shared_ptr<UI::Label> disLab;
    std::shared_ptr<UI::Label> recoveryLab;
    // Never filled.
    std::shared_ptr<UI::Label> desLab;
    std::shared_ptr<UI::Label> commentLab;

private:
    void initSubview();

    std::shared_ptr<GameModel> m_gameModel;
};
