#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"

#include <memory>

namespace UI {
class Label;
}

// A gift-code exchange on a white card: "兑换奖励：" and the reward, "兑换时间：" and the time
// ("yyyy-MM-dd HH:mm:ss"), and the round badge "已兑换".
class ExchangeRecordsCell : public BaseTableViewCell {
public:
    UI_OBJECT(ExchangeRecordsCell, BaseTableViewCell)

    void initSubview() override;
    // One record: "remarks" the reward, "addtime" seconds since 1970 as a number or text.
    void setDict(const Fnd::Json& record);

    const std::shared_ptr<UI::Label>& contentLab() const { return m_contentLab; }
    const std::shared_ptr<UI::Label>& timeLab() const { return m_timeLab; }

private:
    std::shared_ptr<UI::Label> m_contentLab;
    std::shared_ptr<UI::Label> m_timeLab;
};
