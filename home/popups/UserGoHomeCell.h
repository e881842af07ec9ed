#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"

#include <memory>

namespace UI {
class ImageView;
class Label;
}

// One row of the returning-user gift: the points or voucher icon, the title and the line under it.
class UserGoHomeCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(UserGoHomeCell, BaseTableViewCell)

    static constexpr const char* reuseIdentifier = "UserGoHomeCell";

    void initSubview() override;
    // A row ("typeStr" "1" points, else a voucher; "titleStr", "contentStr"); null is ignored.
    void setCellData(const Fnd::Json& row);

    const std::shared_ptr<UI::ImageView>& iconView() const { return m_bgImg; }
    const std::shared_ptr<UI::Label>& titleLabel() const { return m_label1; }
    const std::shared_ptr<UI::Label>& contentLabel() const { return m_content1; }

private:
    std::shared_ptr<UI::ImageView> m_bgImg;
    std::shared_ptr<UI::Label> m_label1;
    std::shared_ptr<UI::Label> m_content1;
};
