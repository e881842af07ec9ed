#pragma once

#include <memory>

namespace Fnd {
class Environment;
}

namespace Svc {

class Pasteboard;
class PhotoPicker;

// The services the desktop window puts in place of the in-memory ones (env singleton). Empty,
// so the in-memory board and picker serve, in tests and the tour.
class ServiceOverrides {
public:
    explicit ServiceOverrides(Fnd::Environment&) { }

    static ServiceOverrides& shared();

    std::shared_ptr<Pasteboard> pasteboard;
    std::shared_ptr<PhotoPicker> photoPicker;
};

}
