#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class GameModel;

namespace UI {
class ViewController;
}

// What the collection pages' rows share.
class CollectionRows {
public:
    CollectionRows() = delete;

    // Pushes the detail page of the row's game on the page's navigation stack; a row past the
    // list opens nothing.
    static void openGame(UI::ViewController& page, const std::vector<std::shared_ptr<GameModel>>& games, std::int64_t row);
};
