#pragma once

#include "platform/ui/ImageView.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace UI {

// The views a table or collection view keeps for reuse, by reuse identifier. A view that leaves
// sight goes in (out of its superview; one without an identifier is let go) and is handed out
// again, the last one in first, after prepareForReuse. Its pictures by URL are let go as when it
// leaves a window, also when no window showed it (its list on a covered screen).
template<class V>
class ReusePool {
public:
    // A pooled view, prepared for reuse; null when none waits under the identifier.
    std::shared_ptr<V> dequeue(const std::string& identifier)
    {
        auto pool = m_views.find(identifier);
        if (pool == m_views.end() || pool->second.empty())
            return nullptr;
        auto view = pool->second.back();
        pool->second.pop_back();
        view->prepareForReuse();
        return view;
    }

    void enqueue(const std::shared_ptr<V>& view)
    {
        bool shown = view->window() != nullptr;
        view->removeFromSuperview();
        if (!shown)
            ImageView::letGoURLPicturesIn(*view);
        if (!view->reuseIdentifier().empty())
            m_views[view->reuseIdentifier()].push_back(view);
    }

private:
    std::map<std::string, std::vector<std::shared_ptr<V>>> m_views;
};

}
