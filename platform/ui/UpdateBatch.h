#pragma once

#include "platform/ui/IndexPathUpdates.h"

#include <utility>

namespace UI {

// The row (item) changes made between the outermost begin and its end of a table or collection
// view, which take effect together at that end.
class UpdateBatch {
public:
    IndexPathUpdates& pending() { return m_pending; }

    // The outermost begin runs `prepare` (the view brings its rows up to date), then starts an
    // empty batch.
    template<class Prepare>
    void begin(Prepare prepare)
    {
        if (m_depth++ == 0) {
            prepare();
            m_pending = {};
        }
    }

    // The outermost end hands the batch to `apply`; an end without a begin does nothing.
    template<class Apply>
    void end(Apply apply)
    {
        if (m_depth == 0 || --m_depth > 0)
            return;
        IndexPathUpdates updates = std::move(m_pending);
        m_pending = {};
        apply(updates);
    }

private:
    int m_depth { 0 };
    IndexPathUpdates m_pending;
};

}
