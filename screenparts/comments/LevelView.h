#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace UI {
class ImageView;
class Label;
}

// The badge beside a user's name that shows the community level: the number on a badge image
// that changes with the level's band. Levels outside 0 to 100 keep the image shown before.
class LevelView : public UI::View {
public:
    UI_OBJECT_IDENTITY(LevelView, UI::View)
    static std::shared_ptr<LevelView> make(const Gfx::Rect& frame) { return makeView<LevelView>(frame); }

    void initWithFrame(const Gfx::Rect& frame) override;
    void setLevel(int value);

    // The badge image's name for a level; empty outside 0 to 100.
    static const char* imageNameForLevel(int level);

    std::shared_ptr<UI::ImageView> img;
    std::shared_ptr<UI::Label> lab;
    int level { 0 };
};
