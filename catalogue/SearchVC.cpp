/*
 * Turns several ways of entering a keyword into one request path. Typing, the search button, the
 * return key, a history word and a type switch set `gamename`, `page` or `m_search_type` and end
 * in searchGame(), which copies them into a SearchRequest and sends it. The reply reaches
 * applySearch(), which compares that copy with the live fields before it changes `searchAry` or
 * the views. The recommendations and the result list share one area, and showResults() shows one
 * while it hides the other.
 */
#include "catalogue/SearchVC.h"

#include "api/facades/GameApi.h"
#include "api/store/DBHelper.h"
#include "api/transport/HTTPError.h"
#include "catalogue/search/SearchRecommandView.h"
#include "catalogue/search/SearchView.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

#include <string>

namespace {

constexpr std::uint32_t searchTypeColour = 0x333333;
constexpr std::uint32_t searchTypeSelected = 0x288DFF;

}

void SearchVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    page = 1;
    placeStr = Fnd::Str("");
    searchAry.clear();
    // Must come before the focus request and getHotRecommand(), which use the field and the
    // recommendation view made here.
    initSubview();
    // Not yet in a window, the field cannot take the focus: it takes it when the screen shows.
    m_focusOnAppear = !searchText->becomeFirstResponder();
    getHotRecommand();
}

void SearchVC::viewDidAppear(bool animated)
{
    BaseVC::viewDidAppear(animated);
    if (m_focusOnAppear)
        searchText->becomeFirstResponder();
    // Cleared after the first appearance, so returning from a pushed detail page does not raise
    // the keyboard again.
    m_focusOnAppear = false;
}

void SearchVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Repeated on each appearance because the bar belongs to the navigation controller, which
    // other pages share and may show again.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void SearchVC::initSubview()
{
    auto& screen = UI::Screen::main();
    double width = screen.width();
    double height = screen.height();
    double status = screen.statusBarHeight();
    // Callbacks hold the screen weakly: the screen owns these controls, so a strong capture would
    // form a cycle and keep both alive.
    std::weak_ptr<SearchVC> weak = sharedAs<SearchVC>();
    // Wraps a member function in a callback that does nothing once the screen is gone.
    auto run = [weak](void (SearchVC::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };

    auto topBar = UI::View::make(Gfx::Rect { 0, 0, width, status + 44 });
    topBar->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    view()->addSubview(topBar);

    auto backBtn = UI::Button::make(Gfx::Rect { 0, status + 2, 44, 40 });
    backBtn->setImage(UI::Image::named("bt_back.png"));
    backBtn->imageView()->setContentMode(Gfx::ContentMode::ScaleAspectFit);
    backBtn->setImageEdgeInsets({ 0, 15, 0, 10 });
    backBtn->setBackgroundColor(Gfx::Color::clear());
    backBtn->addAction(run(&SearchVC::back), UI::ControlEventTouchUpInside);
    topBar->addSubview(backBtn);

    // At a width of 375 the box is 260 wide; inside it the field ends at 230 and the clear button
    // spans 232 to 250. Change the three widths together.
    auto box = UI::View::make(Gfx::Rect { 49, status + 7, width - 115, 30 });
    box->setBackgroundColor(Gfx::Color::whiteColor());
    box->layer().setCornerRadius(15);
    box->setClipsToBounds(true);
    topBar->addSubview(box);
    auto icon = UI::ImageView::make(Gfx::Rect { 10, 9, 12, 12 });
    icon->setImage(UI::Image::named("bt_search"));
    box->addSubview(icon);

    searchText = UI::TextField::make(Gfx::Rect { 27, 0, width - 172, 30 });
    searchText->setFont(Gfx::Font::system(14));
    searchText->setTextColor(ToolClass::colorWithHex(0x333333));
    searchText->setReturnKeyType(UI::ReturnKeyType::Search);
    searchText->setPlaceholder(Fnd::Str(DetailTexts::search(8)));
    searchText->shouldReturn = [weak](UI::TextField&) {
        if (auto self = weak.lock())
            return self->textFieldShouldReturn();
        return true;
    };
    searchText->addAction(run(&SearchVC::textFieldDidChange), UI::ControlEventEditingChanged);
    box->addSubview(searchText);

    clearBtn = UI::Button::make(Gfx::Rect { width - 143, 6, 18, 18 });
    clearBtn->setImage(UI::Image::named("qj_home_close"));
    clearBtn->setHidden(true);
    clearBtn->addAction(run(&SearchVC::clearSearchText), UI::ControlEventTouchUpInside);
    box->addSubview(clearBtn);

    auto searchBtn = UI::Button::make(Gfx::Rect { width - 60, status, 50, 44 });
    searchBtn->setTitle(ZMChineseConvert::languageAutoConvert("搜索"));
    searchBtn->setTitleColor(ToolClass::colorWithHex(0x333333));
    searchBtn->titleLabel()->setFont(Gfx::Font::system(14));
    searchBtn->setBackgroundColor(Gfx::Color::clear());
    searchBtn->addAction(run(&SearchVC::startSearch), UI::ControlEventTouchUpInside);
    topBar->addSubview(searchBtn);

    m_typeBtnView = UI::View::make(Gfx::Rect { 0, status + 44, width, 40 });
    m_typeBtnView->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    view()->addSubview(m_typeBtnView);
    const char* titles[] = { "搜游戏", "搜礼包", "搜活动", "搜新服" };
    for (std::size_t k = 0; k < searchTypes.size(); ++k) {
        auto button = UI::Button::make(Gfx::Rect { static_cast<double>(k) * width / 4, 0, width / 4, 40 });
        // The tag carries the index into `searchTypes`, which choseSearchType() gets back by
        // subtracting 1001; titles and types must stay in the same order.
        button->setTag(1001 + static_cast<std::int64_t>(k));
        button->setTitle(ZMChineseConvert::languageAutoConvert(titles[k]));
        button->titleLabel()->setFont(Gfx::Font::system(UI::Screen::fitted(14)));
        // Shows a type set before the view loads; a type that is none of the four leaves all
        // buttons in the plain colour.
        bool selected = m_search_type.utf8() == searchTypes[k];
        button->setTitleColor(ToolClass::colorWithHex(selected ? searchTypeSelected : searchTypeColour));
        button->addAction(
            [weak](UI::Control& sender, UI::Event*) {
                if (auto self = weak.lock())
                    self->choseSearchType(static_cast<UI::Button&>(sender));
            },
            UI::ControlEventTouchUpInside);
        m_typeBtnView->addSubview(button);
        m_typeBtnView_btn[k] = button;
        if (k > 0) {
            auto divider = UI::View::make(Gfx::Rect { static_cast<double>(k) * width / 4, 13, 1, 14 });
            divider->setBackgroundColor(ToolClass::colorWithHex(0xCCCCCC));
            m_typeBtnView->addSubview(divider);
        }
    }

    // Starts below the top bar (status + 44) and the type bar (40). Both content views get this
    // frame, with the recommendations in front at first.
    Gfx::Rect content { 0, status + 84, width, height - status - 84 };
    recoView = SearchRecommandView::make(content);
    recoView->setScrollDelegate(sharedAs<SearchVC>());
    view()->addSubview(recoView);
    searchView = SearchView::make(content);
    searchView->setDelegate(sharedAs<SearchVC>());
    searchView->setHidden(true);
    view()->addSubview(searchView);
}

// Fills the recommendations and the fallback keyword. A refused reply shows its message; a
// transport error is silent and leaves the default placeholder and `placeStr` as they are.
void SearchVC::getHotRecommand()
{
    std::weak_ptr<SearchVC> weak = sharedAs<SearchVC>();
    GameApi::getSearchHotRecommand(
        Fnd::Str("0"),
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!reply["state"].isText() || reply["state"].text() != "ok") {
                ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(reply["msg"].isText() ? reply["msg"].text() : ""))));
                return;
            }
            const Fnd::Json& data = reply["data"];
            self->recoView->setData(data);
            Fnd::Str title(data["s_best_title"].isText() ? data["s_best_title"].text() : std::string());
            // The two titles have different uses: "s_best_title_show" is what the empty field
            // displays, "s_best_title" is what the return key then searches for.
            if (!title.isEmpty()) {
                std::string shown = data["s_best_title_show"].isText() ? data["s_best_title_show"].text() : std::string();
                self->searchText->setPlaceholder(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(shown))));
                self->placeStr = title;
            }
        },
        [](const HTTPError&) { });
}

// Delays the search until typing pauses: with changes at 0, 0.2 and 0.4 s, the first two calls are
// cancelled and one search starts at 0.9 s.
void SearchVC::textFieldDidChange()
{
    // An input method still composing: wait for the committed text.
    if (searchText->hasMarkedText())
        return;
    page = 1;
    // Set at once, not after the delay, so that a reply for the previous keyword already fails
    // isCurrent() while the user is typing.
    gamename = searchText->text();
    // Comes before the test for an empty field, so emptying the field also drops a waiting search.
    // The name must match the one passed to performAfterDelay().
    Fnd::RunLoop::main().cancelPerform(this, "startSearch");
    if (!searchText->text().isEmpty()) {
        std::weak_ptr<SearchVC> weak = sharedAs<SearchVC>();
        Fnd::RunLoop::main().performAfterDelay(sharedAs<SearchVC>(), "startSearch", typingDelay, [weak] {
            if (auto self = weak.lock())
                self->startSearch();
        });
        return;
    }
    // No request is cancelled: a reply for the earlier text no longer matches and is dropped.
    recoView->resetRecommandView();
    showResults(false);
    clearBtn->setHidden(true);
}

// Ends silently on a keyword that isValidText() rejects, whereas searchGame() would show a
// message.
void SearchVC::startSearch()
{
    if (!Fnd::isValidText(gamename))
        return;
    page = 1;
    clearBtn->setHidden(false);
    searchGame();
}

// Searches at once for the field's text or, when that is empty, for the recommended title. Words
// are saved to the history here and not in startSearch(), so the half-typed words of delayed
// searches stay out of it.
bool SearchVC::textFieldShouldReturn()
{
    view()->endEditing(true);
    Fnd::Str text = searchText->text();
    if (!text.isEmpty()) {
        saveHistory(text);
        page = 1;
        gamename = text;
        searchGame();
    } else if (placeStr.isNil() || placeStr.isEmpty()) {
        ToolClass::showMessage(Fnd::Str(DetailTexts::search(10)));
    } else {
        // The keyword keeps the server's spelling for the request and the history; the field shows
        // the converted form.
        gamename = placeStr;
        saveHistory(gamename);
        searchText->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(gamename)));
        page = 1;
        clearBtn->setHidden(false);
        searchGame();
    }
    return true;
}

void SearchVC::searchRecommandView_recordClick(const Fnd::Str& word)
{
    page = 1;
    // isCurrent() compares this value and not the field's text, so the conversion below cannot
    // make the reply look outdated.
    gamename = word;
    searchText->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(word)));
    clearBtn->setHidden(false);
    searchGame();
}

void SearchVC::choseSearchType(UI::Button& button)
{
    // Tag 1003 gives index 2, "activity". The range check guards the array access below.
    std::int64_t index = button.tag() - 1001;
    if (index < 0 || index >= static_cast<std::int64_t>(searchTypes.size()))
        return;
    const char* type = searchTypes[static_cast<std::size_t>(index)];
    if (m_search_type.utf8() == type)
        return;
    // Resetting all four avoids having to know which one was selected before.
    for (auto& typeButton : m_typeBtnView_btn)
        typeButton->setTitleColor(ToolClass::colorWithHex(searchTypeColour));
    button.setTitleColor(ToolClass::colorWithHex(searchTypeSelected));
    // Must be set before searchGame(), which copies it. The change also makes a reply for the
    // previous type outdated.
    m_search_type = Fnd::Str(type);
    if (Fnd::isValidText(gamename)) {
        page = 1;
        searchGame();
    }
}

void SearchVC::clearSearchText()
{
    searchText->setText(Fnd::Str(""));
    clearBtn->setHidden(true);
    recoView->resetRecommandView();
    showResults(false);
    searchText->becomeFirstResponder();
}

void SearchVC::searchView_moveUp()
{
    view()->endEditing(true);
}

void SearchVC::searchView_loadMore()
{
    view()->endEditing(true);
    // One page request at a time.
    if (m_searchInFlight)
        return;
    // Raised before the request because searchGame() copies it: from page 2 it asks for page 3,
    // and searchFailed() puts it back to 2 on an error.
    page += 1;
    searchGame();
}

void SearchVC::searchView_toDetail(const std::shared_ptr<GameModel>& game)
{
    view()->endEditing(true);
    recoView->setHistoryData(0);
    auto detail = BTGameDetailVC::make();
    // Without a game the page still opens, with a default-constructed id.
    detail->setGameid(game ? game->gameid : Fnd::Str());
    detail->setShowBtnType(m_search_type);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void SearchVC::saveHistory(const Fnd::Str& word)
{
    DBHelper db;
    db.insertSearchRecord(word);
    db.close();
}

void SearchVC::showResults(bool results)
{
    searchView->setHidden(!results);
    recoView->setHidden(results);
}

void SearchVC::searchGame()
{
    if (!Fnd::isValidText(gamename)) {
        ToolClass::showMessage(Fnd::Str("请输入搜索关键字!"));
        return;
    }
    // The new serial outdates whatever was sent before: if request 4 is answered after request 5
    // went out, its reply is dropped. The keyword test comes first, so a rejected keyword leaves a
    // running request valid.
    SearchRequest request { ++m_searchSerial, gamename, m_search_type, page };
    // Set before the call, so that a handler can clear it however early it runs.
    m_searchInFlight = true;
    std::weak_ptr<SearchVC> weak = sharedAs<SearchVC>();
    GameApi::gameSearchAll(
        request.gamename, request.type, request.page,
        [weak, request](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->applySearch(request, reply);
        },
        [weak, request](const HTTPError&) {
            if (auto self = weak.lock())
                self->searchFailed(request);
        });
}

// The serial singles out the latest request; the other fields catch a screen that has changed
// since without sending a new one, as during the typing delay.
bool SearchVC::isCurrent(const SearchRequest& request) const
{
    return request.serial == m_searchSerial && request.gamename == gamename && request.type == m_search_type && request.page == page;
}

void SearchVC::searchFailed(const SearchRequest& request)
{
    // An older request that fails must not clear the flag of the newer one still running.
    if (request.serial != m_searchSerial)
        return;
    m_searchInFlight = false;
    // A failed later page is asked for again by the next load-more.
    if (request.page > 1 && page == request.page)
        page = request.page - 1;
}

void SearchVC::applySearch(const SearchRequest& request, const Fnd::Json& reply)
{
    // Done before isCurrent(): the latest request is over even if its keyword is outdated, and a
    // flag left set would block searchView_loadMore().
    if (request.serial == m_searchSerial)
        m_searchInFlight = false;
    if (!isCurrent(request))
        return;
    // A first page replaces the rows, later pages append to them; the list view is handed the
    // whole collection each time.
    if (request.page == 1)
        searchAry.clear();
    const Fnd::Json& data = reply["data"];
    if (data.isArray()) {
        for (const auto& entry : data.items())
            searchAry.push_back(GameModel::modelWithDict(entry));
        // clearSearchText() leaves `gamename` alone, so a reply can still be current with an empty
        // field; the recommendations then stay in front.
        showResults(!searchText->text().isEmpty());
        searchView->reload(searchAry, gamename, m_search_type, request.page == 1 ? 1 : 0, 0);
    } else if (request.page == 1) {
        // The not-found notice is part of the recommendation view, so that view has to be the
        // visible one.
        recoView->setRecommandNoneView();
        showResults(false);
    } else {
        // A later page without an array keeps the rows loaded so far; the final 1 tells the list
        // about this case, where the other reload passes 0.
        showResults(true);
        searchView->reload(searchAry, gamename, m_search_type, 0, 1);
    }
}
