#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// The base of the client's table cells: made with a reuse identifier in the default style,
// then initSubview, where subclasses build their subviews.
class BaseTableViewCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(BaseTableViewCell, UI::TableViewCell)

    // Makes any cell class through initWithReuseIdentifier.
    template <class T = BaseTableViewCell>
    static std::shared_ptr<T> makeWithReuseIdentifier(const std::string& reuseIdentifier)
    {
        auto cell = UI::alloc<T>();
        cell->initWithReuseIdentifier(reuseIdentifier);
        return cell;
    }

    // The init step: a default-style cell with the identifier, then initSubview.
    void initWithReuseIdentifier(const std::string& reuseIdentifier);
    virtual void initSubview() { }
};
