#pragma once

#include "platform/render/AttributedText.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UI {
class Button;
class Label;
}

// A tip card over a dark veil: a blue header with a picture and a title, text paragraphs
// (tagged 100 + index) and a bottom bar with a close and an action button. While it is shown
// the current screen cannot be swiped back.
class QJTipView : public UI::View {
public:
    UI_OBJECT_IDENTITY(QJTipView, UI::View)

    static std::shared_ptr<QJTipView> make(const Gfx::Rect& frame, std::vector<std::string> ary, const Fnd::Str& title, const Fnd::Str& image);

    std::vector<std::string> strAry;
    std::string titleStr;
    std::string imageStr;
    std::shared_ptr<UI::View> alphaView;
    std::shared_ptr<UI::View> backView;
    std::shared_ptr<UI::View> btnView;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Button> closeBtn;
    std::shared_ptr<UI::Button> okBtn;
    std::shared_ptr<UI::View> line;
    std::function<void()> okClick;

    void setOkClick(std::function<void()> block) { okClick = std::move(block); }
    // Close-only mode: the close button spans the bar, the divider and the action button hide.
    void setClose();
    // Replaces the text of paragraph n.
    void setLabel(std::int64_t n, const Gfx::AttributedText& attr);
    void close();
    void ok();

private:
    void build(const Gfx::Rect& frame);
};
