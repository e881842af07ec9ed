/*
 * Builds a chooser from a list of JSON entries and reports the one picked. initWithFrameAry stores
 * the entries before build runs, because the box height and the rows come from them. A row's tag
 * carries its position back to btnClick, which looks the entry up again. The delegate is held
 * weakly and read at tap time, so it can be set after the view is made.
 */
#include "rebate/MoveGameSubAccountView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "rebate/MoveGameSubAccountViewDelegate.h"

#include <utility>

std::shared_ptr<MoveGameSubAccountView> MoveGameSubAccountView::initWithFrameAry(const Gfx::Rect& frame, std::vector<Fnd::Json> entries)
{
    auto view = MoveGameSubAccountView::make(frame);
    view->trumpetAry = std::move(entries);
    view->build();
    return view;
}

void MoveGameSubAccountView::build()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<MoveGameSubAccountView> weak = sharedAs<MoveGameSubAccountView>();
    auto veil = DetailViews::box(this, bounds(), 0x000000);
    veil->setAlpha(0.4);
    auto layer = UI::View::make(bounds());
    // The view holds the layer and the layer its recognizer, so a strong pointer in this callback
    // would close a cycle and keep the view alive.
    layer->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->close();
    }));
    addSubview(layer);
    // 40 for the title plus 40 per entry: three entries give 160, and the box then starts at (H -
    // 160) / 2 to sit in the middle.
    const double height = 40.0 * static_cast<double>(trumpetAry.size()) + 40;
    boxView = DetailViews::box(this, { 20, (H - height) / 2, W - 40, height }, 0xFFFFFF);
    boxView->layer().setCornerRadius(5);
    DetailViews::label(boxView.get(), { 10, 0, W - 60, 40 }, Fnd::Str(DetailTexts::converted(Fnd::Str("请选择账号"))), Gfx::Font::system(13), 0x333333);
    for (std::size_t i = 0; i < trumpetAry.size(); ++i) {
        const auto tag = static_cast<std::int64_t>(100 + i);
        auto row = DetailViews::button(boxView.get(), { 0, 40.0 * static_cast<double>(i) + 40, W - 40, 40 }, Fnd::Str(), Gfx::Font::system(13), 0x333333,
            [weak, tag] {
                if (auto self = weak.lock())
                    self->btnClick(tag);
            });
        row->setTag(tag);
        DetailViews::label(row.get(), { 10, 0, W - 60, 40 },
            Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(trumpetAry[i]["xh_showname"])))), Gfx::Font::system(13), 0x333333);
    }
}

void MoveGameSubAccountView::close() { removeFromSuperview(); }

void MoveGameSubAccountView::btnClick(std::int64_t tag)
{
    // Leaving the superview may drop the last other owner, so this reference keeps trumpetAry and
    // delegate valid for the lines below.
    auto self = sharedAs<MoveGameSubAccountView>();
    removeFromSuperview();
    const std::int64_t index = tag - 100;
    if (index < 0 || static_cast<std::size_t>(index) >= trumpetAry.size())
        return;
    if (auto target = delegate.lock())
        target->chooseSubAccount(trumpetAry[static_cast<std::size_t>(index)]);
}
