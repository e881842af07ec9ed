#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace UI {
class Label;
class View;
}

// One question of a help list: a blue marker and the title, the answer below it in 13 points
// with 5-point line spacing, "rowH" high, and a 5-point grey bar 20 below the answer. The row
// needs "rowH" + 85 points.
class QuestionCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(QuestionCell, UI::TableViewCell)

    static constexpr double extraHeight = 85;

    static std::shared_ptr<QuestionCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // A dictionary with "title", "content" and "rowH".
    void setCellData(const Fnd::Json& entry);

    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Label> contentLab;
    std::shared_ptr<UI::View> lineView;
};
