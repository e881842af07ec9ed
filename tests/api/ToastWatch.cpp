/*
 * Opens a key window of its own and leaves finding and removing its toasts to the TestSupport
 * helpers.
 */
#include "tests/api/ToastWatch.h"

#include "platform/ui/Window.h"
#include "tests/support/Toasts.h"

ToastWatch::ToastWatch()
    : m_window(UI::Window::make())
{
    m_window->makeKeyAndVisible();
}

ToastWatch::~ToastWatch() = default;

std::vector<std::string> ToastWatch::texts() const { return TestSupport::toastTexts(*m_window); }

void ToastWatch::clear() { TestSupport::removeToasts(*m_window); }
