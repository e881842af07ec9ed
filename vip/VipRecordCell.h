#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <string>

namespace UI {
class Label;
class View;
}

// A row of the membership purchase records: the purchase date over its time, what was bought and
// its days, with a thin line at the bottom.
class VipRecordCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(VipRecordCell, BaseTableViewCell)

    void initSubview() override;
    // Shows a record's "addtime", "remarks" and "expiry_time".
    void setShowDate(const Fnd::Json& record);
    // A reply value as shown: its text, "" for a missing value or "(null)".
    static std::string shownText(const Fnd::Json& value);

    std::shared_ptr<UI::Label> m_lab1;
    std::shared_ptr<UI::Label> m_lab12;
    std::shared_ptr<UI::Label> m_lab2;
    std::shared_ptr<UI::Label> m_lab3;
};
