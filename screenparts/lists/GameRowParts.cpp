#include "screenparts/lists/GameRowParts.h"

#include "kernel/models/GameModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

bool GameRowParts::smallScreen()
{
    double height = UI::Screen::main().height();
    return height == 480 || height == 568;
}

std::shared_ptr<UI::ImageView> GameRowParts::addIcon(UI::View& parent, const char* placeholder)
{
    auto icon = UI::ImageView::make(Gfx::Rect { 15, 15, 75, 75 });
    icon->layer().setCornerRadius(15);
    icon->setClipsToBounds(true);
    if (placeholder && *placeholder)
        icon->setImage(UI::Image::named(placeholder));
    parent.addSubview(icon);
    return icon;
}

GameRowParts::ButtonParts GameRowParts::addButtonAndChips(UI::View& parent, const std::string& title, int chipSlots, std::function<void()> action)
{
    double width = UI::Screen::main().width();
    ButtonParts parts;
    parts.button = UI::Button::make(Gfx::Rect { width - 70, 40, 58, 25 });
    parts.button->setTitle(title);
    parts.button->setTitleColor(Gfx::Color::whiteColor());
    parts.button->titleLabel()->setFont(Gfx::Font::system(14));
    parts.button->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    parts.button->layer().setCornerRadius(12.5);
    parts.button->setClipsToBounds(true);
    parts.button->addAction(std::move(action), UI::ControlEventTouchUpInside);
    parent.addSubview(parts.button);

    Gfx::Rect buttonFrame = parts.button->frame();
    parts.couponMark = UI::ImageView::make(Gfx::Rect { buttonFrame.x() + UI::Screen::fitted(7), buttonFrame.y() - UI::Screen::fitted(25),
        UI::Screen::fitted(44), UI::Screen::fitted(20) });
    parts.couponMark->setImage(UI::Image::named("couponeStateImg"));
    parts.couponMark->setHidden(true);
    parent.addSubview(parts.couponMark);

    auto line = UI::View::make(Gfx::Rect { 15, 104.5, width - 30, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    parent.addSubview(line);
    addChipSlots(parent, chipSlots);
    return parts;
}

std::shared_ptr<UI::Label> GameRowParts::addGreyLine(UI::View& parent, const Gfx::Rect& frame)
{
    auto label = UI::Label::make(frame);
    label->setFont(Gfx::Font::system(12));
    label->setTextColor(ToolClass::colorWithHex(0x999999));
    parent.addSubview(label);
    return label;
}

void GameRowParts::addChipSlots(UI::View& parent, int count)
{
    for (int tag = 1; tag <= count; ++tag) {
        auto label = UI::Label::make();
        label->setTag(tag);
        label->setHidden(true);
        parent.addSubview(label);
    }
}

void GameRowParts::eachChip(UI::View& parent, int slots, std::size_t count, const std::function<void(std::size_t, UI::Label&)>& show)
{
    for (int i = 0; i < slots; ++i) {
        auto label = std::dynamic_pointer_cast<UI::Label>(parent.viewWithTag(i + 1));
        if (!label)
            continue;
        auto index = static_cast<std::size_t>(i);
        label->setHidden(index >= count);
        if (index < count)
            show(index, *label);
    }
}

std::string GameRowParts::showIconAndName(const GameModel& game, UI::ImageView& icon, UI::ImageView& couponMark, UI::Label& name)
{
    couponMark.setHidden(game.has_coupon != 1);
    icon.setImageWithURL(game.gameicon.utf8(), UI::Image::named("bt_place_head"));
    std::string text = ZMChineseConvert::languageAutoConvert(game.gamename);
    name.setText(text);
    return text;
}

void GameRowParts::showDiscountRowChips(UI::View& parent, const GameModel& game, double x, double y, bool outlined)
{
    double width = UI::Screen::main().width();
    bool small = smallScreen();
    auto entries = discountRowChips(game);
    eachChip(parent, 3, entries.size(), [&](std::size_t i, UI::Label& label) {
        const Fnd::Json& entry = entries[i];
        double textWidth = GameRowParts::textWidth(entry["label_name"], Gfx::Font::system(small ? 7 : 9), width, 0.5);
        Gfx::Color color = ToolClass::colorWithHexString(entry["bgcolor"]).value_or(Gfx::Color::clear());
        label.setFrame({ x, y, textWidth + 5, 16 });
        label.setFont(Gfx::Font::system(small ? 8 : 10));
        label.setTextAlignment(Gfx::TextAlignment::Center);
        label.setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(entry["label_name"]))));
        label.setTextColor(outlined ? color : Gfx::Color::whiteColor());
        label.setBackgroundColor(outlined ? Gfx::Color::whiteColor() : color);
        label.layer().setBorderWidth(outlined ? 1 : 0);
        label.layer().setBorderColor(color);
        label.layer().setCornerRadius(3);
        label.setClipsToBounds(true);
        x += textWidth + 7;
    });
}

void GameRowParts::showTintedChips(UI::View& parent, const GameModel& game, int slots, std::size_t perRow, double x, double y)
{
    showTintedChips(parent, game, slots, perRow, x, y, ChipLook {});
}

void GameRowParts::showTintedChips(UI::View& parent, const GameModel& game, int slots, std::size_t perRow, double x, double y,
    const ChipLook& look)
{
    double width = UI::Screen::main().width();
    bool small = smallScreen();
    Gfx::Font font = Gfx::Font::system(small ? look.smallFont : look.font);
    double kern = small ? 0.3 : 0.5;
    double cursors[2] = { x, x };
    auto entries = labelEntries(game.game_labels);
    eachChip(parent, slots, entries.size(), [&](std::size_t i, UI::Label& label) {
        const Fnd::Json& entry = entries[i];
        double textWidth = GameRowParts::textWidth(entry["label_name"], font, width, kern);
        std::size_t row = i < perRow ? 0 : 1;
        label.setFrame({ cursors[row], y + (row == 0 ? 0 : look.lineGap), textWidth + look.padding, look.height });
        label.setTextColor(ToolClass::colorWithHexString(entry["bgcolor"]).value_or(Gfx::Color::clear()));
        label.setBackgroundColor(ToolClass::colorFadeWithHexString(entry["bgcolor"]).value_or(Gfx::Color::clear()));
        label.setTextAlignment(Gfx::TextAlignment::Center);
        label.setFont(font);
        label.setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(entry["label_name"]))));
        cursors[row] += textWidth + look.padding + look.spacing;
    });
}

std::shared_ptr<UI::Label> GameRowParts::addLeadingLabelBadge(UI::View& parent, const Gfx::Rect& frame, double fontSize)
{
    auto label = UI::Label::make(frame);
    label->setFont(Gfx::Font::system(fontSize));
    label->setTextColor(ToolClass::colorWithHex(0xF21885));
    label->layer().setBorderWidth(1);
    label->layer().setBorderColor(ToolClass::colorWithHex(0xF21885));
    label->setTextAlignment(Gfx::TextAlignment::Center);
    label->layer().setCornerRadius(8);
    label->setClipsToBounds(true);
    parent.addSubview(label);
    return label;
}

std::shared_ptr<UI::Label> GameRowParts::addRecycleTag(UI::View& parent, const Gfx::Rect& frame)
{
    auto label = UI::Label::make(frame);
    label->setBackgroundColor(ToolClass::colorWithHex(0x3478F6));
    label->layer().setCornerRadius(8);
    label->setClipsToBounds(true);
    label->setTextColor(Gfx::Color::whiteColor());
    label->setTextAlignment(Gfx::TextAlignment::Center);
    label->setFont(Gfx::Font::system(12));
    label->setText(HomeCardParts::homeText(16));
    parent.addSubview(label);
    return label;
}

std::vector<Fnd::Json> GameRowParts::labelsWithFirst(const GameModel& game)
{
    std::vector<Fnd::Json> entries = labelEntries(game.game_labels);
    if (game.first_label.isObject() && !game.first_label.empty())
        entries.push_back(game.first_label);
    return entries;
}

void GameRowParts::showOutlinedChips(UI::View& parent, const std::vector<Fnd::Json>& entries, double x, double y)
{
    double width = UI::Screen::main().width();
    Gfx::Font font = Gfx::Font::system(smallScreen() ? 8 : 10);
    eachChip(parent, 3, entries.size(), [&](std::size_t i, UI::Label& label) {
        const Fnd::Json& entry = entries[i];
        double textWidth = GameRowParts::textWidth(entry["label_name"], font, width, 0.5);
        Gfx::Color color = ToolClass::colorWithHexString(entry["bgcolor"]).value_or(Gfx::Color::clear());
        label.setFrame({ x, y, textWidth + 5, 16 });
        label.setFont(font);
        label.setTextColor(color);
        label.layer().setBorderWidth(1);
        label.layer().setBorderColor(color);
        label.setBackgroundColor(Gfx::Color::whiteColor());
        label.layer().setCornerRadius(3);
        label.setClipsToBounds(true);
        label.setTextAlignment(Gfx::TextAlignment::Center);
        label.setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(entry["label_name"]))));
        x += textWidth + 10;
    });
}

GameRowParts::DiscountMark GameRowParts::addFlashBadge(UI::View& parent, const Gfx::Rect& frame)
{
    Gfx::Rect bounds { 0, 0, frame.width(), frame.height() };
    DiscountMark badge;
    badge.view = UI::View::make(frame);
    badge.view->setClipsToBounds(true);
    badge.view->layer().setCornerRadius(UI::Screen::fitted(2));
    parent.addSubview(badge.view);
    badge.layer = UI::GradientLayer::make();
    badge.layer->setFrame(bounds);
    badge.layer->setColors({ ToolClass::colorWithHex(0xFF9600), ToolClass::colorWithHex(0xFF5543) });
    badge.layer->setStartPoint({ 0, 0 });
    badge.layer->setEndPoint({ 1, 0 });
    badge.view->layer().addSublayer(badge.layer);
    badge.label = UI::Label::make(bounds);
    badge.label->setTextColor(Gfx::Color::whiteColor());
    badge.label->setTextAlignment(Gfx::TextAlignment::Center);
    badge.label->setFont(Gfx::Font::system(UI::Screen::fitted(10)));
    badge.view->addSubview(badge.label);
    return badge;
}

std::shared_ptr<UI::Label> GameRowParts::addNameLine(UI::View& parent, const Gfx::Rect& frame)
{
    auto label = UI::Label::make(frame);
    label->setFont(Gfx::Font::boldSystem(UI::Screen::fitted(14)));
    label->setTextColor(ToolClass::colorWithHex(0x232323));
    parent.addSubview(label);
    return label;
}

GameRowParts::DiscountMark GameRowParts::addDiscountMark(UI::View& parent, const Gfx::Rect& frame, const Gfx::Rect& labelFrame)
{
    DiscountMark mark;
    mark.view = UI::View::make(frame);
    mark.view->setBackgroundColor(Gfx::Color::rgb(0xFF3B30));
    mark.view->layer().setCornerRadius(8);
    mark.view->setClipsToBounds(true);
    parent.addSubview(mark.view);
    mark.layer = UI::GradientLayer::make();
    mark.layer->setFrame(Gfx::Rect { 0, 0, frame.width(), frame.height() });
    mark.layer->setColors({ ToolClass::colorWithHex(0xC000FF), ToolClass::colorWithHex(0xF126D7) });
    mark.layer->setStartPoint({ 0, 0 });
    mark.layer->setEndPoint({ 1, 0 });
    mark.view->layer().addSublayer(mark.layer);
    mark.label = UI::Label::make(labelFrame);
    mark.label->setTextColor(Gfx::Color::whiteColor());
    mark.label->setTextAlignment(Gfx::TextAlignment::Center);
    mark.label->setFont(Gfx::Font::system(12));
    mark.view->addSubview(mark.label);
    return mark;
}

void GameRowParts::showDiscount(const DiscountMark& mark, const GameModel& game)
{
    bool flash = game.is_flash == 1;
    mark.label->setAttributedText(HomeCardParts::discountBadge(flash ? game.flash_discount : game.discount, Gfx::Font::system(9)));
    mark.layer->setHidden(!flash);
}

std::vector<Fnd::Json> GameRowParts::labelEntries(const Fnd::Json& labels)
{
    std::vector<Fnd::Json> entries;
    if (!labels.isArray())
        return entries;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].isObject())
            entries.push_back(labels[i]);
    }
    return entries;
}

std::vector<Fnd::Json> GameRowParts::discountRowChips(const GameModel& game)
{
    std::vector<Fnd::Json> chips;
    if (!game.first_label.isObject() || game.first_label.empty())
        return chips;
    for (auto& entry : labelEntries(game.game_labels)) {
        if (!(entry["label_name"].isText() && entry["label_name"].text() == "代金券"))
            chips.push_back(entry);
    }
    return chips;
}

double GameRowParts::textWidth(const Fnd::Json& text, const Gfx::Font& font, double maxWidth, double kern)
{
    return ToolClass::getSpaceLabelHeight(text, font, maxWidth, kern, 0).width;
}

double GameRowParts::nameWidth(const std::string& name, double maxWidth)
{
    return textWidth(Fnd::Json(name), Gfx::Font::system(UI::Screen::fitted(14)), maxWidth, 0.5);
}

void GameRowParts::downClick(const std::shared_ptr<GameModel>& game)
{
    if (!game)
        return;
    HomeCardParts::downloadOrOpenDetail(game, [&game] { JumpToAppointVC::home_to_btGameDetail(game->gameid, ""); });
}
