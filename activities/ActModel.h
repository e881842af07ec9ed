#pragma once

#include "core/models/BaseModel.h"

#include <memory>
#include <span>

// One activity of a game, as the game record's "activity" list carries it (all texts).
class ActModel : public BaseModel {
public:
    static std::shared_ptr<ActModel> modelWithDict(const Fnd::Json& dict) { return makeModel<ActModel>(dict); }
    static std::span<const ModelProperty<ActModel>> properties();

    Fnd::Str id;
    // The activity's name.
    Fnd::Str title;
    // The short label of its pill; "攻略" marks a guide article.
    Fnd::Str title2;
    // "1" marks a new activity.
    Fnd::Str is_newest;
    // The activity page's address.
    Fnd::Str url;
};
