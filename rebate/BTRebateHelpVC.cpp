/*
 * Builds a two-page help screen: a tall guide picture and a question list sit side by side in one
 * paging scroll view under a strip of two tabs. Tapping a tab and swiping between the pages both
 * end in the same selection step, so tab colours, underline and scroll offset change together. The
 * questions are measured once while the subviews are built, and the table callbacks then read only
 * that stored array. Everything is created during load, and the selection calls rely on those
 * views being there already.
 */
#include "rebate/BTRebateHelpVC.h"

#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/lists/QuestionCell.h"
#include "messages/ServiceVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace {

// Bounds both the loop that fills the question array and the check on the requested start row, so
// the two stay in step when the number changes.
constexpr int helpQuestionCount = 8;
constexpr double helpTabHeight = 37;

}

// The subviews must be built before either page is selected, because selecting touches both
// buttons, the underline and the scroll view. With `showType` 0 the method ends there; any other
// value also queues the scroll to `showRow`.
void BTRebateHelpVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::converted(DetailTexts::home(68))));
    initSubview();
    if (showType == 0) {
        to_lesson();
        return;
    }
    to_question();
    std::weak_ptr<BTRebateHelpVC> weak = sharedAs<BTRebateHelpVC>();
    // The scroll is put off to a later turn of the main run loop so that the table can lay out its
    // rows first. The weak pointer lets the block do nothing if the page has been released by
    // then.
    Fnd::RunLoop::main().dispatchAsync([weak] {
        auto self = weak.lock();
        if (!self || self->showRow < 0 || self->showRow >= helpQuestionCount)
            return;
        self->quesTable->scrollToRowAtIndexPath(UI::IndexPath { 0, self->showRow }, UI::TableViewScrollPosition::Top, true);
    });
}

// Done on each appearance rather than once at load, so the bar also comes back after another
// screen has hidden it.
void BTRebateHelpVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

// Text and title lie in alternating entries with the text first: row 0 takes the text from 70 and
// the title from 71, row 7 takes 84 and 85. The answer height is measured here once per row, so
// the height callback needs no text measuring while the list scrolls.
void BTRebateHelpVC::addQuestion()
{
    m_quesAry.clear();
    const double width = UI::Screen::main().width() - 30;
    for (std::size_t row = 0; row < helpQuestionCount; ++row) {
        const std::string content = DetailTexts::home(70 + 2 * row);
        const double rowH = ToolClass::getSpaceLabelHeight(Fnd::Json(content), Gfx::Font::system(13), width, 0, 5).height;
        m_quesAry.push_back(Fnd::Json::object({ { "title", Fnd::Json(DetailTexts::home(71 + 2 * row)) }, { "content", Fnd::Json(content) },
            { "rowH", Fnd::Json(rowH) } }));
    }
}

void BTRebateHelpVC::initSubview()
{
    const double w = UI::Screen::main().width();
    const double h = UI::Screen::main().height();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    std::weak_ptr<BTRebateHelpVC> weak = sharedAs<BTRebateHelpVC>();

    auto tabs = UI::View::make(Gfx::Rect { 0, top, w, helpTabHeight });
    tabs->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    view()->addSubview(tabs);
    // Captures by reference because it runs only inside this method. The button action it creates
    // outlives the method, so that one copies the weak pointer and the member pointer instead.
    auto tab = [&](double x, std::size_t text, void (BTRebateHelpVC::*action)()) {
        auto button = UI::Button::make(Gfx::Rect { x, 0, w / 2, 45 });
        button->setTitle(Fnd::Str(DetailTexts::converted(DetailTexts::home(text))));
        button->titleLabel()->setFont(Gfx::Font::system(15));
        // The page owns the buttons, so a strong capture here would form a cycle and keep the page
        // alive.
        button->addAction(
            [weak, action] {
                if (auto self = weak.lock())
                    ((*self).*action)();
            },
            UI::ControlEventTouchUpInside);
        tabs->addSubview(button);
        return button;
    };
    lessonBtn = tab(0, 58, &BTRebateHelpVC::to_lesson);
    questionBtn = tab(w / 2, 59, &BTRebateHelpVC::to_question);
    // Centred under the left tab: for a width of 375 the x is (187.5 - 20) / 2 = 83.75. `select`
    // uses the same sizes, which gives 271.25 under the right tab.
    lineView = UI::View::make(Gfx::Rect { (w / 2 - 20) / 2, 33, 20, 4 });
    lineView->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    tabs->addSubview(lineView);

    // What remains below the navigation bar and the tabs: with a height of 812 and a status bar of
    // 44, top is 88 and the pages are 812 - 37 - 88 = 687 high.
    const double pageHeight = h - helpTabHeight - top;
    m_mainScroll = UI::ScrollView::make(Gfx::Rect { 0, top + helpTabHeight, w, pageHeight });
    m_mainScroll->setPagingEnabled(true);
    // Exactly two screen widths, so paging can rest only at offset 0 or w, the two offsets that
    // `select` is given.
    m_mainScroll->setContentSize({ 2 * w, pageHeight });
    m_mainScroll->setShowsHorizontalScrollIndicator(false);
    m_mainScroll->setDelegate(std::weak_ptr<UI::TableViewDelegate>(weak));
    view()->addSubview(m_mainScroll);

    // Keeps the picture's 2468 to 1125 proportion at full width: 375 wide gives about 822.7, which
    // can exceed the page height, hence the guide's own scroll view.
    const double guideHeight = w * 2468 / 1125;
    auto guide = UI::ScrollView::make(Gfx::Rect { 0, 0, w, pageHeight });
    guide->setContentSize({ w, guideHeight });
    auto picture = UI::ImageView::make(Gfx::Rect { 0, 0, w, guideHeight });
    picture->setImage(UI::Image::named("qoa_rebate_des"));
    guide->addSubview(picture);
    m_mainScroll->addSubview(guide);

    // Filled before the table gets its data source, since the row count and heights come straight
    // from this array.
    addQuestion();
    quesTable = UI::TableView::make(Gfx::Rect { w, 0, w, pageHeight }, UI::TableViewStyle::Plain);
    quesTable->setSeparatorColor(Gfx::Color::clear());
    quesTable->setDataSource(weak);
    quesTable->setDelegate(weak);
    auto footer = UI::View::make(Gfx::Rect { 0, 0, w, 84 });
    footer->setBackgroundColor(Gfx::Color::whiteColor());
    auto service = UI::Button::make(Gfx::Rect { 30, 20, w - 60, 44 });
    service->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    service->layer().setCornerRadius(3);
    service->setTitle(Fnd::Str(DetailTexts::converted(DetailTexts::home(69))));
    service->setTitleColor(Gfx::Color::whiteColor());
    service->titleLabel()->setFont(Gfx::Font::system(15));
    service->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->to_service();
        },
        UI::ControlEventTouchUpInside);
    footer->addSubview(service);
    quesTable->setTableFooterView(footer);
    m_mainScroll->addSubview(quesTable);
}

// Shared by the tabs and the swipe handler. `offset` must be the left edge of the page belonging
// to `on`, or the highlighted tab and the visible page would disagree.
void BTRebateHelpVC::select(const std::shared_ptr<UI::Button>& on, const std::shared_ptr<UI::Button>& off, double offset)
{
    on->setTitleColor(ToolClass::colorWithHex(0x288DFF));
    off->setTitleColor(ToolClass::colorWithHex(0x333333));
    m_mainScroll->setContentOffset({ offset, 0 }, true);
    const Gfx::Rect target { on->frame().minX() + (on->frame().width() - 20) / 2, 33, 20, 4 };
    // A local copy lets the animation block hold the underline itself instead of the page.
    auto line = lineView;
    UI::View::animate(0.15, [line, target] { line->setFrame(target); });
}

void BTRebateHelpVC::to_lesson() { select(lessonBtn, questionBtn, 0); }

void BTRebateHelpVC::to_question() { select(questionBtn, lessonBtn, UI::Screen::main().width()); }

void BTRebateHelpVC::to_service()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(ServiceVC::make(), true);
}

// The page is delegate of both the outer scroll view and the question table, so drags of the table
// are filtered out by address; otherwise scrolling the questions, whose x offset is 0, would
// switch back to the guide.
void BTRebateHelpVC::scrollViewWillEndDragging(UI::ScrollView& scrollView, Gfx::Point, Gfx::Point* targetContentOffset)
{
    if (&scrollView != m_mainScroll.get() || !targetContentOffset)
        return;
    // Uses the offset where the drag will come to rest, not the current one. The cast truncates:
    // at width 375 a target of 0 gives page 0 and 375 gives page 1.
    const int page = static_cast<int>(targetContentOffset->x / UI::Screen::main().width());
    if (page == 0)
        to_lesson();
    else
        to_question();
}

std::int64_t BTRebateHelpVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(m_quesAry.size()); }

std::optional<double> BTRebateHelpVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= m_quesAry.size())
        return 0.0;
    // The stored height covers the answer text alone; the cell's fixed surroundings are added
    // here.
    return m_quesAry[static_cast<std::size_t>(indexPath.row)]["rowH"].doubleValue() + QuestionCell::extraHeight;
}

std::shared_ptr<UI::TableViewCell> BTRebateHelpVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<QuestionCell>(table.dequeueReusableCellWithIdentifier("QuestionCell"));
    if (!cell) {
        cell = QuestionCell::initWithReuseIdentifier("QuestionCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < m_quesAry.size())
        cell->setCellData(m_quesAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

void BTRebateHelpVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
}
