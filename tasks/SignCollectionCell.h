#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class TaskModel;

namespace UI {
class ImageView;
class Label;
}

// One day of the sign-in calendar: the date over a badge ("待签" or "未签") or the signed
// stamp, and the day's points or a coin.
class SignCollectionCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(SignCollectionCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    void setTaskModel(const std::shared_ptr<TaskModel>& model);

    std::shared_ptr<TaskModel> taskModel;
    std::shared_ptr<UI::Label> dateLab;
    std::shared_ptr<UI::Label> stateLab;
    std::shared_ptr<UI::ImageView> stateImg;
    std::shared_ptr<UI::Label> goldLab;
    std::shared_ptr<UI::ImageView> goldImg;
};
