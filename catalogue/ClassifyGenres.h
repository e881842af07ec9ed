#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GenreModel;

// The fixed entries that start every genre list of the classify pages: "-5" hot and "-4" new,
// then "-3" full VIP and "-6" GM for BT (type 1), or "-2" discount and "-1" with activities for
// the other types. Names come from the search text table (entries 19 to 23) and "GM".
class ClassifyGenres {
public:
    ClassifyGenres() = delete;

    // The four entries of a game type.
    static std::vector<std::shared_ptr<GenreModel>> fixedEntries(int gameType);
    // The entries at positions 2 and 3 for a game type.
    static std::pair<std::shared_ptr<GenreModel>, std::shared_ptr<GenreModel>> typePair(int gameType);
    // Entry `index` of the search text table; "" when the table has none.
    static std::string searchText(std::size_t index);
};
