/*
 * Lays out a game row at creation and, on each fill, sets its geometry as a chain: the name's
 * width places the badge or recycle tag, the name's bottom places the genre, and the genre's right
 * edge places the outlined tags. Moving a step ahead of the one it reads from would leave it with
 * the previous game's frame.
 */
#include "catalogue/GameClassifyH5Cell.h"

#include "catalogue/ClassifyRowParts.h"
#include "screenparts/lists/GameRowParts.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/foundation/Json.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<GameClassifyH5Cell> GameClassifyH5Cell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<GameClassifyH5Cell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void GameClassifyH5Cell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    initSubview();
}

void GameClassifyH5Cell::initSubview()
{
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    double width = UI::Screen::main().width();
    auto card = ClassifyRowParts::addCard(*contentView(), 10);
    bgView = card.bgView;
    headImg = card.headImg;
    // The icon ends at 5 + 69 = 74 units, and the text starts 5 points after it.
    double textX = fit(74) + 5;

    nameLab = GameRowParts::addNameLine(*bgView, Gfx::Rect { textX, 7, fit(190), 16 });
    nameLab->setText("少年三国志");
    typeLab = GameRowParts::addGreyLine(*bgView, Gfx::Rect { textX, 36, width - 140, 10 });
    typeLab->setText("角色扮演");

    auto badge = ClassifyRowParts::addBadge(*bgView);
    disImg = badge.view;
    disLayer = badge.layer;
    disLab = badge.label;
    disLab->setText("5折");
    // Shares the badge's starting place; the fill shows at most one of the two.
    recoveryLab = GameRowParts::addRecycleTag(*bgView, Gfx::Rect { 200, 12, 40, 16 });

    desLab = GameRowParts::addGreyLine(*bgView, Gfx::Rect { textX, 53, width - 140, 12 });
    commentLab = GameRowParts::addGreyLine(*bgView, Gfx::Rect { textX, 59, fit(190), 12 });
    commentLab->setText("开服福利天天送");
    GameRowParts::addChipSlots(*bgView, 3);
}

void GameClassifyH5Cell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // With no game the row keeps what it showed.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    double width = UI::Screen::main().width();

    ClassifyRowParts::showIcon(*headImg, model);
    nameLab->setText(ZMChineseConvert::languageAutoConvert(model.gamename));
    double nameWidth = GameRowParts::nameWidth(model.gamename.utf8(), fit(150));
    nameLab->setFrame({ fit(79), fit(10), nameWidth, fit(16) });

    recoveryLab->setFrame({ nameLab->frame().maxX(), fit(22), fit(40), fit(16) });
    // Recycling wins over the discount, even when hide_discount_label is 1 as well.
    if (model.recycle_discount != 0) {
        recoveryLab->setHidden(false);
        disImg->setHidden(true);
    } else if (model.hide_discount_label == 1) {
        recoveryLab->setHidden(true);
        disImg->setHidden(true);
        disLab->setHidden(true);
    } else {
        recoveryLab->setHidden(true);
        disImg->setHidden(false);
        // Shown again here because an earlier game may have gone through the branch that hides it.
        disLab->setHidden(false);
        disImg->setFrame({ nameLab->frame().maxX(), nameLab->frame().y(), fit(40), fit(16) });
        ClassifyRowParts::showDiscountText(*disLab, model);
    }

    typeLab->setText(ZMChineseConvert::languageAutoConvert(model.genre_str));
    double typeWidth = GameRowParts::textWidth(Fnd::Json(model.genre_str.utf8()), Gfx::Font::system(12), width - 100, 0.2);
    // At scale 1 the name spans 10 to 26, so this line lands at 36, where the build had put it.
    typeLab->setFrame({ headImg->frame().maxX() + 5, nameLab->frame().maxY() + 10, typeWidth, 10 });

    // Starts 7 below the name, which is 3 above the genre line's top.
    GameRowParts::showOutlinedChips(*bgView, GameRowParts::labelsWithFirst(model), typeLab->frame().maxX() + 8, nameLab->frame().maxY() + 7);
    // Only the text changes; the frame stays as built.
    commentLab->setText(ZMChineseConvert::languageAutoConvert(model.game_summary));
}
