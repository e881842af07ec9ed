/*
 * Builds genre entries with fixed ids and with names taken mainly from a table read at call time;
 * the game type decides the second half.
 */
#include "catalogue/ClassifyGenres.h"

#include "catalogue/GenreModel.h"
#include "core/texts/LanguageManage.h"
#include "platform/foundation/Str.h"

std::string ClassifyGenres::searchText(std::size_t index)
{
    auto& table = LanguageManage::shared().searchTextData;
    // A missing or short table still yields entries, with empty names.
    if (!table || index >= table->size())
        return {};
    return (*table)[index];
}

std::pair<std::shared_ptr<GenreModel>, std::shared_ptr<GenreModel>> ClassifyGenres::typePair(int gameType)
{
    if (gameType == 1)
        return { GenreModel::make(Fnd::Str("-3"), Fnd::Str(searchText(21))), GenreModel::make(Fnd::Str("-6"), Fnd::Str("GM")) };
    // Reached by each type other than 1, unknown ones included.
    return { GenreModel::make(Fnd::Str("-2"), Fnd::Str(searchText(22))), GenreModel::make(Fnd::Str("-1"), Fnd::Str(searchText(23))) };
}

std::vector<std::shared_ptr<GenreModel>> ClassifyGenres::fixedEntries(int gameType)
{
    auto [third, fourth] = typePair(gameType);
    return { GenreModel::make(Fnd::Str("-5"), Fnd::Str(searchText(19))), GenreModel::make(Fnd::Str("-4"), Fnd::Str(searchText(20))),
        std::move(third), std::move(fourth) };
}
