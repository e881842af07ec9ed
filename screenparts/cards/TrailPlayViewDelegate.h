#pragma once

#include <memory>

class TrialModel;

// What the trial-play banner asks of its owner: the trial list, or one trial's page.
class TrailPlayViewDelegate {
public:
    virtual ~TrailPlayViewDelegate() = default;
    virtual void trailPlayList() = 0;
    virtual void trailPlayDetail(const std::shared_ptr<TrialModel>& trial) = 0;
};
