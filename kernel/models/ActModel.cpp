/*
 * Binds reply keys to ActModel members of the same name; the table is static, so the returned span
 * stays valid after the call.
 */
#include "kernel/models/ActModel.h"

std::span<const ModelProperty<ActModel>> ActModel::properties()
{
    static const ModelProperty<ActModel> table[] = {
        { "id", &ActModel::id },
        { "title", &ActModel::title },
        { "title2", &ActModel::title2 },
        { "is_newest", &ActModel::is_newest },
        { "url", &ActModel::url },
        { "fabutime", &ActModel::fabutime },
        { "gameid", &ActModel::gameid },
        { "pic", &ActModel::pic },
    };
    return table;
}
