#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace UI {
class ImageView;
class Label;
}

// A row of the pay-channel and currency choosers: a logo, a name, the right arrow and a
// 1-point separator at the bottom, on white. It keeps no data: every setter applies its
// arguments to the subviews at once. The two chooser cells differ in the logo's frame and
// the name's font.
class PayChoiceCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(PayChoiceCell, UI::TableViewCell)

    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // The logo picture of that name; the name through the interface language's conversion.
    void setCellImage(const std::string& imageName, const Fnd::Str& title);
    // YES hides the separator, NO shows it.
    void setCellLine(bool hidden);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::ImageView> img;
    std::shared_ptr<UI::View> line;

protected:
    virtual Gfx::Rect logoFrameAtCreation() const = 0;
    virtual Gfx::Font nameFont() const = 0;

    // Shows or hides all four subviews.
    void setContentHidden(bool hidden);
    // The arrow and separator for a row of height h; the name at x with width w.
    void layoutRow(float h, double nameX, double nameWidth);

private:
    void initSubview();
};
