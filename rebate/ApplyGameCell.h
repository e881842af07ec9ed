#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class ApplyGameCellDelegate;

namespace UI {
class Button;
class ImageView;
class Label;
}

// A game row with its own "立即申请" button, filled from a dictionary; the button tells the
// delegate. No list makes it.
class ApplyGameCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(ApplyGameCell, UI::TableViewCell)

    static std::shared_ptr<ApplyGameCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    void setCellData(const Fnd::Json& dict);
    void applyNow();

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> timeLab;
    std::shared_ptr<UI::Label> numLab;
    std::shared_ptr<UI::Button> downBtn;
    Fnd::Json gameDic;
    std::weak_ptr<ApplyGameCellDelegate> delegate;
};
