#pragma once

#include "platform/ui/View.h"

#include <memory>

// The user level badge. Its drawing is still to be built; it keeps the level it shows.
class LevelView : public UI::View {
public:
    UI_OBJECT_IDENTITY(LevelView, UI::View)
    static std::shared_ptr<LevelView> make(const Gfx::Rect& frame) { return makeView<LevelView>(frame); }

    void setLevel(int value) { level = value; }

    int level { 0 };
};
