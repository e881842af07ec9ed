#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Gfx {
class Image;
}

namespace Svc {

// The system camera picker.
class Camera {
public:
    using FinishBlock = std::function<void(std::shared_ptr<const Gfx::Image> image, const std::string& mediaType)>;
    using CancelBlock = std::function<void()>;

    virtual ~Camera() = default;

    static Camera& shared();

    virtual bool isAvailable() const = 0;
    // False (and nothing shown) without a camera.
    virtual bool present(FinishBlock didFinish, CancelBlock didCancel) = 0;
    virtual void dismiss() = 0;
};

}
