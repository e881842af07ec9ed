#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/Font.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>

class GameModel;

namespace UI {
class Button;
class GradientLayer;
class ImageView;
class Label;
}

// What the game rows of the grid module share: the icon, name and genre, the flash badge,
// the six small labels (view tags 1 to 6), the full-row button and the download button with
// its check, and the text measuring and small-screen rule of their layout. Frames are design
// values on the 375-point width unless a comment says points.
class CommendGameRowCell : public UI::CollectionViewCell {
public:
    UI_OBJECT_IDENTITY(CommendGameRowCell, UI::CollectionViewCell)

    // The full-row button: the delegate's game_toGameDetailVC with the game, when set.
    virtual void toGameDetailVC() = 0;
    // The download button: games that offer nothing to install open the detail page,
    // the others go to the download dispatch.
    void downClick();

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::View> m_disView;
    std::shared_ptr<UI::GradientLayer> m_disLayer;
    std::shared_ptr<UI::Label> m_disLab;
    std::shared_ptr<UI::View> disBgView;
    std::shared_ptr<UI::Label> disLab;
    std::shared_ptr<UI::Label> infoLab;
    std::shared_ptr<UI::Button> m_rowBtn;
    std::shared_ptr<UI::Button> m_downBtn;

    // A screen exactly 480 or 568 points high.
    static bool isSmallScreen();
    // The width the text takes in the font with the kerning, within maxWidth.
    static double textWidth(const Fnd::Str& text, const Gfx::Font& font, double maxWidth, double kern);
    // A label entry's "label_name" as text.
    static Fnd::Str labelName(const Fnd::Json& entry);
    // A design value on the 375-point width, in points.
    static double fit(double designValue);
    // The present test of the home pages: written out as text, neither empty nor "(null)".
    static bool isPresent(const Fnd::Json& value);

protected:
    // Icon, name, genre, flash badge and small labels, in this order.
    void addRowHead();
    // The full-row button, then the download button at y (design value) above it.
    void addRowButtons(double downY);
    // Stores the game and sizes name and genre (genre measured in genreFont); the badge
    // follows the genre.
    void setRowHead(const std::shared_ptr<GameModel>& model, const Gfx::Font& genreFont);
    // The frames of a type-1 game.
    void placeTypeOneHead();
    // The frames of any other game (the genre line 80 × 14 design points when genreSize is set).
    void placeOtherHead(bool genreSize);
    // The discount text: flash_discount in a flash sale, else discount ("3.3" when empty).
    Fnd::Str discountValue() const;

    std::shared_ptr<GameModel> m_gameModel;
    double m_nameWidth { 0 };
    double m_genreWidth { 0 };
};
