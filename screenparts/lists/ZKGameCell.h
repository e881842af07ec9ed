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

// A discount game of the channel lists: icon, name with its discount mark, size and genre with up to
// three solid chips beside them, the summary, the voucher mark and the "下载" button. Rows are
// reused: every setGameModel sets every view that depends on the game again. A tap on the row is
// the list's.
class ZKGameCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(ZKGameCell, UI::TableViewCell)

    static std::shared_ptr<ZKGameCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);
    // The button: download or play, or the detail page of a game the list cannot install.
    void downClick();

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::View> disImg;
    std::shared_ptr<UI::GradientLayer> disLayer;
    std::shared_ptr<UI::Label> disLab;
    std::shared_ptr<UI::Label> commentLab;
    std::shared_ptr<UI::Button> m_downBtn;
    std::shared_ptr<UI::ImageView> m_couponStateImg;

private:
    void initSubview();

    std::shared_ptr<GameModel> m_gameModel;
};
