#pragma once

#include "catalogue/search/SearchRecommandViewDelegate.h"
#include "catalogue/search/SearchViewDelegate.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class GameModel;
class SearchRecommandView;
class SearchView;

namespace UI {
class Button;
class TextField;
class View;
}

// The search screen: a custom top bar with the field, a type bar ("game", "card", "activity",
// "server"), the recommendations (hot searches, the history, the not-found notice) and the
// result list. A search starts 0.5 s after the last change of the field (nothing while an input
// method composes), on the search button, the return key, a history word and a type switch;
// a tapped result opens the game's detail page on the tab of the search type.
//
// Requests are never cancelled: a reply is applied only when it answers the latest request and
// that request's keyword, type and page are still the screen's; a later page is asked for only
// when no request is out, and a failed page leaves the counter where it was.
class SearchVC : public BaseVC, public SearchRecommandViewDelegate, public SearchViewDelegate {
public:
    UI_OBJECT(SearchVC, BaseVC)

    // The four types with their buttons' tags 1001 to 1004.
    static constexpr std::array<const char*, 4> searchTypes { "game", "card", "activity", "server" };
    static constexpr double typingDelay = 0.5;

    void setSearchType(const Fnd::Str& type) { m_search_type = type; }
    const Fnd::Str& searchType() const { return m_search_type; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void textFieldDidChange();
    bool textFieldShouldReturn();
    void startSearch();
    void clearSearchText();
    void choseSearchType(UI::Button& button);

    void searchRecommandView_recordClick(const Fnd::Str& word) override;
    void searchView_loadMore() override;
    void searchView_moveUp() override;
    void searchView_toDetail(const std::shared_ptr<GameModel>& game) override;

    Fnd::Str m_search_type;
    int page { 1 };
    Fnd::Str gamename;
    Fnd::Str placeStr { "" };
    std::vector<std::shared_ptr<GameModel>> searchAry;
    std::shared_ptr<UI::TextField> searchText;
    std::shared_ptr<UI::Button> clearBtn;
    std::shared_ptr<SearchRecommandView> recoView;
    std::shared_ptr<SearchView> searchView;
    std::shared_ptr<UI::View> m_typeBtnView;
    std::array<std::shared_ptr<UI::Button>, 4> m_typeBtnView_btn {};

private:
    struct SearchRequest {
        std::uint64_t serial { 0 };
        Fnd::Str gamename;
        Fnd::Str type;
        int page { 1 };
    };

    void initSubview();
    void getHotRecommand();
    void searchGame();
    // The reply of `request` when it is still the screen's current search.
    void applySearch(const SearchRequest& request, const Fnd::Json& reply);
    void searchFailed(const SearchRequest& request);
    bool isCurrent(const SearchRequest& request) const;
    void saveHistory(const Fnd::Str& word);
    void showResults(bool results);

    std::uint64_t m_searchSerial { 0 };
    bool m_searchInFlight { false };
    bool m_focusOnAppear { false };
};
