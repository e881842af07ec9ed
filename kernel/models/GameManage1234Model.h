#pragma once

#include "kernel/models/BaseModel.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class GameModel;

// One server-configured module of a home page: a titled group of games (or game videos) that
// one module view draws. Filled by name from an entry of a reply ("game_manage_1234",
// "f_zk_game_manage", ...), or made empty and set by hand by a channel page. A plain record:
// the pages fill it, the module views read it.
//
// The games come in one of two forms: `list`, the game dictionaries of a reply, or the page's
// own list of games (`setList` with a shared list, not a copy: the page empties and refills
// it at its next reload). Readers take fresh games either way (`listCount`, `listGameAt`).
class GameManage1234Model : public BaseModel {
public:
    using GameList = std::vector<std::shared_ptr<GameModel>>;

    static std::shared_ptr<GameManage1234Model> modelWithDict(const Fnd::Json& dict);
    static std::shared_ptr<GameManage1234Model> modelWithDict(Fnd::Json&& dict);
    static std::span<const ModelProperty<GameManage1234Model>> properties();

    Fnd::Str alias;
    // The reply's game dictionaries (Missing when absent).
    Fnd::Json list { Fnd::Json::missing() };
    // A video module's items: one game dictionary per video.
    Fnd::Json game_items { Fnd::Json::missing() };
    // "genre_id": the genre of the "更多 >" link; "discount_eid": the discount-zone collection.
    Fnd::Json param { Fnd::Json::missing() };
    // "1", "2" or "3": which module view the recommend page places.
    Fnd::Str style_id;
    Fnd::Str title;
    // End of the limited-time offer, Unix seconds as text.
    Fnd::Str extend_endtime;
    // Rows of the grid module, as text; every page sets it from the shared module_line_num.
    Fnd::Str line_num;
    // The slot of a channel page's "tp_data_top" entry.
    Fnd::Str position;

    void setList(const Fnd::Json& games);
    void setList(std::shared_ptr<GameList> games);

    // Elements of whichever list is set (an absent or non-array `list` has none).
    std::size_t listCount() const;
    // A fresh game made of element i (a dictionary mapped, a game copied); null past the end.
    std::shared_ptr<GameModel> listGameAt(std::size_t index) const;

private:
    std::shared_ptr<GameList> m_ownList;
};
