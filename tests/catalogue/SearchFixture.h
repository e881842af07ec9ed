#pragma once

#include "api/store/DBHelper.h"
#include "catalogue/SearchVC.h"
#include "catalogue/search/SearchRecommandView.h"
#include "catalogue/search/SearchView.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/channels/ChannelFrameFixture.h"
#include "tests/support/TurnUntil.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace SearchTests {

// The search screen pushed over a screen of the first tab, against the sandbox. The local
// database has its tables, as the launch leaves it. settle() never moves the clock, so the
// typing delay runs only when a test advances it.
class SearchFixture : public ChannelFrameTests::ChannelFrameFixture {
protected:
    SearchFixture() { makeTables(); }

    static void makeTables()
    {
        DBHelper database;
        database.inittables();
        database.close();
    }

    void open(const char* type = "game")
    {
        show(BaseVC::make());
        screen = SearchVC::make();
        screen->setSearchType(Fnd::Str(type));
        navigation->pushViewController(screen, false);
        settle();
    }

    // Ends the client and starts it again on the same data folder, then opens the screen.
    void restartAndOpen(const char* type = "game")
    {
        settle();
        screen.reset();
        navigation.reset();
        tabs.reset();
        driver.reset();
        window.reset();
        environment.restart();
        startClient();
        open(type);
    }

    void type(const std::string& text) { ASSERT_TRUE(driver->typeText(screen->searchText, text)); }
    void advance(double seconds)
    {
        driver->advance(seconds);
        settle();
    }
    // Types and lets the typing delay pass with the reply in.
    void search(const std::string& text)
    {
        type(text);
        advance(SearchVC::typingDelay);
    }
    // Runs the loop until `done` or the tests' real-time wait (for replies a settle cannot wait
    // for while another is held).
    bool runUntil(const std::function<bool()>& done, std::string_view what = "the search's reply")
    {
        return TestSupport::turnUntil(done, what);
    }

    // "kw|search_type|page|more" of each "search_all" the sandbox received.
    std::vector<std::string> searches() const
    {
        std::vector<std::string> sent;
        for (const auto& request : peer.server.requests())
            if (request.decoded && request.decoded->action == "search_all")
                sent.push_back(request.decoded->value("kw") + "|" + request.decoded->value("search_type") + "|"
                    + request.decoded->value("page") + "|" + request.decoded->value("more"));
        return sent;
    }
    // The history words, newest first.
    static std::vector<std::string> history()
    {
        std::vector<std::string> words;
        DBHelper database;
        auto rows = database.getAllSearchRecord();
        while (rows.next())
            words.push_back(rows.stringForColumn("name").utf8());
        database.close();
        return words;
    }
    std::vector<std::string> resultNames() const
    {
        std::vector<std::string> names;
        for (const auto& game : screen->searchView->searchAry)
            names.push_back(game->gamename.utf8());
        return names;
    }
    // The game names the sandbox holds whose name contains `word`, in the catalogue's order.
    std::vector<std::string> catalogueNames(const std::string& word)
    {
        std::vector<std::string> names;
        peer.server.withDatabase([&](Sandbox::Database& database) {
            for (const auto& row : database.query("SELECT gamename FROM games WHERE instr(gamename, ?) > 0 ORDER BY sort, gameid", { word }))
                names.push_back(Sandbox::Database::text(row, "gamename"));
        });
        return names;
    }
    bool showsResults() const { return driver->isVisible(*screen->searchView) && !driver->isVisible(*screen->recoView); }
    bool showsRecommendations() const { return driver->isVisible(*screen->recoView) && !driver->isVisible(*screen->searchView); }

    std::shared_ptr<SearchVC> screen;
};

}
