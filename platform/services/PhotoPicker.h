#pragma once

#include "platform/foundation/Str.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Gfx {
class Image;
}

namespace Svc {

// A picture (or video) of the photo library; assets are named by their identifier.
struct PhotoAsset {
    std::string identifier;
    std::shared_ptr<const Gfx::Image> image;
    bool isVideo { false };
};

struct PhotoPickerOptions {
    int maxImagesCount { 9 };
    int columnNumber { 4 };
    bool pushPhotoPickerVc { true }; // open the photo list directly
    bool allowPickingVideo { true };
    bool allowPickingOriginalPhoto { true };
    bool sortAscendingByModificationDate { true };
    bool showSelectBtn { false };
    std::vector<std::string> selectedAssets; // preselected
};

// The whole selection when the person finishes: images and assets in the same order.
struct PhotoPickResult {
    std::vector<std::shared_ptr<const Gfx::Image>> photos;
    std::vector<std::string> assets;
    bool isSelectOriginalPhoto { false };
};

// The photo picker with its image manager (library access) and its busy indicator.
class PhotoPicker {
public:
    using FinishBlock = std::function<void(const PhotoPickResult&)>;
    using CancelBlock = std::function<void()>;

    virtual ~PhotoPicker() = default;

    static PhotoPicker& shared();

    virtual void present(const PhotoPickerOptions& options, FinishBlock didFinish, CancelBlock didCancel) = 0;

    // Image manager: saves a picture to the library (error nil on success) ...
    virtual void savePhoto(std::shared_ptr<const Gfx::Image> image, std::function<void(const Fnd::Str& error)> completion) = 0;
    // ... and lists the camera roll, oldest first when ascending.
    virtual void cameraRollAssets(bool ascending, std::function<void(const std::vector<PhotoAsset>&)> completion) = 0;

    virtual void showProgressHUD() = 0;
    virtual void hideProgressHUD() = 0;
};

}
