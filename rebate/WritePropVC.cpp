/*
 * Runs a page where a short text is typed and handed to a callback on saving. viewDidLoad builds
 * the controls and then fills in earlier text, so content has to be set before the view loads.
 * Edits arrive through the text view's delegate call, which keeps the placeholder in step and
 * applies the length limit.
 */
#include "rebate/WritePropVC.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"

UI_REGISTER_CLASS(WritePropVC)

void WritePropVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::home(146)));
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    initSubview();
    // Comes after initSubview, which creates both controls. The placeholder is hidden by hand for
    // prefilled text; textViewDidChange takes care of it for edits.
    if (!content.isEmpty()) {
        contentText->setText(Fnd::Str(DetailTexts::converted(content)));
        placeLab->setHidden(true);
    }
}

void WritePropVC::initSubview()
{
    const double width = UI::Screen::main().width();
    std::weak_ptr<WritePropVC> weak = sharedAs<WritePropVC>();
    // Made without a parent because the navigation item takes it as a custom view. The closure is
    // weak because the page owns the button.
    saveBtn = DetailViews::button(nullptr, { 0, 0, 60, 26 }, Fnd::Str(DetailTexts::userCenter(61)), Gfx::Font::system(13), 0xFFFFFF, [weak] {
        if (auto self = weak.lock())
            self->saveContent();
    });
    saveBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    DetailViews::round(*saveBtn, 13);
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(saveBtn));

    const char* const tips[] = { "有道具奖励时，必须填写；", "道具奖励需要选择时，请填写您选择的奖励内容；", "不填、错填、瞎填，均会导致回馈发放失败！" };
    double y = UI::Screen::main().statusBarHeight() + 44 + 20;
    for (int i = 0; i < 3; ++i) {
        auto badge = DetailViews::label(view().get(), { 20, y, 15, 15 }, Fnd::Str(std::to_string(i + 1)), Gfx::Font::system(12), 0xFFFFFF,
            Gfx::TextAlignment::Center);
        badge->setBackgroundColor(ToolClass::colorWithHex(0x3478F6));
        DetailViews::round(*badge, 7.5);
        DetailViews::label(view().get(), { 40, y, width - 45, 15 }, Fnd::Str(DetailTexts::converted(Fnd::Str(tips[i]))), Gfx::Font::system(14),
            0x3478F6);
        y += 24;
    }
    // Takes back the loop's last step, then adds the tip's height and the gap. With a status bar
    // 20 high the tips sit at 84, 108 and 132 and the loop leaves y at 156; the box then starts at
    // 167, the last tip having ended at 147.
    y += 15 - 24 + 20; // 20 below the last tip
    backView = DetailViews::box(view().get(), { 20, y, width - 40, 160 }, 0xFFFFFF);
    DetailViews::round(*backView, 5);
    contentText = UI::TextView::make(Gfx::Rect { 10, 0, width - 60, 160 });
    contentText->setFont(Gfx::Font::system(14));
    contentText->setTextColor(ToolClass::colorWithHex(0x232323));
    contentText->setBackgroundColor(Gfx::Color::clear());
    contentText->setDelegate(weak);
    backView->addSubview(contentText);
    placeLab = DetailViews::label(contentText.get(), { 2, 6, width - 60, 20 }, Fnd::Str(DetailTexts::home(147)), Gfx::Font::system(13), 0x999999);
    placeLab->setNumberOfLines(0);
}

void WritePropVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The save button lives in the navigation bar, so the bar is shown even after a page that hid
    // it.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void WritePropVC::viewDidAppear(bool animated)
{
    BaseVC::viewDidAppear(animated);
    contentText->becomeFirstResponder();
}

void WritePropVC::textViewDidChange(UI::TextView& textView)
{
    // Deleting the last character brings the placeholder back.
    placeLab->setHidden(!textView.text().isEmpty());
    textView.capLength(maxLength);
}

void WritePropVC::saveContent()
{
    // The callback gets the text as it stands, empty included, before the page is popped. Without
    // a callback the page just goes back.
    if (saveClick)
        saveClick(contentText->text());
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}
