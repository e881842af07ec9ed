/*
 * Builds and fills the white card that shows one article in the guide list. initWithStyle lays out
 * the subviews once for a cell, and setData later swaps only texts, pictures and the month's font,
 * so a reused cell needs no new views. Sizes are design values passed through strategyFit, and the
 * lower views are placed from the frames of the views above them, so moving one shifts those that
 * follow.
 */
#include "discover/GameStrategyCell.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <array>

namespace {

double strategyFit(double value) { return UI::Screen::fitted(value); }

// Adds the label to the parent before returning it, so callers set only what differs, such as
// alignment, background or line count.
std::shared_ptr<UI::Label> strategyLabel(UI::View& parent, const Gfx::Rect& frame, double size, Gfx::Color color)
{
    auto label = UI::Label::make(frame);
    label->setFont(Gfx::Font::system(size));
    label->setTextColor(color);
    parent.addSubview(label);
    return label;
}

}

std::shared_ptr<GameStrategyCell> GameStrategyCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<GameStrategyCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void GameStrategyCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    contentView()->setBackgroundColor(ToolClass::colorWithHex(0xF8F8F8));
    initSubview();
}

void GameStrategyCell::initSubview()
{
    auto s = strategyFit;
    // The margins are 10 on the left and 10 on the right, hence the 20. In design units the card
    // runs from y 5 to 299, which leaves 5 below it in the row height of 304 that GameStrategyVC
    // returns, so two cards stand 10 apart.
    double cardWidth = UI::Screen::main().width() - s(20);
    cardView = UI::View::make(Gfx::Rect { s(10), s(5), cardWidth, s(294) });
    cardView->setBackgroundColor(Gfx::Color::whiteColor());
    cardView->layer().setCornerRadius(s(10));
    cardView->setClipsToBounds(true);
    contentView()->addSubview(cardView);

    headImg = UI::ImageView::make(Gfx::Rect { s(10), s(10), cardWidth - s(20), s(165) });
    headImg->setImage(UI::Image::named("bt_place_head"));
    headImg->layer().setCornerRadius(s(5));
    headImg->setClipsToBounds(true);
    cardView->addSubview(headImg);

    // The badge has the same origin as the picture but is a sibling added after it, so it lies
    // over the picture's top left corner. Rounding the top left and bottom right corners with the
    // picture's radius of 5 makes the outer corner follow the picture's edge.
    dateView = UI::View::make(Gfx::Rect { s(10), s(10), s(60), s(27) });
    dateView->setBackgroundColor(ToolClass::colorWithHex(0x288DFF).withAlpha(0.8));
    dateView->layer().setCornerRadius(s(5));
    dateView->layer().setMaskedCorners(UI::Layer::MinXMinY | UI::Layer::MaxXMaxY);
    cardView->addSubview(dateView);
    auto white = Gfx::Color::whiteColor();
    timeLab1 = strategyLabel(*dateView, { 0, 0, s(26), s(27) }, s(14), white);
    auto divider = UI::View::make(Gfx::Rect { s(26), s(7), 1, s(12) });
    divider->setBackgroundColor(white);
    dateView->addSubview(divider);
    timeLab2 = strategyLabel(*dateView, { s(26), 0, s(34), s(14) }, s(10), white);
    timeLab3 = strategyLabel(*dateView, { s(26), s(12), s(34), s(14) }, s(10), white);
    for (auto* label : { &timeLab1, &timeLab2, &timeLab3 })
        (*label)->setTextAlignment(Gfx::TextAlignment::Center);

    // In design units the picture ends at 175. The tag then starts at 185, the title covers 184 to
    // 204, the summary 213 to 249 and the editor row 259 to 284, which leaves 10 to the card's end
    // at 294. A taller part here needs a taller card and row.
    double below = headImg->frame().maxY();
    auto tag = strategyLabel(*cardView, { s(10), below + s(10), s(34), s(18) }, s(12), white);
    tag->setBackgroundColor(ToolClass::colorWithHex(0xFF4349));
    tag->setTextAlignment(Gfx::TextAlignment::Center);
    tag->layer().setCornerRadius(s(2));
    tag->setClipsToBounds(true);
    tag->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert("推荐")));

    nameLab = strategyLabel(*cardView, { tag->frame().maxX() + s(5), below + s(9), s(280), s(20) }, s(14), ToolClass::colorWithHex(0x222222));
    contentLab = strategyLabel(*cardView, { s(10), nameLab->frame().maxY() + s(9), cardWidth - s(20), s(36) }, s(12),
        ToolClass::colorWithHex(0x666666));
    // Zero lifts the line limit, but the frame stays 36 high, so the summary does not grow the
    // card.
    contentLab->setNumberOfLines(0);

    double editorY = contentLab->frame().maxY() + s(10);
    iconImg = UI::ImageView::make(Gfx::Rect { s(10), editorY, s(25), s(25) });
    iconImg->setImage(UI::Image::named("mine_editor_icon"));
    iconImg->layer().setCornerRadius(s(25) / 2);
    iconImg->setClipsToBounds(true);
    cardView->addSubview(iconImg);
    editorNameLab = strategyLabel(*cardView, { iconImg->frame().maxX() + s(5), editorY, s(140), s(25) }, s(12),
        ToolClass::colorWithHex(0x222222));
    editorNameLab->setFont(Gfx::Font::boldSystem(s(12)));
}

std::optional<std::pair<std::string, double>> GameStrategyCell::chineseMonth(const std::string& month)
{
    static const std::array<const char*, 12> names { "一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月",
        "十一月", "十二月" };
    for (int number = 1; number <= 12; ++number) {
        std::string plain = std::to_string(number);
        // Both "3" and "03" name March, while from October on just the plain number matches: "10"
        // does, "010" does not.
        bool matches = month == plain || (number < 10 && month == "0" + plain);
        // The names with three characters belong to 11 and 12, so those get size 8; "10" still
        // gives size 10.
        if (matches)
            return std::pair<std::string, double> { names[static_cast<std::size_t>(number - 1)], number > 10 ? 8.0 : 10.0 };
    }
    return std::nullopt;
}

void GameStrategyCell::setData(const Fnd::Json& article)
{
    headImg->setImageWithURL(ToolClass::dataChangeString(article["pic"]), UI::Image::named("bt_place_head"));
    nameLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(article["title"].str())));
    contentLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(article["title2"].str())));
    editorNameLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(article["xiaobian"].str())));

    // One integer feeds the day, year and month below, so the three labels of the badge describe
    // the same moment.
    std::int64_t published = Fnd::Json(ToolClass::dataChangeString(article["fabutime"])).int64Value();
    timeLab1->setText(Fnd::Str(ToolClass::getDateFromTimestamp(published, Fnd::Str("dd"))));
    timeLab2->setText(Fnd::Str(ToolClass::getDateFromTimestamp(published, Fnd::Str("yyyy"))));
    // The font is set along with the text because a reused cell may still carry the smaller size:
    // after a December article, a May one has to go from 8 back to 10.
    if (auto month = chineseMonth(ToolClass::getDateFromTimestamp(published, Fnd::Str("MM")))) {
        timeLab3->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(month->first))));
        timeLab3->setFont(Gfx::Font::system(strategyFit(month->second)));
    }
}
