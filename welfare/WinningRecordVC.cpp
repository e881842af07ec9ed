/*
 * Requests the user's prize records when the screen loads and lists them in a table. The views are
 * built before the request goes out, because recordReply writes to them. An "ok" reply with an
 * array decides between the table with its two headers and the empty-list label, and m_recordAry
 * then feeds the table's data source. When the request asks for a login the screen calls to_login,
 * and loginSuccess sends the request again.
 */
#include "welfare/WinningRecordVC.h"

#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "welfare/WinningRecordCell.h"

void WinningRecordVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(EditionParts::text("中奖记录"));
    initSubview();
    getUserLotteryRecord();
}

void WinningRecordVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The layout below leaves 44 under the status bar for the navigation bar, so the bar is shown
    // even if the previous screen had hidden it.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void WinningRecordVC::initSubview()
{
    using E = EditionParts;
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    const double T = screen.statusBarHeight() + 44;
    auto background = UI::View::make({ 0, T, W, H - T });
    E::horizontalGradient(*background, 0xff9600, 0xff311b);
    view()->addSubview(background);

    m_tipLabel1 = E::label({ 0, T, W / 2, E::s(50) }, "中奖时间", Gfx::Font::boldSystem(E::s(16)), 0xffffff, Gfx::TextAlignment::Center);
    m_tipLabel2 = E::label({ W / 2, T, W / 2, E::s(50) }, "奖品", Gfx::Font::boldSystem(E::s(16)), 0xffffff, Gfx::TextAlignment::Center);
    for (const auto& header : { m_tipLabel1, m_tipLabel2 }) {
        // Hidden until recordReply has rows to put under them.
        header->setHidden(true);
        view()->addSubview(header);
    }

    // The screen owns the table, and the table's refresh header keeps the callback below; a strong
    // pointer in it would form a cycle and neither would be released.
    std::weak_ptr<WinningRecordVC> weak = sharedAs<WinningRecordVC>();
    m_recordTable = UI::TableView::make(Gfx::Rect { 0, T + E::s(50), W, H - T - E::s(50) }, UI::TableViewStyle::Plain);
    // Clear, so that the gradient behind shows through. The cells are clear too and draw their own
    // line, which is why the separators are invisible.
    m_recordTable->setBackgroundColor(Gfx::Color::clear());
    m_recordTable->setSeparatorColor(Gfx::Color::clear());
    m_recordTable->setDataSource(weak);
    m_recordTable->setDelegate(weak);
    m_recordTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock(); self && self->m_recordTable->refreshHeader())
            self->m_recordTable->refreshHeader()->endRefreshing();
    }));
    view()->addSubview(m_recordTable);

    // Not hidden here, so it is also what the user sees while the first request runs or after it
    // fails.
    m_tipLabel = E::label({ 0, H / 2 - E::s(60), W, E::s(40) }, "没有抽奖记录", Gfx::Font::boldSystem(E::s(24)), 0xbbbb88,
        Gfx::TextAlignment::Center);
    view()->addSubview(m_tipLabel);
}

void WinningRecordVC::getUserLotteryRecord()
{
    auto self = sharedAs<WinningRecordVC>();
    // These handlers hold the screen strongly, so it lives until the request lets go of them, even
    // if the user has left. A transport error changes nothing on screen.
    TaskApi::getUserLotteryRecord([self](const Fnd::Json& reply) { self->recordReply(reply); },
        [self](const Fnd::Json&) { self->to_login(); }, [](const HTTPError&) { });
}

void WinningRecordVC::loginSuccess() { getUserLotteryRecord(); }

void WinningRecordVC::recordReply(const Fnd::Json& reply)
{
    // Any other state shows the server's message and leaves the list as it was.
    if (ToolClass::dataChangeString(reply["state"]) != "ok") {
        ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
        return;
    }
    const Fnd::Json& data = reply["data"];
    if (!data.isArray())
        return;
    // One flag drives all four views, so the table and the empty-list label are never visible
    // together.
    const bool any = !data.empty();
    if (any)
        m_recordAry = data.items();
    m_tipLabel1->setHidden(!any);
    m_tipLabel2->setHidden(!any);
    m_tipLabel->setHidden(any);
    m_recordTable->setHidden(!any);
    if (any)
        m_recordTable->reloadData();
}

std::int64_t WinningRecordVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(m_recordAry.size());
}

std::shared_ptr<UI::TableViewCell> WinningRecordVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<WinningRecordCell>(table.dequeueReusableCellWithIdentifier("WinningRecordCell"));
    // Also true if the dequeued cell is of another type, as the cast then gives null.
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<WinningRecordCell>("WinningRecordCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row beyond the records gives a cell without new text instead of reading past the vector.
    if (row < m_recordAry.size())
        cell->setDict(m_recordAry[row]);
    return cell;
}

std::optional<double> WinningRecordVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    // Must match the label height in WinningRecordCell, also 42 scaled.
    return EditionParts::s(42);
}

void WinningRecordVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
}
