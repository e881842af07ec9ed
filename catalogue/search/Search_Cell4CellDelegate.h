#pragma once

#include <memory>

class GameModel;

// What the search server row would report; the row never calls it (its button is disabled).
class Search_Cell4CellDelegate {
public:
    virtual ~Search_Cell4CellDelegate() = default;
    virtual void cellBtnClick(const std::shared_ptr<GameModel>&) { }
};
