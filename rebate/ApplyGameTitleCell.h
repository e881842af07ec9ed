#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace UI {
class Label;
}

// A section title of the older rebate list: a blue bar and the title, "我的游戏" until set.
class ApplyGameTitleCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(ApplyGameTitleCell, UI::TableViewCell)

    static std::shared_ptr<ApplyGameTitleCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // Shows the title, converted.
    void setCellTitle(const Fnd::Str& title);

    std::shared_ptr<UI::Label> m_titleLab;
};
