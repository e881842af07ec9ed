#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>

// The share and invitation panel, built from the server's "invite_info" dictionary. Its
// buttons are still to be built; it keeps the dictionary and the game it shares.
class ZRView : public UI::View {
public:
    UI_OBJECT_IDENTITY(ZRView, UI::View)
    static std::shared_ptr<ZRView> make(const Gfx::Rect& frame, const Fnd::Json& dic)
    {
        auto view = makeView<ZRView>(frame);
        view->dic = dic;
        return view;
    }

    void setGameid(const Fnd::Str& value) { gameid = value; }

    Fnd::Json dic;
    Fnd::Str gameid;
};
