#pragma once

#include "platform/desktop/FileChooser.h"
#include "platform/services/PhotoPicker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Desk {

// The photo picker of the desktop window: the desktop's file chooser filtered to pictures. The
// chosen files (at most the maximum count) are read and decoded on the work queue into picked
// assets named by their paths; only regular files of at most maxFileBytes are read, and a file
// refused (not a file, too large, not a picture) is left out and named in the notice shown to
// the person. Saving a picture writes a PNG file the person chooses. Without a chooser it says
// so (message(), the log and the notice) and picks nothing. The chooser answers on a later turn
// of the run loop (the loop runs meanwhile), and the delegate hears once the chosen files are
// read. One request at a time: one made while a chooser is open or its files are being read is
// answered as cancelled and the open one stays. Main thread only.
class DesktopPhotoPicker : public Svc::PhotoPicker {
public:
    using OpenChooser = std::function<void(int maxCount, FileChoiceCompletion completion)>;
    using SaveChooser = std::function<void(const std::string& name, FileChoiceCompletion completion)>;
    // Shows a short text to the person (the window's toast).
    using Notice = std::function<void(const std::string& text)>;

    // What the person is told when no chooser opens.
    static constexpr const char* noChooserNotice = "No file chooser is available on this desktop.";
    // The largest picture file taken: 20 MiB.
    static constexpr std::uint64_t maxFileBytes = std::uint64_t(20) << 20;

    // The desktop portal's chooser, else GTK's, unless others are given.
    DesktopPhotoPicker();
    DesktopPhotoPicker(OpenChooser open, SaveChooser save);

    void present(const Svc::PhotoPickerOptions& options, FinishBlock didFinish, CancelBlock didCancel) override;
    void savePhoto(std::shared_ptr<const Gfx::Image> image, std::function<void(const Fnd::Str& error)> completion) override;
    // The desktop has no camera roll: an empty list.
    void cameraRollAssets(bool ascending, std::function<void(const std::vector<Svc::PhotoAsset>&)> completion) override;
    void showProgressHUD() override { }
    void hideProgressHUD() override { }

    // Why the last request could not open a chooser; empty when it could.
    const std::string& message() const { return m_state->message; }
    void setNotice(Notice notice) { m_state->notice = std::move(notice); }

private:
    // What the chooser's answers use; they may outlive the picker.
    struct State {
        Notice notice;
        std::string message;
        bool choosing { false };
    };

    // Whether a chooser is open (logged when it is).
    bool alreadyChoosing() const;

    // Whether the chooser opened; when it did not, logs why and tells the person.
    static bool opened(State& state, const FileChoice& choice);

    OpenChooser m_open;
    SaveChooser m_save;
    std::shared_ptr<State> m_state;
};

}
