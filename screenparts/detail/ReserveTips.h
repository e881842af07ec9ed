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

    // The cancel confirmation on a new mask over `page`, unless `overlay` already holds one;
    // "关闭" and "确定取消" call the page's `close` and `confirm` while the page lives. Returns the
    // confirm button, null when none was made.
    template<class Page>
    static std::shared_ptr<UI::Button> showCancel(Page& page, std::shared_ptr<UI::View>& overlay, void (Page::*close)(), void (Page::*confirm)())
    {
        if (overlay || !(overlay = addMask(page)))
            return nullptr;
        return addCancelCard(*overlay, call(page, close), call(page, confirm));
    }
    // The success card on a new mask over `page`, unless `overlay` already holds one; it closes
    // with the page's `close`.
    template<class Page>
    static void showSuccess(Page& page, std::shared_ptr<UI::View>& overlay, const Fnd::Str& couponName, const std::string& gameicon,
        const Fnd::Json& gamename, void (Page::*close)())
    {
        if (overlay || !(overlay = addMask(page)))
            return;
        addSuccessCard(*overlay, couponName, gameicon, gamename, call(page, close));
    }

    // The voucher of a reserve reply's "data": "conpon_info" → "coupon_name" when "conpon_info"
    // is a dictionary that is not empty as text; "" otherwise.
    static Fnd::Str couponName(const Fnd::Json& data);

private:
    template<class Page>
    static std::function<void()> call(Page& page, void (Page::*method)())
    {
        std::weak_ptr<Page> weak = page.template sharedAs<Page>();
        return [weak, method] {
            if (auto self = weak.lock())
                ((*self).*method)();
        };
    }
};
