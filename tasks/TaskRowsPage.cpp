/*
 * Turns a task list into cards and the taps on their pills into actions. `requestList` sends the
 * request, `listReply` refills `m_taskAry`, and `addTaskView` builds or restyles the rows. A row
 * and its task share one index, which also travels in the pill button's tag to `taskClick`. A
 * successful claim calls `getList` again, which closes the circle. `buildPage` has to come first,
 * since the rows are placed below its header picture and inside its scroll view.
 */
#include "tasks/TaskRowsPage.h"

#include "api/transport/HTTPError.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "screenparts/lists/TaskList.h"
#include "kernel/models/TaskModel.h"
#include "screenparts/lists/TaskPill.h"
#include "tasks/TaskPrize.h"
#include "screenparts/lists/TaskReplies.h"

#include <algorithm>

namespace {

std::string taskPageText(std::size_t index) { return textAt(LanguageManage::shared().userCenterTextData, index); }


}

void TaskRowsPage::buildPage(const std::string& title, const char* headerPicture)
{
    setTitle(Fnd::Str(title));
    m_taskAry.clear();
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double top = screen.statusBarHeight() + 44;
    m_mainScroll = UI::ScrollView::make({ 0, top, W, screen.height() - top });
    m_mainScroll->setBackgroundColor(Gfx::Color::rgb(0xF1F1F1));
    view()->addSubview(m_mainScroll);
    // The picture keeps the ratio 1125 to 360, so a screen 375 wide gives a header 120 high.
    m_bgImg = UI::ImageView::make(Gfx::Rect { 0, 0, W, W * 360 / 1125 });
    m_bgImg->setImage(UI::Image::named(headerPicture));
    m_bgImg->setUserInteractionEnabled(true);
    m_mainScroll->addSubview(m_bgImg);
    // Until rows are laid out, the content ends at the bottom of the picture.
    m_mainScroll->setContentSize({ W, m_bgImg->frame().maxY() });
}

// `facade` is a plain function pointer and cannot carry the page, so the page reaches the replies
// through the weak captures.
void TaskRowsPage::requestList(void (*facade)(HTTP::Success, HTTP::Login, HTTP::Failure))
{
    std::weak_ptr<TaskRowsPage> weak = sharedAs<TaskRowsPage>();
    facade(
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->listReply(reply);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void TaskRowsPage::listReply(const Fnd::Json& reply)
{
    // A refused reply stops before the layout, so the cards on screen stay as they were.
    if (!TaskList::refill(reply, m_taskAry)) {
        TaskReplies::toastMsg(reply);
        return;
    }
    addTaskView();
}

void TaskRowsPage::addTaskView()
{
    // With the default `maxRows()` of 0 no card is built, so a page has to override it to show
    // rows.
    const std::size_t shown = std::min(m_taskAry.size(), maxRows());
    for (std::size_t index = 0; index < shown; ++index) {
        if (index == m_rows.size()) {
            // When a row is built, the last element of `m_rows` is the card just above it. With a
            // header 120 high, the first card starts at 130 and ends at 206, and the second starts
            // at 211.
            const double y = index == 0 ? m_bgImg->frame().maxY() + 10 : m_rows.back().card->frame().maxY() + 5;
            m_rows.push_back(buildRow(index, y));
        }
        m_rows[index].card->setHidden(false);
        // Only the pill follows the new list. The picture, name, description and reward stay as
        // `buildRow` set them.
        m_rows[index].pill.style(m_taskAry[index]->task_status, Fnd::Str(taskPageText(370)));
    }
    // Rows the list no longer reaches are hidden, and so cannot be tapped.
    for (std::size_t index = shown; index < m_rows.size(); ++index)
        m_rows[index].card->setHidden(true);
    if (m_taskAry.size() > maxRows() && keepsHeightPastMaxRows())
        return;
    const double W = UI::Screen::main().width();
    // The test for zero also keeps `shown - 1` from wrapping round, since `shown` is unsigned.
    m_mainScroll->setContentSize({ W, shown == 0 ? m_bgImg->frame().maxY() : m_rows[shown - 1].card->frame().maxY() });
}

double TaskRowsPage::nameWidth(std::size_t, const TaskModel& task) const
{
    // Each unit of length counts as 16 design points, so a name of length 5 gets 80. `buildRow`
    // passes the result through `screen.fit`, so an override must not scale it itself.
    return 16.0 * static_cast<double>(Fnd::Text16::length(task.task_name.utf8()));
}

double TaskRowsPage::nameFontSize(std::size_t) const { return 14; }

// Needs a task at `index`. The row is returned, not stored, so `m_rows` does not hold it until
// `addTaskView` has added it.
TaskRowsPage::Row TaskRowsPage::buildRow(std::size_t index, double y)
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const TaskModel& task = *m_taskAry[index];
    Row row;
    row.card = UI::View::make({ 10, y, W - 20, cardHeight });
    row.card->setBackgroundColor(Gfx::Color::whiteColor());
    row.card->layer().setCornerRadius(8);
    row.card->setClipsToBounds(true);
    m_mainScroll->addSubview(row.card);

    auto icon = UI::ImageView::make(Gfx::Rect { 10, 16, 44, 44 });
    icon->setImage(UI::Image::named(task.task_icon.utf8()));
    row.card->addSubview(icon);
    const double nameHeight = screen.fit(20);
    // The name's bottom edge is fixed at 38, just above the description at 40, so a taller label
    // grows upwards.
    auto name = UI::Label::make(Gfx::Rect { icon->frame().maxX() + 8, 38 - nameHeight, screen.fit(nameWidth(index, task)), nameHeight });
    name->setFont(Gfx::Font::boldSystem(screen.fit(nameFontSize(index))));
    name->setTextColor(Gfx::Color::rgb(0x333333));
    name->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(task.task_name)));
    row.card->addSubview(name);
    // The width lets the text end where the pill begins. On a screen 375 wide it starts at 62 and
    // is 228 wide, so it ends at 290, and the pill starts at 355 - 10 - 55 = 290.
    auto description = UI::Label::make(Gfx::Rect { icon->frame().maxX() + 8, 40, W - icon->frame().maxX() - 8 - 55 - 30, screen.fit(14) });
    description->setFont(Gfx::Font::system(screen.fit(12)));
    description->setTextColor(Gfx::Color::rgb(0x999999));
    description->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(task.task_description)));
    row.card->addSubview(description);
    // The coin is centred on the name's height: for a label 20 high it sits 3 below the label's
    // top.
    auto coin = UI::ImageView::make(Gfx::Rect { name->frame().maxX(), name->frame().minY() + (nameHeight - 14) / 2, 14, 14 });
    coin->setImage(UI::Image::named("taskCenter_n2"));
    row.card->addSubview(coin);
    auto reward = UI::Label::make(Gfx::Rect { coin->frame().maxX() + 2, name->frame().minY(), screen.fit(72), nameHeight });
    reward->setFont(Gfx::Font::system(screen.fit(11)));
    reward->setTextColor(Gfx::Color::rgb(0xFF3F12));
    reward->setText(Fnd::Str("+" + std::to_string(task.reward_integral) + taskPageText(89)));
    row.card->addSubview(reward);

    std::weak_ptr<TaskRowsPage> weak = sharedAs<TaskRowsPage>();
    // The action captures the index and looks the button up at the tap. Capturing the button
    // itself would make it own its own action.
    row.pill = TaskPill::make(*row.card, { row.card->frame().width() - 10 - 55, 26, 55, 24 }, weak, [weak, index] {
        auto self = weak.lock();
        if (auto button = self ? self->pillButton(index) : nullptr)
            self->taskClick(*button);
    });
    // `taskClick` subtracts the same base again: row 2 gets the tag 1003, which turns back into 2.
    row.pill.button->setTag(firstRowTag + static_cast<int>(index));
    return row;
}

void TaskRowsPage::taskClick(const UI::Button& sender)
{
    const auto index = sender.tag() - firstRowTag;
    // The row may outlive its task. If the list shrinks from 5 to 3 entries, indexes 3 and 4 are
    // refused here before `m_taskAry` is read.
    if (index < 0 || index >= static_cast<std::int64_t>(std::min(m_taskAry.size(), maxRows())))
        return;
    // The shared pointer is copied so that the task stays alive even if handling the tap refills
    // the list.
    const auto task = m_taskAry[static_cast<std::size_t>(index)];
    if (task->task_status == TaskStatusClaimable)
        getTaskPrize(task);
    else if (task->task_status == TaskStatusClaimed)
        ToolClass::showMessage(Fnd::Str(taskPageText(371)));
    else
        doTask(*task);
}

void TaskRowsPage::getTaskPrize(const std::shared_ptr<TaskModel>& task)
{
    // A reply after the page is gone changes nothing.
    std::weak_ptr<TaskRowsPage> weak = sharedAs<TaskRowsPage>();
    // After a claim the list is requested again, so the pill's new status comes from the server
    // and is not set here.
    TaskPrize::claim(
        *task,
        [weak] {
            if (auto self = weak.lock())
                self->getList();
        },
        [weak] {
            if (auto self = weak.lock())
                self->to_login();
        });
}

// Built rows are never removed, so this and the next three also return the parts of hidden rows.
std::shared_ptr<UI::View> TaskRowsPage::contentView(std::size_t index) const { return row(index) ? row(index)->card : nullptr; }
std::shared_ptr<UI::GradientLayer> TaskRowsPage::pillLayer(std::size_t index) const { return row(index) ? row(index)->pill.layer : nullptr; }
std::shared_ptr<UI::Label> TaskRowsPage::pillLabel(std::size_t index) const { return row(index) ? row(index)->pill.label : nullptr; }
std::shared_ptr<UI::Button> TaskRowsPage::pillButton(std::size_t index) const { return row(index) ? row(index)->pill.button : nullptr; }
