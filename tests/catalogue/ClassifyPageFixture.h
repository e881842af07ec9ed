#pragma once

#include "catalogue/GameTypeClassifyVC.h"
#include "kernel/models/GenreModel.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "discover/DiscoverVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/TurnUntil.h"

#include <memory>
#include <string>
#include <vector>

namespace ClassifyPageTests {

// The classify page against the sandbox: as the Discover tab's first page, or pushed over a
// screen of the first tab with the opener's inputs.
class ClassifyPageFixture : public ChannelPagesTests::ChannelPagesFixture {
protected:
    // The home codes (a JSON array) the default type comes from.
    static void setCodes(const std::string& codes)
    {
        AppDelegate::shared().frameAry = Fnd::Json::parse(codes);
        AppDelegate::shared().updateTypeIndex();
    }

    // Five tabs with the Discover tab selected; the classify page is its first page.
    void openDiscover(const std::string& codes = R"(["1234","1","2","3","5"])")
    {
        setCodes(codes);
        discover = DiscoverVC::make();
        navigation = BaseNavVC::make(BaseVC::make());
        tabs = ChannelFrameTests::FrameTabs::make();
        tabs->setViewControllers({ navigation, BaseNavVC::make(discover), BaseVC::make(), BaseVC::make(), BaseVC::make() });
        AppDelegate::shared().kbVC = tabs;
        UI::setRootViewController(*window, tabs);
        tabs->setSelectedIndex(1);
        settle();
        page = discover->gameTypeClassifyVC;
        ASSERT_TRUE(page);
    }

    // The page pushed by an opener; `configure` sets its inputs before it loads.
    template<class Configure>
    void push(Configure configure, bool wait = true, const std::string& codes = R"(["1234","1","2","3","5"])")
    {
        setCodes(codes);
        show(BaseVC::make());
        page = GameTypeClassifyVC::make();
        configure(*page);
        navigation->pushViewController(page, false);
        if (wait)
            settle();
    }

    // The list query of each "gamelist" request, as "kw|order|genre_id|game_type|page|has_hd".
    std::vector<std::string> listQueries() const
    {
        std::vector<std::string> queries;
        for (const auto& request : peer.server.requests()) {
            if (!request.decoded || request.decoded->action != "gamelist")
                continue;
            std::string query;
            for (const char* key : { "kw", "order", "genre_id", "game_type", "page", "has_hd" })
                query += (std::string(key) == "kw" ? "" : "|") + request.decoded->value(key);
            queries.push_back(query);
        }
        return queries;
    }
    std::string lastQuery() const
    {
        auto queries = listQueries();
        return queries.empty() ? "" : queries.back();
    }

    std::vector<std::string> columnNames() const
    {
        std::vector<std::string> names;
        for (const auto& genre : page->genreAry)
            names.push_back(genre->genre_name.utf8());
        return names;
    }
    std::vector<std::string> shownIds() const
    {
        std::vector<std::string> ids;
        for (const auto& game : page->gameAry)
            ids.push_back(game->gameid.utf8());
        return ids;
    }
    // The sandbox's genres in the order it lists them.
    std::vector<std::string> sandboxGenres()
    {
        return column("SELECT genre_name AS v FROM genres ORDER BY sort, genre_id", {});
    }
    // The ids of the first `count` games of `where` (a condition on games) in `order`.
    std::vector<std::string> sandboxGames(const std::string& where, const std::string& order, int count)
    {
        return column("SELECT CAST(gameid AS TEXT) AS v FROM games WHERE " + where + " ORDER BY " + order + " LIMIT ?", { std::int64_t { count } });
    }
    std::vector<std::string> column(const std::string& query, const std::vector<Sandbox::Database::Value>& values)
    {
        std::vector<std::string> texts;
        peer.server.withDatabase([&](Sandbox::Database& database) {
            for (const auto& row : database.query(query, values))
                texts.push_back(Sandbox::Database::text(row, "v"));
        });
        return texts;
    }

    // Turns the loop (real time) until the condition holds or 10 s have passed.
    template<class Condition>
    bool turnUntil(Condition condition)
    {
        return TestSupport::turnUntil(condition);
    }

    std::shared_ptr<DiscoverVC> discover;
    std::shared_ptr<GameTypeClassifyVC> page;
};

}
