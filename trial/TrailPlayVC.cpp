#include "trial/TrailPlayVC.h"

#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "screenparts/lists/TaskCenterCell1.h"
#include "screenparts/router/ScreenOpeners.h"
#include "trial/TrailPlayDetailVC.h"
#include "kernel/models/TrialModel.h"

namespace {

constexpr double trialRowHeight = 95;

}

void TrailPlayVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(ZMChineseConvert::languageAutoConvert(Fnd::Str("试玩赚钱")));
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    std::weak_ptr<TrailPlayVC> weak = sharedAs<TrailPlayVC>();
    auto& table = tableView();
    table->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    table->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    table->setDataSource(weak);
    table->setDelegate(weak);
    table->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->refreshFirstPage();
            self->tableView()->refreshHeader()->endRefreshing();
        }
    }));
    table->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->loadNextPage();
            self->tableView()->refreshFooter()->endRefreshing();
        }
    }));
    view()->addSubview(table);
    refreshFirstPage();
}

void TrailPlayVC::refreshFirstPage() { send(m_paging.first()); }

void TrailPlayVC::loadNextPage()
{
    if (auto ticket = m_paging.next())
        send(*ticket);
}

void TrailPlayVC::send(const Ticket& ticket)
{
    std::weak_ptr<TrailPlayVC> weak = sharedAs<TrailPlayVC>();
    TaskApi::getTrialPlayList(ticket.page, pageSize,
        [weak, ticket](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->applyPage(reply, ticket);
        },
        [weak, ticket](const HTTPError&) {
            if (auto self = weak.lock())
                self->m_paging.failed(ticket);
        });
}

void TrailPlayVC::applyPage(const Fnd::Json& reply, const Ticket& ticket)
{
    if (!m_paging.current(ticket))
        return;
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        m_paging.failed(ticket);
        ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"]))));
        return;
    }
    m_paging.finished(ticket);
    if (ticket.page == 1)
        trialAry.clear();
    const Fnd::Json& data = reply["data"];
    auto& table = tableView();
    if (data.isArray()) {
        for (const auto& trial : data.items())
            trialAry.push_back(TrialModel::modelWithDict(trial));
        table->refreshFooter()->setHidden(data.size() < static_cast<std::size_t>(pageSize));
    } else {
        table->refreshFooter()->setHidden(true);
    }
    table->setTableFooterView(trialAry.empty() ? footView() : nullptr);
    table->reloadData();
}

std::int64_t TrailPlayVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(trialAry.size()); }

std::optional<double> TrailPlayVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return trialRowHeight; }

std::shared_ptr<UI::TableViewCell> TrailPlayVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<TaskCenterCell1>(table.dequeueReusableCellWithIdentifier("TaskCenterCell1"));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<TaskCenterCell1>("TaskCenterCell1");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < trialAry.size())
        cell->setTrialModel(trialAry[static_cast<std::size_t>(indexPath.row)]);
    cell->setIndexPath(indexPath);
    return cell;
}

void TrailPlayVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= trialAry.size())
        return;
    auto detail = TrailPlayDetailVC::make();
    detail->setTid(trialAry[static_cast<std::size_t>(indexPath.row)]->tid);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

OPEN_SCREEN_WITH(trialList, TrailPlayVC, []() -> std::shared_ptr<BaseVC> { return TrailPlayVC::make(); })
