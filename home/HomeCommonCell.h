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

// A row of the common channel page: one game as a white card with its picture on top, then the
// icon, the name with a discount badge, size and genre with up to three coloured tags, the
// summary and a download button. Rows are reused: every setGameModel sets every view again.
class HomeCommonCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(HomeCommonCell, UI::TableViewCell)

    // A cell of the default style with that reuse identifier.
    static std::shared_ptr<HomeCommonCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);
    // The download button: the detail page for a game with nothing to install, else the
    // shared download action.
    void downClick();

    std::shared_ptr<UI::View> card;
    std::shared_ptr<UI::ImageView> gameImg;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::View> disImg;
    std::shared_ptr<UI::GradientLayer> disLayer;
    std::shared_ptr<UI::Label> disLab;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::Label> commentLab;
    std::shared_ptr<UI::Button> m_downBtn;

private:
    void initSubview();
    std::shared_ptr<UI::Label> tagLabel(int tag) const;

    std::shared_ptr<GameModel> m_gameModel;
};
