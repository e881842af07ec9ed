#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of community/, in the groups that tourSteps() joins.
class CommunitySteps {
public:
    CommunitySteps() = delete;

    // A game's comments and their reward rules.
    static std::vector<TourStep> gameComments();
    // The Q&A profile, my questions and answers and the community homepages.
    static std::vector<TourStep> profiles();
    // A game's questions and answers, and comments.
    static std::vector<TourStep> questionsAndComments();
};

}
