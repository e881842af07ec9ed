/*
 * Fetches the user's purchases and lists them in a pop-up over the page. A good reply fills
 * m_userPayRecord, showRecordView builds the overlay, and the table then pulls its rows from that
 * list through the data source methods. The list must therefore be filled before the table is
 * made. closeRecordView detaches the overlay but keeps the pointers to it.
 */
#include "vip/VipSystemVC.h"

#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/base/BaseTableViewCell.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "vip/VipRecordCell.h"

void VipSystemVC::getUserVipPayRecord()
{
    auto self = sharedAs<VipSystemVC>();
    UserApi::userVipRecord([self](const Fnd::Json& reply) { self->recordReply(reply); },
        loginBlock(),
        [](const HTTPError&) { });
}

void VipSystemVC::recordReply(const Fnd::Json& reply)
{
    if (ToolClass::dataChangeString(reply["state"]) != "ok") {
        ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
        return;
    }
    // Cleared before the type check, so a reply whose data is no array ends in the "no records"
    // message and not in an old list.
    m_userPayRecord.clear();
    if (reply["data"].isArray())
        m_userPayRecord = reply["data"].items();
    showRecordView();
}

void VipSystemVC::showRecordView()
{
    if (m_userPayRecord.empty()) {
        ToolClass::showMessage(EditionParts::text("没有购买记录！"));
        return;
    }
    auto navigation = navigationController();
    // The navigation controller's view also holds the navigation bar, so the overlay can cover the
    // bar. Without a controller the page's own view has to do.
    UI::View& host = navigation ? *navigation->view() : *view();
    std::weak_ptr<VipSystemVC> weak = sharedAs<VipSystemVC>();
    auto close = [weak] {
        if (auto self = weak.lock())
            self->closeRecordView();
    };
    // Two quick taps can bring two replies. Detaching the earlier overlay stops a second one from
    // being stacked over it.
    if (m_recordView)
        closeRecordView();
    m_recordView = UI::View::make(view()->frame());
    m_recordView->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.6));
    // Fills the overlay and is added before the card, so a tap beside the card closes the pop-up
    // while the card lies above it.
    m_recordView->addSubview(EditionParts::button(m_recordView->bounds(), weak, close));
    host.addSubview(m_recordView);

    const Gfx::Rect overlay = m_recordView->bounds();
    // Centres a card 310 high with 27 points free on each side. On an overlay of 375 by 667 it
    // starts at y 178.5 and is 321 wide.
    auto card = UI::View::make({ 27, overlay.height() / 2 - 155, overlay.width() - 54, 310 });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(15);
    card->setClipsToBounds(true);
    m_recordView->addSubview(card);
    const double width = card->frame().width();
    card->addSubview(EditionParts::label({ 0, 10, width, 42 }, "PLUS会员购买记录", Gfx::Font::boldSystem(16), 0xA18545,
        Gfx::TextAlignment::Center));
    const struct {
        const char* title;
        double width;
    } heads[] = { { "购买时间", 110 }, { "购买种类", 118 }, { "有效天数", 92 } };
    double x = 0;
    for (const auto& head : heads) {
        card->addSubview(EditionParts::label({ x, 54, head.width, 34 }, head.title, Gfx::Font::system(13), 0x222222,
            Gfx::TextAlignment::Center));
        // The running offset puts the three headings at 0, 110 and 228.
        x += head.width;
    }
    auto line = UI::View::make({ 5, 88, width - 10, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xDDDDDD));
    card->addSubview(line);
    // The height of 141 is three rows of 47, the value heightForRowAtIndexPath returns. Change the
    // two together; further rows are reached by scrolling.
    m_recordTableView = UI::TableView::make(Gfx::Rect { 0, line->frame().maxY(), width, 141 }, UI::TableViewStyle::Plain);
    m_recordTableView->setBackgroundColor(ToolClass::colorWithHex(0xF5F5F5));
    m_recordTableView->setSeparatorColor(Gfx::Color::clear());
    // The page owns the table, so the table gets weak pointers back to it.
    m_recordTableView->setDataSource(weak);
    m_recordTableView->setDelegate(weak);
    card->addSubview(m_recordTableView);

    auto done = UI::View::make({ 70, 256, width - 140, 34 });
    done->layer().setCornerRadius(17);
    done->setClipsToBounds(true);
    EditionParts::horizontalGradient(*done, 0xF4CF8C, 0xDAAB57);
    card->addSubview(done);
    auto button = EditionParts::button(done->bounds(), weak, close);
    button->setTitle(EditionParts::text("我知道了"));
    button->setTitleColor(Gfx::Color::whiteColor());
    done->addSubview(button);
}

void VipSystemVC::closeRecordView()
{
    if (!m_recordView)
        return;
    // m_recordView stays set, so a non-null pointer does not mean the pop-up is on screen. It also
    // keeps the tapped button alive while its action is still running.
    m_recordView->setHidden(true);
    m_recordView->removeFromSuperview();
}

std::int64_t VipSystemVC::numberOfRowsInSection(UI::TableView& table, std::int64_t)
{
    // A table other than the current one, such as that of a replaced overlay, gets no rows.
    return &table == m_recordTableView.get() ? static_cast<std::int64_t>(m_userPayRecord.size()) : 0;
}

std::shared_ptr<UI::TableViewCell> VipSystemVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // The cast gives null both for an empty queue and for a cell of another type, and a new cell
    // is made in either case.
    auto cell = std::dynamic_pointer_cast<VipRecordCell>(table.dequeueReusableCellWithIdentifier("VipRecordCell"));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<VipRecordCell>("VipRecordCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // A row outside the list returns the cell without new data instead of reading past the end.
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(m_userPayRecord.size()))
        cell->setShowDate(m_userPayRecord[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> VipSystemVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return 47; }

void VipSystemVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Rows lead nowhere; the tap only clears the selection.
    table.deselectRowAtIndexPath(indexPath, true);
}
