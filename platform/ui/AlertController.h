#pragma once

#include "platform/render/TextStyle.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace UI {

class AlertAction;
class Label;
class TextField;
class View;

enum class AlertControllerStyle { ActionSheet, Alert };

// An alert (a box in the middle of the screen) or an action sheet (rows at the bottom),
// shown by presenting it: it fades in over the presenter, which does not disappear. A tap on
// an action dismisses the alert and then runs the action's handler; only the first tap
// counts. Alerts may hold text fields.
class AlertController : public ViewController {
public:
    static constexpr double alertWidth = 270;
    static constexpr double alertButtonHeight = 44;
    static constexpr double sheetRowHeight = 57;

    UI_OBJECT_IDENTITY(AlertController, ViewController, "UIAlertController")
    static std::shared_ptr<AlertController> make(Fnd::Str title, Fnd::Str message, AlertControllerStyle style);

    AlertController();
    void init() override;
    void loadView() override;

    const Fnd::Str& message() const { return m_message; }
    void setTitle(Fnd::Str title) override;
    AlertControllerStyle preferredStyle() const { return m_style; }
    Gfx::TextAlignment messageAlignment() const { return m_messageAlignment; }
    void setMessageAlignment(Gfx::TextAlignment alignment);

    void addAction(const std::shared_ptr<AlertAction>& action);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return m_actions; }
    // Alerts only; the configuration runs on the new field.
    void addTextField(std::function<void(TextField&)> configuration = {});
    const std::vector<std::shared_ptr<TextField>>& textFields() const { return m_textFields; }

    // What a tap on the action's button does: dismiss, then the handler.
    void tapAction(const std::shared_ptr<AlertAction>& action);

    const std::shared_ptr<View>& contentView() const { return m_content; }

    // The popover anchor of an action sheet on a tablet: a view (held weakly) and a rectangle
    // in its coordinates. Recorded for the presenter; the sheet is drawn as on a phone.
    void setPopoverAnchor(const std::shared_ptr<View>& sourceView, const Gfx::Rect& sourceRect);

protected:
    bool presentsWithFade() const override { return true; }

private:
    void rebuild();
    double buildAlert(double width);
    void buildSheet();

    Fnd::Str m_message;
    AlertControllerStyle m_style { AlertControllerStyle::Alert };
    Gfx::TextAlignment m_messageAlignment { Gfx::TextAlignment::Center };
    std::vector<std::shared_ptr<AlertAction>> m_actions;
    std::vector<std::shared_ptr<TextField>> m_textFields;
    std::shared_ptr<View> m_content;
    bool m_actionTaken { false };
    std::weak_ptr<View> m_popoverSourceView;
    Gfx::Rect m_popoverSourceRect;
};

}
