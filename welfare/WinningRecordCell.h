#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"

#include <memory>

namespace UI {
class Label;
}

// A row of the wheel's prize records: the time of the win and the prize, each on half the
// width, under a thin white line.
class WinningRecordCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(WinningRecordCell, BaseTableViewCell)

    void initSubview() override;
    // Shows a record's "addtime" (seconds, number or text) as "yyyy-MM-dd HH:mm:ss" and its
    // "remarks".
    void setDict(const Fnd::Json& record);

    std::shared_ptr<UI::Label> m_timeLab;
    std::shared_ptr<UI::Label> m_contentLab;
};
