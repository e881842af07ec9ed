#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class GameModel;

namespace UI {
class ViewController;
}

// How the game lists open a row: the detail page of the row's game, pushed on the list page's
// navigation stack.
class GameDetailOpener {
public:
    GameDetailOpener() = delete;

    // A row past the list opens nothing.
    static void openRow(UI::ViewController& page, const std::vector<std::shared_ptr<GameModel>>& games, std::int64_t row);
};
