#pragma once

#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class ApplyCheckViewDelegate;
class ApplyModel;

namespace UI {
class Button;
class Label;
class TextField;
class TextView;
}

// The feedback form on one rebate application: a 430-high card asking for a description (at
// most 128 UTF-16 units, cut at a character boundary) and a contact e-mail address, sent with
// "jianglishenqing_fankuitijiao". Titled "回馈核实" for game type 1, else "奖励核实".
class ApplyCheckView : public UI::View, public UI::TextViewDelegate {
public:
    UI_OBJECT(ApplyCheckView, UI::View)

    static constexpr std::size_t maxDescription = 128;

    using UI::View::initWithFrame;
    static std::shared_ptr<ApplyCheckView> initWithFrame(const Gfx::Rect& frame, const std::shared_ptr<ApplyModel>& model, std::int32_t gameType);

    void submit();
    void close();
    void textViewDidChange(UI::TextView& textView) override;
    bool shouldChangeTextInRange(UI::TextView& textView, Gfx::TextRange range, const std::string& replacement) override;
    static std::shared_ptr<UI::View> createPoint();
    void setDelegate(const std::shared_ptr<ApplyCheckViewDelegate>& value) { delegate = value; }

    std::shared_ptr<ApplyModel> applyModel;
    std::int32_t game_type { 0 };
    std::shared_ptr<UI::TextView> questionText;
    std::shared_ptr<UI::Label> placeLab;
    std::shared_ptr<UI::TextField> emailText;
    std::weak_ptr<ApplyCheckViewDelegate> delegate;
    std::shared_ptr<UI::View> card;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Button> cancelBtn;
    std::shared_ptr<UI::Button> submitBtn;

private:
    void initSubview();
};
