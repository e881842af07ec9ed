#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <string>

class MoveGameModel;

namespace UI {
class ImageView;
class Label;
}

// One of the user's transfer applications in the transfer page's strip: icon, game name and
// "结束时间：" with the end time.
class MyGameCollectionCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(MyGameCollectionCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;

    const std::shared_ptr<MoveGameModel>& moveGameModel() const { return m_moveGameModel; }
    void setMoveGameModel(std::shared_ptr<MoveGameModel> model);

    static std::string endText(const MoveGameModel& model);

    std::shared_ptr<UI::ImageView> iconImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> timeLab;

private:
    std::shared_ptr<MoveGameModel> m_moveGameModel;
};
