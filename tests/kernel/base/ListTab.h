/*
 * Stands in for a detail-page tab whose list scrolls inside an outer scroll view: build() makes
 * the list, and its scroll callbacks are passed on to NestedScrollTab.
 */
#pragma once

#include "kernel/base/NestedScrollTab.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <memory>

namespace ScreensTests {

// A tab view holding a tall list, as the detail page's tabs do.
class ListTab : public UI::View, public NestedScrollTab, public UI::ScrollViewDelegate {
public:
    UI_OBJECT(ListTab, UI::View)
    void build()
    {
        list = UI::ScrollView::make(bounds());
        list->setContentSize({ bounds().size.width, 3000 });
        // shared_from_this() needs an owner, so build() has to run after a shared_ptr holds the
        // tab, not from a constructor.
        list->setDelegate(std::dynamic_pointer_cast<UI::ScrollViewDelegate>(shared_from_this()));
        addSubview(list);
    }
    UI::ScrollView* nestedList() const override { return list.get(); }
    void scrollViewDidScroll(UI::ScrollView& scrolled) override { nestedListDidScroll(scrolled); }
    std::shared_ptr<UI::ScrollView> list;
};

}
