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

// The 90-point row of a game in the user's own lists: icon, name with its badge ("可回收",
// a discount on red or a flash discount on the gradient), the type line with up to three label
// chips (tags 1 to 3), the online hint ("多人推荐", or "已下架" in red) and the "详情" circle.
// Every fill sets each view's shown and hidden state again, so reused rows keep nothing.
class MyGameCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(MyGameCell, UI::TableViewCell)

    static constexpr double rowHeight = 90;

    static std::shared_ptr<MyGameCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> tipLab;
    std::shared_ptr<UI::View> disView;
    std::shared_ptr<UI::GradientLayer> disLayer;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::ImageView> manImg;
    std::shared_ptr<UI::Label> desLab;
    std::shared_ptr<UI::Label> xqLab;

private:
    void initSubview();
    void showBadge(const GameModel& game);
    void showTypeAndLabels(const GameModel& game);
    void showOnlineState(const GameModel& game);

    std::shared_ptr<GameModel> m_gameModel;
};
