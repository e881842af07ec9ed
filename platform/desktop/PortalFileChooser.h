#pragma once

#include "platform/desktop/FileChooser.h"

#include <functional>
#include <string>

namespace Desk {

// The desktop portal's file chooser (org.freedesktop.portal.FileChooser on the session bus),
// reached through GLib's D-Bus client, loaded (dlopen of libgio-2.0) when it first opens. The
// call returns at once; the portal's Response signal answers the completion on a later turn of
// the main run loop, the chosen file URIs turned into paths. Where there is no bus, or the bus
// has no portal with a file chooser, the fallback answers instead. Main thread only. Never
// instantiated.
class PortalFileChooser {
public:
    PortalFileChooser() = delete;

    // Opens another chooser in the portal's place, with the same completion.
    using Fallback = std::function<void(FileChoiceCompletion completion)>;

    // The session bus's address: DBUS_SESSION_BUS_ADDRESS, else the bus socket in
    // XDG_RUNTIME_DIR when there is one; empty when the session has no bus.
    static std::string sessionBusAddress();

    // Pictures to open on the portal of the bus at `busAddress`, several when `maxCount` is
    // above 1.
    static void choosePictures(const std::string& busAddress, int maxCount, FileChoiceCompletion completion, Fallback fallback);
    // A file to save a picture as, suggesting `name`.
    static void chooseSaveFile(const std::string& busAddress, const std::string& name, FileChoiceCompletion completion, Fallback fallback);
};

}
