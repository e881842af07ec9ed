#pragma once

#include "kernel/base/BaseTableViewCell.h"

#include <memory>

class RecycleModel;

namespace UI {
class Label;
class View;
}

// One recyclable sub-account on the recycling page: a white 80-high card with the name, the
// actual recharge and the recycle price in red, an arrow and a hairline.
class RecycleCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(RecycleCell, BaseTableViewCell)

    static constexpr double rowHeight = 80;

    void initSubview() override;
    // Stores the model and fills the row.
    void setRecycelModel(std::shared_ptr<RecycleModel> model);
    const std::shared_ptr<RecycleModel>& recycelModel() const { return m_recycelModel; }

    std::shared_ptr<UI::View> backView;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> chargeLab;
    std::shared_ptr<UI::Label> priceLab;

private:
    std::shared_ptr<RecycleModel> m_recycelModel;
};
