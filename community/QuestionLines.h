#pragma once

#include "platform/foundation/Str.h"

#include <cstdint>

// How many lines a question's text takes in the question rows: the height bold 16 needs at
// `width`, divided by the face's own line height, cut toward zero (an empty text gives 0).
class QuestionLines {
public:
    QuestionLines() = delete;

    static std::int32_t count(const Fnd::Str& content, double width);
};
