#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

// One trial-play task of the trial banner and lists.
class TrialModel : public BaseModel {
public:
    static std::shared_ptr<TrialModel> modelWithDict(const Fnd::Json& dict);
    static std::span<const ModelProperty<TrialModel>> properties();

    std::int32_t tid { 0 };
    Fnd::Str gamename;
    Fnd::Str gameicon;
    // The highest reward, in points.
    std::int32_t total { 0 };
};
