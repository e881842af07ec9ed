#pragma once

#include "kernel/base/BaseTableViewCell.h"

#include <memory>

class GameModel;
class QJGradientView;

namespace UI {
class ImageView;
class Label;
}

// The older form of the search game row, made by no screen: a large icon, the discount as a
// gradient badge after the name, the type word in the genre line, "即将下架" or "多人推荐", and
// a round "详情" mark.
class SearchCell2 : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(SearchCell2, BaseTableViewCell)

    void initSubview() override;
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<QJGradientView> disView;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::Label> desLab;
    std::shared_ptr<UI::Label> detailLab;

private:
    std::shared_ptr<GameModel> m_gameModel;
};
