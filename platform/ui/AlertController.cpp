/*
 * Builds the box or the sheet from plain views whose frames are worked out by hand. Changes to the
 * title, the message alignment, the actions or the fields go through rebuild, which discards the
 * old content and lays out everything again. Before the view is loaded rebuild does nothing, and
 * loadView makes the first layout from the stored values. The buttons report to tapAction, which
 * lets one action through, dismisses the alert if it is presented and runs the handler.
 */
#include "platform/ui/AlertController.h"

#include "platform/foundation/Environment.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertActionButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace UI {

namespace {

constexpr double alertSidePadding = 16;

// Wraps the text over as many lines as it needs and measures its height at the given width; 10000
// is just a height too large to limit the result. The label keeps the full width so that the
// alignment has room to work, and callers move it into place while reusing its height.
std::shared_ptr<Label> makeAlertTextLabel(const Fnd::Str& text, const Gfx::Font& font, Gfx::TextAlignment alignment,
    double width)
{
    auto label = Label::make();
    label->setText(text);
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setTextAlignment(alignment);
    Gfx::Size size = label->sizeThatFits({ width, 10000 });
    label->setFrame({ 0, 0, width, size.height });
    return label;
}

}

std::shared_ptr<AlertController> AlertController::make(Fnd::Str title, Fnd::Str message, AlertControllerStyle style)
{
    auto controller = alloc<AlertController>();
    controller->m_style = style;
    controller->init();
    // Calls the base class directly, skipping the rebuild in the override, as the message isn't
    // stored yet.
    controller->ViewController::setTitle(std::move(title));
    controller->m_message = std::move(message);
    return controller;
}

AlertController::AlertController() = default;

void AlertController::init()
{
    ViewController::init();
    // Leaves the presenter in place, to be seen through the 40% black backdrop that loadView sets.
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

void AlertController::loadView()
{
    ViewController::loadView();
    view()->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    rebuild();
}

void AlertController::setTitle(Fnd::Str title)
{
    ViewController::setTitle(std::move(title));
    rebuild();
}

void AlertController::setMessageAlignment(Gfx::TextAlignment alignment)
{
    m_messageAlignment = alignment;
    rebuild();
}

void AlertController::addAction(const std::shared_ptr<AlertAction>& action)
{
    // The layout code dereferences the entries of m_actions, so a null must not get in.
    if (!action)
        return;
    m_actions.push_back(action);
    rebuild();
}

void AlertController::addTextField(std::function<void(TextField&)> configuration)
{
    // An action sheet ignores the call, and the configuration doesn't run.
    if (m_style != AlertControllerStyle::Alert)
        return;
    auto field = TextField::make({ 0, 0, alertWidth - 2 * alertSidePadding, 30 });
    field->setBackgroundColor(Gfx::Color::whiteColor());
    field->layer().setBorderWidth(0.5);
    field->layer().setBorderColor(Gfx::Color::rgb(0xC8C8C8));
    // Runs after the defaults, so the caller can override them, except for the frame, which
    // buildAlert sets again.
    if (configuration)
        configuration(*field);
    m_textFields.push_back(field);
    rebuild();
}

void AlertController::tapAction(const std::shared_ptr<AlertAction>& action)
{
    // A tap on a disabled action doesn't use up the single tap: the flag is set only past this
    // check, and nothing resets it afterwards.
    if (!action || !action->isEnabled() || m_actionTaken)
        return;
    m_actionTaken = true;
    // The closure owns the controller and the action, so both last until the handler has run, even
    // if the dismissal drops the other references.
    auto self = sharedAs<AlertController>();
    auto run = [self, action] { action->perform(); };
    if (presentingViewController())
        dismissViewController(true, run);
    else
        run();
}

void AlertController::rebuild()
{
    auto& root = viewIfLoaded();
    if (!root)
        return;
    // Labels and buttons are made anew, while the text fields are the same objects from
    // m_textFields, added to the new box.
    if (m_content)
        m_content->removeFromSuperview();
    m_content = View::make();
    m_content->setBackgroundColor(Gfx::Color::white(0.97));
    m_content->layer().setCornerRadius(13);
    m_content->setClipsToBounds(true);
    root->addSubview(m_content);
    if (m_style == AlertControllerStyle::Alert) {
        // The height is known only once the content is laid out. On a 320 by 568 view, a box 144
        // high lands at (25, 212).
        double height = buildAlert(alertWidth);
        Gfx::Rect bounds = root->bounds();
        m_content->setFrame({ (bounds.width() - alertWidth) / 2, (bounds.height() - height) / 2, alertWidth, height });
    } else {
        buildSheet();
    }
}

// Stacks title, message, fields and buttons downwards, with y as the running position, and returns
// the final y as the box's height. The box itself gets its frame from the caller.
double AlertController::buildAlert(double width)
{
    double textWidth = width - 2 * alertSidePadding;
    double y = 20;
    bool hasText = false;
    if (!title().isNil() && !title().isEmpty()) {
        auto label = makeAlertTextLabel(title(), Gfx::Font::boldSystem(17), Gfx::TextAlignment::Center, textWidth);
        label->setFrame({ alertSidePadding, y, textWidth, label->frame().height() });
        m_content->addSubview(label);
        y += label->frame().height() + 4;
        hasText = true;
    }
    if (!m_message.isNil() && !m_message.isEmpty()) {
        auto label = makeAlertTextLabel(m_message, Gfx::Font::system(13), m_messageAlignment, textWidth);
        label->setFrame({ alertSidePadding, y, textWidth, label->frame().height() });
        m_content->addSubview(label);
        y += label->frame().height();
        hasText = true;
    }
    // The gap below the text; without text the top margin of 20 is enough. A title alone, 20 high,
    // puts the first field or button at 20 + 20 + 4 + 20 = 64.
    y += hasText ? 20 : 0;
    for (auto& field : m_textFields) {
        field->setFrame({ alertSidePadding, y, textWidth, 30 });
        m_content->addSubview(field);
        // 30 for the field and 8 of space below it.
        y += 38;
    }

    // Two actions sit side by side, the cancel one on the left; more are stacked, cancel last.
    std::vector<std::shared_ptr<AlertAction>> ordered;
    for (auto& action : m_actions) {
        if (action->style() != AlertActionStyle::Cancel)
            ordered.push_back(action);
    }
    for (auto& action : m_actions) {
        if (action->style() == AlertActionStyle::Cancel) {
            // The size of m_actions decides, as ordered is still being filled. OK and Cancel,
            // added in that order, come out as Cancel, OK; with a third action Cancel goes to the
            // end.
            if (m_actions.size() == 2)
                ordered.insert(ordered.begin(), action);
            else
                ordered.push_back(action);
        }
    }
    bool sideBySide = ordered.size() == 2;
    // Weak, because the controller owns the content, and through it the buttons and their
    // closures; a strong reference would close a cycle.
    std::weak_ptr<AlertController> weak = sharedAs<AlertController>();
    for (size_t i = 0; i < ordered.size(); ++i) {
        auto& action = ordered[i];
        // Of a pair, the second button starts at x = 135 in the 270 wide box; stacked buttons each
        // take the full width, 44 further down than the last.
        Gfx::Rect frame = sideBySide ? Gfx::Rect { width / 2 * static_cast<double>(i), y, width / 2, alertButtonHeight }
                                     : Gfx::Rect { 0, y + alertButtonHeight * static_cast<double>(i), width, alertButtonHeight };
        auto button = AlertActionButton::make(frame);
        button->setAction(action);
        button->setTitle(action->title());
        button->setTitleColor(action->style() == AlertActionStyle::Destructive ? Gfx::Color::rgb(0xFF3B30)
                                                                               : Gfx::Color::rgb(0x007AFF));
        button->titleLabel()->setFont(
            action->style() == AlertActionStyle::Cancel ? Gfx::Font::boldSystem(17) : Gfx::Font::system(17));
        // The button takes the state at layout time; tapAction asks the action itself again.
        button->setEnabled(action->isEnabled());
        std::weak_ptr<AlertAction> weakAction = action;
        button->addAction(
            [weak, weakAction] {
                auto alert = weak.lock();
                auto tapped = weakAction.lock();
                if (alert && tapped)
                    alert->tapAction(tapped);
            },
            ControlEventTouchUpInside);
        auto separator = View::make({ frame.x(), frame.y(), frame.width(), 0.5 });
        separator->setBackgroundColor(Gfx::Color::rgb(0xDBDBDF));
        m_content->addSubview(button);
        // Added after the button, so that the line lies on top of it.
        m_content->addSubview(separator);
        // The upright line between a pair, at the left edge of the second button.
        if (sideBySide && i == 1) {
            auto divider = View::make({ frame.x(), frame.y(), 0.5, frame.height() });
            divider->setBackgroundColor(Gfx::Color::rgb(0xDBDBDF));
            m_content->addSubview(divider);
        }
    }
    // A pair shares one row of 44, while three stacked buttons add 132.
    if (!ordered.empty())
        y += sideBySide ? alertButtonHeight : alertButtonHeight * static_cast<double>(ordered.size());
    return y;
}

// Fills the rows' box from the top down, adds the cancel box below it, and places the container
// last, since its top edge depends on the total height.
void AlertController::buildSheet()
{
    auto& root = viewIfLoaded();
    Gfx::Rect bounds = root->bounds();
    // The screen is asked only when there is a current environment; otherwise the inset counts as
    // 0.
    double inset = Fnd::Environment::currentOrNull() ? Screen::main().bottomInset() : 0;
    double width = bounds.width() - 16;
    std::weak_ptr<AlertController> weak = sharedAs<AlertController>();

    // Serves both boxes, so y is relative to the box passed in. A row at y = 0 gets no separator,
    // having nothing above it.
    auto addRow = [&](const std::shared_ptr<View>& box, const std::shared_ptr<AlertAction>& action, double y) {
        auto button = AlertActionButton::make({ 0, y, width, sheetRowHeight });
        button->setAction(action);
        button->setTitle(action->title());
        button->setTitleColor(action->style() == AlertActionStyle::Destructive ? Gfx::Color::rgb(0xFF3B30)
                                                                               : Gfx::Color::rgb(0x007AFF));
        button->titleLabel()->setFont(
            action->style() == AlertActionStyle::Cancel ? Gfx::Font::boldSystem(20) : Gfx::Font::system(20));
        button->setEnabled(action->isEnabled());
        std::weak_ptr<AlertAction> weakAction = action;
        button->addAction(
            [weak, weakAction] {
                auto alert = weak.lock();
                auto tapped = weakAction.lock();
                if (alert && tapped)
                    alert->tapAction(tapped);
            },
            ControlEventTouchUpInside);
        if (y > 0) {
            auto separator = View::make({ 0, y, width, 0.5 });
            separator->setBackgroundColor(Gfx::Color::rgb(0xDBDBDF));
            box->addSubview(separator);
        }
        box->addSubview(button);
    };

    // A clear container holding the rows' box and, below it, the cancel box.
    m_content->setBackgroundColor(Gfx::Color::clear());
    // Takes back the rounding and clipping that rebuild gave the container; in a sheet the two
    // boxes inside carry their own.
    m_content->layer().setCornerRadius(0);
    m_content->setClipsToBounds(false);
    auto rows = View::make();
    rows->setBackgroundColor(Gfx::Color::white(0.97));
    rows->layer().setCornerRadius(13);
    rows->setClipsToBounds(true);
    m_content->addSubview(rows);

    double y = 0;
    double textWidth = width - 2 * alertSidePadding;
    if (!title().isNil() && !title().isEmpty()) {
        auto label = makeAlertTextLabel(title(), Gfx::Font::boldSystem(13), Gfx::TextAlignment::Center, textWidth);
        label->setTextColor(Gfx::Color::rgb(0x8F8F8F));
        label->setFrame({ alertSidePadding, 14, textWidth, label->frame().height() });
        rows->addSubview(label);
        y = label->frame().maxY();
    }
    if (!m_message.isNil() && !m_message.isEmpty()) {
        auto label = makeAlertTextLabel(m_message, Gfx::Font::system(13), m_messageAlignment, textWidth);
        label->setTextColor(Gfx::Color::rgb(0x8F8F8F));
        // The message sits 4 below the title or, without one, 14 below the top edge.
        label->setFrame({ alertSidePadding, y + (y > 0 ? 4 : 14), textWidth, label->frame().height() });
        rows->addSubview(label);
        y = label->frame().maxY();
    }
    // Bottom margin of the text. Without text y stays 0 and the first row starts at the top of the
    // box.
    if (y > 0)
        y += 14;
    std::shared_ptr<AlertAction> cancel;
    for (auto& action : m_actions) {
        // The first cancel action gets the separate box; a further one becomes an ordinary row in
        // its place.
        if (action->style() == AlertActionStyle::Cancel && !cancel) {
            cancel = action;
            continue;
        }
        addRow(rows, action, y);
        y += sheetRowHeight;
    }
    rows->setFrame({ 0, 0, width, y });
    double total = y;
    if (cancel) {
        auto cancelBox = View::make({ 0, y + 8, width, sheetRowHeight });
        cancelBox->setBackgroundColor(Gfx::Color::whiteColor());
        cancelBox->layer().setCornerRadius(13);
        cancelBox->setClipsToBounds(true);
        addRow(cancelBox, cancel, 0);
        m_content->addSubview(cancelBox);
        total = y + 8 + sheetRowHeight;
    }
    // Measured up from the bottom edge. Two rows and a cancel without text give 114 + 8 + 57 =
    // 179, so in a view 568 high with no inset the container starts at 568 - 8 - 179 = 381.
    m_content->setFrame({ 8, bounds.height() - inset - 8 - total, width, total });
}

}

namespace UI {

void AlertController::setPopoverAnchor(const std::shared_ptr<View>& sourceView, const Gfx::Rect& sourceRect)
{
    m_popoverSourceView = sourceView;
    m_popoverSourceRect = sourceRect;
}

}
