#pragma once

#include "platform/ui/CollectionReusableView.h"

#include <memory>

namespace UI {

// An item of a collection view. Subclasses build their subviews in initWithFrame (base
// first) inside contentView(), which fills the cell.
class CollectionViewCell : public CollectionReusableView {
public:
    UI_OBJECT(CollectionViewCell, CollectionReusableView, "UICollectionViewCell")
    void initWithFrame(const Gfx::Rect& frame) override;

    const std::shared_ptr<View>& contentView() const { return m_contentView; }

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected) { m_selected = selected; }
    virtual void setHighlighted(bool highlighted) { m_highlighted = highlighted; }

    // Clears selection and highlight.
    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<View> m_contentView;
    bool m_selected { false };
    bool m_highlighted { false };
};

}
