#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class GameModel;

namespace UI {
class ImageView;
class Label;
class View;
}

// A picture entry of the channel lists: a wide rounded picture with a coloured tag and a title
// under it. A tap is the list's.
class ImageGameCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(ImageGameCell, UI::TableViewCell)

    static std::shared_ptr<ImageGameCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);

    std::shared_ptr<UI::View> backView;
    std::shared_ptr<UI::ImageView> bgImg;
    std::shared_ptr<UI::Label> tipLab;
    std::shared_ptr<UI::Label> desLab;

private:
    void initSubview();

    std::shared_ptr<GameModel> m_gameModel;
};
