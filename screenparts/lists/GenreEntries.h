#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class GenreModel;

// The four fixed entries that open every genre list of the classify pages: "-5" hot, "-4" new,
// then "-3" full VIP and "-6" GM for BT (type 1), or "-2" discount and "-1" with activities for
// the other types. Names come from the search text table, unconverted.
class GenreEntries {
public:
    GenreEntries() = delete;

    using List = std::vector<std::shared_ptr<GenreModel>>;

    static List fixedEntries(std::int32_t gameType);
    // Puts the fixed entries 2 and 3 of the type into the list; a list of fewer than four
    // entries stays as it is.
    static void useTypeEntries(List& list, std::int32_t gameType);
    // The integer value of a genre id, read as the platform reads a number from text.
    static std::int32_t idValue(const GenreModel& genre);
};
