#pragma once

#include <memory>
#include <string>
#include <vector>

namespace UI {
class Window;
}

// A key window of the device's screen on which the tests read the toasts shown.
class ToastWatch {
public:
    ToastWatch();
    ~ToastWatch();

    // The texts of the toasts on the window, oldest first.
    std::vector<std::string> texts() const;
    // Takes every toast off the window.
    void clear();

private:
    std::shared_ptr<UI::Window> m_window;
};
