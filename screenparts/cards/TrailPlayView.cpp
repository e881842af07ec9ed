/*
 * Builds a horizontally paged banner with a see-all link above it and page dots below.
 * initWithFrame creates the fixed views once, and setTrailAry then rebuilds the page buttons from
 * a JSON array, so it needs the scroll view and dots that initWithFrame made. Taps travel from a
 * button through a weak reference to the view and then to its weak delegate. If either is gone,
 * the tap does nothing.
 */
#include "screenparts/cards/TrailPlayView.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "kernel/models/TrialModel.h"

namespace {

constexpr double trialLinkHeight = 30;
constexpr double trialInset = 15;

}

void TrailPlayView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setClipsToBounds(true);
    // The buttons belong to this view and keep their handlers, so a strong capture would form a
    // cycle that keeps the view alive.
    std::weak_ptr<TrailPlayView> weak = sharedAs<TrailPlayView>();
    seeAll = UI::Button::buttonWithType(UI::ButtonType::Custom);
    seeAll->setFrame({ frame.width() - 100, 0, 100, trialLinkHeight });
    seeAll->titleLabel()->setFont(Gfx::Font::system(13));
    seeAll->setTitleColor(Gfx::Color::rgb(0x666666));
    seeAll->setTitle(ZMChineseConvert::languageAutoConvert("查看全部 >"));
    seeAll->addTarget(weak, [weak] {
        if (auto self = weak.lock(); self)
            if (auto target = self->delegate.lock())
                target->trailPlayList();
    }, UI::ControlEventTouchUpInside);
    addSubview(seeAll);
    pages = UI::ScrollView::make({ 0, trialLinkHeight, frame.width(), 140 });
    pages->setPagingEnabled(true);
    pages->setShowsHorizontalScrollIndicator(false);
    addSubview(pages);
    dots = UI::PageControl::make({ 0, pages->frame().maxY(), frame.width(), 20 });
    dots->setHidesForSinglePage(true);
    dots->setUserInteractionEnabled(false);
    addSubview(dots);
}

void TrailPlayView::setTrailAry(const Fnd::Json& trials)
{
    // Input that is not an array counts as an empty list, which leaves no pages, zero dots and a
    // content width of 0.
    trailAry = trials.isArray() ? trials : Fnd::Json::array();
    // Loops over a copy of the subview list, because each removal changes the scroll view's own
    // list.
    for (auto& page : std::vector(pages->subviews()))
        page->removeFromSuperview();
    const double width = pages->frame().width();
    const double height = pages->frame().height();
    const bool single = trailAry.size() == 1;
    std::weak_ptr<TrailPlayView> weak = sharedAs<TrailPlayView>();
    for (size_t i = 0; i < trailAry.size(); ++i) {
        const Fnd::Json& trial = trailAry[i];
        // Each page keeps a slot of the full scroll width, so paging stops line up. At width 375,
        // page 1 of several starts at 375 + 15 = 390 and is 345 wide, while its slot still runs
        // from 375 to 750.
        Gfx::Rect frame = single ? Gfx::Rect { 0, 0, width, height }
                                 : Gfx::Rect { width * static_cast<double>(i) + trialInset, 0, width - 2 * trialInset, height };
        auto page = UI::Button::buttonWithType(UI::ButtonType::Custom);
        page->setFrame(frame);
        auto picture = UI::ImageView::make(Gfx::Rect { 0, 0, frame.width(), frame.height() });
        picture->setImageWithURL(trial["pic"].isText() ? trial["pic"].text() : std::string(), UI::Image::named("bt_place_horizon"));
        picture->layer().setCornerRadius(single ? 0 : 8);
        picture->setClipsToBounds(true);
        page->addSubview(picture);
        auto title = UI::Label::make({ 10, frame.height() - 24, frame.width() - 20, 20 });
        title->setFont(Gfx::Font::system(13));
        title->setTextColor(Gfx::Color::whiteColor());
        title->setText(ZMChineseConvert::languageAutoConvert(trial["title"].str()));
        page->addSubview(title);
        page->addTarget(weak, [weak, i] {
            auto self = weak.lock();
            auto target = self ? self->delegate.lock() : nullptr;
            // The trial is looked up at tap time by index, so the check covers a list that has
            // become shorter since the button was made.
            if (target && i < self->trailAry.size())
                target->trailPlayDetail(TrialModel::modelWithDict(self->trailAry[i]));
        }, UI::ControlEventTouchUpInside);
        pages->addSubview(page);
    }
    pages->setContentSize({ width * static_cast<double>(trailAry.size()), height });
    pages->setContentOffset({ 0, 0 });
    dots->setNumberOfPages(static_cast<int>(trailAry.size()));
    dots->setCurrentPage(0);
}
