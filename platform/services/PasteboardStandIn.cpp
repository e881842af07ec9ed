#include "platform/services/PasteboardStandIn.h"

#include "platform/foundation/Environment.h"

namespace Svc {

Pasteboard& Pasteboard::general()
{
    return PasteboardStandIn::shared();
}

PasteboardStandIn::PasteboardStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "Pasteboard")
{
}

PasteboardStandIn& PasteboardStandIn::shared()
{
    return Fnd::Environment::current().get<PasteboardStandIn>();
}

void PasteboardStandIn::setString(const Fnd::Str& text)
{
    record("setString", Fnd::Json::object({ { "text", Fnd::Json(text) } }));
    m_text = text;
}

}
