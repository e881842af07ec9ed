#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <functional>
#include <memory>
#include <string>

namespace UI {
class Button;
class View;
class ViewController;
}

// The reservation pop-ups of the detail page and the reservation lists: the cancel
// confirmation and the success card (with the granted voucher, or the plain card), each on a
// dimmed mask over the page's navigation controller.
class ReserveTips {
public:
    ReserveTips() = delete;

    // Black at 50 % with the page view's bounds, added to the navigation controller's view (it
    // covers the bar); null when the page has no navigation controller.
    static std::shared_ptr<UI::View> addMask(UI::ViewController& page);
    // Hides and removes the overlay and forgets it; nothing when there is none.
    static void close(std::shared_ptr<UI::View>& overlay);

    // The "取消预约" box with "关闭" (`close`) and "确定取消" (`confirm`); returns the confirm button.
    static std::shared_ptr<UI::Button> addCancelCard(UI::View& mask, std::function<void()> close, std::function<void()> confirm);
    // The card with the voucher `couponName` beside the game's icon and name, or, when the name
    // is empty, the plain "预约成功!" box; both close with `close`.
    static void addSuccessCard(UI::View& mask, const Fnd::Str& couponName, const std::string& gameicon, const Fnd::Json& gamename,
        std::function<void()> close);

    // The voucher of a reserve reply's "data": "conpon_info" → "coupon_name" when "conpon_info"
    // is a dictionary that is not empty as text; "" otherwise.
    static Fnd::Str couponName(const Fnd::Json& data);
};
