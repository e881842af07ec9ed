#pragma once

#include "screenparts/tips/QJTipView.h"
#include "platform/foundation/Str.h"

#include <functional>
#include <memory>
#include <string>

class RecycleModel;

namespace Fnd {
class Timer;
}

namespace UI {
class TextField;
}

// The pop-up that confirms recycling one sub-account: its price, game, name, recharge and the
// bound phone, an SMS code field with the code button and its count-down (shared by every such
// pop-up of the process, and running on after the pop-up closes), cancel and "确认回收".
class RecycleTipView : public QJTipView {
public:
    UI_OBJECT_IDENTITY(RecycleTipView, QJTipView)

    // The count-down's counter and its looks.
    static const char* const counterName;

    // `model` is the tapped row's sub-account, `name` its group's game name.
    static std::shared_ptr<RecycleTipView> make(const Gfx::Rect& frame, std::shared_ptr<RecycleModel> model, const Fnd::Str& name);

    // Asks for an SMS code and starts the count-down.
    void getCode();
    // Ends editing, hands the sub-account and the code as typed to ContainClick and closes.
    void ok();
    // Runs bindClick (phone binding) and closes.
    void to_mob();
    void timerEvent();

    const std::shared_ptr<RecycleModel>& recycleModel() const { return m_recycleModel; }

    std::shared_ptr<UI::TextField> codeText;
    std::shared_ptr<UI::Button> codeBtn;
    std::shared_ptr<Fnd::Timer> timer;
    std::function<void()> bindClick;
    std::function<void(const Fnd::Str& xhUsername, const Fnd::Str& code)> ContainClick;

private:
    void initSubview();

    Fnd::Str m_gamename;
    std::shared_ptr<RecycleModel> m_recycleModel;
};
