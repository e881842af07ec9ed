#include "platform/desktop/DesktopPhotoPicker.h"

#include "platform/desktop/GtkFileChooser.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Image.h"
#include "platform/render/ImageEncoder.h"

#include <algorithm>

namespace Desk {

DesktopPhotoPicker::DesktopPhotoPicker()
    : DesktopPhotoPicker(&GtkFileChooser::choosePictures, &GtkFileChooser::chooseSaveFile)
{
}

DesktopPhotoPicker::DesktopPhotoPicker(OpenChooser open, SaveChooser save)
    : m_open(std::move(open))
    , m_save(std::move(save))
{
}

void DesktopPhotoPicker::present(const Svc::PhotoPickerOptions& options, FinishBlock didFinish, CancelBlock didCancel)
{
    int maxCount = std::max(options.maxImagesCount, 0);
    FileChoice choice = maxCount > 0 ? m_open(maxCount) : FileChoice { true, {}, {} };
    m_message = choice.available ? std::string() : choice.message;
    if (!choice.available)
        noChooser(choice.message);
    Svc::PhotoPickResult result;
    for (auto& path : choice.paths) {
        if (static_cast<int>(result.assets.size()) >= maxCount)
            break;
        auto image = Gfx::Image::load(path);
        if (!image) {
            Fnd::log("PhotoPicker: a chosen file is not a picture it can read");
            continue;
        }
        result.assets.push_back(path);
        result.photos.push_back(std::move(image));
    }
    Fnd::RunLoop::main().dispatchAsync([result = std::move(result), didFinish = std::move(didFinish), didCancel = std::move(didCancel)] {
        if (result.assets.empty()) {
            if (didCancel)
                didCancel();
        } else if (didFinish) {
            didFinish(result);
        }
    });
}

void DesktopPhotoPicker::savePhoto(std::shared_ptr<const Gfx::Image> image, std::function<void(const Fnd::Str& error)> completion)
{
    Fnd::Str error;
    if (!image) {
        error = "no picture to save";
    } else {
        FileChoice choice = m_save("picture.png");
        m_message = choice.available ? std::string() : choice.message;
        if (!choice.available) {
            error = choice.message;
            noChooser(choice.message);
        }
        else if (choice.paths.empty())
            error = "cancelled";
        else if (!Gfx::ImageEncoder::writePng(image->bitmap(), choice.paths.front()))
            error = "the file could not be written";
    }
    Fnd::RunLoop::main().dispatchAsync([error, completion = std::move(completion)] {
        if (completion)
            completion(error);
    });
}

void DesktopPhotoPicker::noChooser(const std::string& reason)
{
    Fnd::logWarning("PhotoPicker: " + reason);
    if (!m_notice)
        return;
    Fnd::RunLoop::main().dispatchAsync([notice = m_notice] { notice(noChooserNotice); });
}

void DesktopPhotoPicker::cameraRollAssets(bool, std::function<void(const std::vector<Svc::PhotoAsset>&)> completion)
{
    Fnd::RunLoop::main().dispatchAsync([completion = std::move(completion)] {
        if (completion)
            completion({});
    });
}

}
