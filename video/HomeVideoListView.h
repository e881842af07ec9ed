#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>

class GameManage1234Model;
class HomeVideoListViewDelegate;

namespace UI {
class ViewController;
}

// The horizontal video strip in the list header of the BT and H5 channel pages, in its least
// form: the strip's play state and its notification contract; its cards stay empty until the
// short-video screens are built. Cells (later) play the video whose index equals "playIndex"
// of a "play" notification for their home index, and pause on anything else.
//
// While the play flag is set, the application going to the background posts "pause" and
// coming back posts "play", both for the current index and the strip's home index; showing
// another video (`setPage`) posts "play" for it.
class HomeVideoListView : public UI::View {
public:
    UI_OBJECT_IDENTITY(HomeVideoListView, UI::View)

    static constexpr const char* playStateChangeNotification = "HomeVideoListViewPlayStateChangeNotification";

    // initWithGameData:iconImgName: — the module's `game_items` are the videos.
    static std::shared_ptr<HomeVideoListView> make(
        const std::shared_ptr<GameManage1234Model>& data, const Fnd::Str& iconImgName);

    // Posts the strip's notification: {playState, playIndex, homeIndex}.
    static void postPlayState(const char* playState, int playIndex, const Fnd::Str& homeIndex);

    std::weak_ptr<HomeVideoListViewDelegate> delegate;
    std::weak_ptr<UI::ViewController> controller;
    // "bt" or "h5".
    Fnd::Str homeIndexStr;
    // The strip's height in points; 0 without videos.
    float viewH { 0 };

    // The index of the current video.
    int page() const { return m_page; }
    // Swipes to another video: posts "play" for it when it changes.
    void setPage(int page);
    int videoCount() const { return m_videoCount; }
    bool isPlay() const { return m_isPlay; }
    // NO sets the play flag; YES leaves it.
    void userVideoPlay(bool keep);
    // NO clears the play flag; YES leaves it.
    void userVideoPause(bool keep);

    const std::shared_ptr<GameManage1234Model>& data() const { return m_data; }

private:
    void observeApplication();

    std::shared_ptr<GameManage1234Model> m_data;
    int m_page { 0 };
    int m_videoCount { 0 };
    bool m_isPlay { false };
};
