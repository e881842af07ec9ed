#pragma once

#include "platform/foundation/Forward.h"

// What the request builder learned of the tracking permission in this process: whether an
// authorized answer has arrived. One per Environment (`env.get<ApiTrackingState>()`).
// Main thread.
class ApiTrackingState {
public:
    explicit ApiTrackingState(Fnd::Environment&) { }

    bool authorizedAnswerArrived { false };
};
