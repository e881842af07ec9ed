#pragma once

#include "kernel/models/BaseModel.h"

#include <memory>
#include <span>

// An activity or announcement: of a game's "activity" list, of the activity pictures or of the
// announcements (all texts).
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
    // The publish time, Unix seconds as text.
    Fnd::Str fabutime;
    Fnd::Str gameid;
    // The activity's picture.
    Fnd::Str pic;
};
