#pragma once

#include "platform/foundation/Str.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Gfx {
class Image;
}

namespace Svc {

struct ShareItems {
    Fnd::Str text;
    std::shared_ptr<const Gfx::Image> image;
    Fnd::Str url;
};

// How the sheet ended: the activity chosen (nil when none), whether the share completed, the
// error of a failed share (nil otherwise).
struct ShareSheetResult {
    Fnd::Str activityType;
    bool completed { false };
    Fnd::Str error;
};

// The system share sheet, shown modally over the client.
class ShareSheet {
public:
    using Completion = std::function<void(const ShareSheetResult&)>;

    virtual ~ShareSheet() = default;

    static ShareSheet& shared();
    // The activities the client's shares leave out: message, print, save to the camera roll,
    // add to the reading list, post to Flickr and Vimeo, AirDrop.
    static const std::vector<std::string>& appExcludedActivityTypes();

    virtual void present(const ShareItems& items, const std::vector<std::string>& excludedActivityTypes, Completion completion) = 0;
};

}
