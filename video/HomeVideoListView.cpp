/*
 * Keeps the play state of a strip of videos and tells listeners about it through notifications.
 * The factory counts the module's videos, sets the strip's height and starts watching the
 * application; from then on a page change, or a move to the background or back, ends in
 * `postPlayState`. The play flag gates just the two application events, while a page change posts
 * whatever the flag says.
 */
#include "video/HomeVideoListView.h"

#include "channels/GameManage1234Model.h"
#include "core/util/ToolClass.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"

#include <string>

std::shared_ptr<HomeVideoListView> HomeVideoListView::make(
    const std::shared_ptr<GameManage1234Model>& data, const Fnd::Str& /*iconImgName*/)
{
    auto strip = UI::View::makeObject<HomeVideoListView>(Gfx::Rect {});
    strip->m_data = data;
    // Without data the missing value stands in; it is no array, so count and height both become 0.
    const Fnd::Json& items = data ? data->game_items : Fnd::Json::missing();
    strip->m_videoCount = items.isArray() ? static_cast<int>(items.size()) : 0;
    strip->viewH = strip->m_videoCount > 0 ? static_cast<float>(UI::Screen::fitted(250)) : 0.0f;
    strip->setBackgroundColor(ToolClass::colorWithHex(0xFFFFFF));
    strip->observeApplication();
    return strip;
}

void HomeVideoListView::observeApplication()
{
    auto& center = Fnd::NotificationCenter::defaultCenter();
    // The handlers hold the strip weakly, so watching the application does not keep it alive.
    std::weak_ptr<HomeVideoListView> weak = sharedAs<HomeVideoListView>();
    center.addObserver(weak, Fnd::Application::didEnterBackgroundNotification, nullptr, [weak](const Fnd::Notification&) {
        auto self = weak.lock();
        if (self && self->m_isPlay)
            postPlayState("pause", self->m_page, self->homeIndexStr);
    });
    center.addObserver(weak, Fnd::Application::willEnterForegroundNotification, nullptr, [weak](const Fnd::Notification&) {
        auto self = weak.lock();
        if (self && self->m_isPlay)
            postPlayState("play", self->m_page, self->homeIndexStr);
    });
}

void HomeVideoListView::postPlayState(const char* playState, int playIndex, const Fnd::Str& homeIndex)
{
    // The index travels as text, 2 as "2", and a nil home index as an empty string.
    Fnd::NotificationCenter::defaultCenter().post(playStateChangeNotification, nullptr,
        Fnd::Json::object({ { "playState", playState }, { "playIndex", std::to_string(playIndex) },
            { "homeIndex", homeIndex.isNil() ? Fnd::Json(std::string()) : Fnd::Json(homeIndex) } }));
}

void HomeVideoListView::setPage(int page)
{
    // Out-of-range and unchanged pages post nothing: with 3 videos, pages -1 and 3 are ignored.
    // Without videos nothing passes.
    if (page < 0 || page >= m_videoCount || page == m_page)
        return;
    m_page = page;
    postPlayState("play", m_page, homeIndexStr);
}

void HomeVideoListView::userVideoPlay(bool keep)
{
    if (!keep)
        m_isPlay = true;
}

void HomeVideoListView::userVideoPause(bool keep)
{
    if (!keep)
        m_isPlay = false;
}
