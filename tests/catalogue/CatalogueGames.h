#pragma once

#include "kernel/models/GameModel.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <string>

namespace CatalogueTests {

// A game of the row tests: a discount game's usual fields, `fields` (a JSON object) over them.
inline std::shared_ptr<GameModel> rowGame(const std::string& fields)
{
    Fnd::Json base = Fnd::Json::parse(R"({"gameid":"208","gamename":"赤壁烽火","genre_str":"策略","client_size":"1210.8","discount":"3",
        "flash_discount":"0.5","game_summary":"点将出征"})");
    Fnd::Json::ObjectType merged = base.entries();
    Fnd::Json extra = Fnd::Json::parse(fields);
    for (const auto& [key, value] : extra.entries())
        merged[key] = value;
    return GameModel::modelWithDict(Fnd::Json(std::move(merged)));
}

// `count` label records named 标签0, 标签1, ... as a JSON array.
inline std::string labelsJson(int count)
{
    std::string list = "[";
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + R"({"label_name":"标签)" + std::to_string(i) + R"(","bgcolor":"FF5543"})";
    return list + "]";
}

}
