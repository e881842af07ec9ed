#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/ui/CarouselParam.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameModel;
class HomeCommonVCDelegate;
class ImageModel;

namespace UI {
class Button;
class CardCarousel;
class View;
}

// A server-defined page of the Home tab: a card carousel of banners over a list of games, one
// large card per row, loaded from "top_menu_content" for one extend id and slider id, twelve
// games a page. Pull-down reloads the first page, a load-more control fetches the next; when no
// further page is expected the list ends in a button to the Discover tab.
class HomeCommonVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(HomeCommonVC, BaseVC)

    static constexpr std::int32_t pageSize = 12;

    void setEid(int eid, int sliderId);
    int eid() const { return m_eid; }
    int sliderId() const { return m_slider_id; }

    std::weak_ptr<HomeCommonVCDelegate> homeCommonVcDelegate;

    void viewDidLoad() override;

    // Sends the request for `page`.
    void getAllData();
    // Builds the end footer with the more-games button and makes it the table's footer.
    void getGenre();
    // The more-games button: selects the Discover tab of the root tab bar.
    void tipBtnClick();
    // Makes the banner list the carousel's entries and redraws it.
    void updataBanner(const std::vector<std::shared_ptr<ImageModel>>& banners);
    void initSubview();

    // Offered to other screens; nothing on the page calls them.
    void upToTop();
    void to_game();
    void to_classify();
    void to_gameHall();
    void festivalClick();
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game);
    void game_toActJump(const std::shared_ptr<GameModel>& record);
    static Fnd::Json getData();

    // The list.
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::int32_t page { 1 };
    std::shared_ptr<UI::TableView> gameTable;
    std::vector<std::shared_ptr<GameModel>> gameAry;
    std::shared_ptr<UI::View> headView;
    std::vector<std::shared_ptr<ImageModel>> bannerAry;
    std::shared_ptr<UI::CardCarousel> viewOne;
    UI::CarouselParam param;
    std::shared_ptr<UI::View> genreView;
    std::shared_ptr<UI::Button> genreButton;

private:
    // Pull-down and load-more. Only one page request is in flight at a time; a first-page
    // request drops the replies of those before it.
    void refreshFirstPage();
    void loadNextPage();
    void handleReply(Fnd::Json&& reply, std::int32_t requestedPage, std::uint64_t generation);
    void handleFailure(std::int32_t requestedPage, std::uint64_t generation);
    void readGames(Fnd::Json& data);
    void bannerTapped(std::int64_t index);
    void pushScreen(const std::shared_ptr<UI::ViewController>& screen);

    int m_eid { 0 };
    int m_slider_id { 0 };
    std::uint64_t m_generation { 0 };
    bool m_loading { false };
};
