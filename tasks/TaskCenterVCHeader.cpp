/*
 * Builds the fixed views of the page: the title tabs, a sideways paging scroller, the task table
 * and the header above its rows. initSubview drives the work, calling addHeadView before it makes
 * the table, and addHeadView calls createBtn for the three entries along its bottom. Nothing here
 * requests data: labels start with placeholder text, and those that change are kept as members.
 * Handlers hold the page weakly, because the page owns the views and the views own their handlers.
 * initSubview is meant for one run, since a second would stack another scroller on the first.
 */
#include "tasks/TaskCenterVC.h"

#include "screenparts/comments/LevelView.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "screenparts/views/QJGradientButton.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// Runs `action` on the page when `view` is tapped.
void onTap(UI::View& view, std::weak_ptr<TaskCenterVC> weak, void (TaskCenterVC::*action)())
{
    // Needed for the image views and labels passed in, which take no touches unless this is
    // switched on.
    view.setUserInteractionEnabled(true);
    view.addGestureRecognizer(UI::TapGestureRecognizer::make([weak, action](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            ((*self).*action)();
    }));
}

// The same weak binding for real buttons, which report the tap themselves and need no recognizer;
// it fires only when the finger lifts inside the button.
void onPress(UI::Button& button, std::weak_ptr<TaskCenterVC> weak, void (TaskCenterVC::*action)())
{
    button.addAction(
        [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        },
        UI::ControlEventTouchUpInside);
}

}

void TaskCenterVC::initSubview()
{
    const double width = UI::Screen::main().width();
    // The page starts below the status bar and a 44-point bar, the height also given to the title
    // view.
    const double top = UI::Screen::main().statusBarHeight() + 44;
    std::weak_ptr<TaskCenterVC> weak = sharedAs<TaskCenterVC>();

    auto help = UI::Button::make(Gfx::Rect { 0, 0, 24, 24 });
    help->setImage(UI::Image::named("qj_task_help"));
    onPress(*help, weak, &TaskCenterVC::to_help);
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(help));

    auto titleView = UI::View::make(Gfx::Rect { 0, 0, 150, 44 });
    taskBtn = DetailViews::button(titleView.get(), { 0, 0, 50, 44 }, Fnd::Str("赚金"), Gfx::Font::boldSystem(24), 0x232323, [weak] {
        if (auto self = weak.lock())
            self->to_task();
    });
    actBtn = DetailViews::button(titleView.get(), { 100, 0, 50, 44 }, Fnd::Str("活动"), Gfx::Font::boldSystem(20), 0x232323, [weak] {
        if (auto self = weak.lock())
            self->to_act();
    });
    // Reads taskBtn's frame, so the button must exist first. Starting at 15 with a width of 20
    // centres the mark under the 50-point tab (15 + 20 + 15), and the larger font on that tab
    // matches it as the starting choice.
    line = DetailViews::box(titleView.get(), { taskBtn->frame().x() + 15, 34, 20, 6 }, 0x232323);
    line->layer().setCornerRadius(3);
    navigationItem()->setTitleView(titleView);

    mainScroll = UI::ScrollView::make(Gfx::Rect { 0, top, width, pageHeight() });
    mainScroll->setPagingEnabled(true);
    // Two screen widths with paging give two resting offsets: on a 375-point screen, 0 and 375.
    // The height of 0 leaves nothing to scroll vertically here, so vertical drags belong to the
    // table inside.
    mainScroll->setContentSize({ width * 2, 0 });
    mainScroll->setShowsHorizontalScrollIndicator(false);
    // The page is the delegate of both this scroller and the table, so a scroll callback can come
    // from either and has to be told apart by its argument.
    mainScroll->setDelegate(std::weak_ptr<UI::ScrollViewDelegate>(weak));
    view()->addSubview(mainScroll);

    // Must come before setTableHeaderView below, which takes the m_headView made here.
    addHeadView();
    taskTable = UI::TableView::make(Gfx::Rect { 0, 0, width, mainScroll->frame().height() }, UI::TableViewStyle::Plain);
    taskTable->setBackgroundColor(Gfx::Color::whiteColor());
    taskTable->setSeparatorColor(Gfx::Color::clear());
    taskTable->setDataSource(weak);
    taskTable->setDelegate(weak);
    taskTable->setTableHeaderView(m_headView);
    taskTable->setTableFooterView(UI::View::make(Gfx::Rect { 0, 0, width, 50 }));
    mainScroll->addSubview(taskTable);

    // Any stored value but "yes" shows the tip. It goes on the navigation controller's view rather
    // than the page's, because it starts 15 points above the page top and would otherwise lie
    // under the bar; without a navigation controller the image is made but not displayed.
    if (Fnd::UserDefaults::standard().stringForKey("taskTip") != "yes") {
        tipImg = DetailViews::picture(nullptr, { width - 148, top - 15, 149, 46 }, UI::Image::named("qj_task_tip"));
        if (auto navigation = navigationController())
            navigation->view()->addSubview(tipImg);
    }
}

void TaskCenterVC::addHeadView()
{
    const double width = UI::Screen::main().width();
    std::weak_ptr<TaskCenterVC> weak = sharedAs<TaskCenterVC>();
    m_headView = UI::View::make(Gfx::Rect { 0, 0, width, headerHeight });
    auto* head = m_headView.get();

    bgImg = DetailViews::picture(head, { 0, 0, width, 114 }, UI::Image::named("qj_task_bg"));
    bgImg->setContentMode(Gfx::ContentMode::ScaleAspectFill);
    bgImg->setClipsToBounds(false);
    onTap(*bgImg, weak, &TaskCenterVC::bgClick);

    // The card is added after the picture and so covers its lower part: the picture ends at 114
    // and the card starts at 69, an overlap of 45 points.
    auto card = DetailViews::box(head, { 15, 69, width - 30, 151 }, 0xFFFFFF);
    const double cardWidth = width - 30;
    card->layer().setCornerRadius(5);
    card->layer().setShadowColor(Gfx::Color::rgb(0xCACACA));
    card->layer().setShadowOffset({ 0, 4 });
    card->layer().setShadowOpacity(0.3);
    card->layer().setShadowRadius(3);

    headImg = DetailViews::picture(card.get(), { 15, 20, 60, 60 }, UI::Image::named("bt_head"));
    DetailViews::round(*headImg, 30);
    onTap(*headImg, weak, &TaskCenterVC::to_homepage);
    nameLab = DetailViews::label(card.get(), { headImg->frame().maxX() + 10, 27.5, 80, 16 }, Fnd::Str(DetailTexts::userCenter(86)),
        Gfx::Font::boldSystem(16), 0x232323);
    onTap(*nameLab, weak, &TaskCenterVC::to_homepage);
    // Placed from nameLab's fixed 80-point frame, so a change to that width moves the badge too.
    // It starts hidden, as no level is known yet.
    levelView = LevelView::make({ nameLab->frame().maxX(), 17, 56.16, 26 });
    levelView->setHidden(true);
    DetailViews::picture(levelView.get(), { 0, 0, 26, 26 }, UI::Image::named("qj_task_lv"));
    onTap(*levelView, weak, &TaskCenterVC::to_homepage);
    card->addSubview(levelView);
    vitLab = DetailViews::label(card.get(), { headImg->frame().maxX() + 10, nameLab->frame().maxY() + 9, 120, 13 },
        Fnd::Str(DetailTexts::userCenter(507) + "：0"), Gfx::Font::system(13), 0x999999);
    onTap(*vitLab, weak, &TaskCenterVC::to_vitRecord);

    // The button is 80 by 80 while its picture is only 20 by 20, which gives a larger touch area
    // that still ends above the separator at 90.
    auto arrow = UI::Button::make(Gfx::Rect { cardWidth - 80, 0, 80, 80 });
    DetailViews::picture(arrow.get(), { 45, 35, 20, 20 }, UI::Image::named("bt_right"));
    onPress(*arrow, weak, &TaskCenterVC::to_homepage);
    card->addSubview(arrow);

    auto separator = DetailViews::box(card.get(), { 12, 90, width - 54, 0.5 }, 0xEEEEEE);
    const double below = separator->frame().maxY();
    auto caption = DetailViews::label(card.get(), { 15, below + 10, 60, 40 }, Fnd::Str("积分余额"), Gfx::Font::system(13), 0x999999);
    // The width of the screen less 210 makes the label end exactly where the shop button starts:
    // on a 375-point screen it runs from 75 to 240, and the button begins at 345 - 105 = 240.
    // Change both together.
    pointLab = DetailViews::label(card.get(), { caption->frame().maxX(), below + 10, width - 210, 40 }, Fnd::Str("0"),
        Gfx::Font::boldSystem(22), 0x232323);
    onTap(*pointLab, weak, &TaskCenterVC::to_pointDetail);
    auto shop = QJGradientButton::make(Gfx::Rect { cardWidth - 105, below + 14, 90, 32 });
    shop->titleLab->setText(Fnd::Str(DetailTexts::userCenter(6)));
    shop->titleLab->setFont(Gfx::Font::system(14));
    DetailViews::round(*shop, 16);
    onPress(*shop, weak, &TaskCenterVC::to_shop);
    card->addSubview(shop);

    // Entry positions follow the card: it ends at 69 + 151 = 220, so the entries run from 255 to
    // 345. The grey strip at the end fills 373 to 380, which is headerHeight, so a taller card
    // means revising those numbers as well.
    const double entryTop = card->frame().maxY() + 35;
    auto invite = createBtn("qj_task_zr", "", "");
    invite->setFrame({ 0, entryTop, width / 3, 90 });
    // createBtn does not hand back its labels, so this entry lays its own two over the same places
    // (45 and 70) and keeps them as members for later text.
    inviteLab1 = DetailViews::label(invite.get(), { 0, 45, width / 3, 20 }, Fnd::Str(), Gfx::Font::boldSystem(16), 0x232323,
        Gfx::TextAlignment::Center);
    inviteLab2 = DetailViews::label(invite.get(), { 0, 70, width / 3, 15 }, Fnd::Str(), Gfx::Font::system(12), 0x999999,
        Gfx::TextAlignment::Center);
    onPress(*invite, weak, &TaskCenterVC::to_inivite);
    head->addSubview(invite);
    auto comment = createBtn("qj_task_dp", "游戏点评", "500积分/日");
    comment->setFrame({ invite->frame().maxX(), entryTop, width / 3, 90 });
    onPress(*comment, weak, &TaskCenterVC::to_gameCommunity);
    head->addSubview(comment);
    auto question = createBtn("qj_task_wd", "游戏问答", "100积分/日");
    question->setFrame({ comment->frame().maxX(), entryTop, width / 3, 90 });
    onPress(*question, weak, &TaskCenterVC::to_gameQuestion);
    head->addSubview(question);

    DetailViews::box(head, { 0, 373, width, 7 }, 0xF2F2F2);
}

// Stacks icon, title and subtitle in a button a third of the screen wide: the icon ends at 32, the
// title runs from 45 to 65 and the subtitle from 70 to 85, inside a height of 90. The caller
// positions the button, adds it to a parent and attaches the action.
std::shared_ptr<UI::Button> TaskCenterVC::createBtn(const std::string& image, const std::string& title, const std::string& subTitle)
{
    const double third = UI::Screen::main().width() / 3;
    auto button = UI::Button::make(Gfx::Rect { 0, 0, third, 90 });
    auto icon = DetailViews::picture(button.get(), { (third - 32) / 2, 0, 32, 32 }, UI::Image::named(image));
    auto titleLab = DetailViews::label(button.get(), { 0, icon->frame().maxY() + 13, third, 20 }, Fnd::Str(title),
        Gfx::Font::boldSystem(16), 0x232323, Gfx::TextAlignment::Center);
    DetailViews::label(button.get(), { 0, titleLab->frame().maxY() + 5, third, 15 }, Fnd::Str(subTitle), Gfx::Font::system(12), 0x999999,
        Gfx::TextAlignment::Center);
    return button;
}
