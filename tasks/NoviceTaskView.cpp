/*
 * Shows a guide picture for one task over a dimmed screen and reports the task as done once a
 * countdown has run out. initWithFrame() stores the task number and builds the card, which starts
 * a repeating one-second timer; countedDown() stops it, restyles the button and sends the report,
 * and an accepted report calls finishTask. The button closes the pop-up at any time. Closing
 * before the countdown ends cancels the timer, and then nothing is reported.
 */
#include "tasks/NoviceTaskView.h"

#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/tips/TipCard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "screenparts/lists/TaskReplies.h"

#include <string>

namespace {

// Width and height serve only as a ratio; the card scales the picture to the screen.
struct GuidePicture {
    const char* name;
    double width;
    double height;
};

GuidePicture guidePicture(std::int32_t tid)
{
    if (tid == 4)
        return { "qj_task_bt", 1020, 1602 };
    if (tid == 5)
        return { "qj_task_zk", 1020, 1613 };
    // Any number other than 4 or 5 gets this picture, so a new task needs a case of its own above.
    return { "qj_task_szj", 960, 1245 };
}


}

std::shared_ptr<NoviceTaskView> NoviceTaskView::initWithFrame(const Gfx::Rect& frame, std::int32_t tid)
{
    auto view = UI::alloc<NoviceTaskView>();
    view->UI::View::initWithFrame(frame);
    // Must be set before initSubview(), which picks the picture by it.
    view->type = tid;
    view->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    view->initSubview();
    return view;
}

void NoviceTaskView::initSubview()
{
    // Switched off while the pop-up is up; closeView() switches it back on, so the pop-up has to
    // be taken down through that method.
    TipCard::setSwipeBackOfCurrentScreen(false);
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    auto veil = UI::View::make(bounds());
    veil->setBackgroundColor(Gfx::Color::clear());
    addSubview(veil);

    m_backView = UI::View::make();
    m_backView->setBackgroundColor(Gfx::Color::whiteColor());
    m_backView->layer().setCornerRadius(10);
    m_backView->setClipsToBounds(true);
    addSubview(m_backView);
    m_backImg = UI::ImageView::make();
    m_backView->addSubview(m_backImg);
    m_closeBtn = UI::Button::make();
    m_closeBtn->layer().setCornerRadius(22);
    m_closeBtn->setClipsToBounds(true);
    m_closeBtn->setTitle(Fnd::Str("关闭（10S）"));
    m_closeBtn->setTitleColor(Gfx::Color::rgb(0x999999));
    m_closeBtn->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    m_closeBtn->titleLabel()->setFont(Gfx::Font::system(15));
    std::weak_ptr<NoviceTaskView> weak = sharedAs<NoviceTaskView>();
    m_closeBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->closeView();
        },
        UI::ControlEventTouchUpInside);
    m_backView->addSubview(m_closeBtn);

    const GuidePicture picture = guidePicture(type);
    // The card leaves 18 points on each side. On a 375-point screen task 4 gives 339 * 1602 /
    // 1020, about 532; the 74 added below is a 10 gap, the 44 button and 20 under it.
    const double pictureHeight = (W - 36) * picture.height / picture.width;
    m_backImg->setFrame({ 0, 0, W - 36, pictureHeight });
    m_backView->setFrame({ 18, (H - (pictureHeight + 74)) / 2, W - 36, pictureHeight + 74 });
    m_closeBtn->setFrame({ (m_backView->frame().width() - 230) / 2, m_backImg->frame().maxY() + 10, 230, 44 });
    m_backImg->setImage(UI::Image::named(picture.name));
    timerEvent();
}

void NoviceTaskView::timerEvent()
{
    // Held by pointer because the block changes the count from one tick to the next, while its own
    // captures are const.
    auto counter = std::make_shared<int>(countFrom);
    // The timer holds the pop-up until it is cancelled.
    auto self = sharedAs<NoviceTaskView>();
    // The ticks rewrite the title down to 1; the one that reaches 0 calls countedDown() instead,
    // so a zero is never shown.
    m_timer = Fnd::Timer::make(1, true, [self, counter](Fnd::Timer&) {
        --*counter;
        if (*counter != 0) {
            self->m_closeBtn->setTitle(Fnd::Str("关闭（" + std::to_string(*counter) + "S）"));
            return;
        }
        *counter = countFrom;
        self->countedDown();
    });
    Fnd::RunLoop::main().addTimer(m_timer, Fnd::RunLoopMode::Common);
}

void NoviceTaskView::countedDown()
{
    // Cancelling releases the block and with it this last strong hold; the caller keeps one.
    auto keep = sharedAs<NoviceTaskView>();
    // The timer repeats, so without this the countdown would start over and report the task again.
    m_timer->invalidate();
    m_closeBtn->setTitle(Fnd::Str("已了解"));
    m_closeBtn->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    m_closeBtn->setTitleColor(Gfx::Color::whiteColor());
    std::weak_ptr<NoviceTaskView> weak = keep;
    TaskApi::finishKnowAppTask(
        type,
        [weak](Fnd::Json&& reply) {
            if (!TaskReplies::isOk(reply)) {
                TaskReplies::toastMsg(reply);
                return;
            }
            auto self = weak.lock();
            if (self && self->finishTask)
                self->finishTask();
        },
        [](Fnd::Json&&) { JumpToAppointVC::home_to_login(); }, [](const HTTPError&) { });
}

// Takes the pop-up down, whether or not the countdown has finished.
void NoviceTaskView::closeView()
{
    TipCard::setSwipeBackOfCurrentScreen(true);
    // The timer's block and the superview may be the last holders, and both let go below; this
    // keeps the object alive to the end of the method.
    auto keep = sharedAs<NoviceTaskView>();
    if (m_timer) {
        m_timer->invalidate();
        m_timer = nullptr;
    }
    removeFromSuperview();
}
