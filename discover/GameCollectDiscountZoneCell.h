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

// A game of the discount zone: a white card with the icon, the name, the type line (size or
// genre) followed by up to three outlined chips, the current discount and the struck regular
// one, and a "下载" label without an action of its own (the row's tap opens the game).
class GameCollectDiscountZoneCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(GameCollectDiscountZoneCell, UI::TableViewCell)

    static constexpr int chipSlots = 3;

    static std::shared_ptr<GameCollectDiscountZoneCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);

    std::shared_ptr<UI::View> bgView;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::Label> discountLab;
    std::shared_ptr<UI::Label> discountLabOld;
    std::shared_ptr<UI::View> strikeLine;
    std::shared_ptr<UI::Label> downBtn;

private:
    std::shared_ptr<GameModel> m_gameModel;
};
