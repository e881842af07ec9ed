/*
 * Lists the customer-service entries from the server in a table. getServiceData turns each entry
 * into a small dictionary with title, content and the measured text height, stores it in
 * serviceAry and reloads the table. The data source and delegate methods then only read from that
 * list, so text has to be measured before the reload. Until the reply arrives, or if it is
 * refused, the list keeps what it had, which is nothing at first.
 */
#include "messages/ServiceVC.h"

#include "api/facades/MsgApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/lists/QuestionCell.h"
#include "platform/render/Font.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/router/ScreenOpeners.h"

void ServiceVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str("客服中心"))));
    std::weak_ptr<ServiceVC> weak = sharedAs<ServiceVC>();
    auto& table = tableView();
    table->setFrame(view()->bounds());
    startBelowNavigationBar(*table);
    table->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    // The table gets the screen weakly, since the screen itself owns the table.
    table->setDataSource(weak);
    table->setDelegate(weak);
    table->setTableFooterView(UI::View::make(Gfx::Rect {}));
    view()->addSubview(table);
    getServiceData();
}

void ServiceVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The title is in the navigation bar, so the bar is shown at every appearance, even if the
    // screen before this one had hidden it.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void ServiceVC::getServiceData()
{
    std::weak_ptr<ServiceVC> weak = sharedAs<ServiceVC>();
    // Unlike the other message requests this one takes no login handler, only success and failure.
    MsgApi::getService(
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (ToolClass::dataChangeString(reply["state"]) != "ok") {
                ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
                return;
            }
            // Cleared only once the reply is known to be good, so a refused one leaves the shown
            // entries alone.
            self->serviceAry.clear();
            const double width = UI::Screen::main().width() - 30;
            const Fnd::Json& data = reply["data"];
            if (data.isArray())
                for (const auto& entry : data.items()) {
                    if (!entry.isObject())
                        continue;
                    const std::string content = ToolClass::dataChangeString(entry["content"]);
                    // Measured once per reply, at the screen width less 30, because the table asks
                    // for heights often. The font and width have to agree with how the cell draws
                    // the text, or it would be cut off or leave a gap.
                    const double rowH = ToolClass::getSpaceLabelHeight(Fnd::Json(content), Gfx::Font::system(13), width, 0, 5).height;
                    // Title and content are stored as text whatever type the server sent, so the
                    // cell needs no conversion.
                    self->serviceAry.push_back(Fnd::Json::object({ { "title", Fnd::Json(ToolClass::dataChangeString(entry["title"])) },
                        { "content", Fnd::Json(content) }, { "rowH", Fnd::Json(rowH) } }));
                }
            self->tableView()->reloadData();
        },
        [](const HTTPError&) { });
}

std::int64_t ServiceVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(serviceAry.size()); }

std::shared_ptr<UI::TableViewCell> ServiceVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // The cast gives null both when no cell is waiting and when it is of another type; a new one
    // is made in either case.
    auto cell = std::dynamic_pointer_cast<QuestionCell>(table.dequeueReusableCellWithIdentifier("QuestionCell"));
    if (!cell) {
        cell = QuestionCell::initWithReuseIdentifier("QuestionCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < serviceAry.size())
        cell->setCellData(serviceAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> ServiceVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    // A row outside the list gets no height instead of reading past the end.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= serviceAry.size())
        return 0.0;
    // rowH covers the content text alone; extraHeight adds the rest of the cell, so a text 48 high
    // gives a row of 48 + extraHeight.
    return serviceAry[static_cast<std::size_t>(indexPath.row)]["rowH"].doubleValue() + QuestionCell::extraHeight;
}

OPEN_SCREEN_WITH(serviceCenter, ServiceVC, []() -> std::shared_ptr<BaseVC> { return ServiceVC::make(); })
