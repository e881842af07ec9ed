#pragma once

#include "platform/desktop/FileChooser.h"

namespace Desk {

// GTK's file chooser, loaded (dlopen of libgtk-3) when it first opens; a modal dialog run on
// the main thread inside the current loop turn. Never instantiated.
class GtkFileChooser {
public:
    GtkFileChooser() = delete;

    // Pictures to open, at most `maxCount` of them.
    static FileChoice choosePictures(int maxCount);
    // A file to save a picture as, suggesting `name`.
    static FileChoice chooseSaveFile(const std::string& name);
};

}
