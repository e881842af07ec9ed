#pragma once

#include <memory>

class GameModel;

// What the search game row would report; the row never calls it (its button has no action).
class Search_Cell1CellDelegate {
public:
    virtual ~Search_Cell1CellDelegate() = default;
    virtual void cellBtnClick(const std::shared_ptr<GameModel>&) { }
};
