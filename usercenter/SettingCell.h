#pragma once

#include "core/screens/BaseTableViewCell.h"
#include "platform/foundation/Json.h"

#include <memory>

namespace UI {
class ImageView;
class Label;
}

// A row of the settings and personal-information pages, filled from a row dictionary:
// "title", "msg" (the value at the right; "" shows none), "type" ("0" tappable, with an arrow)
// and "vc" (the row's action). The update row shows "有新版本" while a newer build is known.
class SettingCell : public BaseTableViewCell {
public:
    UI_OBJECT(SettingCell, BaseTableViewCell)

    // The unbound-mobile warning appended to "未设置"; shown in red.
    static constexpr const char* riskSuffix = "（有风险）";

    void initSubview() override;
    void setCellData(const Fnd::Json& row);

    // Whether the delegate's newest build number exceeds the app's own.
    static bool newerBuildKnown();
    // userCenterTextData entry 52 followed by the warning.
    static std::string unboundMobileText();

    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> m_tipLab;
    std::shared_ptr<UI::Label> msgLab;
    std::shared_ptr<UI::ImageView> arrowImg;
};
