#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

class CancelReasonView;

namespace UI {
class Button;
class ScrollView;
}

// The withdrawal sheet "撤回原因" over a dimmed veil: the server's reasons ("rmk_id",
// "rmk_content") as single-choice rows (tag 100 + n). "确定撤回" hands the chosen reason (null
// when none) to `cantainCancelClick` on every tap and leaves the sheet open; its owner removes
// it once the withdrawal succeeds. "不撤回" removes it.
class CancelApplyView : public UI::View {
public:
    UI_OBJECT(CancelApplyView, UI::View)

    // initWithFrame:ary: the sheet over `frame` (the navigation controller's view bounds).
    static std::shared_ptr<CancelApplyView> withReasons(const Gfx::Rect& frame, std::vector<Fnd::Json> reasons);

    std::function<void(const Fnd::Json& reason)> cantainCancelClick;

    void btnClick(const UI::View& sender);
    void close();
    void containCancel();

    const Fnd::Json& chosedReason() const { return m_chosedReason; }
    const std::vector<std::shared_ptr<CancelReasonView>>& rows() const { return m_rows; }
    const std::shared_ptr<UI::Button>& confirmBtn() const { return m_confirmBtn; }

private:
    void initSubview();

    std::vector<Fnd::Json> m_data;
    Fnd::Json m_chosedReason;
    std::vector<std::shared_ptr<CancelReasonView>> m_rows;
    std::shared_ptr<UI::ScrollView> m_listScroll;
    std::shared_ptr<UI::Button> m_confirmBtn;
};
