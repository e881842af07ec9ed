/*
 * Picks the pasteboard the program uses, an override when one is set and otherwise the current
 * environment's in-memory one, which records each write before replacing the text it holds.
 */
#include "platform/services/PasteboardStandIn.h"

#include "platform/foundation/Environment.h"
#include "platform/services/ServiceOverrides.h"

namespace Svc {

Pasteboard& Pasteboard::general()
{
    if (auto& board = ServiceOverrides::shared().pasteboard)
        return *board;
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
