/*
 * Lists the daily tasks through the rows of TaskRowsPage and answers a tap on some of them with a
 * sheet of text. The sheet is built on first use, then kept and only given new text before it is
 * shown again. viewDidLoad builds the page before it sends the first request.
 */
#include "tasks/ZRDailyTaskVC.h"

#include "api/facades/TaskApi.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/render/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "kernel/models/TaskModel.h"
#include "tasks/TaskSheet.h"

ZRDailyTaskVC::ZRDailyTaskVC() = default;
ZRDailyTaskVC::~ZRDailyTaskVC() = default;

void ZRDailyTaskVC::viewDidLoad()
{
    TaskRowsPage::viewDidLoad();
    buildPage(textAt(LanguageManage::shared().userCenterTextData, 367), "taskCenter_e1.png");
    getDailyTask();
}

void ZRDailyTaskVC::viewWillAppear(bool animated)
{
    TaskRowsPage::viewWillAppear(animated);
    getDailyTask();
}

void ZRDailyTaskVC::viewWillDisappear(bool animated)
{
    TaskRowsPage::viewWillDisappear(animated);
    backTipView();
}

void ZRDailyTaskVC::getDailyTask() { requestList(&TaskApi::getDailyTaskData); }

void ZRDailyTaskVC::doTask(const TaskModel& task)
{
    // Both ends count: 201 and 203 open the sheet, while 200 and 204 do nothing.
    if (task.tid >= 201 && task.tid <= 203)
        addTipView(Fnd::Str(ZMChineseConvert::languageAutoConvert(task.task_description)));
}

void ZRDailyTaskVC::addTipView(const Fnd::Str& text)
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    if (!m_tipSheet) {
        // Without a navigation controller nothing is built and m_tipSheet stays null, so the next
        // tap tries again.
        auto navigation = navigationController();
        if (!navigation)
            return;
        // The page owns the sheet, so the close action holds the page weakly; a shared pointer
        // here would keep both alive.
        std::weak_ptr<ZRDailyTaskVC> weak = sharedAs<ZRDailyTaskVC>();
        // The height follows the screen width: 375 wide gives 375 * 554 / 750 = 277.
        m_tipSheet = std::make_unique<TaskSheet>(*navigation->view(), view()->bounds(), W * 554 / 750, [weak] {
            if (auto self = weak.lock())
                self->backTipView();
        });
        auto& panel = *m_tipSheet->sheet();
        auto title = DetailViews::label(&panel, { 0, m_tipSheet->handleBottom() + screen.fit(40), W, screen.fit(24) },
            Fnd::Str(textAt(LanguageManage::shared().userCenterTextData, 128)), Gfx::Font::boldSystem(screen.fit(20)), 0xFFFFFF,
            Gfx::TextAlignment::Center);
        m_tipContent = DetailViews::label(&panel, { 0, title->frame().maxY() + screen.fit(30), W, screen.fit(18) }, Fnd::Str(""),
            Gfx::Font::system(screen.fit(16)), 0xFFFFFF, Gfx::TextAlignment::Center);
        m_tipSheet->addCloseButton({ W / 2 - screen.fit(80), m_tipContent->frame().maxY() + screen.fit(50), screen.fit(160), screen.fit(40) },
            Fnd::Str(textAt(LanguageManage::shared().gameDetailTextData, 54)), Gfx::Font::system(screen.fit(16)));
    }
    // Set outside the building block, so a reused sheet shows the task just tapped and not the one
    // before.
    m_tipContent->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(text)));
    m_tipSheet->show();
}

void ZRDailyTaskVC::backTipView()
{
    // Null is normal here, as the page can disappear before a tip was ever opened.
    if (m_tipSheet)
        m_tipSheet->hide();
}

void ZRDailyTaskVC::back()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}
