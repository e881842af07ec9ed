/*
 * Builds and fills a ranking row with a discount badge and a grey summary line under the genre.
 * initWithStyle lays both out from the genre frame that RankRowParts::add returns, so that call
 * precedes them. On a fill, the game's discount fields settle the badge's visibility and, for some
 * games, the name's width; only then are the name and badge frames set.
 */
#include "catalogue/RankH5GameCell.h"

#include "screenparts/lists/GameRowParts.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<RankH5GameCell> RankH5GameCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<RankH5GameCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void RankH5GameCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    UI::View& content = *contentView();
    parts = RankRowParts::add(content, 8, 6, 32);

    Gfx::Rect genre = parts.genreLab->frame();
    // In units before fitting, the name spans 8 to 30 and the genre 36 to 52. The genre's middle
    // is 44, so going up 8 gives the 16-high badge the same span.
    Gfx::Rect badge { 0, 0, fit(44), fit(16) };
    auto mark = GameRowParts::addDiscountMark(
        content, Gfx::Rect { genre.maxX(), genre.midY() - fit(8), badge.width(), badge.height() }, badge);
    m_disView = mark.view;
    m_disLayer = mark.layer;
    m_disLab = mark.label;
    // Half the height as radius turns the badge's short ends into half circles.
    m_disView->layer().setCornerRadius(badge.height() / 2);
    m_disLayer->setColors({ ToolClass::colorWithHex(0xFF9600), ToolClass::colorWithHex(0xFF5543) });
    m_disLab->setFont(Gfx::Font::system(fit(12)));
    m_disView->setHidden(true);

    commentLab = GameRowParts::addGreyLine(content, Gfx::Rect { genre.x(), genre.maxY() + fit(10), fit(140), 12 });
}

void RankH5GameCell::setGameModel(std::shared_ptr<GameModel> game, std::int64_t cellIndex)
{
    m_gameModel = std::move(game);
    // With no game to read, the row keeps the contents of its previous fill.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    double width = UI::Screen::main().width();
    RankRowParts::showPlaceIconAndAction(parts, model, cellIndex);

    std::string name = ZMChineseConvert::languageAutoConvert(model.gamename);
    parts.nameLab->setText(name);
    Gfx::Rect nameFrame = parts.nameLab->frame();
    double nameWidth = GameRowParts::textWidth(Fnd::Json(name), Gfx::Font::system(UI::Screen::fitted(14)), 100, 0.5);
    // This test comes first, so a nonzero recycle_discount hides the badge whatever
    // hide_discount_label says. It also replaces the measured name width with the fixed one the
    // label was built with.
    if (model.recycle_discount != 0) {
        // A recyclable game shows no discount.
        nameWidth = UI::Screen::fitted(120);
        m_disView->setHidden(true);
    } else if (model.hide_discount_label == 1) {
        m_disView->setHidden(true);
        m_disLab->setHidden(true);
    } else {
        // Both are shown again because the branch above hides the label as well as its view; in a
        // reused cell the label would otherwise stay hidden.
        m_disView->setHidden(false);
        m_disLab->setHidden(false);
        GameRowParts::showDiscount({ m_disView, m_disLayer, m_disLab }, model);
    }
    parts.nameLab->setFrame({ nameFrame.x(), nameFrame.y(), nameWidth, nameFrame.height() });
    // Read after showDiscount and after the name's frame is set, so the badge starts at the name's
    // current right edge.
    Gfx::Rect badge = m_disView->frame();
    m_disView->setFrame({ parts.nameLab->frame().maxX(), badge.y(), badge.width(), badge.height() });

    std::string genre = ZMChineseConvert::languageAutoConvert(model.genre_str);
    parts.genreLab->setText(genre);
    Gfx::Rect genreFrame = parts.genreLab->frame();
    double genreWidth = GameRowParts::textWidth(Fnd::Json(genre), parts.genreLab->font(), width - UI::Screen::fitted(120), 0.2);
    parts.genreLab->setFrame({ genreFrame.x(), genreFrame.y(), genreWidth, genreFrame.height() });

    commentLab->setText(ZMChineseConvert::languageAutoConvert(model.game_summary));
}
