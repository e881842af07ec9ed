#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TextViewDelegate.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace UI {
class Button;
class Label;
class TextView;
}

// "道具奖励": the item-reward wish as free text (at most 100 characters) under three tips;
// "确定" hands it to `saveClick` and goes back, the back button drops it.
class WritePropVC : public BaseVC, public UI::TextViewDelegate {
public:
    UI_OBJECT(WritePropVC, BaseVC)

    static constexpr std::size_t maxLength = 100;

    void setContent(Fnd::Str text) { content = std::move(text); }
    void setSaveClick(std::function<void(const Fnd::Str&)> block) { saveClick = std::move(block); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void saveContent();
    void textViewDidChange(UI::TextView&) override;

    Fnd::Str content;
    std::function<void(const Fnd::Str&)> saveClick;
    std::shared_ptr<UI::TextView> contentText;
    std::shared_ptr<UI::Label> placeLab;
    std::shared_ptr<UI::View> backView;
    std::shared_ptr<UI::Button> saveBtn;

private:
    void initSubview();
};
