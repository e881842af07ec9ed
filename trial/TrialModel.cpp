#include "trial/TrialModel.h"

std::span<const ModelProperty<TrialModel>> TrialModel::properties()
{
    static const ModelProperty<TrialModel> table[] = {
        { "tid", &TrialModel::tid },
    };
    return table;
}

std::shared_ptr<TrialModel> TrialModel::modelWithDict(const Fnd::Json& dict) { return makeModel<TrialModel>(dict); }
