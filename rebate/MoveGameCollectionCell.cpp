/*
 * Draws one game of a two-column grid and fills it from a MoveGameModel. initWithFrame() creates
 * the views with placeholder content, and setMoveGameModel() later replaces it, choosing the tag's
 * text and colour by game_type.
 */
#include "rebate/MoveGameCollectionCell.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Str.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "rebate/MoveGameModel.h"

#include <cstdint>
#include <utility>

void MoveGameCollectionCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
    DetailViews::round(*this, 5);
    DetailViews::border(*this, 1, 0xEEEEEE);
    // The column width comes from the screen, not from the frame: a screen 390 wide gives 180, and
    // so a name label of 100.
    const double width = (UI::Screen::main().width() - 30) * 0.5;
    UI::View& content = *contentView();
    iconImg = DetailViews::picture(&content, { 10, 10, 40, 40 }, UI::Image::named("bt_place_head"));
    DetailViews::round(*iconImg, 5);
    nameLab = DetailViews::label(&content, { 60, 10, width - 80, 20 }, Fnd::Str(), Gfx::Font::system(13), 0x333333);
    genreLab = DetailViews::label(&content, { 60, 30, 30, 20 }, Fnd::Str("策略"), Gfx::Font::system(10), 0x333333);
    tagLab = DetailViews::label(&content, { 90, 32, 30, 16 }, Fnd::Str("3.8折"), Gfx::Font::system(9), 0xFFFFFF, Gfx::TextAlignment::Center);
    tagLab->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    DetailViews::round(*tagLab, 8);
}

void MoveGameCollectionCell::setMoveGameModel(std::shared_ptr<MoveGameModel> model)
{
    m_moveGameModel = std::move(model);
    // A null model is stored, but the views keep what they last showed.
    if (!m_moveGameModel)
        return;
    const MoveGameModel& game = *m_moveGameModel;
    iconImg->setImageWithURL(game.gameicon.utf8(), UI::Image::named("bt_place_head"));
    nameLab->setText(Fnd::Str(DetailTexts::converted(game.gamename)));
    genreLab->setText(Fnd::Str(DetailTexts::converted(game.genre_str)));
    switch (game.game_type) {
    case 1:
        tagLab->setText(Fnd::Str("BT"));
        tagLab->setBackgroundColor(ToolClass::colorWithHex(0xA882FE));
        break;
    case 2:
        // Nil means that the discount key was absent, so a general word stands in for a number.
        if (game.discount.isNil()) {
            tagLab->setText(Fnd::Str("手游"));
        } else {
            const Fnd::Str text(game.discount.utf8() + "折");
            // The length is taken in characters through Text16, not in bytes: "3.8折" has 4
            // characters but 6 bytes in UTF-8, so the last argument is 3.
            tagLab->setAttributedText(ToolClass::labelFont(text, Gfx::Font::system(7), 1, static_cast<std::int32_t>(Fnd::Text16::length(text.utf8()) - 1)));
            tagLab->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
        }
        break;
    case 3:
        tagLab->setText(Fnd::Str("H5"));
        tagLab->setBackgroundColor(ToolClass::colorWithHex(0x8FCC52));
        break;
    default:
        break;
    }
}
