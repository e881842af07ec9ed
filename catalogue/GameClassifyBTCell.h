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

// A BT game of the classify page's list: a white card with the icon, the name, the genre with
// the game's leading label as a pink outlined badge after it, and up to six tinted tags on two
// lines. Every fill sets every view that depends on the game again. Taps are the list's.
class GameClassifyBTCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(GameClassifyBTCell, UI::TableViewCell)

    static constexpr int tagSlots = 6;

    static std::shared_ptr<GameClassifyBTCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);

    std::shared_ptr<UI::View> bgView;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Label> sfLab;

private:
    void initSubview();

    std::shared_ptr<GameModel> m_gameModel;
};
