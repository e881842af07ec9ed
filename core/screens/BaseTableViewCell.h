#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// The base of the client's table cells: made with a reuse identifier in the default style,
// then initSubview, where subclasses build their subviews.
class BaseTableViewCell : public UI::TableViewCell {
public:
    static const char* staticClassName() { return "BaseTableViewCell"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || UI::TableViewCell::isKindOfClassNamed(name);
    }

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
