#pragma once

#include "platform/render/AttributedText.h"
#include "platform/render/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace UI {
class Button;
class ImageView;
class Label;
class TableView;
class TableViewCell;
class View;
}

// Pieces the voucher-list pop-ups share (new user, signed edition): the list over the picture,
// its rows, the ticket of a row with its amount, and the close button under the picture.
class PopCouponParts {
public:
    PopCouponParts() = delete;

    static constexpr const char* emptyCellIdentifier = "PopCouponEmptyCell";

    // The full-screen container of a list pop-up's pieces, added to `popUp`.
    static std::shared_ptr<UI::View> addContainer(UI::View& popUp);
    // A picture at `frame` in `parent`.
    static std::shared_ptr<UI::ImageView> addPicture(UI::View& parent, const std::string& name, const Gfx::Rect& frame);
    // The pop-up's main picture: 0.9 of the screen's width wide, `aspect` times that high, from
    // x 0.05 of the width, its middle at `middleY`.
    static std::shared_ptr<UI::ImageView> addMainPicture(UI::View& parent, const std::string& name, double aspect, double middleY);
    // The clear list without separators at `frame`.
    static std::shared_ptr<UI::TableView> addList(UI::View& parent, const Gfx::Rect& frame);
    // Rows of a list of `count` vouchers: one more, so that the last one scrolls up from under
    // the front picture; none for none.
    static std::int64_t rowCount(std::size_t count) { return count == 0 ? 0 : static_cast<std::int64_t>(count) + 1; }
    // Every row is 68u high.
    static double rowHeight();
    // The clear row after the last voucher.
    static std::shared_ptr<UI::TableViewCell> emptyCell(UI::TableView&);
    // The ticket picture of a row at (20u, 2u), 216u × 60u, on the cell's clear content.
    static std::shared_ptr<UI::ImageView> addTicket(UI::TableViewCell& cell, const std::string& picture);
    // "￥" and the amount, bold 30u, the sign in the 18u system font.
    static Gfx::AttributedText amountText(const std::string& amount);
    // The 44-point close button "xm_close", centred across `parent`, 40 points under `bottom`.
    static std::shared_ptr<UI::Button> addCloseButton(
        UI::View& parent, double bottom, std::weak_ptr<const void> target, std::function<void()> close);
};
