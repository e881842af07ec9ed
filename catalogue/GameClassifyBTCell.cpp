/*
 * Builds a list row once, when the cell is made, and refills it for each game it is given. The
 * build sets sample texts and frames; the fill then measures the name and genre and places the
 * badge and tags from the resulting frames, so its steps depend on their order. Widths mix scaled
 * units with the screen's own width.
 */
#include "catalogue/GameClassifyBTCell.h"

#include "catalogue/ClassifyRowParts.h"
#include "screenparts/lists/GameRowParts.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<GameClassifyBTCell> GameClassifyBTCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<GameClassifyBTCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void GameClassifyBTCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    initSubview();
}

void GameClassifyBTCell::initSubview()
{
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    double width = UI::Screen::main().width();
    auto card = ClassifyRowParts::addCard(*contentView(), 10);
    bgView = card.bgView;
    headImg = card.headImg;

    nameLab = GameRowParts::addNameLine(*bgView, Gfx::Rect { fit(79), fit(8), fit(190), fit(20) });
    // Sample text, replaced by the first fill.
    nameLab->setText("少年三国志");
    genreLab = GameRowParts::addGreyLine(*bgView, Gfx::Rect { fit(79), fit(28), width - fit(150), fit(16) });
    genreLab->setFont(Gfx::Font::system(fit(12)));
    genreLab->setText("角色扮演");
    sfLab = GameRowParts::addLeadingLabelBadge(*bgView, Gfx::Rect { fit(100), fit(17), fit(50), fit(16) }, fit(10));
    GameRowParts::addChipSlots(*bgView, tagSlots);
}

void GameClassifyBTCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null game is stored but leaves the views showing the previous one.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    double width = UI::Screen::main().width();

    ClassifyRowParts::showIcon(*headImg, model);
    std::string name = ZMChineseConvert::languageAutoConvert(model.gamename);
    nameLab->setText(name);
    double nameWidth = GameRowParts::nameWidth(name, fit(190));

    genreLab->setText(ZMChineseConvert::languageAutoConvert(model.genre_str));
    Gfx::Rect genre = genreLab->frame();
    double genreWidth = GameRowParts::textWidth(Fnd::Json(model.genre_str), Gfx::Font::system(fit(12)), fit(190), 0.5);
    // Set before the badge and the tags, which take their places from this frame.
    genreLab->setFrame({ genre.x(), genre.y(), genreWidth, genre.height() });

    // A label that is no object, or an empty one, means no badge; the other branch then hides what
    // a reused cell may still show.
    if (model.first_label.isObject() && !model.first_label.empty()) {
        sfLab->setHidden(false);
        sfLab->setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(model.first_label["label_name"]))));
        // On a screen 375 wide the limit is 155: a name 120 wide keeps 120, one 160 wide gets the
        // full fit(190).
        nameLab->setFrame({ fit(79), fit(8), nameWidth > width - 220 ? fit(190) : nameWidth, fit(20) });
        sfLab->setFrame({ genreLab->frame().maxX(), genreLab->frame().y(), fit(50), fit(16) });
    } else {
        sfLab->setHidden(true);
        nameLab->setFrame({ fit(79), fit(8), fit(190), fit(20) });
    }

    GameRowParts::ChipLook look;
    look.font = 8;
    look.smallFont = 6;
    look.padding = 4;
    look.height = 15;
    look.lineGap = 18;
    // tagSlots is also the count given to addChipSlots, so build and fill agree on how many tags
    // exist.
    GameRowParts::showTintedChips(*bgView, model, tagSlots, 3, headImg->frame().maxX() + 8, genreLab->frame().maxY() + 2, look);
}
