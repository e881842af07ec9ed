#pragma once

#include "platform/foundation/Str.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace UI {
class Button;
class ScrollView;
class View;
}

// The white card of the rebate sheets over their dimmed veil: a blue band with the rule icon
// and a title, a prompt whose first character is red, and two buttons along the bottom (grey
// left, blue right) split by hairlines. The sheet lays its own list between prompt and buttons.
struct RebateSheetCard {
    std::shared_ptr<UI::View> card;
    std::shared_ptr<UI::Button> leftBtn;
    std::shared_ptr<UI::Button> rightBtn;
    double promptBottom { 0 };
    std::shared_ptr<UI::ScrollView> list;

    // Adds the card, `height` high and vertically centred on the screen, to `sheet`, whose
    // background becomes black at alpha 0.4. The prompt is x `promptX` (centred when 0).
    static RebateSheetCard make(UI::View& sheet, double height, const Fnd::Str& title, const Fnd::Str& prompt, double promptX,
        const Fnd::Str& left, const Fnd::Str& right, std::function<void()> leftAction, std::function<void()> rightAction);

    // The scrolling list `gap` below the prompt, `height` high, for `rows` rows 50 apart.
    void addList(double gap, double height, std::size_t rows);
    // Puts row n (40 high, grey, rounded by `radius`, tag 100 + n) on the list; a tap calls
    // `method` of the sheet with the row.
    template<class Sheet, class Row>
    void addRow(const std::shared_ptr<Row>& row, std::size_t n, double radius, const std::weak_ptr<Sheet>& sheet,
        void (Sheet::*method)(const UI::View&))
    {
        std::weak_ptr<Row> weakRow = row;
        placeRow(*row, n, radius, [sheet, weakRow, method] {
            auto self = sheet.lock();
            auto sender = weakRow.lock();
            if (self && sender)
                ((*self).*method)(*sender);
        });
    }

    // A button action calling `method` of the sheet while it lives.
    template<class Sheet>
    static std::function<void()> action(const std::weak_ptr<Sheet>& sheet, void (Sheet::*method)())
    {
        return [sheet, method] {
            if (auto self = sheet.lock())
                ((*self).*method)();
        };
    }

private:
    void placeRow(UI::Button& row, std::size_t n, double radius, std::function<void()> tap);
};
