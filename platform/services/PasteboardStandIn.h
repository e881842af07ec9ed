#pragma once

#include "platform/services/Pasteboard.h"
#include "platform/services/ServiceStandIn.h"

namespace Svc {

// Keeps the text in memory and records each write.
class PasteboardStandIn : public Pasteboard, public ServiceStandIn {
public:
    explicit PasteboardStandIn(Fnd::Environment&);

    static PasteboardStandIn& shared();

    void setString(const Fnd::Str& text) override;
    Fnd::Str string() const override { return m_text; }

private:
    Fnd::Str m_text;
};

}
