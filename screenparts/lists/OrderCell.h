#pragma once

#include "kernel/base/BaseTableViewCell.h"

#include <memory>

class OrderModel;

namespace UI {
class ImageView;
class Label;
}

// One row of the income and expense records (50 high): the date over the time, the amount
// and the kind of movement, with a small arrow when the row carries a note.
class OrderCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(OrderCell, BaseTableViewCell)

    void initSubview() override;
    void setOrderModel(const std::shared_ptr<OrderModel>& model);
    const std::shared_ptr<OrderModel>& orderModel() const { return m_orderModel; }

    const std::shared_ptr<UI::Label>& dateLabel() const { return m_dateLabel; }
    const std::shared_ptr<UI::Label>& timeLabel() const { return m_timeLabel; }
    const std::shared_ptr<UI::Label>& amountLabel() const { return m_amountLabel; }
    const std::shared_ptr<UI::Label>& remarkLabel() const { return m_remarkLabel; }
    const std::shared_ptr<UI::ImageView>& noteArrow() const { return m_noteArrow; }

private:
    std::shared_ptr<OrderModel> m_orderModel;
    std::shared_ptr<UI::Label> m_dateLabel;
    std::shared_ptr<UI::Label> m_timeLabel;
    std::shared_ptr<UI::Label> m_amountLabel;
    std::shared_ptr<UI::Label> m_remarkLabel;
    std::shared_ptr<UI::ImageView> m_noteArrow;
};
