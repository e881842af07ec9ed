#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"
#include "channels/HomeVideoListViewCellDelegate.h"
#include "channels/HomeVideoListViewLayoutDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameManage1234Model;
class GameModel;
class HomeVideoListViewDelegate;
class HomeVideoListViewLayout;

namespace UI {
class ViewController;
}

// The horizontal video strip in the list header of the BT and H5 channel pages: one card per
// game of the module's `game_items`, 295 design points apart, snapped card by card. Cards play
// the video whose index equals "playIndex" of a "play" notification for their home index and
// pause on anything else of their home.
//
// While the play flag is set, the application going to the background posts "pause" and
// coming back posts "play", both for the current index and the strip's home index; showing
// another card (`setPage`, from the layout) posts "play" for it.
class HomeVideoListView : public UI::View,
                          public UI::CollectionViewDataSource,
                          public UI::CollectionViewDelegate,
                          public HomeVideoListViewCellDelegate,
                          public HomeVideoListViewLayoutDelegate {
public:
    UI_OBJECT_IDENTITY(HomeVideoListView, UI::View)

    static constexpr const char* playStateChangeNotification = "HomeVideoListViewPlayStateChangeNotification";
    static constexpr const char* cellIdentifier = "HomeVideoListViewCell";

    // initWithGameData:iconImgName: — the module's `game_items` are the videos; an empty or
    // "(null)" icon name is stored as "qj_home_suspend2". Without data the strip is 0 high.
    static std::shared_ptr<HomeVideoListView> make(
        const std::shared_ptr<GameManage1234Model>& data, const Fnd::Str& iconImgName);
    void dealloc() override;

    // Posts the strip's notification: {playState, playIndex, homeIndex}.
    static void postPlayState(const char* playState, int playIndex, const Fnd::Str& homeIndex);

    std::weak_ptr<HomeVideoListViewDelegate> delegate;
    std::weak_ptr<UI::ViewController> controller;
    // "bt" or "h5".
    Fnd::Str homeIndexStr;
    // The strip's height in points: screen width × 186 / 375; 0 without data.
    float viewH { 0 };

    // The index of the current card.
    int page() const { return m_page; }
    // Another card became current: posts "play" for it when it changes.
    void setPage(int page);
    int videoCount() const { return static_cast<int>(m_welfareZoneArray.size()); }
    bool isPlay() const { return m_isPlay; }
    // NO sets the play flag; YES leaves it.
    void userVideoPlay(bool keep);
    // NO clears the play flag; YES leaves it.
    void userVideoPause(bool keep);
    // Replaces the games and reloads.
    void updateDate(std::vector<std::shared_ptr<GameModel>> games);

    const std::shared_ptr<GameManage1234Model>& data() const { return m_data; }
    const Fnd::Str& iconImgName() const { return m_iconImgName; }
    const std::shared_ptr<UI::CollectionView>& collectionView() const { return m_welfareZoneCollectView; }
    const std::shared_ptr<HomeVideoListViewLayout>& layout() const { return m_welfareLayout; }

    // Collection.
    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;

    // Cards and layout.
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override;
    void parentIsPlay(bool isPlay) override { m_isPlay = isPlay; }
    void collectionViewPageChange(std::int64_t index) override;

private:
    void observeApplication();
    void initSubview();

    std::shared_ptr<GameManage1234Model> m_data;
    Fnd::Str m_iconImgName;
    std::vector<std::shared_ptr<GameModel>> m_welfareZoneArray;
    std::shared_ptr<UI::CollectionView> m_welfareZoneCollectView;
    std::shared_ptr<HomeVideoListViewLayout> m_welfareLayout;
    int m_page { 0 };
    bool m_isPlay { false };
    std::shared_ptr<int> m_observerOwner { std::make_shared<int>(0) };
};
