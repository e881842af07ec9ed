#pragma once

#include "platform/desktop/FileChooser.h"

namespace Desk {

// GTK's file chooser, loaded (dlopen of libgtk-3) when it first opens. The dialog is shown and
// the call returns: GLib's main context runs inside the main run loop's turns (the window keeps
// drawing and answering), and the dialog's answer reaches the completion once the person
// responds. The dialog takes the keyboard focus as it shows (also without a window manager,
// which would otherwise give it). Main thread only. Never instantiated.
class GtkFileChooser {
public:
    GtkFileChooser() = delete;

    // Pictures to open, at most `maxCount` of them.
    static void choosePictures(int maxCount, FileChoiceCompletion completion);
    // A file to save a picture as, suggesting `name`.
    static void chooseSaveFile(const std::string& name, FileChoiceCompletion completion);
};

}
