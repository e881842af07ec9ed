#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
class Label;
}

// The recall pop-up: a full-screen picture with the offer's expiry line ("将于%@过期"). A tap
// anywhere stores the offer's add_time under "userRecallAddTime", presents the recall web page
// and closes the pop-up. Counts once among the open pop-ups while it is in a view.
class UserRecallView : public UI::View {
public:
    static constexpr const char* addTimeKey = "userRecallAddTime";

    UI_OBJECT(UserRecallView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void didMoveToSuperview() override;

    // The reply's "data".
    void setData(const Fnd::Json& data);
    const Fnd::Json& data() const { return m_data; }

    void getClick();
    void closeClick();

    const std::shared_ptr<UI::Label>& tipLabel() const { return m_tipLabel; }

private:
    Fnd::Json m_data { Fnd::Json::object() };
    std::shared_ptr<UI::Label> m_tipLabel;
    bool m_counted { false };
};
