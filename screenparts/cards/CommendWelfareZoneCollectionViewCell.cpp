/*
 * Lays out one game row and refills it for either of two kinds of game. initSubview makes the
 * views once, and setGameModel then shows, hides and moves them according to game_type, because a
 * row may be filled again with a game of the other kind. The base class places the head of the row
 * first, and the tags are then set out from the frames it leaves. Taps go to the weakly held
 * delegate with the current game.
 */
#include "screenparts/cards/CommendWelfareZoneCollectionViewCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <vector>

UI_REGISTER_CLASS(CommendWelfareZoneCollectionViewCell)

void CommendWelfareZoneCollectionViewCell::initWithFrame(const Gfx::Rect& frame)
{
    CommendGameRowCell::initWithFrame(frame);
    initSubview();
}

void CommendWelfareZoneCollectionViewCell::initSubview()
{
    // Must come first: the frames of headImg and nameLab are read below to place the badge and the
    // summary.
    addRowHead();
    auto* content = contentView().get();
    // These labels get no frame here. fillTagLabel finds them by tag and sizes them to their text,
    // so the tags must stay in step with the 4000 + slot used in setGameModel.
    for (std::int64_t tag = 4000; tag <= 4002; ++tag) {
        auto label = UI::Label::make();
        label->setTag(tag);
        label->setHidden(true);
        content->addSubview(label);
    }

    // The x of 200 is only a starting value, as setGameModel moves the badge to the right edge of
    // the name before showing it. The radius of 8 is half the height of 16, which gives round
    // ends.
    disBgView = UI::View::make({ 200, headImg->frame().minY() + fit(5), 40, fit(16) });
    disBgView->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    disBgView->layer().setCornerRadius(fit(8));
    disBgView->setClipsToBounds(true);
    disBgView->setHidden(true);
    disLab = UI::Label::make({ 0, 0, 40, 16 });
    disLab->setFont(Gfx::Font::system(12));
    disLab->setTextColor(Gfx::Color::whiteColor());
    disLab->setTextAlignment(Gfx::TextAlignment::Center);
    disBgView->addSubview(disLab);
    content->addSubview(disBgView);

    double s = UI::Screen::main().width();
    double nameX = nameLab->frame().minX();
    infoLab = UI::Label::make({ nameX, headImg->frame().maxY() - fit(20), s - 39 - nameX, fit(16) });
    infoLab->setFont(Gfx::Font::system(fit(12)));
    infoLab->setTextColor(Gfx::Color::rgb(0x808080));
    infoLab->setTextAlignment(Gfx::TextAlignment::Left);
    infoLab->setText("");
    content->addSubview(infoLab);

    // Placed against the download button, which is made last.
    Gfx::Rect down { s - fit(102), fit(32.5), fit(58), fit(25) };
    // Centred over the button: (58 - 44) / 2 = 7 on each side, with its bottom 5 design points
    // above the button's top. The 32.5 in the rectangle above must match the one given to
    // addRowButtons.
    m_couponStateImg = UI::ImageView::make({ down.minX() + fit(7), down.minY() - fit(25), fit(44), fit(20) });
    m_couponStateImg->setImage(UI::Image::named("couponeStateImg"));
    content->addSubview(m_couponStateImg);

    addRowButtons(32.5);
}

void CommendWelfareZoneCollectionViewCell::toGameDetailVC()
{
    if (auto listener = delegate.lock())
        listener->game_toGameDetailVC(m_gameModel);
}

// Returns the measured text width, not the label's width, which is 5 more. The caller steps on by
// the result plus 7, leaving a gap of 2: a text 20 wide at x 100 fills 100 to 125, and the next
// label starts at 127. An entry without a usable bgcolor is drawn in black.
double CommendWelfareZoneCollectionViewCell::fillTagLabel(std::int64_t tag, const Fnd::Json& entry, double x, double y)
{
    auto label = std::static_pointer_cast<UI::Label>(viewWithTag(tag));
    bool small = isSmallScreen();
    Fnd::Str name = labelName(entry);
    Gfx::Color colour = ToolClass::colorWithHexString(entry["bgcolor"]).value_or(Gfx::Color::black());
    double width = textWidth(name, Gfx::Font::system(small ? 8 : 10), UI::Screen::main().width(), 0.5);
    label->setFrame({ x, y, width + 5, fit(16) });
    label->setTextColor(colour);
    label->setTextAlignment(Gfx::TextAlignment::Center);
    label->setFont(Gfx::Font::system(small ? 8 : fit(10)));
    label->setClipsToBounds(true);
    label->layer().setCornerRadius(3);
    label->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(name)));
    label->setBackgroundColor(Gfx::Color::whiteColor());
    label->layer().setBorderColor(colour);
    label->layer().setBorderWidth(0.5);
    label->setHidden(false);
    return width;
}

// Fills two lines of three labels, both starting just right of the icon. Entries 0 to 2 go on the
// first line and 3 to 5 on the second, and entries past the sixth are not shown. When game_labels
// is not an array the count is 0 and all six are hidden.
void CommendWelfareZoneCollectionViewCell::fillSmallLabels()
{
    bool small = isSmallScreen();
    double s = UI::Screen::main().width();
    const Fnd::Json& labels = m_gameModel->game_labels;
    std::size_t count = labels.isArray() ? labels.size() : 0;
    double start = headImg->frame().maxX() + fit(5);
    // Each line keeps its own next x, so the widths on one do not shift the other.
    double rowX[2] = { start, start };
    double genreBottom = genreLab->frame().maxY();
    for (std::size_t j = 0; j < 6; ++j) {
        // The cast is unchecked, so the views tagged 1 to 6 must exist by now and be labels.
        auto label = std::static_pointer_cast<UI::Label>(viewWithTag(static_cast<std::int64_t>(j) + 1));
        if (j >= count) {
            label->setHidden(true);
            continue;
        }
        const Fnd::Json& entry = labels[j];
        Fnd::Str name = labelName(entry);
        double width = small ? textWidth(name, Gfx::Font::system(fit(7)), s, 0.5)
                             : textWidth(name, Gfx::Font::system(fit(9)), s, 1.2);
        std::size_t line = j < 3 ? 0 : 1;
        double y = genreBottom + (line == 0 ? fit(2) : fit(22));
        label->setFrame({ rowX[line], y, width, fit(16) });
        rowX[line] += width + fit(3);
        label->setTextColor(ToolClass::colorWithHexString(entry["bgcolor"]).value_or(Gfx::Color::black()));
        label->setTextAlignment(Gfx::TextAlignment::Center);
        label->setFont(Gfx::Font::system(small ? fit(7) : fit(9)));
        label->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(name)));
        label->setBackgroundColor(ToolClass::colorFadeWithHexString(entry["bgcolor"]).value_or(Gfx::Color::clear()));
        label->setHidden(false);
    }
}

void CommendWelfareZoneCollectionViewCell::setGameModel(const std::shared_ptr<GameModel>& model)
{
    // A null model leaves the row as it was, with the earlier game still drawn.
    if (!model)
        return;
    m_couponStateImg->setHidden(!(model->has_coupon == 1 && model->game_type == 1));
    infoLab->setText(model->game_summary);
    // fillSmallLabels reads m_gameModel rather than a parameter, so the base has to be given the
    // model before it runs.
    setRowHead(model, Gfx::Font::system(fit(12)));
    const GameModel& game = *model;

    std::vector<Fnd::Json> tags;
    if (game.game_type == 1) {
        disBgView->setHidden(true);
        infoLab->setHidden(true);
        placeTypeOneHead();
        m_disView->setHidden(game.is_flash != 1);
        if (isPresent(game.first_label))
            tags.push_back(game.first_label);
    } else {
        m_disView->setHidden(true);
        disBgView->setHidden(false);
        infoLab->setHidden(false);
        disBgView->setFrame({ nameLab->frame().maxX(), headImg->frame().minY() + fit(5), 40, fit(16) });
        placeOtherHead(false);
        if (game.hide_discount_label == 1) {
            disBgView->setHidden(true);
        } else {
            disBgView->setHidden(false);
            // For a value of "4.5" the text is "4.5折" and the length is 3, which is the index of
            // the unit, so the smaller font falls on that one character.
            Fnd::Str value = discountValue();
            Fnd::Str text(value.described() + "折");
            auto length = static_cast<std::int32_t>(Fnd::Text16::length(value.described()));
            disLab->setAttributedText(ToolClass::labelFont(text, Gfx::Font::system(9), 1, length));
        }
        // first_label goes in after the game's own labels, and three are shown at most. With two
        // labels it takes the third place; with three or more it is dropped.
        if (game.game_labels.isArray()) {
            for (std::size_t i = 0; i < game.game_labels.size(); ++i)
                tags.push_back(game.game_labels[i]);
        }
        if (isPresent(game.first_label))
            tags.push_back(game.first_label);
    }

    // Read only after the head has been placed for the game's type, since the tags follow the
    // genre label. For other types the y centres a tag 16 high on the icon, hence the 8.
    double x = genreLab->frame().maxX() + 1;
    double y = game.game_type == 1 ? nameLab->frame().maxY() - fit(1) : headImg->frame().midY() - fit(8);
    std::size_t shown = game.game_type == 1 ? 1 : 3;
    // All three slots are visited even when fewer are used, so that tags from the row's earlier
    // game are hidden. A type 1 game with one tag fills 4000 and hides 4001 and 4002.
    for (std::size_t slot = 0; slot < 3; ++slot) {
        auto tag = 4000 + static_cast<std::int64_t>(slot);
        if (slot < shown && slot < tags.size())
            x += fillTagLabel(tag, tags[slot], x, y) + 7;
        else
            viewWithTag(tag)->setHidden(true);
    }
    if (game.game_type == 1)
        fillSmallLabels();
}
