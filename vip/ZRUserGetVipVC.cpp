/*
 * Fetches the daily tasks and shows the first two as cards whose pills act on the task at the same
 * index. A reply passes through listReply to addTaskView, which builds a card the first time it is
 * needed and afterwards only restyles its pill. Since the cards stay while m_taskAry is refilled,
 * a tap looks its task up in the current list. After a successful claim the list is fetched again,
 * and that reply brings the pill its new status.
 */
#include "vip/ZRUserGetVipVC.h"

#include "api/facades/TaskApi.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "recharge/RechargeVC.h"
#include "screenparts/lists/TaskList.h"
#include "kernel/models/TaskModel.h"
#include "vip/ZRUserGetVipChoseTypeView.h"

#include <string>

namespace {

constexpr double taskCardHeight = 76;

std::string userCenterText(std::size_t index) { return textAt(LanguageManage::shared().userCenterTextData, index); }

}

void ZRUserGetVipVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str("我要成为Vip"));
    m_taskAry.clear();
    // The scroll view and the banner must exist before a reply is handled, because the cards are
    // added to the one and placed below the other.
    initSubview();
    getDailyTask();
}

void ZRUserGetVipVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // On the first showing this comes on top of the request from viewDidLoad. Handling both
    // replies adds no second set of cards, as each card is built only while its pointer is null.
    getDailyTask();
}

void ZRUserGetVipVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double top = screen.statusBarHeight() + 44;
    m_mainScroll = UI::ScrollView::make({ 0, top, screen.width(), screen.height() - top });
    m_mainScroll->setBackgroundColor(Gfx::Color::rgb(0xF1F1F1));
    view()->addSubview(m_mainScroll);
    addBgImg();
    m_mainScroll->setContentSize({ screen.width(), m_bgImg->frame().maxY() });
}

void ZRUserGetVipVC::addBgImg()
{
    const double W = UI::Screen::main().width();
    // The height follows the width at 360 to 1125, so a screen 375 wide gets a banner 120 high.
    m_bgImg = UI::ImageView::make(Gfx::Rect { 0, 0, W, W * 360 / 1125 });
    m_bgImg->setImage(UI::Image::named("taskCenter_e1.png"));
    m_bgImg->setUserInteractionEnabled(true);
    m_mainScroll->addSubview(m_bgImg);
}

void ZRUserGetVipVC::getDailyTask()
{
    // The handlers hold the page weakly, so a reply that comes after it is gone is dropped. An
    // HTTP error leaves the page as it was.
    std::weak_ptr<ZRUserGetVipVC> weak = sharedAs<ZRUserGetVipVC>();
    TaskApi::getDailyTaskData(
        [weak](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->listReply(reply);
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void ZRUserGetVipVC::listReply(const Fnd::Json& reply)
{
    // When the refill reports failure, the reply's message is shown and the cards are left alone.
    if (!TaskList::refill(reply, m_taskAry)) {
        ToolClass::showMessage(Fnd::Str(ToolClass::dataChangeString(reply["msg"])));
        return;
    }
    addTaskView();
}

void ZRUserGetVipVC::addTaskView()
{
    // The first card has to come before the second, which takes its top from the first one's
    // bottom edge plus 5.
    if (!m_taskAry.empty())
        addContentView1();
    if (m_taskAry.size() >= 2)
        addContentView2();
    const double W = UI::Screen::main().width();
    if (m_taskAry.size() == 1)
        m_mainScroll->setContentSize({ W, m_contentView1->frame().maxY() });
    else if (m_taskAry.size() == 2)
        m_mainScroll->setContentSize({ W, m_contentView2->frame().maxY() });
}

void ZRUserGetVipVC::addContentView1()
{
    if (!m_contentView1)
        m_contentView1 = addCard(0, m_bgImg->frame().maxY() + 10, "储值累计达到30代币，升级成VIP", 336, "已充值25代币，还差5代币了！");
    // Runs on every list reply, not only when the card is new, so that the pill follows the task's
    // latest status.
    stylePill(0);
}

void ZRUserGetVipVC::addContentView2()
{
    if (!m_contentView2) {
        const double titleWidth = 16.0 * static_cast<double>(Fnd::Text16::length(m_taskAry[1]->task_name.utf8()));
        m_contentView2 = addCard(1, m_contentView1->frame().maxY() + 5, "花费10代币购买", titleWidth, "购买获取VIP下载权限！");
    }
    stylePill(1);
}

// Places everything by hand around the card's middle line at 38: the title covers 18 to 38 and the
// subtitle starts at 40. The mark sits at the right edge of the title's frame, so it is
// titleWidth, once scaled, that positions it and not the drawn text. The index must be valid both
// in m_taskAry, which gives the icon, and in the two-element m_pills.
std::shared_ptr<UI::View> ZRUserGetVipVC::addCard(int index, double y, const char* title, double titleWidth, const char* subtitle)
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    const double w = W - 20;
    const double middle = taskCardHeight / 2;
    auto card = UI::View::make({ 10, y, w, taskCardHeight });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(8);
    card->setClipsToBounds(true);
    m_mainScroll->addSubview(card);

    auto icon = UI::ImageView::make(Gfx::Rect { 10, middle - 22, 44, 44 });
    icon->setImage(UI::Image::named(m_taskAry[static_cast<std::size_t>(index)]->task_icon.utf8()));
    card->addSubview(icon);
    const double textX = icon->frame().maxX() + 8;
    auto titleLabel = UI::Label::make(Gfx::Rect { textX, middle - 20, E::s(titleWidth), 20 });
    titleLabel->setText(Fnd::Str(title));
    titleLabel->setFont(Gfx::Font::boldSystem(E::s(14)));
    titleLabel->setTextColor(Gfx::Color::rgb(0x333333));
    card->addSubview(titleLabel);
    auto mark = UI::ImageView::make(Gfx::Rect { titleLabel->frame().maxX(), middle - 20 + 3, 14, 14 });
    mark->setImage(UI::Image::named("taskCenter_n2"));
    card->addSubview(mark);
    // The width makes the subtitle end where the pill begins. On a screen 375 wide it runs from 62
    // for 228 points, up to 290, and the pill's left edge is 355 - 10 - 55 = 290.
    auto subtitleLabel = UI::Label::make(Gfx::Rect { textX, middle + 2, W - icon->frame().maxX() - 93, E::s(14) });
    subtitleLabel->setText(Fnd::Str(subtitle));
    subtitleLabel->setFont(Gfx::Font::system(E::s(12)));
    subtitleLabel->setTextColor(Gfx::Color::rgb(0x999999));
    card->addSubview(subtitleLabel);

    std::weak_ptr<ZRUserGetVipVC> weak = sharedAs<ZRUserGetVipVC>();
    auto& pill = m_pills[index];
    pill = TaskPill::make(*card, { w - 10 - 55, middle - 12, 55, 24 }, weak, [weak, index] {
        if (auto self = weak.lock())
            self->taskClick(*self->m_pills[index].button);
    });
    // taskClick gets the index back from this tag, so the two must use the same base.
    pill.button->setTag(firstPillTag + index);
    return card;
}

void ZRUserGetVipVC::stylePill(int index)
{
    m_pills[index].style(m_taskAry[static_cast<std::size_t>(index)]->task_status, Fnd::Str(index == 0 ? "去充值" : "去购买"));
}

void ZRUserGetVipVC::taskClick(const UI::Button& sender)
{
    // Tag 1001 gives index 0 and 1002 gives 1. The bounds are checked against the list held now,
    // which need not be as long as the one the card was built from.
    const auto index = sender.tag() - firstPillTag;
    if (index < 0 || index >= static_cast<std::int64_t>(m_taskAry.size()))
        return;
    const auto task = m_taskAry[static_cast<std::size_t>(index)];
    // The status is looked at before the task id, so a claimable 201 claims its points instead of
    // opening the recharge page. An id other than 201 and 202 does nothing here.
    if (task->task_status == TaskStatusClaimable) {
        getTaskPrize(task);
        return;
    }
    if (task->task_status == TaskStatusClaimed) {
        ToolClass::showMessage(Fnd::Str(userCenterText(371)));
        return;
    }
    if (task->tid == 201) {
        if (auto navigation = navigationController())
            navigation->pushViewController(RechargeVC::make(), true);
    } else if (task->tid == 202) {
        // The chooser covers the whole screen and is added to the navigation controller's view, so
        // it is not confined to this page's own view.
        auto chooser = ZRUserGetVipChoseTypeView::make(UI::Screen::main().bounds());
        chooser->setDelegate(std::static_pointer_cast<ZRUserGetVipChoseTypeViewDelegate>(sharedAs<ZRUserGetVipVC>()));
        if (auto navigation = navigationController())
            navigation->view()->addSubview(chooser);
    }
}

void ZRUserGetVipVC::getTaskPrize(const std::shared_ptr<TaskModel>& task)
{
    std::weak_ptr<ZRUserGetVipVC> weak = sharedAs<ZRUserGetVipVC>();
    TaskApi::getTaskPrize(
        task->tid,
        [weak, task](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (ToolClass::dataChangeString(reply["state"]) != "ok") {
                ToolClass::showMessage(Fnd::Str(ToolClass::dataChangeString(reply["msg"])));
                return;
            }
            ToolClass::showMessage(Fnd::Str(userCenterText(368) + std::to_string(task->reward_integral) + userCenterText(89)));
            self->getDailyTask();
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void ZRUserGetVipVC::chosePayType(const Fnd::Str&, const Fnd::Str&) { }

void ZRUserGetVipVC::back()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}
