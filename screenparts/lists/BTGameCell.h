#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class GameModel;

namespace UI {
class Button;
class GradientLayer;
class ImageView;
class Label;
class View;
}

// A BT game of the channel lists: icon, name with its leading label, genre with the "限时折扣"
// badge, up to six tinted chips in two rows, the voucher mark and the "下载" button. Rows are
// reused: every setGameModel sets every view that depends on the game again. A tap on the row
// is the list's.
class BTGameCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(BTGameCell, UI::TableViewCell)

    static std::shared_ptr<BTGameCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);
    // The button: download or play, or the detail page of a game the list cannot install.
    void downClick();

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> sfLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::View> m_disView;
    std::shared_ptr<UI::GradientLayer> m_disLayer;
    std::shared_ptr<UI::Label> m_disLab;
    std::shared_ptr<UI::Button> m_downBtn;
    std::shared_ptr<UI::ImageView> m_couponStateImg;

private:
    void initSubview();
    void layoutChips();

    std::shared_ptr<GameModel> m_gameModel;
};
