#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameClassifyViewDelegate;
class GenreModel;

namespace UI {
class Button;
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

private:
    void initSubview();
};
