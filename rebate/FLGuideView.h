#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

class MsgModel;

namespace UI {
class TableView;
}

// The rebate FAQ: seven fixed questions whose answers open and close in place on a tap (any
// number open at once). Closed rows are 50 high, open ones 80 + the answer's height.
class FLGuideView : public UI::View, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(FLGuideView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void initSubview();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::shared_ptr<UI::TableView> guideTable;
    std::vector<std::shared_ptr<MsgModel>> msgAry;

private:
    std::shared_ptr<MsgModel> entry(const UI::IndexPath& indexPath) const;
};
