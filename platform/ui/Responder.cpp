#include "platform/ui/Responder.h"

namespace UI {

void Responder::touchesBegan(const TouchSet& touches, Event* event)
{
    if (auto next = nextResponder())
        next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, Event* event)
{
    if (auto next = nextResponder())
        next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, Event* event)
{
    if (auto next = nextResponder())
        next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, Event* event)
{
    if (auto next = nextResponder())
        next->touchesCancelled(touches, event);
}

}
