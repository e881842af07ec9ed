/*
 * Builds a page with two tabs, activities in one view and announcements in a table, and shows one
 * of them at a time. Both lists share the same frame, so switching tabs only flips hidden flags
 * and title colors. The announcement reply fills noticeAry, which the table callbacks read for row
 * count, cells and taps. A tap in either list ends in openPage, which pushes a web screen.
 * Callbacks hold the page weakly, so a late reply or tap does nothing once the page is gone.
 */
#include "activities/ActVC.h"

#include "screenparts/activities/ActCell.h"
#include "kernel/models/ActModel.h"
#include "screenparts/activities/ActView.h"
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/web/QJWebVC.h"
#include "screenparts/views/DetailViews.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

void ActVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str("活动公告"));
    const double W = UI::Screen::main().width();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    const double H = UI::Screen::main().height();
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    std::weak_ptr<ActVC> weak = sharedAs<ActVC>();
    // The outer lambda can capture by reference because it runs only inside this method; the tap
    // handler outlives the method and so takes its own copies of weak and tab.
    auto tabButton = [&](double x, const char* title, int tab) {
        return DetailViews::button(view().get(), { x, top, W / 2, 44 }, Fnd::Str(title), Gfx::Font::system(15), 0x333333, [weak, tab] {
            if (auto self = weak.lock())
                self->showTab(tab);
        });
    };
    actBtn = tabButton(0, "活动", 0);
    noticeBtn = tabButton(W / 2, "公告", 1);
    // Placed in the button's own coordinates: the button is W / 2 wide, so W / 4 is its middle. At
    // W = 400 the dot starts at 120, 20 points right of the center.
    redPoint = DetailViews::box(noticeBtn.get(), { W / 4 + 20, 12, 8, 8 }, 0xFF0000);
    DetailViews::round(*redPoint, 4);
    // Read once here, so setIsRedPoint has an effect only when called before the view loads.
    redPoint->setHidden(isRedPoint);
    DetailViews::box(view().get(), { 0, top + 44, W, 0.5 }, 0xEEEEEE);

    const Gfx::Rect page { 0, top + 44.5, W, H - top - 44.5 };
    actView = ActView::make(page);
    actView->setActClick([weak](const std::shared_ptr<ActModel>& act) {
        if (auto self = weak.lock())
            self->openPage(act);
    });
    view()->addSubview(actView);
    noticeTable = UI::TableView::make(page, UI::TableViewStyle::Plain);
    noticeTable->setDataSource(weak);
    noticeTable->setDelegate(weak);
    noticeTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    view()->addSubview(noticeTable);
    // showTab touches both buttons and both lists, so it has to follow their creation. The request
    // comes last because its reply reloads noticeTable.
    showTab(0);
    getAnnouncement();
}

void ActVC::showTab(int tab)
{
    actView->setHidden(tab != 0);
    noticeTable->setHidden(tab != 1);
    actBtn->setTitleColor(Gfx::Color::rgb(tab == 0 ? 0x288DFF : 0x333333));
    noticeBtn->setTitleColor(Gfx::Color::rgb(tab == 1 ? 0x288DFF : 0x333333));
}

void ActVC::getAnnouncement()
{
    std::weak_ptr<ActVC> weak = sharedAs<ActVC>();
    GameApi::getActAnnouncement(
        1,
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            const Fnd::Json& list = reply["data"];
            if (!self || !list.isArray())
                return;
            // Cleared before filling, so a repeated request replaces the rows instead of adding to
            // them.
            self->noticeAry.clear();
            for (const auto& entry : list.items())
                self->noticeAry.push_back(ActModel::modelWithDict(entry));
            self->noticeTable->reloadData();
            // An empty list still empties the table but has no first entry to build a key from, so
            // the stored values stay as they were.
            if (list.size() == 0)
                return;
            // The newest announcement counts as seen.
            const std::string key = Fnd::format("%@%@", list[0]["fabutime"], list[0]["gameid"]);
            auto& defaults = Fnd::UserDefaults::standard();
            // Both keys get the same text, the publish time directly followed by the game id:
            // "1700" and "25" give "170025".
            defaults.setString("newFabuTime", Fnd::Str(key));
            defaults.setString("oldFabuTime", Fnd::Str(key));
        },
        [](const HTTPError& error) { Fnd::log("error " + error.message); });
}

void ActVC::openPage(const std::shared_ptr<ActModel>& act)
{
    if (!act || act->url.isEmpty())
        return;
    auto web = QJWebVC::make();
    web->webURL = act->url;
    if (auto navigation = navigationController())
        navigation->pushViewController(web, true);
}

std::int64_t ActVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(noticeAry.size()); }

std::shared_ptr<UI::TableViewCell> ActVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    return ActCell::cellFor(table, noticeAry, indexPath);
}

std::optional<double> ActVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return ActCell::rowHeight; }

void ActVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    openPage(ActCell::entryAt(noticeAry, indexPath));
}
