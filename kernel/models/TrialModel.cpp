/*
 * Maps a trial task's four reply keys to the members of the same name and builds the record from a
 * dictionary through that table.
 */
#include "kernel/models/TrialModel.h"

std::span<const ModelProperty<TrialModel>> TrialModel::properties()
{
    static const ModelProperty<TrialModel> table[] = {
        { "tid", &TrialModel::tid },
        { "gamename", &TrialModel::gamename },
        { "gameicon", &TrialModel::gameicon },
        { "total", &TrialModel::total },
    };
    return table;
}

std::shared_ptr<TrialModel> TrialModel::modelWithDict(const Fnd::Json& dict) { return makeModel<TrialModel>(dict); }
