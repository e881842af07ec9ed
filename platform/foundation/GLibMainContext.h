#pragma once

#include <string>

namespace Fnd {

class RunLoop;

// GLib's default main context driven by our run loop, so GLib-based libraries (GTK, the web
// engine) run their callbacks on the main thread inside ordinary loop turns. GLib is loaded
// (libglib-2.0.so.0, dlopen) by the first attach; nothing of it is mapped before.
//
// Each turn dispatches the GLib sources that are ready. Before the loop waits, the context is
// prepared and queried: its file descriptors join the loop's own wait (the waiter polls them)
// and its timeout bounds it. After the wait the context is checked and dispatched with what
// the wait saw. Everything runs on the main thread, which holds the context while it waits.
//
// Code that uses GLib calls attach() first, on the main thread, and then never iterates the
// default context itself (no gtk_main, no gtk_dialog_run); it waits with the run loop instead
// (RunLoop::runUntil for a modal answer).
class GLibMainContext {
public:
    GLibMainContext() = delete;

    // Drives GLib's default main context from `loop` (once per loop; later calls return
    // true at once). False, with the reason in `error`, when GLib cannot be loaded.
    static bool attach(RunLoop& loop, std::string* error = nullptr);
};

}
