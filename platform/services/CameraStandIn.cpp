/*
 * Answers a request for the camera with a prepared picture. present records the call and leaves it
 * to answer to supply the outcome, which ends in one of the two blocks.
 */
#include "platform/services/CameraStandIn.h"

#include "platform/foundation/Environment.h"
#include "platform/render/Image.h"

namespace Svc {

Camera& Camera::shared()
{
    return CameraStandIn::shared();
}

CameraStandIn::CameraStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "Camera")
{
}

CameraStandIn& CameraStandIn::shared()
{
    return Fnd::Environment::current().get<CameraStandIn>();
}

bool CameraStandIn::present(FinishBlock didFinish, CancelBlock didCancel)
{
    auto call = record("present");
    // The default picture is made at the first call that needs it and kept for later ones.
    if (!m_picture) {
        Gfx::Bitmap bitmap(4, 3);
        bitmap.fill(Gfx::Color::white(0.5));
        m_picture = Gfx::Image::make(std::move(bitmap));
    }
    // The block holds its own reference to the picture, so setPicture does not change a call
    // already made.
    answer(call, [picture = m_picture, didFinish = std::move(didFinish), didCancel = std::move(didCancel)](const Outcome& outcome) {
        if (!outcome.isSuccess()) {
            if (didCancel)
                didCancel();
            return;
        }
        auto& type = outcome.data["mediaType"];
        if (didFinish)
            didFinish(picture, type.isText() ? type.text() : std::string("public.image"));
    });
    return true;
}

void CameraStandIn::dismiss()
{
    record("dismiss");
}

}
