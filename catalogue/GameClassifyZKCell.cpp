/*
 * Builds and fills a list row for one game: icon, name, discount badge, a line with genre or size,
 * outlined chips and a summary. The subviews are made once, at provisional frames and partly with
 * sample texts; setGameModel then writes the texts and frames for the game it is given. That
 * layout runs left to right, since the badge starts where the name ends and the chips start just
 * after the second line.
 */
#include "catalogue/GameClassifyZKCell.h"

#include "catalogue/ClassifyRowParts.h"
#include "screenparts/lists/GameRowParts.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <vector>

std::shared_ptr<GameClassifyZKCell> GameClassifyZKCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<GameClassifyZKCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void GameClassifyZKCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    // The base set-up comes first because initSubview adds its views to contentView().
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    initSubview();
}

void GameClassifyZKCell::initSubview()
{
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    double width = UI::Screen::main().width();
    auto card = ClassifyRowParts::addCard(*contentView(), 8);
    bgView = card.bgView;
    headImg = card.headImg;
    double right = headImg->frame().maxX();

    nameLab = GameRowParts::addNameLine(*bgView, Gfx::Rect { right + fit(5), fit(8), fit(190), fit(20) });
    nameLab->setText("少年三国志");

    auto badge = ClassifyRowParts::addBadge(*bgView);
    badge.view->setFrame(Gfx::Rect { 200, 22, 40, 16 });
    disImg = badge.view;
    disLayer = badge.layer;
    disLab = badge.label;

    typeLab = GameRowParts::addGreyLine(*bgView, Gfx::Rect { right + 5, nameLab->frame().maxY() + 12, width - 140, 12 });
    typeLab->setText("212.4M | 角色扮演");
    desLab = GameRowParts::addGreyLine(*bgView, Gfx::Rect { right + 5, typeLab->frame().maxY() + 7, fit(190), 12 });
    // commentLab keeps this frame: setGameModel changes its text but not its place.
    commentLab = GameRowParts::addGreyLine(*bgView, desLab->frame());
    GameRowParts::addChipSlots(*bgView, 3);
}

void GameClassifyZKCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null game is stored, but the texts and frames already on screen stay as they are.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    double width = UI::Screen::main().width();
    double right = headImg->frame().maxX();

    ClassifyRowParts::showIcon(*headImg, model);
    std::string name = ZMChineseConvert::languageAutoConvert(model.gamename);
    nameLab->setText(name);
    // The width follows the name's text, so the badge can be placed only after this line.
    nameLab->setFrame({ right + fit(5), fit(8), GameRowParts::nameWidth(name, fit(150)), fit(20) });

    disImg->setFrame({ nameLab->frame().maxX(), nameLab->frame().y() + fit(2), fit(40), fit(16) });
    disImg->setHidden(model.hide_discount_label == 1);
    // A hidden badge keeps its old text, which is rewritten before the badge is shown again.
    if (model.hide_discount_label != 1)
        ClassifyRowParts::showDiscountText(*disLab, model);

    std::vector<Fnd::Json> labels = GameRowParts::labelsWithFirst(model);
    // With more than two labels the size takes the genre's place, at scaled offsets.
    bool many = labels.size() > 2;
    // With three labels and a client_size of 212.4 the line reads 212.4M; with two or fewer it
    // shows genre_str.
    std::string second = ZMChineseConvert::languageAutoConvert(
        Fnd::Str(many ? Fnd::format("%@M", model.client_size) : Fnd::format("%@", model.genre_str)));
    typeLab->setText(second);
    double secondWidth = GameRowParts::textWidth(Fnd::Json(second), Gfx::Font::system(12), width - fit(170), 0.2);
    typeLab->setFrame({ right + (many ? fit(5) : 5), nameLab->frame().maxY() + (many ? fit(8) : 8), secondWidth, many ? fit(12) : 12 });

    GameRowParts::showOutlinedChips(*bgView, labels, typeLab->frame().maxX() + 2, nameLab->frame().maxY() + 7);
    commentLab->setText(ZMChineseConvert::languageAutoConvert(model.game_summary));
}
