#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

// One genre of the catalogue: a server genre ("game_genre") or one of the fixed entries of the
// classify pages, whose ids are negative ("-5" hot, "-4" new, "-3" full VIP, "-6" GM,
// "-2" discount, "-1" with activities).
class GenreModel : public BaseModel {
public:
    static std::shared_ptr<GenreModel> modelWithDict(const Fnd::Json& dict) { return makeModel<GenreModel>(dict); }
    static std::shared_ptr<GenreModel> make(const Fnd::Str& genreId, const Fnd::Str& name, std::int32_t group = 0);
    static std::span<const ModelProperty<GenreModel>> properties();

    Fnd::Str genre_id;
    Fnd::Str genre_name;
    // The filter panel's group: 1 gameplay, anything else type and theme; fixed entries 0.
    std::int32_t type { 0 };
};
