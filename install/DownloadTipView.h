#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

// The pop-up that lists tip lines under a title with a picture. Its content is still to be
// built; it keeps what it was made with.
class DownloadTipView : public UI::View {
public:
    UI_OBJECT_IDENTITY(DownloadTipView, UI::View)
    static std::shared_ptr<DownloadTipView> make(
        const Gfx::Rect& frame, std::vector<Fnd::Str> lines, const Fnd::Str& title, const std::string& imageName)
    {
        auto view = makeView<DownloadTipView>(frame);
        view->lines = std::move(lines);
        view->title = title;
        view->imageName = imageName;
        return view;
    }

    std::vector<Fnd::Str> lines;
    Fnd::Str title;
    std::string imageName;
};
