#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameClassifyViewDelegate;
class GenreModel;

namespace UI {
class Button;
class Label;
class ScrollView;
}

// The filter panel of the classify pages: zone buttons by the home codes, the sort buttons of
// the zone, and the server genres in two groups, four to a row. Sort and genre picks go to the
// delegate; a zone tap only changes the panel. The opener sets selectedIndex, gameType, then
// genreAry (which builds the contents) and the delegate, and closes the panel itself.
class GameClassifyView : public UI::View {
public:
    UI_OBJECT_IDENTITY(GameClassifyView, UI::View)

    static std::shared_ptr<GameClassifyView> make(const Gfx::Rect& frame);
    // A white panel with no contents until genreAry is set.
    void initWithFrame(const Gfx::Rect& frame) override;

    void setSelectedIndex(std::int32_t index) { selectedIndex = index; }
    void setGameType(std::int32_t gameType);
    void setGenreAry(std::vector<std::shared_ptr<GenreModel>> genres);
    void setDelegate(std::weak_ptr<GameClassifyViewDelegate> value) { delegate = std::move(value); }

    std::int32_t selectedIndex { 0 };
    std::int32_t gameType { 0 };
    std::vector<std::shared_ptr<GenreModel>> genreAry;
    std::weak_ptr<GameClassifyViewDelegate> delegate;

    // The zone chosen on the panel and the list reported for it.
    std::int32_t type { 0 };
    std::vector<std::shared_ptr<GenreModel>> backAry;
    std::int32_t clickIndex { 0 };

    // Button actions. A zone tap with fewer than four entries in backAry does nothing.
    void zqBtnClick(UI::Button& button);
    void sortBtnClick(UI::Button& button);
    void wayBtnClick(UI::Button& button);
    void typeBtnClick(UI::Button& button);

    // A zone button (btnw x 28) and a sort or genre button (btnw x btnh), at 0, 0.
    std::shared_ptr<UI::Button> createBtn(const std::string& title, std::int64_t tag);
    std::shared_ptr<UI::Button> createBtn1(const std::string& title, std::int64_t tag);

    // The server genres (positions 4 on) of the gameplay group (type 1) and the others.
    std::vector<std::shared_ptr<GenreModel>> wayAry;
    std::vector<std::shared_ptr<GenreModel>> typeAry;
    std::vector<std::shared_ptr<UI::Button>> wayBtnAry;
    std::vector<std::shared_ptr<UI::Button>> typeBtnAry;
    // Zone buttons (tags 100, 101, 102; null for a type without a zone) and sort buttons
    // (tags -5, -4, -3, -6, -2, -1).
    std::shared_ptr<UI::Button> btBtn, zkBtn, h5Btn;
    std::shared_ptr<UI::Button> hotBtn, newBtn, mvBtn, gmBtn, zkSortBtn, actBtn;
    std::shared_ptr<UI::ScrollView> mainScroll;
    // The dividers and the section titles, top to bottom.
    std::vector<std::shared_ptr<UI::View>> dividers;
    std::vector<std::shared_ptr<UI::Label>> sectionTitles;
    double btnw { 0 };
    double btnh { 35 };
    double distance { 8 };

private:
    void initSubview();
    std::shared_ptr<UI::Label> addTitle(const std::string& title, double y);
    std::shared_ptr<UI::View> addDivider(double y);
    // One grid of genre buttons under a title; returns the bottom of its last row (the title's
    // bottom when empty).
    double addGenreGrid(const std::vector<std::shared_ptr<GenreModel>>& genres, double titleBottom, std::int64_t tagBase,
        std::vector<std::shared_ptr<UI::Button>>& buttons, void (GameClassifyView::*action)(UI::Button&));
    std::vector<UI::Button*> zoneButtons() const;
    std::vector<UI::Button*> sortButtons() const;
    void showSortButtonsOf(std::int32_t zoneType);
    void pickGenre(UI::Button& button, std::int64_t tagBase, const std::vector<std::shared_ptr<GenreModel>>& genres,
        std::vector<std::shared_ptr<UI::Button>>& picked, std::vector<std::shared_ptr<UI::Button>>& others);
    void report();
};
