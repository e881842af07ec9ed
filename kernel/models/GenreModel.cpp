/*
 * Builds genre records either from a reply dictionary, through the property table, or directly
 * through make, where the caller's group lands in type and no JSON is read.
 */
#include "kernel/models/GenreModel.h"

std::shared_ptr<GenreModel> GenreModel::make(const Fnd::Str& genreId, const Fnd::Str& name, std::int32_t group)
{
    auto genre = std::make_shared<GenreModel>();
    genre->genre_id = genreId;
    genre->genre_name = name;
    genre->type = group;
    return genre;
}

std::span<const ModelProperty<GenreModel>> GenreModel::properties()
{
    static const ModelProperty<GenreModel> table[] = {
        { "genre_id", &GenreModel::genre_id },
        { "genre_name", &GenreModel::genre_name },
        { "type", &GenreModel::type },
    };
    return table;
}
