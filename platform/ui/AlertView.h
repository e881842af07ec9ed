#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/Object.h"

#include <memory>
#include <vector>

namespace UI {

class AlertController;
class AlertViewDelegate;

// The old-style alert: a title, a message and buttons addressed by index, answered through a
// delegate. Shown as an alert controller presented over the key window's visible screen; the
// controller's actions keep the alert alive while it is shown. Button indexes: the cancel button is 0 when there is one,
// the other buttons follow in the order given.
class AlertView : public Object {
public:
    UI_OBJECT_IDENTITY(AlertView, Object, "UIAlertView")
    static std::shared_ptr<AlertView> make(Fnd::Str title, Fnd::Str message, std::weak_ptr<AlertViewDelegate> delegate,
        Fnd::Str cancelButtonTitle, std::vector<Fnd::Str> otherButtonTitles = {});

    AlertView() = default;

    const Fnd::Str& title() const { return m_title; }
    const Fnd::Str& message() const { return m_message; }
    std::shared_ptr<AlertViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { m_delegate = std::move(delegate); }

    int numberOfButtons() const { return static_cast<int>(m_buttonTitles.size()); }
    // -1 without a cancel button.
    int cancelButtonIndex() const { return m_hasCancel ? 0 : -1; }
    // Nil for an index outside the buttons.
    Fnd::Str buttonTitleAtIndex(int index) const;

    // Presents the alert over the key window's visible screen; false when there is none.
    bool show();
    bool isVisible() const { return !m_controller.expired(); }
    // The controller that shows the alert, while it is shown.
    std::shared_ptr<AlertController> controller() const { return m_controller.lock(); }
    // What a tap on button `index` does: dismiss, then tell the delegate.
    void dismissWithClickedButtonIndex(int index, bool animated);

private:
    Fnd::Str m_title;
    Fnd::Str m_message;
    std::weak_ptr<AlertViewDelegate> m_delegate;
    std::vector<Fnd::Str> m_buttonTitles;
    bool m_hasCancel { false };
    std::weak_ptr<AlertController> m_controller;
};

}
