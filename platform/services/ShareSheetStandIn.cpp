/*
 * Stands in for the system share sheet: present() records what would be shown and later reports an
 * ending made from the configured outcome. The excluded activities are only recorded; they do not
 * limit which activity the outcome may name. The caller passes that list itself, and
 * appExcludedActivityTypes() supplies the client's usual one.
 */
#include "platform/services/ShareSheetStandIn.h"

#include "platform/foundation/Environment.h"

namespace Svc {

ShareSheet& ShareSheet::shared()
{
    return ShareSheetStandIn::shared();
}

const std::vector<std::string>& ShareSheet::appExcludedActivityTypes()
{
    // Built on first use and kept for the rest of the program, so the returned reference stays
    // valid.
    static const std::vector<std::string> excluded {
        "com.zentho.share.message",
        "com.zentho.share.print",
        "com.zentho.share.saveToCameraRoll",
        "com.zentho.share.addToReadingList",
        "com.zentho.share.postToFlickr",
        "com.zentho.share.postToVimeo",
        "com.zentho.share.airDrop",
    };
    return excluded;
}

ShareSheetStandIn::ShareSheetStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "ShareSheet")
{
}

ShareSheetStandIn& ShareSheetStandIn::shared()
{
    return Fnd::Environment::current().get<ShareSheetStandIn>();
}

void ShareSheetStandIn::present(const ShareItems& items, const std::vector<std::string>& excludedActivityTypes, Completion completion)
{
    Fnd::Json excluded = Fnd::Json::array();
    for (auto& type : excludedActivityTypes)
        excluded.pushBack(type);
    // The image is recorded only as present or not, so the log does not hold on to its pixels.
    auto call = record("present",
        Fnd::Json::object({ { "text", Fnd::Json(items.text) }, { "url", Fnd::Json(items.url) }, { "hasImage", items.image != nullptr },
            { "excludedActivityTypes", excluded } }));
    answer(call, [completion = std::move(completion)](const Outcome& outcome) {
        // A cancel leaves this result as it starts: no activity, not completed, no error.
        ShareSheetResult result;
        if (outcome.isSuccess()) {
            auto& type = outcome.data["activityType"];
            result.activityType = type.isText() ? type.text() : std::string("com.zentho.share.copy");
            result.completed = true;
        } else if (outcome.isFailure()) {
            // An empty message gets a fixed text, so a failure can still be told from a cancel.
            result.error = outcome.message.empty() ? std::string("share failed") : outcome.message;
        }
        if (completion)
            completion(result);
    });
}

}
