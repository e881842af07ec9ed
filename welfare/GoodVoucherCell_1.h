#pragma once

#include "core/screens/BaseTableViewCell.h"
#include "platform/foundation/Json.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Fnd {
class Timer;
}

namespace UI {
class ImageView;
class Label;
}

class GoodVoucherCellDelegate;

// A simpler limited-time voucher row that no screen shows: the ticket with its texts and the
// opening date, and a count-down to the target that `setConfigWithSecond` gives. Its 1-second
// timer (holding the cell weakly) runs from creation until the count-down ends or the cell
// leaves its superview; it does not start again.
class GoodVoucherCell_1 : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(GoodVoucherCell_1, BaseTableViewCell)

    void initSubview() override;
    void didMoveToSuperview() override;

    // Fills the texts when the dictionary has a status; the count-down is left as it is.
    void setDict(const Fnd::Json& dict);
    void setConfigWithSecond(std::int64_t second);
    void timerRun();
    void ll_timeWithSecond(std::int64_t target);
    static std::string getDateStrig(std::int64_t seconds);

    std::weak_ptr<GoodVoucherCellDelegate> delegate;
    std::shared_ptr<Fnd::Timer> _timer;
    std::int64_t _second { 0 };

    std::shared_ptr<UI::ImageView> m_bgImg;
    std::shared_ptr<UI::Label> m_label1;
    std::shared_ptr<UI::Label> m_label2;
    std::shared_ptr<UI::Label> m_content1;
    std::shared_ptr<UI::Label> m_content2;
    std::shared_ptr<UI::Label> m_content3;
    std::shared_ptr<UI::Label> m_tip;
    std::array<std::shared_ptr<UI::Label>, 3> m_time;

private:
    void stopTimer();
};
