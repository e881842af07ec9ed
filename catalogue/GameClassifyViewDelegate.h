#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class GenreModel;

// What the filter panel reports after a sort or genre pick: the genre list as the chosen zone
// sees it, the zone's game type and the position of the picked entry in that list.
class GameClassifyViewDelegate {
public:
    virtual ~GameClassifyViewDelegate() = default;

    virtual void gameClassifyView_chooseType(const std::vector<std::shared_ptr<GenreModel>>& backAry, std::int32_t type, std::int32_t clickIndex) = 0;
};
