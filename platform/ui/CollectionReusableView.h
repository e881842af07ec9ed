#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace UI {

class CollectionViewLayoutAttributes;

// A view a collection view shows for a supplementary element (a section header or footer)
// and the base of its cells. Made with initWithFrame by the collection view (registered by
// class or by name); taken again from the reuse pool after prepareForReuse.
class CollectionReusableView : public View {
public:
    UI_OBJECT(CollectionReusableView, View, "UICollectionReusableView")

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(std::string identifier) { m_reuseIdentifier = std::move(identifier); }

    // Before the collection view hands out this view again.
    virtual void prepareForReuse() { }
    // After the collection view applied the attributes' geometry and appearance.
    virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes&) { }

private:
    std::string m_reuseIdentifier;
};

}
