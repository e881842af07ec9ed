#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

// The splash ad of one start. Only pic, page_type and param are used.
class LaunchAdModel : public BaseModel {
public:
    static std::shared_ptr<LaunchAdModel> modelWithDict(const Fnd::Json& dict) { return makeModel<LaunchAdModel>(dict); }
    static std::span<const ModelProperty<LaunchAdModel>> properties();

    Fnd::Str pic;
    Fnd::Str page_type;
    Fnd::Json param { Fnd::Json::missing() };
    Fnd::Str gameid;
    Fnd::Str type;
    Fnd::Str splash;
    Fnd::Str openUrl;
    Fnd::Str contentSize;
    std::int64_t duration { 0 };
    // Never filled.
    double width() const { return 0; }
    double height() const { return 0; }
};
