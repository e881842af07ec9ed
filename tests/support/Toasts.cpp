/*
 * Recognises toasts by their shape in the window's view tree, then reads or removes them.
 * toastTexts and removeToasts both start from the list toastBoxes builds, so that one test decides
 * what counts as a toast.
 */
#include "tests/support/Toasts.h"

#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace TestSupport {

std::vector<std::shared_ptr<UI::View>> toastBoxes(const UI::Window& window)
{
    auto root = UI::rootViewController(window);
    auto rootView = root ? root->viewIfLoaded() : nullptr;
    std::vector<std::shared_ptr<UI::View>> boxes;
    for (const auto& box : window.subviews()) {
        const auto& children = box->subviews();
        if (box != rootView && children.size() == 1 && std::dynamic_pointer_cast<UI::Label>(children.front()))
            boxes.push_back(box);
    }
    // The list shares ownership of the boxes, so removeToasts can take them off the window without
    // changing the list it is walking.
    return boxes;
}

std::string toastText(const UI::View& box)
{
    auto label = box.subviews().empty() ? nullptr : std::dynamic_pointer_cast<UI::Label>(box.subviews().front());
    return label ? label->text().utf8() : std::string();
}

std::vector<std::string> toastTexts(const UI::Window& window)
{
    std::vector<std::string> texts;
    for (const auto& box : toastBoxes(window))
        texts.push_back(toastText(*box));
    return texts;
}

void removeToasts(const UI::Window& window)
{
    for (const auto& box : toastBoxes(window))
        box->removeFromSuperview();
}

}
