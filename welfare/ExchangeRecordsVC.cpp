/*
 * Shows the user's gift code exchanges in a table, or a notice in its place when there are none.
 * Loading the view builds both and then sends the request, whose reply fills recordAry and
 * switches between them. The table reads recordAry through the data source methods, so the reply
 * handler reloads it right after changing the array. The request's second callback opens the
 * login, and loginSuccess sends the request again.
 */
#include "welfare/ExchangeRecordsVC.h"

#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "welfare/ExchangeRecordsCell.h"

UI_REGISTER_CLASS(ExchangeRecordsVC)

namespace {

const char* const exchangeRecordCellId = "ExchangeRecordsCell";

double exchangeFit(double value) { return UI::Screen::fitted(value); }

}

void ExchangeRecordsVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("兑换记录")));
    recordAry.clear();
    // The views come first because the reply handler uses m_tipLabel and m_recordTable without a
    // null check.
    initSubview();
    getUserGiftCodeRecord();
}

void ExchangeRecordsVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    m_recordTable = UI::TableView::make(Gfx::Rect { 0, top, width, height - top }, UI::TableViewStyle::Plain);
    m_recordTable->setSeparatorColor(Gfx::Color::clear());
    m_recordTable->setBackgroundColor(ToolClass::colorWithHex(0xF8F8F8));
    m_recordTable->setRowHeight(exchangeFit(77));
    // The table and its refresh block get a weak pointer, as the controller owns the table and a
    // strong one back from the block would keep both alive.
    std::weak_ptr<ExchangeRecordsVC> weak = sharedAs<ExchangeRecordsVC>();
    m_recordTable->setDataSource(weak);
    m_recordTable->setDelegate(weak);
    // Pulling down only ends: the records load once.
    m_recordTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock())
            self->m_recordTable->refreshHeader()->endRefreshing();
    }));
    view()->addSubview(m_recordTable);

    m_tipLabel = DetailViews::label(view().get(), { 0, height / 2 - exchangeFit(60), width, exchangeFit(40) },
        Fnd::Str(ZMChineseConvert::languageAutoConvert("没有激活码兑换记录！")), Gfx::Font::boldSystem(exchangeFit(24)), 0xCCCCCC,
        Gfx::TextAlignment::Center);
    // Hidden until a reply says there are no records, so the notice doesn't show while the request
    // is still running.
    m_tipLabel->setHidden(true);
}

void ExchangeRecordsVC::getUserGiftCodeRecord()
{
    std::weak_ptr<ExchangeRecordsVC> weak = sharedAs<ExchangeRecordsVC>();
    TaskApi::getUserGiftCodeRecord(
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            const Fnd::Json& state = reply["state"];
            // Success needs a text state of exactly "ok"; anything else shows msg and leaves the
            // rows and the notice as they were.
            if (!state.isText() || state.text() != "ok") {
                ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
                return;
            }
            const Fnd::Json& data = reply["data"];
            // Data that is no array changes nothing, unlike an empty array, which swaps the table
            // for the notice.
            if (!data.isArray())
                return;
            if (data.size() == 0) {
                self->m_tipLabel->setHidden(false);
                self->m_recordTable->setHidden(true);
                return;
            }
            // Replaces the earlier rows, so a repeated request after login doesn't double them.
            self->recordAry.clear();
            for (std::size_t i = 0; i < data.size(); ++i)
                self->recordAry.push_back(data[i]);
            self->m_tipLabel->setHidden(true);
            self->m_recordTable->setHidden(false);
            self->m_recordTable->reloadData();
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void ExchangeRecordsVC::loginSuccess() { getUserGiftCodeRecord(); }

std::int64_t ExchangeRecordsVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(recordAry.size()); }

std::shared_ptr<UI::TableViewCell> ExchangeRecordsVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<ExchangeRecordsCell>(table.dequeueReusableCellWithIdentifier(exchangeRecordCellId));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<ExchangeRecordsCell>(exchangeRecordCellId);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // An index outside recordAry leaves a new cell unfilled, or a reused one with its former
    // record, instead of reading out of bounds.
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(recordAry.size()))
        cell->setDict(recordAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

// The same value as the row height set in initSubview; change both together, along with the card
// measures in ExchangeRecordsCell.
std::optional<double> ExchangeRecordsVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return exchangeFit(77); }

void ExchangeRecordsVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
}
