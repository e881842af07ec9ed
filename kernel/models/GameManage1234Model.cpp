/*
 * Holds a module's games either as reply dictionaries or as a page's shared list, and hands them
 * out one at a time as fresh records. The setters keep a single form set, and the readers look at
 * the shared list first.
 */
#include "kernel/models/GameManage1234Model.h"

#include "kernel/models/GameModel.h"

#include <utility>

std::shared_ptr<GameManage1234Model> GameManage1234Model::modelWithDict(const Fnd::Json& dict)
{
    return makeModel<GameManage1234Model>(dict);
}

std::shared_ptr<GameManage1234Model> GameManage1234Model::modelWithDict(Fnd::Json&& dict)
{
    return makeModel<GameManage1234Model>(std::move(dict));
}

std::span<const ModelProperty<GameManage1234Model>> GameManage1234Model::properties()
{
    static const ModelProperty<GameManage1234Model> table[] = {
        { "alias", &GameManage1234Model::alias },
        { "list", &GameManage1234Model::list },
        { "game_items", &GameManage1234Model::game_items },
        { "param", &GameManage1234Model::param },
        { "style_id", &GameManage1234Model::style_id },
        { "title", &GameManage1234Model::title },
        { "extend_endtime", &GameManage1234Model::extend_endtime },
        { "line_num", &GameManage1234Model::line_num },
        { "position", &GameManage1234Model::position },
    };
    return table;
}

// The shared list has to be dropped, since listCount and listGameAt prefer it and would go on
// showing the old games. Assigning `list` directly skips this step.
void GameManage1234Model::setList(const Fnd::Json& games)
{
    list = games;
    m_ownList.reset();
}

void GameManage1234Model::setList(std::shared_ptr<GameList> games)
{
    m_ownList = std::move(games);
    list = Fnd::Json::missing();
}

std::size_t GameManage1234Model::listCount() const
{
    if (m_ownList)
        return m_ownList->size();
    return list.isArray() ? list.size() : 0;
}

std::shared_ptr<GameModel> GameManage1234Model::listGameAt(std::size_t index) const
{
    // Also covers a `list` that is no array: its count is 0, so no index gets past this point.
    if (index >= listCount())
        return nullptr;
    if (m_ownList) {
        const auto& game = (*m_ownList)[index];
        // A null entry becomes a game with initial values, so a null result means only that the
        // index is past the end. A copied game keeps its stored button colour, while a mapped one
        // gets the current colour.
        return game ? std::make_shared<GameModel>(*game) : GameModel::modelWithDict(Fnd::Json::missing());
    }
    return GameModel::modelWithDict(list[index]);
}
