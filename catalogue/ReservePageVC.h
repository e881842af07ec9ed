#pragma once

#include "catalogue/ReserveRequests.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <functional>
#include <memory>
#include <string>

namespace UI {
class Button;
class View;
}

// What the reservation page and "我的预约" share: the rows' reservation button (login, detail
// page, cancel confirmation or "reserve"), the cancel confirmation and the detail page they
// open. A tap on a game whose "reserve" is in flight is ignored.
class ReservePageVC : public BaseVC {
public:
    UI_OBJECT_IDENTITY(ReservePageVC, BaseVC)

    // The row's button: nobody logged in → the login; "status" "10" → the detail page; "1" →
    // the cancel confirmation; any other → "reserve".
    void attend(const Fnd::Json& row);

    // The confirmation for that game, unless one is shown; "确定取消" carries the id's integer
    // value as its tag.
    void addCancelTipView(const Fnd::Str& gameid);
    void closeCancelTipView();
    // Closes the confirmation and sends "reserve" with the tag as a decimal number.
    void cancelTipClick();

    // Pushes the detail page of the game; with `change`, also the reservation state and the
    // block the page calls after a change.
    void pushDetail(const Fnd::Str& gameid, const Fnd::Str& reserveState, std::function<void(const Fnd::Str&)> change);

    std::shared_ptr<UI::View> m_cancelTipView;
    std::shared_ptr<UI::Button> m_cancelConfirmBtn;
    ReserveRequests reserveRequests;

protected:
    // A "reserve" answered "ok": for the row's button (`row` set) or for a confirmed
    // cancellation (`row` null).
    virtual void reserveSucceeded(const std::string& gameid, const Fnd::Json& data, const Fnd::Json* row) = 0;

private:
    void sendReserve(const std::string& gameid, const Fnd::Json* row);
};
