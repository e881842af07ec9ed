#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
class Label;
}

// The recall pop-up over a veil: the offer's end time (data.endtime); its button stores
// data.add_time under "userRecallAddTime", closes the pop-up and presents the recall web
// page of the application delegate's userRecallUrl. The close button removes it.
class UserRecallView : public UI::View {
public:
    static constexpr const char* addTimeKey = "userRecallAddTime";

    UI_OBJECT(UserRecallView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // The reply's "data".
    void setData(const Fnd::Json& data);
    const Fnd::Json& data() const { return m_data; }

    void openRecall();
    void close();

    const std::shared_ptr<UI::Button>& openButton() const { return m_openButton; }

private:
    Fnd::Json m_data { Fnd::Json::missing() };
    std::shared_ptr<UI::Label> m_endTime;
    std::shared_ptr<UI::Button> m_openButton;
};
