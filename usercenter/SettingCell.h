#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>
#include <string>

namespace UI {
class ImageView;
class Label;
class TableView;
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

    // A tappable row dictionary.
    static Fnd::Json rowData(const std::string& title, const std::string& msg, const char* vc);
    // The table look the two pages share: 0xEEEEEE separators inset by 20, content below the
    // navigation bar, a 0xF2F2F2 ground.
    static void styleTable(UI::TableView& table);
    // A cell of the table (reused by identifier, selection style none) filled with rows[row].
    static std::shared_ptr<SettingCell> filledCell(UI::TableView& table, const std::string& identifier, const Fnd::Json& rows,
        std::int64_t row);

    // Whether the delegate's newest build number exceeds the app's own.
    static bool newerBuildKnown();
    // userCenterTextData entry 52 followed by the warning.
    static std::string unboundMobileText();

    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> m_tipLab;
    std::shared_ptr<UI::Label> msgLab;
    std::shared_ptr<UI::ImageView> arrowImg;
};
