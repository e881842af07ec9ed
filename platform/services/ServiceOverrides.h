#pragma once

#include <memory>

namespace Fnd {
class Environment;
}

namespace Svc {

class Pasteboard;
class PhotoBrowser;
class PhotoPicker;

// The services the running client puts in place of the recording ones (env singleton). Empty,
// so the in-memory board, picker and browser serve, in tests.
class ServiceOverrides {
public:
    explicit ServiceOverrides(Fnd::Environment&) { }

    static ServiceOverrides& shared();
    static ServiceOverrides& of(Fnd::Environment& environment);

    std::shared_ptr<Pasteboard> pasteboard;
    std::shared_ptr<PhotoBrowser> photoBrowser;
    std::shared_ptr<PhotoPicker> photoPicker;
};

}
