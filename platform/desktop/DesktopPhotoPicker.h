#pragma once

#include "platform/desktop/FileChooser.h"
#include "platform/services/PhotoPicker.h"

#include <functional>
#include <memory>
#include <string>

namespace Desk {

// The photo picker of the desktop window: the desktop's file chooser filtered to pictures. The
// chosen files (at most the maximum count) are read and decoded into picked assets named by
// their paths; files that do not decode are left out. Saving a picture writes a PNG file the
// person chooses. Without a chooser it says so (message(), the log and the notice shown to the
// person) and picks nothing. The chooser answers on a later turn of the run loop (the loop runs
// meanwhile), and the delegate hears from that answer. One chooser is open at a time: a request
// made while one is open is answered as cancelled and the open one stays. Main thread only.
class DesktopPhotoPicker : public Svc::PhotoPicker {
public:
    using OpenChooser = std::function<void(int maxCount, FileChoiceCompletion completion)>;
    using SaveChooser = std::function<void(const std::string& name, FileChoiceCompletion completion)>;
    // Shows a short text to the person (the window's toast).
    using Notice = std::function<void(const std::string& text)>;

    // What the person is told when no chooser opens.
    static constexpr const char* noChooserNotice = "No file chooser is available on this desktop.";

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
