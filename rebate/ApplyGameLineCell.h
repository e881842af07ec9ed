#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace UI {
class ImageView;
class Label;
}

// The expand row of the older rebate list's own games: "展开" with the down arrow, or "收起"
// with the up arrow, over a grey strip.
class ApplyGameLineCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(ApplyGameLineCell, UI::TableViewCell)

    static std::shared_ptr<ApplyGameLineCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // true: the collapse look; false: the expand look.
    void setCellState(bool expanded);

    std::shared_ptr<UI::Label> stateLabel;
    std::shared_ptr<UI::ImageView> stateImage;
};
