#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/ui/TextViewDelegate.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace UI {
class Button;
class Label;
class TextView;
class View;
}

// Edits one text of a listing: 1 the title, 2 the description, 3 the second password (shown
// as typed: it is the listing's data the buyer receives). Lengths count UTF-16 units; a text
// is cut to the type's maximum as it is typed or pasted, and saved only when it reaches the
// type's minimum.
class TradeSetGoodsTitleOrDesVC : public BaseVC, public UI::TextViewDelegate {
public:
    UI_OBJECT(TradeSetGoodsTitleOrDesVC, BaseVC)

    struct Limits {
        const char* title;
        const char* placeholder;
        std::size_t maximum;
        double placeholderHeight;
        std::size_t minimum;
        const char* tooShort;
    };
    // Types 1 to 3; any other type reads as 1.
    static const Limits& limits(std::int32_t type);

    std::int32_t type { 1 };
    Fnd::Str content;
    std::function<void(const Fnd::Str&)> saveClick;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void saveContent();
    void textViewDidChange(UI::TextView&) override;

    const std::shared_ptr<UI::TextView>& contentText() const { return m_contentText; }
    const std::shared_ptr<UI::Label>& placeLab() const { return m_placeLab; }
    const std::shared_ptr<UI::Button>& saveBtn() const { return m_saveBtn; }

private:
    void initSubview();

    std::shared_ptr<UI::View> m_backView;
    std::shared_ptr<UI::Label> m_placeLab;
    std::shared_ptr<UI::Button> m_saveBtn;
    std::shared_ptr<UI::TextView> m_contentText;
    std::size_t m_limitNum { 20 };
};
