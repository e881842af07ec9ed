#include "platform/desktop/DesktopPhotoPicker.h"

#include "platform/desktop/GtkFileChooser.h"
#include "platform/desktop/PortalFileChooser.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Image.h"
#include "platform/render/ImageEncoder.h"

#include <algorithm>

namespace Desk {

DesktopPhotoPicker::DesktopPhotoPicker()
    : DesktopPhotoPicker(
          [](int maxCount, FileChoiceCompletion completion) {
              PortalFileChooser::choosePictures(PortalFileChooser::sessionBusAddress(), maxCount, std::move(completion),
                  [maxCount](FileChoiceCompletion gtk) { GtkFileChooser::choosePictures(maxCount, std::move(gtk)); });
          },
          [](const std::string& name, FileChoiceCompletion completion) {
              PortalFileChooser::chooseSaveFile(PortalFileChooser::sessionBusAddress(), name, std::move(completion),
                  [name](FileChoiceCompletion gtk) { GtkFileChooser::chooseSaveFile(name, std::move(gtk)); });
          })
{
}

DesktopPhotoPicker::DesktopPhotoPicker(OpenChooser open, SaveChooser save)
    : m_open(std::move(open))
    , m_save(std::move(save))
    , m_state(std::make_shared<State>())
{
}

void DesktopPhotoPicker::present(const Svc::PhotoPickerOptions& options, FinishBlock didFinish, CancelBlock didCancel)
{
    int maxCount = std::max(options.maxImagesCount, 0);
    if (maxCount > 0 && alreadyChoosing())
        return Fnd::RunLoop::main().dispatchAsync([didCancel = std::move(didCancel)] {
            if (didCancel)
                didCancel();
        });
    FileChoiceCompletion answer = [state = m_state, maxCount, didFinish = std::move(didFinish), didCancel = std::move(didCancel)](
                                      FileChoice choice) {
        state->choosing = false;
        opened(*state, choice);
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
        if (result.assets.empty()) {
            if (didCancel)
                didCancel();
        } else if (didFinish) {
            didFinish(result);
        }
    };
    if (maxCount > 0) {
        m_state->choosing = true;
        m_open(maxCount, std::move(answer));
    }
    else
        Fnd::RunLoop::main().dispatchAsync([answer = std::move(answer)] { answer(FileChoice { true, {}, {} }); });
}

void DesktopPhotoPicker::savePhoto(std::shared_ptr<const Gfx::Image> image, std::function<void(const Fnd::Str& error)> completion)
{
    if (!image) {
        Fnd::RunLoop::main().dispatchAsync([completion = std::move(completion)] {
            if (completion)
                completion("no picture to save");
        });
        return;
    }
    if (alreadyChoosing())
        return Fnd::RunLoop::main().dispatchAsync([completion = std::move(completion)] {
            if (completion)
                completion("cancelled");
        });
    m_state->choosing = true;
    m_save("picture.png", [state = m_state, image = std::move(image), completion = std::move(completion)](FileChoice choice) {
        state->choosing = false;
        Fnd::Str error;
        if (!opened(*state, choice))
            error = choice.message;
        else if (choice.paths.empty())
            error = "cancelled";
        else if (!Gfx::ImageEncoder::writePng(image->bitmap(), choice.paths.front()))
            error = "the file could not be written";
        if (completion)
            completion(error);
    });
}

bool DesktopPhotoPicker::alreadyChoosing() const
{
    if (m_state->choosing)
        Fnd::log("PhotoPicker: a file chooser is already open; this request is cancelled");
    return m_state->choosing;
}

bool DesktopPhotoPicker::opened(State& state, const FileChoice& choice)
{
    state.message = choice.available ? std::string() : choice.message;
    if (choice.available)
        return true;
    Fnd::logWarning("PhotoPicker: " + choice.message);
    if (state.notice)
        state.notice(noChooserNotice);
    return false;
}

void DesktopPhotoPicker::cameraRollAssets(bool, std::function<void(const std::vector<Svc::PhotoAsset>&)> completion)
{
    Fnd::RunLoop::main().dispatchAsync([completion = std::move(completion)] {
        if (completion)
            completion({});
    });
}

}
