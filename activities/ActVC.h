#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <vector>

class ActModel;
class ActView;

namespace UI {
class Button;
class Label;
class TableView;
class View;
}

// The activities and announcements page "活动公告": the activity list and, on the second tab,
// the announcements of "gonggao_list", whose newest one's publish time and game id are stored
// under "newFabuTime" and "oldFabuTime" (the Me tab's marker then hides). `setIsRedPoint` YES
// hides the announcement tab's own dot. Rows open their page in the web screen.
class ActVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(ActVC, BaseVC)

    void viewDidLoad() override;

    void setIsRedPoint(bool value) { isRedPoint = value; }
    void showTab(int tab);
    void getAnnouncement();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    bool isRedPoint { false };
    std::shared_ptr<UI::Button> actBtn;
    std::shared_ptr<UI::Button> noticeBtn;
    std::shared_ptr<UI::View> redPoint;
    std::shared_ptr<ActView> actView;
    std::shared_ptr<UI::TableView> noticeTable;
    std::vector<std::shared_ptr<ActModel>> noticeAry;

private:
    void openPage(const std::shared_ptr<ActModel>& act);
};
