/*
 * Shared building blocks for the home cards: small view factories, functions that fill those views
 * from a game, the choice between downloading and opening the detail page, and a few page
 * measures. The functions keep no state of their own. The factories add their views to the parent
 * they are given and hand them back, so that the caller can fill them later, as showDiscountFlag
 * does with the result of addDiscountFlag.
 */
#include "screenparts/cards/HomeCardParts.h"

#include "screenparts/session/UserHelper.h"
#include "api/request/ApiFunc.h"
#include "kernel/models/GameModel.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

// Gives an empty string when the table is not there yet or is too short, so callers need no check
// of their own.
std::string HomeCardParts::homeText(std::size_t index)
{
    auto& table = LanguageManage::shared().homeTextData;
    if (!table || index >= table->size())
        return {};
    return (*table)[index];
}

// Puts the unit font on the last character only: "4.5折" has length 4, so the index passed is 3 and
// the digits keep the label's font.
Gfx::AttributedText HomeCardParts::discountBadge(const Fnd::Str& value, const Gfx::Font& unitFont)
{
    std::string text = Fnd::format("%@折", value);
    return ToolClass::labelFont(Fnd::Str(text), unitFont, 1, static_cast<std::int32_t>(Fnd::Text16::length(text) - 1));
}

// The clear button takes touches only from views beneath it, so call this after the parent's other
// subviews have been added. The action lives as long as the button; capture the owner weakly in
// it.
std::shared_ptr<UI::Button> HomeCardParts::addTapArea(UI::View& parent, const Gfx::Rect& frame, std::function<void()> action)
{
    auto button = UI::Button::buttonWithType(UI::ButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(Gfx::Color::clear());
    button->addAction(std::move(action), UI::ControlEventTouchUpInside);
    parent.addSubview(button);
    return button;
}

std::shared_ptr<UI::Label> HomeCardParts::pill(const Gfx::Rect& frame, const Gfx::Font& font)
{
    auto label = UI::Label::make(frame);
    label->setFont(font);
    label->setTextColor(Gfx::Color::whiteColor());
    label->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    label->setTextAlignment(Gfx::TextAlignment::Center);
    // Half the height gives round ends. It is worked out once, so a later change of the frame's
    // height needs a new radius.
    label->layer().setCornerRadius(frame.height() / 2);
    label->setClipsToBounds(true);
    return label;
}

// Sizes are plain points, not fitted to the screen. The icon spans y 10 to 75, the name 85 to 97
// and the genre 102 to 112, all centred on x 45.
HomeCardParts::SmallCard HomeCardParts::addSmallCard(UI::View& parent)
{
    SmallCard card;
    card.icon = UI::ImageView::make(Gfx::Rect { 12.5, 10, 65, 65 });
    card.icon->layer().setCornerRadius(15);
    card.icon->setClipsToBounds(true);
    parent.addSubview(card.icon);

    card.name = UI::Label::make(Gfx::Rect { 5, card.icon->frame().maxY() + 10, 80, 12 });
    card.name->setFont(Gfx::Font::system(13));
    card.name->setTextColor(ToolClass::colorWithHex(0x333333));
    card.name->setTextAlignment(Gfx::TextAlignment::Center);
    parent.addSubview(card.name);

    card.genre = UI::Label::make(Gfx::Rect { 5, card.name->frame().maxY() + 5, 80, 10 });
    card.genre->setFont(Gfx::Font::system(10));
    card.genre->setTextColor(ToolClass::colorWithHex(0x999999));
    card.genre->setTextAlignment(Gfx::TextAlignment::Center);
    parent.addSubview(card.genre);
    return card;
}

HomeCardParts::DiscountFlag HomeCardParts::addDiscountFlag(UI::View& parent, Gfx::Point origin)
{
    DiscountFlag flag;
    Gfx::Rect frame { 0, 0, 43, 24 };
    flag.image = UI::ImageView::make(frame.offsetBy(origin.x, origin.y));
    flag.image->setImage(UI::Image::named("qoa_mob_bg"));
    parent.addSubview(flag.image);
    flag.label = UI::Label::make(Gfx::Rect { 0, 0, 40, 18 });
    flag.label->setTextColor(Gfx::Color::whiteColor());
    flag.label->setTextAlignment(Gfx::TextAlignment::Center);
    flag.label->setFont(Gfx::Font::system(13));
    // As a child of the image the label moves with it, so its frame stays relative to the flag and
    // not to the parent.
    flag.image->addSubview(flag.label);
    return flag;
}

// A flash game changes both the picture and the source of the number, flash_discount in place of
// discount. Both states are set on each call, so a flag can be reused for another game.
void HomeCardParts::showDiscountFlag(const DiscountFlag& flag, const GameModel& game)
{
    bool flash = game.is_flash == 1;
    flag.image->setImage(flash ? UI::Image::named("qoa_mob_bg1") : UI::Image::named("qoa_mob_bg"));
    bool hidden = game.hide_discount_label == 1;
    flag.image->setHidden(hidden);
    flag.label->setHidden(hidden);
    flag.label->setAttributedText(discountBadge(flash ? game.flash_discount : game.discount, Gfx::Font::system(10)));
}

void HomeCardParts::showGame(const GameModel& game, UI::ImageView& icon, UI::Label& name, UI::Label& genre)
{
    icon.setImageWithURL(game.gameicon.utf8(), UI::Image::named("bt_place_head"));
    name.setText(ZMChineseConvert::languageAutoConvert(game.gamename));
    genre.setText(ZMChineseConvert::languageAutoConvert(game.genre_str));
}

// The game must not be null, as it is dereferenced at once.
void HomeCardParts::downloadOrOpenDetail(const std::shared_ptr<GameModel>& game, const std::function<void()>& openDetail)
{
    if (opensDetail(*game, ApiFunc::isAppTypeVip(), ApiFunc::getAppType()))
        openDetail();
    else
        UserHelper::directDownload(game);
}

// The order of the tests matters. The VIP edition never opens the detail page; type "202" looks at
// its own download address alone, so is_ios_lost has no effect there. For the rest, one reason is
// enough: a lost game, an error text or no valid address.
bool HomeCardParts::opensDetail(const GameModel& game, bool vipEdition, std::string_view appType)
{
    if (vipEdition)
        return false;
    if (appType == "202")
        return !Fnd::isValidText(game.game_download_presonal_url);
    return game.is_ios_lost != 0 || Fnd::isValidText(game.game_download_error) || !Fnd::isValidText(game.game_download_url);
}

HomeCardParts::GenreFooter HomeCardParts::setGenreFooter(UI::TableView& table, std::uint32_t textColor, std::uint32_t fillColor, std::function<void()> tapped)
{
    double width = UI::Screen::main().width();
    GenreFooter footer;
    footer.view = UI::View::make(Gfx::Rect { 0, 0, width, UI::Screen::fitted(100) });
    // The table's colour is copied here once, so set it on the table before this call.
    footer.view->setBackgroundColor(table.backgroundColor());
    table.setTableFooterView(footer.view);

    double height = UI::Screen::fitted(48);
    // A reference into the footer, so the button made here is also the one returned.
    auto& button = footer.button;
    button = UI::Button::buttonWithType(UI::ButtonType::Custom);
    // The 24 is half the button's 48, which centres it in the footer and leaves 26 above and
    // below.
    button->setFrame({ UI::Screen::fitted(15), footer.view->frame().height() / 2 - UI::Screen::fitted(24), width - UI::Screen::fitted(30), height });
    button->setTitle(ZMChineseConvert::languageAutoConvert("更多游戏，前往“发现”查看吧 >>>"));
    button->setTitleColor(ToolClass::colorWithHex(textColor));
    button->titleLabel()->setFont(Gfx::Font::system(UI::Screen::fitted(14)));
    button->setBackgroundColor(ToolClass::colorWithHex(fillColor));
    button->layer().setCornerRadius(height / 2);
    button->setClipsToBounds(true);
    button->addAction(std::move(tapped), UI::ControlEventTouchUpInside);
    footer.view->addSubview(button);
    return footer;
}

void HomeCardParts::selectDiscoverTab()
{
    // Does nothing while there is no tab bar. The index counts from 0, so 1 is the second tab.
    if (auto tabs = RootTabBar::current())
        tabs->setSelectedIndex(1);
}

// A status bar above 20 points is taken to mean a screen with the taller tab bar.
double HomeCardParts::tabBarHeight() { return UI::Screen::main().statusBarHeight() > 20 ? 83 : 49; }

// The frame starts 44 down in its parent, and that 44 is taken off the height as well as the
// status bar, another 44 and the tab bar. With a height of 812 and a status bar of 44 this gives
// 812 - 88 - 83 - 44 = 597.
Gfx::Rect HomeCardParts::pageListFrame(double width)
{
    auto& screen = UI::Screen::main();
    return { 0, 44, width, screen.height() - (screen.statusBarHeight() + 44) - tabBarHeight() - 44 };
}
