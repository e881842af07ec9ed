/*
 * Builds the four leading entries of a genre list and exchanges the last two when the game type
 * changes; ids are kept as text, which idValue turns into a number.
 */
#include "screenparts/lists/GenreEntries.h"

#include "kernel/models/GenreModel.h"
#include "screenparts/views/DetailTexts.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

GenreEntries::List GenreEntries::fixedEntries(std::int32_t gameType)
{
    List entries {
        GenreModel::make(Fnd::Str("-5"), Fnd::Str(DetailTexts::search(19))),
        GenreModel::make(Fnd::Str("-4"), Fnd::Str(DetailTexts::search(20))),
    };
    if (gameType == 1) {
        entries.push_back(GenreModel::make(Fnd::Str("-3"), Fnd::Str(DetailTexts::search(21))));
        entries.push_back(GenreModel::make(Fnd::Str("-6"), Fnd::Str("GM")));
    } else {
        entries.push_back(GenreModel::make(Fnd::Str("-2"), Fnd::Str(DetailTexts::search(22))));
        entries.push_back(GenreModel::make(Fnd::Str("-1"), Fnd::Str(DetailTexts::search(23))));
    }
    return entries;
}

void GenreEntries::useTypeEntries(List& list, std::int32_t gameType)
{
    if (list.size() < 4)
        return;
    List fixed = fixedEntries(gameType);
    // The first two entries are the same for every type, so only these change: going from type 1
    // to another, "-3" and "-6" give way to "-2" and "-1".
    list[2] = fixed[2];
    list[3] = fixed[3];
}

std::int32_t GenreEntries::idValue(const GenreModel& genre)
{
    return Fnd::Json(genre.genre_id.utf8()).intValue();
}
