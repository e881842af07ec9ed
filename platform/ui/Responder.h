#pragma once

#include "platform/ui/Object.h"

#include <memory>
#include <vector>

namespace UI {

class Event;
class Touch;

using TouchSet = std::vector<std::shared_ptr<Touch>>;

// An object in the responder chain. Touch messages that a responder does not handle go to
// its next responder.
class Responder : public Object {
public:
    UI_OBJECT_IDENTITY(Responder, Object, "UIResponder")

    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder() { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool resignFirstResponder() { return true; }
    virtual bool isFirstResponder() const { return false; }

    virtual void touchesBegan(const TouchSet& touches, Event* event);
    virtual void touchesMoved(const TouchSet& touches, Event* event);
    virtual void touchesEnded(const TouchSet& touches, Event* event);
    virtual void touchesCancelled(const TouchSet& touches, Event* event);
};

}
