#include "tests/api/ToastWatch.h"

#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

ToastWatch::ToastWatch()
    : m_window(UI::Window::make())
{
    m_window->makeKeyAndVisible();
}

ToastWatch::~ToastWatch() = default;

std::vector<std::string> ToastWatch::texts() const
{
    std::vector<std::string> found;
    for (const auto& box : m_window->subviews()) {
        for (const auto& child : box->subviews()) {
            if (auto label = std::dynamic_pointer_cast<UI::Label>(child))
                found.push_back(label->text().utf8());
        }
    }
    return found;
}

void ToastWatch::clear()
{
    auto boxes = m_window->subviews();
    for (const auto& box : boxes)
        box->removeFromSuperview();
}
