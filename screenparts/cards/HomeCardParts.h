#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/AttributedText.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class GameModel;

namespace UI {
class Button;
class ImageView;
class Label;
class TableView;
class View;
}

// Pieces the home cards share: texts, the discount badge, the clear tap area, the label pill,
// the icon, name and genre of the small game cards and the download buttons' choice.
class HomeCardParts {
public:
    HomeCardParts() = delete;

    // homeTextData[index]; "" past the table.
    static std::string homeText(std::size_t index);
    // The value followed by "折", the "折" in `unitFont`.
    static Gfx::AttributedText discountBadge(const Fnd::Str& value, const Gfx::Font& unitFont);

    // A clear button over `frame`, added to `parent`, that runs `action` on touch-up inside.
    static std::shared_ptr<UI::Button> addTapArea(UI::View& parent, const Gfx::Rect& frame, std::function<void()> action);
    // White text on 0x288DFF, centred, corner radius half the height, clipped.
    static std::shared_ptr<UI::Label> pill(const Gfx::Rect& frame, const Gfx::Font& font);

    // The 65-point icon with its name and genre under it, of the small 90-wide cards.
    struct SmallCard {
        std::shared_ptr<UI::ImageView> icon;
        std::shared_ptr<UI::Label> name;
        std::shared_ptr<UI::Label> genre;
    };
    static SmallCard addSmallCard(UI::View& parent);
    // The 43 x 24 discount flag over a small card's icon at `origin`: the picture "qoa_mob_bg"
    // holding a white label.
    struct DiscountFlag {
        std::shared_ptr<UI::ImageView> image;
        std::shared_ptr<UI::Label> label;
    };
    static DiscountFlag addDiscountFlag(UI::View& parent, Gfx::Point origin);
    // The game's figure with "折" (flash_discount and "qoa_mob_bg1" while a flash discount runs),
    // hidden with hide_discount_label 1.
    static void showDiscountFlag(const DiscountFlag& flag, const GameModel& game);
    // The game's icon (placeholder "bt_place_head"), converted name and converted genre.
    static void showGame(const GameModel& game, UI::ImageView& icon, UI::Label& name, UI::Label& genre);

    // A home row's download button: a game that offers nothing to install (lost on this
    // system, a download error or no download link) runs `openDetail`; any other goes to the
    // direct download.
    static void downloadOrOpenDetail(const std::shared_ptr<GameModel>& game, const std::function<void()>& openDetail);
    // The choice itself, for a build of that flavour: the VIP edition always downloads; app type
    // "202" downloads only with a personally signed link; else as above ("(null)" is no link).
    static bool opensDetail(const GameModel& game, bool vipEdition, std::string_view appType);

    // The list footer of the game lists: a 100-high view holding the rounded button
    // "更多游戏，前往“发现”查看吧 >>>" that runs `tapped`; set as `table`'s footer. The pages
    // differ only in the button's text and fill colours.
    struct GenreFooter {
        std::shared_ptr<UI::View> view;
        std::shared_ptr<UI::Button> button;
    };
    static GenreFooter setGenreFooter(UI::TableView& table, std::uint32_t textColor, std::uint32_t fillColor, std::function<void()> tapped);
    // What the footer's button does: the Discover tab.
    static void selectDiscoverTab();

    // The tab bar's height: 83 under a status bar taller than 20 (a notched screen), else 49.
    static double tabBarHeight();
    // The list of a Home page: 44 below the page's top, as high as the screen less the status
    // bar, the navigation and menu bars (44 each) and the tab bar.
    static Gfx::Rect pageListFrame(double width);
};
