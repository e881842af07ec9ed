#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

// A picture reference: a banner or advertisement slot, a picture of goods or comments, an uploaded picture.
class ImageModel : public BaseModel {
public:
    static std::shared_ptr<ImageModel> modelWithDict(const Fnd::Json& dict) { return makeModel<ImageModel>(dict); }
    static std::shared_ptr<ImageModel> modelWithDict(Fnd::Json&& dict) { return makeModel<ImageModel>(std::move(dict)); }
    static std::span<const ModelProperty<ImageModel>> properties();

    std::int32_t game_type { 0 };
    Fnd::Str title;
    Fnd::Str pic;
    Fnd::Str ad_pic;
    Fnd::Str jump_target;
    Fnd::Str page_type;
    Fnd::Json param { Fnd::Json::missing() };
    Fnd::Str pic_path;
    Fnd::Str high_pic_path;
    std::int32_t pic_height { 0 };
    std::int32_t pic_width { 0 };
    std::int32_t pid { 0 };
    std::int32_t pic_id { 0 };
};
