#pragma once

#include "kernel/models/GameManage1234Model.h"
#include "kernel/models/GameModel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ViewController.h"
#include "tests/support/ScreensFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace ModulesTests {

// A home module built alone: a plain screen on the key window (375 × 812) to hold it, the
// driver and the virtual clock of the screens fixture, and the reply shapes of the modules.
class ModulesFixture : public ScreensTests::ScreensFixture {
protected:
    ModulesFixture()
    {
        screen = UI::ViewController::make();
        setRoot(screen);
    }

    // Game n of a reply list: "游戏n", id 100 + n, a BT game unless the extra fields say more.
    static Fnd::Json game(int n, Fnd::Json extra = Fnd::Json::object())
    {
        Fnd::Json dict = Fnd::Json::object({ { "gameid", std::to_string(100 + n) }, { "gamename", "游戏" + std::to_string(n) },
            { "game_type", 1 }, { "genre_str", "角色·仙侠" }, { "discount", "5.5" } });
        for (const auto& [key, value] : extra.entries())
            dict.set(key, value);
        return dict;
    }
    static Fnd::Json games(int count)
    {
        Fnd::Json list = Fnd::Json::array();
        for (int n = 1; n <= count; ++n)
            list.push_back(game(n));
        return list;
    }
    // A module entry as "game_manage_1234" gives it, line_num set as the pages set it.
    static std::shared_ptr<GameManage1234Model> record(const Fnd::Json& list, const char* lineNum, Fnd::Json param = Fnd::Json::object())
    {
        auto model = GameManage1234Model::modelWithDict(Fnd::Json::object({ { "style_id", "1" }, { "title", "福利专区" },
            { "list", list }, { "param", param } }));
        model->line_num = lineNum ? Fnd::Str(lineNum) : Fnd::Str();
        return model;
    }
    static std::vector<std::string> ids(const std::vector<std::shared_ptr<GameModel>>& list)
    {
        std::vector<std::string> out;
        for (const auto& item : list)
            out.push_back(item ? item->gameid.utf8() : "null");
        return out;
    }

    std::shared_ptr<UI::ViewController> screen;
};

}
