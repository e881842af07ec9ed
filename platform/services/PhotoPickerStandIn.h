#pragma once

#include "platform/services/PhotoPicker.h"
#include "platform/services/ServiceStandIn.h"

namespace Svc {

// A photo library in memory (oldest first) and a person who picks: on success the selection
// is the chosen assets (setChoice, else outcome data "assets", a list of identifiers, else the
// preselected assets plus the newest one not yet selected), in that order, leaving out unknown
// identifiers, videos when videos are not allowed, and anything past the maximum count.
// Cancel calls the cancel block; failure ends the picker like a cancel.
class PhotoPickerStandIn : public PhotoPicker, public ServiceStandIn {
public:
    explicit PhotoPickerStandIn(Fnd::Environment&);

    static PhotoPickerStandIn& shared();

    void present(const PhotoPickerOptions& options, FinishBlock didFinish, CancelBlock didCancel) override;
    void savePhoto(std::shared_ptr<const Gfx::Image> image, std::function<void(const Fnd::Str& error)> completion) override;
    void cameraRollAssets(bool ascending, std::function<void(const std::vector<PhotoAsset>&)> completion) override;
    void showProgressHUD() override;
    void hideProgressHUD() override;

    void setLibrary(std::vector<PhotoAsset> library) { m_library = std::move(library); }
    const std::vector<PhotoAsset>& library() const { return m_library; }
    void setChoice(std::vector<std::string> identifiers) { m_choice = std::move(identifiers); }
    bool isProgressHUDVisible() const { return m_hudVisible; }

    // The selection a finished pick gives for these options and outcome.
    PhotoPickResult selectionFor(const PhotoPickerOptions& options, const Outcome& outcome) const;

private:
    const PhotoAsset* asset(const std::string& identifier) const;

    std::vector<PhotoAsset> m_library;
    std::vector<std::string> m_choice;
    int m_savedCount { 0 };
    bool m_hudVisible { false };
};

}
