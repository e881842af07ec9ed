/*
 * Lists the newcomer tasks and answers a tap by pushing the personal page or sliding up an
 * explanatory sheet. The two sheets are built on first use and then reused; makeSheet gives the
 * panel, buildSheetTop the heading, and the add methods stack the rest downward, placing each
 * piece from the frame of the one above. Opening a sheet from a task also reports that task, and
 * an accepted report requests the list again, so the row's state comes from the server and not
 * from the tap.
 */
#include "tasks/ZRRookieTaskVC.h"

#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "kernel/models/TaskModel.h"
#include "screenparts/lists/TaskReplies.h"
#include "tasks/TaskSheet.h"
#include "usercenter/PersonInfoVC.h"

namespace {

std::string rookieText(std::size_t index) { return textAt(LanguageManage::shared().userCenterTextData, index); }

double fit(double value) { return UI::Screen::main().fit(value); }

// A white sheet text at (15 scaled, y) below the divider.
std::shared_ptr<UI::Label> sheetText(UI::View& sheet, double y, double width, double height, const std::string& text, const Gfx::Font& font)
{
    // Only the left inset is scaled here; y, width and height are used as given, so callers pass
    // them through fit first.
    return DetailViews::label(&sheet, { fit(15), y, width, height }, Fnd::Str(text), font, 0xFFFFFF);
}

// A picture centred across the sheet.
std::shared_ptr<UI::ImageView> sheetPicture(UI::View& sheet, double top, double width, double height, const char* name)
{
    const double W = UI::Screen::main().width();
    return DetailViews::picture(&sheet, { (W - width) / 2, top, width, height }, UI::Image::named(name));
}

// A faint white line under `above`.
std::shared_ptr<UI::View> sheetLine(UI::View& sheet, const UI::View& above)
{
    const double W = UI::Screen::main().width();
    // The 1.5 gap and 0.5 thickness are not scaled, so the line stays thin on wide screens and
    // ends 2 points below `above`.
    auto line = DetailViews::box(&sheet, { fit(15), above.frame().maxY() + 1.5, W - fit(30), 0.5 }, 0xFFFFFF);
    line->setAlpha(0.4);
    return line;
}

}

ZRRookieTaskVC::ZRRookieTaskVC() = default;
ZRRookieTaskVC::~ZRRookieTaskVC() = default;

void ZRRookieTaskVC::viewDidLoad()
{
    TaskRowsPage::viewDidLoad();
    // No request is sent here, since viewWillAppear follows before the first display and sends it.
    buildPage(rookieText(110), "taskCenter_n1.png");
}

void ZRRookieTaskVC::viewWillAppear(bool animated)
{
    TaskRowsPage::viewWillAppear(animated);
    getNoviceTask();
}

void ZRRookieTaskVC::viewWillDisappear(bool animated)
{
    TaskRowsPage::viewWillDisappear(animated);
    // The sheets are made with the navigation controller's view, not this page's, so leaving the
    // page would not by itself take them away.
    backBtTipView();
    backZkTipView();
}

void ZRRookieTaskVC::getNoviceTask() { requestList(&TaskApi::getNewUserTaskData); }

double ZRRookieTaskVC::nameWidth(std::size_t index, const TaskModel& task) const
{
    // Widths go by row position and not by task id, so they suit the texts only while the list
    // keeps its order. Index 2 has no case and takes the base width.
    switch (index) {
    case 0:
    case 1:
        return 64;
    case 3:
        return 156;
    case 4:
        return 162.5;
    default:
        return TaskRowsPage::nameWidth(index, task);
    }
}

double ZRRookieTaskVC::nameFontSize(std::size_t index) const { return index >= 3 ? 13 : 14; }

void ZRRookieTaskVC::doTask(const TaskModel& task)
{
    // The choice goes by task id, whatever the row; an id outside 1 to 5 does nothing.
    if (task.tid >= 1 && task.tid <= 3) {
        if (auto navigation = navigationController())
            navigation->pushViewController(PersonInfoVC::make(), true);
    } else if (task.tid == 4) {
        // The sheet opens without waiting for the report, so the user can read it even if the
        // request fails.
        addBtTipView();
        finishKnowAppTask(4);
    } else if (task.tid == 5) {
        addZkTipView();
        finishKnowAppTask(5);
    }
}

void ZRRookieTaskVC::finishKnowAppTask(std::int32_t tid)
{
    std::weak_ptr<ZRRookieTaskVC> weak = sharedAs<ZRRookieTaskVC>();
    // The last callback is empty on purpose of flow: a failed request shows nothing, and the row
    // keeps its state until the list is loaded again.
    TaskApi::finishKnowAppTask(
        tid,
        [weak](Fnd::Json&& reply) {
            // The reply can arrive after the page was popped; it is then dropped.
            auto self = weak.lock();
            if (!self)
                return;
            if (TaskReplies::isOk(reply))
                self->getNoviceTask();
            else
                TaskReplies::toastMsg(reply);
        },
        [](Fnd::Json&&) { JumpToAppointVC::home_to_login(); }, [](const HTTPError&) { });
}

// Takes the close method as a member pointer, so one helper serves both sheets. Returns null
// without a navigation controller, and callers must test for that before adding content.
std::unique_ptr<TaskSheet> ZRRookieTaskVC::makeSheet(void (ZRRookieTaskVC::*close)())
{
    auto navigation = navigationController();
    if (!navigation)
        return nullptr;
    std::weak_ptr<ZRRookieTaskVC> weak = sharedAs<ZRRookieTaskVC>();
    return std::make_unique<TaskSheet>(*navigation->view(), view()->bounds(), fit(sheetDesignHeight), [weak, close] {
        if (auto self = weak.lock())
            ((*self).*close)();
    });
}

double ZRRookieTaskVC::buildSheetTop(TaskSheet& sheet, const std::string& title)
{
    const double W = UI::Screen::main().width();
    auto& panel = *sheet.sheet();
    // Where fit leaves values unchanged, the title runs from 23 to 49 below handleBottom, the
    // underline ends at 51 and the divider at 53, which is the value returned.
    auto titleLabel = sheetText(panel, sheet.handleBottom() + fit(23), fit(120), fit(26), title, Gfx::Font::boldSystem(fit(18)));
    auto underline = DetailViews::box(&panel, { fit(15), titleLabel->frame().maxY(), fit(108), 2 }, 0xFFFFFF);
    auto divider = DetailViews::box(&panel, { fit(15), underline->frame().maxY() + 1.5, W - fit(30), 0.5 }, 0xDDDDDD);
    // Starting 20 above half the divider's top with a height of 40, the button is centred between
    // the panel's top and the divider.
    sheet.addCloseButton({ W - fit(100), divider->frame().minY() / 2 - fit(20), fit(80), fit(40) },
        Fnd::Str(textAt(LanguageManage::shared().rechargeTextData, 38)), Gfx::Font::boldSystem(fit(16)));
    return divider->frame().maxY();
}

void ZRRookieTaskVC::addBtTipView()
{
    // Only the first call builds the content; later ones go straight to show().
    if (!m_btSheet) {
        m_btSheet = makeSheet(&ZRRookieTaskVC::backBtTipView);
        if (!m_btSheet)
            return;
        const double W = UI::Screen::main().width();
        auto& panel = *m_btSheet->sheet();
        const double top = buildSheetTop(*m_btSheet, rookieText(378));
        const auto question = Gfx::Font::boldSystem(fit(14));
        const auto answer = Gfx::Font::system(fit(12));
        auto firstQuestion = sheetText(panel, top + fit(20), W, fit(16), rookieText(379), question);
        auto firstAnswer = sheetText(panel, firstQuestion->frame().maxY() + fit(8), W - fit(30), fit(65), rookieText(380), answer);
        // Zero lifts the line limit so the text wraps, but the frame keeps its fixed height and
        // the line below is placed from that frame, not from the text.
        firstAnswer->setNumberOfLines(0);
        auto firstLine = sheetLine(panel, *firstAnswer);
        auto secondQuestion = sheetText(panel, firstLine->frame().maxY() + fit(20), W, fit(16), rookieText(381), question);
        // This answer is a literal and not an entry of the text array, so it is converted to the
        // user's script here.
        auto secondAnswer = sheetText(panel, secondQuestion->frame().maxY() + fit(8), W - fit(30), fit(65),
            ZMChineseConvert::languageAutoConvert(Fnd::Str("满足返利活动要求后，点击首页导航栏，在“申请返利”处，按要求提交。")), answer);
        secondAnswer->setNumberOfLines(0);
        auto secondLine = sheetLine(panel, *secondAnswer);
        // Centring needs the full width from x 0, which sheetText cannot give because of its left
        // inset.
        auto caption = DetailViews::label(&panel, { 0, secondLine->frame().maxY() + fit(40), W, fit(15) }, Fnd::Str(rookieText(383)),
            question, 0xFFFFFF, Gfx::TextAlignment::Center);
        sheetPicture(panel, caption->frame().maxY() + fit(13), fit(250), fit(76), "taskCenter_t1");
    }
    m_btSheet->show();
}

void ZRRookieTaskVC::addZkTipView()
{
    if (!m_zkSheet) {
        m_zkSheet = makeSheet(&ZRRookieTaskVC::backZkTipView);
        if (!m_zkSheet)
            return;
        const double W = UI::Screen::main().width();
        auto& panel = *m_zkSheet->sheet();
        const double top = buildSheetTop(*m_zkSheet, rookieText(375));
        auto question = sheetText(panel, top + fit(20), W, fit(16), rookieText(376), Gfx::Font::boldSystem(fit(14)));
        auto answer = sheetText(panel, question->frame().maxY() + fit(8), W, fit(16), rookieText(377), Gfx::Font::system(fit(12)));
        // The two pictures and the arrow take 155 + 4 + 16 + 4 + 178 = 357 before scaling. The
        // last one ends 485 below handleBottom, out of a sheet height of 503, so there is little
        // room for more.
        auto first = sheetPicture(panel, answer->frame().maxY() + fit(15), fit(210), fit(155), "taskCenter_t3");
        auto arrow = sheetPicture(panel, first->frame().maxY() + fit(4), fit(18), fit(16), "taskCenter_t0");
        sheetPicture(panel, arrow->frame().maxY() + fit(4), fit(210), fit(178), "taskCenter_t4");
    }
    m_zkSheet->show();
}

void ZRRookieTaskVC::backBtTipView()
{
    // Hiding keeps the built sheet for the next tap.
    if (m_btSheet)
        m_btSheet->hide();
}

void ZRRookieTaskVC::backZkTipView()
{
    if (m_zkSheet)
        m_zkSheet->hide();
}

void ZRRookieTaskVC::back()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}
