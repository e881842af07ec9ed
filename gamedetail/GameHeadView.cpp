/*
 * Lays out the head of a game detail page: icon, name, size and genre, summary, up to three label
 * chips and a discount badge. make stores the game before building, and initBTView places the
 * texts top to bottom, each from the frame of the one above, then adds the chips and the badge.
 * What the badge says is decided apart from its drawing: badgeFor turns the game's discount fields
 * into a Badge value, and addBadge only renders it. Games of type 1 get their own layout and
 * captions throughout.
 */
#include "gamedetail/GameHeadView.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "api/transport/JsonFormat.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

double headFit(double value) { return UI::Screen::fitted(value); }

Fnd::Str headText(const Fnd::Str& text) { return Fnd::Str(ZMChineseConvert::languageAutoConvert(text)); }

// Entry 28 of the game-detail table, "回收".
Fnd::Str recycleWord()
{
    auto& table = LanguageManage::shared().gameDetailTextData;
    // Index 28 needs at least 29 entries, so a table that is absent or shorter falls back to the
    // built-in word.
    return table && table->size() > 28 ? Fnd::Str((*table)[28]) : Fnd::Str("回收");
}

std::shared_ptr<UI::Label> headLabel(const Gfx::Rect& frame, const Gfx::Font& font, std::uint32_t colour)
{
    auto label = UI::Label::make(frame);
    label->setFont(font);
    label->setTextColor(ToolClass::colorWithHex(colour));
    return label;
}

}

std::shared_ptr<GameHeadView> GameHeadView::make(const Gfx::Rect& frame, std::shared_ptr<GameModel> gameModel)
{
    auto view = UI::alloc<GameHeadView>();
    // The model has to be in place before initBTView, which dereferences it unchecked. With a null
    // game the view stays plain white and its labels are never created.
    view->m_gameModel = std::move(gameModel);
    view->initWithFrame(frame);
    view->setBackgroundColor(Gfx::Color::whiteColor());
    if (view->m_gameModel)
        view->initBTView();
    return view;
}

// Turns a price in tenths into the percentage taken off: "7.5" gives 100 - 75, shown as "25%", and
// "10" gives "0%". The result is rounded to a whole number.
Fnd::Str GameHeadView::percentOf(const Fnd::Str& tenths)
{
    return Fnd::Str(Fnd::format("%.0f%%", 100 - 10 * Fnd::Json(tenths).doubleValue()));
}

// Works in two passes: the first picks visibility and figure, where the first matching rule wins,
// and the second picks captions and placement from the game and flash types. The second runs for a
// hidden badge as well. A type 1 game that matches none of the first three rules keeps the
// struct's defaults for both visibility and figure.
GameHeadView::Badge GameHeadView::badgeFor(const GameModel& game)
{
    Badge badge;
    const bool bt = game.game_type == 1;
    // First pass: visibility and figure; the recycle rule comes first for every game.
    if (game.recycle_discount != 0) {
        badge.hidden = false;
        // A recycle_discount of 30 gives "30%" with the recycle word on a second line. This rule
        // stands before the hide flag, so such a badge shows even when hide_discount_label is set.
        badge.figure = Fnd::Str(Fnd::format("%d", game.recycle_discount) + Fnd::format("%%\n%@", recycleWord()));
    } else if (game.hide_discount_label != 0) {
        badge.hidden = true;
    } else if (game.is_flash == 1) {
        badge.hidden = false;
        badge.figure = percentOf(game.flash_discount);
    } else if (!bt && !(game.discount == "10")) {
        badge.hidden = false;
        badge.figure = percentOf(game.discount);
    } else if (!bt) {
        // No rule sets a figure here; the badge is hidden rather than shown empty.
        badge.hidden = true;
    }

    // Second pass: captions and arrangement.
    const Fnd::Str discountStrip(Fnd::format("续充优惠%@", percentOf(game.discount)));
    // Returns early so that the flash captions below can't replace these, even for a type 1 game
    // whose figure came from a flash discount.
    if (bt) {
        badge.upper = "自动折扣";
        badge.lower = "";
        badge.strip = "充值优惠";
        return badge;
    }
    badge.strip = discountStrip;
    // With no flash offer, or one of type 1, there is no second discount to explain: the strip is
    // hidden and the figure grows and moves to the centre.
    if (game.flash_type == 1 || game.is_flash != 1) {
        badge.upper = "优惠";
        badge.lower = "";
        badge.figureCentred = true;
        badge.figureY = 15;
        badge.figureSize = 26;
        badge.stripHidden = true;
    } else if (game.flash_type >= 2 && game.flash_type <= 4) {
        static const char* const captions[] = { "首充优惠", "每日首充优惠", "会员首充优惠" };
        // The range test above keeps the index within the three captions; flash_type 3, for
        // example, takes index 1.
        badge.upper = captions[game.flash_type - 2];
        badge.lower = "";
        badge.figureCentred = true;
    } else if (game.flash_type == 5) {
        // The one caption split over two labels. The figure isn't centred here, because the lower
        // label takes the left side.
        badge.upper = "会员每日首充";
        badge.lower = "优惠";
    }
    return badge;
}

void GameHeadView::to_ask()
{
    // The callback is optional, and an unset one makes the tap do nothing.
    if (askClick)
        askClick(m_gameModel);
}

void GameHeadView::initBTView()
{
    const GameModel& game = *m_gameModel;
    const double W = UI::Screen::main().width();
    const bool bt = game.game_type == 1;
    const bool roomForBadge = !bt && game.hide_discount_label == 0;

    m_content = UI::View::make({ 0, 0, W, headFit(94) });
    addSubview(m_content);

    m_headImg = UI::ImageView::make({ headFit(16), headFit(15), headFit(64), headFit(64) });
    m_headImg->layer().setCornerRadius(headFit(15));
    m_headImg->setClipsToBounds(true);
    m_headImg->setImageWithURL(game.gameicon.utf8(), UI::Image::named("bt_place_head"));
    m_content->addSubview(m_headImg);

    const double textX = m_headImg->frame().maxX() + headFit(10);
    // Type 1 games have a fourth line, the chips, so their text starts level with the icon's top.
    // The three lines of other games take 14 + 4 + 12 + 4 + 12 = 46 of the icon's 64, so they
    // start 8 lower to sit near its middle.
    const double nameY = bt ? m_headImg->frame().y() : m_headImg->frame().y() + headFit(8);
    const double nameW = bt || game.hide_discount_label != 0 ? W - headFit(30) : headFit(180);
    m_nameLab = headLabel({ textX, nameY, nameW, headFit(14) }, Gfx::Font::boldSystem(headFit(13)), 0x232323);
    m_nameLab->setText(headText(game.gamename));
    m_content->addSubview(m_nameLab);

    m_sizeLab = headLabel({ textX, m_nameLab->frame().maxY() + headFit(4), W - headFit(30), headFit(12) },
        Gfx::Font::system(headFit(11)), 0x999999);
    // A missing, zero or non-positive size leaves just the genre; a size of "120" is shown as
    // "120M | " followed by the genre.
    const bool hasSize = Fnd::isValidText(game.client_size) && Fnd::Json(game.client_size).doubleValue() > 0;
    m_sizeLab->setText(headText(hasSize ? Fnd::Str(Fnd::format("%@M | %@", game.client_size, game.genre_str)) : game.genre_str));
    m_content->addSubview(m_sizeLab);

    const double summaryW = roomForBadge ? headFit(180) : W - m_headImg->frame().maxX() - headFit(16);
    m_summaryLab = headLabel({ textX, m_sizeLab->frame().maxY() + headFit(4), summaryW, headFit(12) },
        Gfx::Font::system(headFit(11)), 0x999999);
    m_summaryLab->setText(headText(Fnd::Str(Fnd::format("%@", game.game_summary))));
    m_content->addSubview(m_summaryLab);

    // Both calls rely on the views made above: the chips align to m_headImg, and the badge goes
    // into m_content last so that it lies over the texts.
    addChips(m_summaryLab->frame().maxY() + headFit(4));
    addBadge(m_content);
}

void GameHeadView::addChips(double y)
{
    const GameModel& game = *m_gameModel;
    const double textX = m_headImg->frame().maxX() + headFit(10);
    // The row is created with zero width for games without chips too, so m_chipRow is set whenever
    // a game was given.
    m_chipRow = UI::View::make({ textX, y, 0, headFit(16) });
    m_content->addSubview(m_chipRow);
    if (game.game_type != 1 || !game.game_labels.isArray())
        return;
    const double W = UI::Screen::main().width();
    double x = 0;
    for (std::size_t i = 0; i < game.game_labels.size() && i < 3; ++i) {
        Fnd::Json chip = JsonFormat::changeType(game.game_labels[i]);
        const Fnd::Json& name = chip["label_name"];
        // The label is 6 wider than its text and the next one starts 10 after the text width,
        // leaving a gap of 4: a 30 wide name gives a 36 wide chip and the next begins at 40.
        double w = ToolClass::getSpaceLabelHeight(name, Gfx::Font::system(11), W, 0.5, 0).width;
        auto label = UI::Label::make({ x, 0, w + 6, 14 });
        label->setTextAlignment(Gfx::TextAlignment::Center);
        label->setFont(Gfx::Font::system(11));
        // One colour field serves both text and background, the latter in a faded form. Either
        // conversion may yield nothing, and the label then keeps its default.
        if (auto colour = ToolClass::colorWithHexString(chip["bgcolor"]))
            label->setTextColor(*colour);
        if (auto fade = ToolClass::colorFadeWithHexString(chip["bgcolor"]))
            label->setBackgroundColor(*fade);
        label->setText(headText(Fnd::Str(ToolClass::dataChangeString(name))));
        m_chipRow->addSubview(label);
        m_chips.push_back(label);
        x += w + 10;
    }
    // The width is known only after the loop. It includes the gap behind the last chip: names 30
    // and 40 wide give 90, while the last chip ends at 86.
    Gfx::Rect row = m_chipRow->frame();
    m_chipRow->setFrame({ row.x(), row.y(), x, row.height() });
}

// Builds all the parts even for a hidden badge, so the member labels exist in either case.
void GameHeadView::addBadge(const std::shared_ptr<UI::View>& content)
{
    const Badge badge = badgeFor(*m_gameModel);
    const double bw = headFit(73);
    const double bh = headFit(53);
    m_badgeView = UI::View::make({ content->frame().width() - bw - headFit(15), headFit(20), bw, bh });
    m_badgeView->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    auto gradient = UI::GradientLayer::make();
    gradient->setFrame({ 0, 0, bw, bh });
    gradient->setColors({ ToolClass::colorWithHex(0xF046FF), ToolClass::colorWithHex(0xFF0000) });
    gradient->setStartPoint({ 0, 0 });
    gradient->setEndPoint({ 1, 1 });
    // The gradient goes in before the labels, so they are drawn over it; clipping then trims it to
    // the rounded corners.
    m_badgeView->layer().addSublayer(gradient);
    m_badgeView->layer().setCornerRadius(5);
    m_badgeView->setClipsToBounds(true);
    m_badgeView->setHidden(badge.hidden);
    content->addSubview(m_badgeView);

    auto white = Gfx::Color::whiteColor();
    m_upperLab = UI::Label::make({ headFit(5), 1, bw - headFit(4), headFit(16) });
    m_upperLab->setFont(Gfx::Font::system(headFit(10)));
    m_upperLab->setTextColor(white);
    m_upperLab->setText(headText(badge.upper));
    m_badgeView->addSubview(m_upperLab);

    m_lowerLab = UI::Label::make({ headFit(3), headFit(13), headFit(24), headFit(30) });
    m_lowerLab->setFont(Gfx::Font::system(headFit(10)));
    m_lowerLab->setTextColor(white);
    m_lowerLab->setText(headText(badge.lower));
    m_badgeView->addSubview(m_lowerLab);

    // A centred figure spans the whole badge. Otherwise it starts 48 from the right edge, at 25 of
    // 73 before fitting, beside the lower caption.
    m_figureLab = badge.figureCentred ? UI::Label::make({ 0, headFit(badge.figureY), bw, headFit(30) })
                                      : UI::Label::make({ bw - headFit(48), headFit(10), headFit(50), headFit(30) });
    m_figureLab->setFont(Gfx::Font::boldSystem(headFit(badge.figureSize)));
    m_figureLab->setTextColor(white);
    // The recycle figure contains a line break, and a one-line label would cut off its second
    // line.
    m_figureLab->setNumberOfLines(0);
    m_figureLab->setTextAlignment(badge.figureCentred ? Gfx::TextAlignment::Center : Gfx::TextAlignment::Left);
    m_figureLab->setText(badge.figure);
    m_badgeView->addSubview(m_figureLab);

    m_stripLab = UI::Label::make({ 1, bh - headFit(16), bw - 2, headFit(15) });
    m_stripLab->setFont(Gfx::Font::system(headFit(10)));
    m_stripLab->setTextColor(ToolClass::colorWithHex(0xFC1E3E));
    m_stripLab->setBackgroundColor(white);
    m_stripLab->setTextAlignment(Gfx::TextAlignment::Center);
    m_stripLab->layer().setCornerRadius(4);
    // Only the bottom corners are rounded, following the badge's foot; the strip's top edge stays
    // straight across the badge.
    m_stripLab->layer().setMaskedCorners(UI::Layer::MinXMaxY | UI::Layer::MaxXMaxY);
    m_stripLab->setClipsToBounds(true);
    m_stripLab->setText(headText(badge.strip));
    m_stripLab->setHidden(badge.stripHidden);
    m_badgeView->addSubview(m_stripLab);
}
