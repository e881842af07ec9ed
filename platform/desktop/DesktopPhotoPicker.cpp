/*
 * Turns a request for pictures into a file chooser dialog and hands back the decoded files, and
 * writes a picture to a file the person names. The chooser's answer goes to a job on the shared
 * work queue that loads the files, and the job returns a closure that tells the caller the
 * outcome. The choosing flag spans that whole path, so a second request made in between is
 * answered as cancelled. Callbacks hold the shared State instead of the picker, and requests
 * turned down early are answered on a later turn of the main run loop, not inside the call.
 */
#include "platform/desktop/DesktopPhotoPicker.h"

#include "platform/desktop/GtkFileChooser.h"
#include "platform/desktop/PortalFileChooser.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/render/Image.h"
#include "platform/render/ImageEncoder.h"

#include <algorithm>
#include <filesystem>

namespace Desk {

namespace {

    // How a refused file is named to the person: its name and why.
    std::string deskPhotoRefusal(const std::string& path, Gfx::Image::LoadFailure failure)
    {
        std::string name = std::filesystem::path(path).filename().string();
        switch (failure) {
        case Gfx::Image::LoadFailure::NotAFile:
            return name + " (not a file)";
        case Gfx::Image::LoadFailure::TooLarge:
            // maxFileBytes is 20 << 20, or 20971520 bytes, so shifting it back by 20 prints "20
            // MB".
            return name + " (larger than " + std::to_string(DesktopPhotoPicker::maxFileBytes >> 20) + " MB)";
        case Gfx::Image::LoadFailure::NotAPicture:
            return name + " (not a picture)";
        default:
            return name + " (cannot be read)";
        }
    }

}

// Each request looks up the session bus address anew and passes the GTK chooser along as a
// fallback that keeps the same count or file name.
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
    // A negative maximum counts as 0. With 0 no chooser opens, but the answer still runs with no
    // paths and ends in didCancel.
    int maxCount = std::max(options.maxImagesCount, 0);
    if (maxCount > 0 && alreadyChoosing())
        return Fnd::RunLoop::main().dispatchAsync([didCancel = std::move(didCancel)] {
            if (didCancel)
                didCancel();
        });
    FileChoiceCompletion answer = [state = m_state, maxCount, didFinish = std::move(didFinish), didCancel = std::move(didCancel)](
                                      FileChoice choice) mutable {
        // A chooser that could not open leaves no paths, so the job below reads nothing and the
        // request ends in didCancel like a dismissed dialog.
        if (!opened(*state, choice))
            choice.paths.clear();
        // Read and decoded on the work queue: the window keeps drawing and answering. The
        // blocks travel with the job and back, so none is released off the main thread.
        Fnd::WorkQueue::shared().submit("read chosen pictures",
            [state, maxCount, paths = std::move(choice.paths), didFinish = std::move(didFinish),
                didCancel = std::move(didCancel)]() mutable -> std::function<void()> {
                auto read = std::make_shared<Svc::PhotoPickResult>();
                std::vector<std::string> refused;
                for (const auto& path : paths) {
                    // Refused files do not use up the count: with a maximum of 2 and the files
                    // bad, a, b, both a and b are taken. Files after the limit are neither read
                    // nor reported.
                    if (static_cast<int>(read->assets.size()) >= maxCount)
                        break;
                    auto failure = Gfx::Image::LoadFailure::None;
                    auto image = Gfx::Image::load(path, maxFileBytes, &failure);
                    if (!image) {
                        refused.push_back(deskPhotoRefusal(path, failure));
                        continue;
                    }
                    // Added in pairs, so photos[i] is the picture decoded from assets[i].
                    read->assets.push_back(path);
                    read->photos.push_back(std::move(image));
                }
                return [state = std::move(state), read, refused = std::move(refused), didFinish = std::move(didFinish),
                           didCancel = std::move(didCancel)] {
                    // Cleared before the blocks run, so didFinish or didCancel can start a new
                    // request.
                    state->choosing = false;
                    if (!refused.empty()) {
                        std::string text = "Not added: ";
                        for (size_t index = 0; index < refused.size(); ++index)
                            text += (index ? ", " : "") + refused[index];
                        Fnd::log("PhotoPicker: " + text);
                        if (state->notice)
                            state->notice(text + ".");
                    }
                    if (read->assets.empty()) {
                        if (didCancel)
                            didCancel();
                    } else if (didFinish) {
                        didFinish(*read);
                    }
                };
            });
    };
    if (maxCount > 0) {
        // Set before the chooser is asked, since its answer is what leads to clearing the flag.
        m_state->choosing = true;
        m_open(maxCount, std::move(answer));
    }
    else
        Fnd::RunLoop::main().dispatchAsync([answer = std::move(answer)]() mutable { answer(FileChoice { true, {}, {} }); });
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
        // Stays empty when the PNG was written; otherwise it tells why: the chooser's message,
        // "cancelled" when no path was chosen, or a failed write.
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

// Logs that the request is cancelled as a side effect, so ask it just where a true answer turns
// the request down.
bool DesktopPhotoPicker::alreadyChoosing() const
{
    if (m_state->choosing)
        Fnd::log("PhotoPicker: a file chooser is already open; this request is cancelled");
    return m_state->choosing;
}

bool DesktopPhotoPicker::opened(State& state, const FileChoice& choice)
{
    // Each answer replaces the last message, so a chooser that opened clears an earlier failure.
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
