#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

// The genre shortcut row of a game type: fixed shortcut entries followed by one per server
// genre, with a note text under them. Still to be built with the catalogue: it keeps its
// genres and shows no note yet.
class GenreView : public UI::View {
public:
    UI_OBJECT_IDENTITY(GenreView, UI::View)

    static std::shared_ptr<GenreView> initWithFrame(const Gfx::Rect& frame, const Fnd::Json& ary, std::int32_t game);
    // The height of the row's note text, which the owner adds to the row's base height.
    double setGenreViewHeight() const { return 0; }

    Fnd::Json genres { Fnd::Json::array() };
    std::int32_t gameType { 0 };
};
