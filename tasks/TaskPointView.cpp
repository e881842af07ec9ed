/*
 * Lays out a panel with artwork, a title badge, a line of text and a white card holding the
 * points, a refresh button and a shop button. initWithFrame creates all the views, so it must run
 * before setPoint or setColor, which use them unchecked. The buttons do no work of their own:
 * their taps go through refreshPoint and to_shop to callbacks supplied by the owner.
 */
#include "tasks/TaskPointView.h"

#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

void TaskPointView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    auto& texts = LanguageManage::shared();

    // The height keeps a fixed proportion to the width, about 275.7 at 375 points. Multiplying
    // first matters: 827 / 1125 on its own would be integer division and give 0.
    bgImg = UI::ImageView::make(Gfx::Rect { 0, 0, W, W * 827 / 1125 });
    bgImg->setImage(UI::Image::named("qoa_task_bg2"));
    addSubview(bgImg);

    taskBgView = UI::View::make({ 0, screen.statusBarHeight() + 44 + 12, 112, 30 });
    taskBgView->setBackgroundColor(ToolClass::colorWithHex(0x23B1D9));
    taskBgView->layer().setCornerRadius(15);
    // Only the right corners are rounded, because the badge sits flush against the left edge of
    // the screen.
    taskBgView->layer().setMaskedCorners(UI::Layer::MaxXMinY | UI::Layer::MaxXMaxY);
    taskBgView->setClipsToBounds(true);
    addSubview(taskBgView);
    taskImg = UI::ImageView::make(Gfx::Rect { 5, 5, 20, 20 });
    taskImg->setImage(UI::Image::named("qoa_task_logo2"));
    taskBgView->addSubview(taskImg);
    taskLab = UI::Label::make(Gfx::Rect { 30, 5, 74, 20 });
    taskLab->setTextColor(Gfx::Color::whiteColor());
    taskLab->setFont(Gfx::Font::boldSystem(17));
    taskLab->setText(Fnd::Str(textAt(texts.userCenterTextData, 110)));
    taskBgView->addSubview(taskLab);

    // Anchored to the bottom of the given frame: with a height of 300 the card starts at 235.
    // Widths come from the screen instead, so the view is expected to span it.
    pointView = UI::View::make({ 15, frame.size.height - 65, W - 30, 65 });
    pointView->setBackgroundColor(Gfx::Color::whiteColor());
    pointView->layer().setCornerRadius(5);
    addSubview(pointView);
    auto caption = UI::Label::make(Gfx::Rect { 13, 20, 60, 25 });
    caption->setTextColor(ToolClass::colorWithHex(0x232323));
    caption->setFont(Gfx::Font::system(14));
    caption->setText(Fnd::Str(textAt(texts.userCenterTextData, 104)));
    pointView->addSubview(caption);
    pointLab = UI::Label::make(Gfx::Rect { caption->frame().maxX() + 5, 20, 60, 25 });
    pointLab->setFont(Gfx::Font::system(14));
    pointLab->setTextColor(ToolClass::colorWithHex(0x198FFF));
    pointLab->setText(Fnd::Str("0"));
    pointView->addSubview(pointLab);
    // The view owns the buttons and they own these handlers, so a strong capture would keep the
    // view from being freed.
    std::weak_ptr<TaskPointView> weak = sharedAs<TaskPointView>();
    refreshBtn = UI::Button::make({ pointLab->frame().maxX() + 5, 22.5, 20, 20 });
    refreshBtn->setImage(UI::Image::named("qoa_task_fresh2"));
    refreshBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->refreshPoint();
    }, UI::ControlEventTouchUpInside);
    pointView->addSubview(refreshBtn);
    // Offset 113 is the button's width of 100 plus a right margin of 13, and 17.5 centres its 30
    // points in the 65-point card.
    shopBtn = UI::Button::make({ pointView->frame().size.width - 113, 17.5, 100, 30 });
    shopBtn->layer().setCornerRadius(15);
    shopBtn->setClipsToBounds(true);
    shopBtn->setBackgroundColor(ToolClass::colorWithHex(0xF6F6F6));
    shopBtn->setTitle(Fnd::Str(textAt(texts.userCenterTextData, 6)));
    shopBtn->titleLabel()->setFont(Gfx::Font::system(13));
    shopBtn->setTitleColor(ToolClass::colorWithHex(0x198FFF));
    // The left inset pushes the title right to make room for the shop icon, which occupies 13 to
    // 29.
    shopBtn->setTitleEdgeInsets({ 0, 28, 0, 0 });
    shopBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->to_shop();
    }, UI::ControlEventTouchUpInside);
    pointView->addSubview(shopBtn);
    shopImg = UI::ImageView::make(Gfx::Rect { 13, 7, 16, 16 });
    shopImg->setImage(UI::Image::named("qoa_task_shop1"));
    shopBtn->addSubview(shopImg);

    // Shown as written, whatever the language.
    desLab = UI::Label::make(Gfx::Rect { 15, taskBgView->frame().maxY() + 20, W - 30, 50 });
    desLab->setTextColor(Gfx::Color::whiteColor());
    desLab->setFont(Gfx::Font::system(13));
    // Zero means no line limit, so the text wraps within the 50-point height.
    desLab->setNumberOfLines(0);
    desLab->setText(Fnd::Str("完成本页新手基础任务，总计获得2000积分，并有所属勋章"));
    addSubview(desLab);
}

// Stores the text and fits the row to its measured width, moving the refresh button to stay 5
// points after the label. The label starts at 78, so a measured width of 40 ends it at 118 and
// puts the button at 123. The font size of 14 must match pointLab's, or the measurement will be
// off.
void TaskPointView::setPoint(const Fnd::Str& text)
{
    point = text;
    const double W = UI::Screen::main().width();
    const Gfx::Size needed = ToolClass::getSpaceLabelHeight(Fnd::Json(text.utf8()), Gfx::Font::system(14), W - 225, 0, 0);
    Gfx::Rect frame = pointLab->frame();
    frame.size.width = needed.width;
    pointLab->setFrame(frame);
    refreshBtn->setFrame({ pointLab->frame().maxX() + 5, 22.5, 20, 20 });
}

// Gives the points card an even glow in the chosen colour, as the offset is zero. The card must
// stay unclipped, since clipping to its bounds would cut the shadow away.
void TaskPointView::setColor(const Gfx::Color& shadow)
{
    color = shadow;
    pointView->layer().setShadowColor(shadow);
    pointView->layer().setShadowOffset({ 0, 0 });
    pointView->layer().setShadowOpacity(0.3);
    pointView->layer().setShadowRadius(3);
}

// The callback is optional; without one a tap does nothing.
void TaskPointView::refreshPoint()
{
    if (refreshClick)
        refreshClick();
}

void TaskPointView::to_shop()
{
    if (shopClick)
        shopClick();
}
