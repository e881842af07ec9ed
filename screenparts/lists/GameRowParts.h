#pragma once

#include "platform/foundation/Json.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameModel;

namespace UI {
class Button;
class GradientLayer;
class ImageView;
class Label;
class View;
}

// What the three game rows of the channel lists share: the icon, the action button with the
// voucher mark over it, the separator, the chip slots, the discount mark of the discount and H5
// rows, the chip list they show and the button's choice.
class GameRowParts {
public:
    GameRowParts() = delete;

    // The screen is exactly 480 or 568 points high: the chips use their smaller fonts.
    static bool smallScreen();

    // The 75-point icon at (15, 15), corner radius 15; `placeholder` shows until a game is bound
    // (none when empty).
    static std::shared_ptr<UI::ImageView> addIcon(UI::View& parent, const char* placeholder);
    // The lower part of a row: the 58 x 25 button at (W - 70, 40) (white title on 0x288DFF,
    // corner radius 12.5) with the voucher mark above its origin (hidden until a game with
    // vouchers is bound), the 0.5-point line 0xEEEEEE at y 104.5 and `chipSlots` hidden chip
    // labels tagged 1 to chipSlots.
    struct ButtonParts {
        std::shared_ptr<UI::Button> button;
        std::shared_ptr<UI::ImageView> couponMark;
    };
    static ButtonParts addButtonAndChips(UI::View& parent, const std::string& title, int chipSlots, std::function<void()> action);
    // The button's action: the row's downClick while the row lives.
    template<typename Row>
    static std::function<void()> downAction(const std::shared_ptr<Row>& row)
    {
        std::weak_ptr<Row> weak = row;
        return [weak] {
            if (auto self = weak.lock())
                self->downClick();
        };
    }
    // A grey 0x999999 line of text in the system font 12.
    static std::shared_ptr<UI::Label> addGreyLine(UI::View& parent, const Gfx::Rect& frame);
    // `count` hidden labels tagged 1 to count.
    static void addChipSlots(UI::View& parent, int count);
    // Runs `show` for the chip slots 0 to count - 1 (of `slots`, tagged from 1) and hides the rest.
    static void eachChip(UI::View& parent, int slots, std::size_t count, const std::function<void(std::size_t, UI::Label&)>& show);

    // Binds the voucher mark, the icon (placeholder "bt_place_head") and the converted name;
    // returns the name.
    static std::string showIconAndName(const GameModel& game, UI::ImageView& icon, UI::ImageView& couponMark, UI::Label& name);

    // The discount mark of the discount and H5 rows: the system red, a purple gradient while a
    // flash discount runs, the figure followed by a smaller "折".
    struct DiscountMark {
        std::shared_ptr<UI::View> view;
        std::shared_ptr<UI::GradientLayer> layer;
        std::shared_ptr<UI::Label> label;
    };
    // The BT rows' limited-time badge at `frame`: an orange-to-red gradient, corner radius s(2),
    // its white label of s(10) filling it (the text is the caller's).
    static DiscountMark addFlashBadge(UI::View& parent, const Gfx::Rect& frame);
    // The game's name line: bold s(14), 0x232323.
    static std::shared_ptr<UI::Label> addNameLine(UI::View& parent, const Gfx::Rect& frame);
    static DiscountMark addDiscountMark(UI::View& parent, const Gfx::Rect& frame, const Gfx::Rect& labelFrame);
    // The game's figure (flash_discount while a flash discount runs) and the gradient rule.
    static void showDiscount(const DiscountMark& mark, const GameModel& game);

    // The sizes of tinted chips: the font (smallFont on a small screen, kerning 0.3 there, else
    // 0.5), `padding` wider than the text, `height` high, `spacing` apart, the second row
    // `lineGap` below the first.
    struct ChipLook {
        double font { 10 };
        double smallFont { 8 };
        double padding { 6 };
        double height { 16 };
        double spacing { 2 };
        double lineGap { 20 };
    };
    // Chips of the BT rows: the game_labels dictionaries in their colour on a 10% tint, `perRow`
    // on a row from x at y, the rest on a second row. Slots past the list are hidden.
    static void showTintedChips(UI::View& parent, const GameModel& game, int slots, std::size_t perRow, double x, double y);
    static void showTintedChips(UI::View& parent, const GameModel& game, int slots, std::size_t perRow, double x, double y,
        const ChipLook& look);
    // The pink outlined badge of a BT game's leading label (0xF21885, corner radius 8).
    static std::shared_ptr<UI::Label> addLeadingLabelBadge(UI::View& parent, const Gfx::Rect& frame, double fontSize);
    // The blue "可回收" tag of a recyclable game (home text 16), white 12-point text.
    static std::shared_ptr<UI::Label> addRecycleTag(UI::View& parent, const Gfx::Rect& frame);
    // The game_labels dictionaries with first_label (when a dictionary with an entry) last.
    static std::vector<Fnd::Json> labelsWithFirst(const GameModel& game);
    // Up to three outlined chips (slots tagged 1 to 3) from x at y: coloured text and 1-point
    // border on white, corner radius 3, 10-point text (8 on a small screen), each w + 5 wide and
    // 16 high, 5 points apart. Slots past the list are hidden.
    static void showOutlinedChips(UI::View& parent, const std::vector<Fnd::Json>& entries, double x, double y);

    // The chips of the discount and H5 rows: the game_labels dictionaries, only when first_label
    // is a dictionary with an entry, leaving out "代金券".
    static std::vector<Fnd::Json> discountRowChips(const GameModel& game);
    // Up to three chips of the discount and H5 rows from x at y: solid (the colour filled, white
    // text) or outlined (coloured text and border on white); each w + 5 wide, 2 points apart.
    static void showDiscountRowChips(UI::View& parent, const GameModel& game, double x, double y, bool outlined);
    // The entries of game_labels that are dictionaries.
    static std::vector<Fnd::Json> labelEntries(const Fnd::Json& labels);

    // The width of a converted name in the system font of s(14), kerning 0.5, within maxWidth.
    static double nameWidth(const std::string& name, double maxWidth);
    // The width of `text` in `font` with that kerning within maxWidth.
    static double textWidth(const Fnd::Json& text, const Gfx::Font& font, double maxWidth, double kern);

    // The row button: the download for a game the list can install or play, else its detail page.
    static void downClick(const std::shared_ptr<GameModel>& game);
};
