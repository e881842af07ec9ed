/*
 * Plays the photo browser without drawing it: opening asks the data source about each page at once
 * and records the answers, and afterwards only the position, count and type are kept for paging
 * and closing.
 */
#include "platform/services/PhotoBrowserStandIn.h"

#include "platform/foundation/Environment.h"

#include <algorithm>

namespace Svc {

PhotoBrowserStandIn::PhotoBrowserStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "PhotoBrowser")
{
}

PhotoBrowserStandIn& PhotoBrowserStandIn::shared()
{
    return Fnd::Environment::current().get<PhotoBrowserStandIn>();
}

void PhotoBrowserStandIn::show(int currentIndex, int imageCount, std::weak_ptr<UI::View> sourceView,
    std::weak_ptr<PhotoBrowserDataSource> dataSource, int type)
{
    Fnd::Json pages = Fnd::Json::array();
    // When the data source has already gone, `pages` is recorded as an empty array, while
    // `imageCount` still holds the number passed in.
    if (auto source = dataSource.lock()) {
        for (int index = 0; index < imageCount; ++index) {
            Fnd::Str url = source->highQualityImageURL(index);
            pages.pushBack(Fnd::Json::object({
                { "index", index },
                { "hasPlaceholder", source->placeholderImage(index) != nullptr },
                { "url", url.isNil() ? Fnd::Json() : Fnd::Json(url) },
            }));
        }
    }
    record("show",
        Fnd::Json::object({ { "currentIndex", currentIndex }, { "imageCount", imageCount },
            { "hasSourceView", !sourceView.expired() }, { "type", type }, { "pages", pages } }));
    m_showing = true;
    m_index = currentIndex;
    m_count = imageCount;
    m_type = type;
}

void PhotoBrowserStandIn::showPage(int index)
{
    // The count check also keeps the clamp below valid, since with no pictures its upper bound
    // would be -1.
    if (!m_showing || m_count <= 0)
        return;
    m_index = std::clamp(index, 0, m_count - 1);
}

void PhotoBrowserStandIn::dismiss()
{
    // With type 2, closing on index 5 records thumbnail 2; with type 0 it records 5.
    record("dismiss", Fnd::Json::object({ { "index", m_index }, { "returnThumbnail", returnThumbnail(m_type, m_index) } }));
    m_showing = false;
}

}
