#include "platform/services/PhotoBrowserStandIn.h"

#include "platform/foundation/Environment.h"

namespace Svc {

PhotoBrowser& PhotoBrowser::shared()
{
    return PhotoBrowserStandIn::shared();
}

PhotoBrowserStandIn::PhotoBrowserStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "PhotoBrowser")
{
}

PhotoBrowserStandIn& PhotoBrowserStandIn::shared()
{
    return Fnd::Environment::current().get<PhotoBrowserStandIn>();
}

void PhotoBrowserStandIn::show(int currentIndex, int imageCount, std::weak_ptr<UI::View> sourceView,
    std::weak_ptr<PhotoBrowserDataSource> dataSource)
{
    Fnd::Json pages = Fnd::Json::array();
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
            { "hasSourceView", !sourceView.expired() }, { "pages", pages } }));
    m_showing = true;
}

void PhotoBrowserStandIn::dismiss()
{
    record("dismiss");
    m_showing = false;
}

}
