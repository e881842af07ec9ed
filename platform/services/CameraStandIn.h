#pragma once

#include "platform/services/Camera.h"
#include "platform/services/ServiceStandIn.h"

namespace Svc {

// A camera that takes the picture it was given (a 4 x 3 grey picture by default) with media
// type "public.image" (outcome data "mediaType" overrides); cancel and failure cancel.
class CameraStandIn : public Camera, public ServiceStandIn {
public:
    explicit CameraStandIn(Fnd::Environment&);

    static CameraStandIn& shared();

    bool isAvailable() const override { return true; }
    bool present(FinishBlock didFinish, CancelBlock didCancel) override;
    void dismiss() override;

    void setPicture(std::shared_ptr<const Gfx::Image> picture) { m_picture = std::move(picture); }

private:
    std::shared_ptr<const Gfx::Image> m_picture;
};

}
