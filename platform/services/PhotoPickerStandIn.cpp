/*
 * Plays the photo library and its picker in memory. Each request is recorded first and then
 * answered through an Outcome, and the block given to `answer` turns that outcome into the
 * caller's result. Picking, saving and listing share one library kept oldest first, so a saved
 * picture goes to its end and becomes the newest for later picks and listings.
 */
#include "platform/services/PhotoPickerStandIn.h"

#include "platform/foundation/Environment.h"
#include "platform/services/ServiceOverrides.h"

#include <algorithm>

namespace Svc {

PhotoPicker& PhotoPicker::shared()
{
    if (auto& picker = ServiceOverrides::shared().photoPicker)
        return *picker;
    return PhotoPickerStandIn::shared();
}

PhotoPickerStandIn::PhotoPickerStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "PhotoPicker")
{
}

PhotoPickerStandIn& PhotoPickerStandIn::shared()
{
    return Fnd::Environment::current().get<PhotoPickerStandIn>();
}

// The pointer refers into m_library, so it must not be kept across a save or a new library.
const PhotoAsset* PhotoPickerStandIn::asset(const std::string& identifier) const
{
    for (auto& item : m_library) {
        if (item.identifier == identifier)
            return &item;
    }
    return nullptr;
}

PhotoPickResult PhotoPickerStandIn::selectionFor(const PhotoPickerOptions& options, const Outcome& outcome) const
{
    // The sources are tried in order, each only if the one before gave nothing: the set choice,
    // the outcome's list, then the default pick.
    std::vector<std::string> wanted = m_choice;
    if (wanted.empty() && outcome.data["assets"].isArray()) {
        for (auto& item : outcome.data["assets"].items())
            wanted.push_back(item.text());
    }
    if (wanted.empty()) {
        wanted = options.selectedAssets;
        // Searches from the newest end and adds one asset. With a library of a, b, c and c
        // preselected, the default pick is c, b.
        for (auto it = m_library.rbegin(); it != m_library.rend(); ++it) {
            bool allowed = options.allowPickingVideo || !it->isVideo;
            if (allowed && std::find(wanted.begin(), wanted.end(), it->identifier) == wanted.end()) {
                wanted.push_back(it->identifier);
                break;
            }
        }
    }
    PhotoPickResult result;
    result.isSelectOriginalPhoto = options.allowPickingOriginalPhoto && outcome.data["original"].boolValue();
    for (auto& identifier : wanted) {
        // Counts accepted assets, so skipped ones take up no place: from unknown x, then a, a, b
        // with a maximum of 2, the result is a, b. A negative maximum selects nothing.
        if (static_cast<int>(result.assets.size()) >= std::max(options.maxImagesCount, 0))
            break;
        auto* item = asset(identifier);
        if (!item || (item->isVideo && !options.allowPickingVideo))
            continue;
        if (std::find(result.assets.begin(), result.assets.end(), identifier) != result.assets.end())
            continue;
        // Both lists grow together, which keeps photos[i] the image of assets[i].
        result.assets.push_back(identifier);
        result.photos.push_back(item->image);
    }
    return result;
}

void PhotoPickerStandIn::present(const PhotoPickerOptions& options, FinishBlock didFinish, CancelBlock didCancel)
{
    Fnd::Json preselected = Fnd::Json::array();
    for (auto& identifier : options.selectedAssets)
        preselected.pushBack(identifier);
    auto call = record("present",
        Fnd::Json::object({
            { "maxImagesCount", options.maxImagesCount },
            { "columnNumber", options.columnNumber },
            { "pushPhotoPickerVc", options.pushPhotoPickerVc },
            { "allowPickingVideo", options.allowPickingVideo },
            { "allowPickingOriginalPhoto", options.allowPickingOriginalPhoto },
            { "sortAscendingByModificationDate", options.sortAscendingByModificationDate },
            { "showSelectBtn", options.showSelectBtn },
            { "selectedAssets", preselected },
        }));
    // The options are copied because the answer comes after this call has returned. The selection
    // is worked out only then, so a choice or library set in between still counts.
    answer(call, [this, options, didFinish = std::move(didFinish), didCancel = std::move(didCancel)](const Outcome& outcome) {
        if (!outcome.isSuccess()) {
            if (didCancel)
                didCancel();
            return;
        }
        if (didFinish)
            didFinish(selectionFor(options, outcome));
    });
}

void PhotoPickerStandIn::savePhoto(std::shared_ptr<const Gfx::Image> image, std::function<void(const Fnd::Str& error)> completion)
{
    auto call = record("savePhoto", Fnd::Json::object({ { "hasImage", image != nullptr } }));
    answer(call, [this, image, completion = std::move(completion)](const Outcome& outcome) {
        Fnd::Str error;
        // A null image fails even when the outcome is a success, and the error falls back to a
        // fixed text so that it isn't empty.
        if (!outcome.isSuccess() || !image)
            error = outcome.message.empty() ? std::string("save failed") : outcome.message;
        else
            m_library.push_back({ "saved-" + std::to_string(++m_savedCount), image, false });
        if (completion)
            completion(error);
    });
}

void PhotoPickerStandIn::cameraRollAssets(bool ascending, std::function<void(const std::vector<PhotoAsset>&)> completion)
{
    auto call = record("cameraRollAssets", Fnd::Json::object({ { "ascending", ascending } }));
    // The outcome's kind is ignored: a failure or cancel set for this call still lists the
    // library, and only its timing matters.
    answer(call, [this, ascending, completion = std::move(completion)](const Outcome&) {
        // Reversing a copy leaves the stored library oldest first, as the default pick relies on.
        std::vector<PhotoAsset> assets = m_library;
        if (!ascending)
            std::reverse(assets.begin(), assets.end());
        if (completion)
            completion(assets);
    });
}

void PhotoPickerStandIn::showProgressHUD()
{
    record("showProgressHUD");
    m_hudVisible = true;
}

void PhotoPickerStandIn::hideProgressHUD()
{
    record("hideProgressHUD");
    m_hudVisible = false;
}

}
