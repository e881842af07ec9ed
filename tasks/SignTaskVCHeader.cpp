/*
 * Lays out the sign-in page by fixed arithmetic from the screen width and the status bar height.
 * buildHeader fills a TaskPointView with the calendar strip, its arrows and the rules card;
 * buildCard then hangs the illustration card below it and sets the scroll height from both. Views
 * added later lie above earlier ones, which several steps rely on. The click closures hold the
 * page weakly, because the page owns the views that own the closures and a strong hold would keep
 * it alive.
 */
#include "tasks/SignTaskVC.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "tasks/SignCollectionCell.h"
#include "tasks/TaskPointView.h"
#include "welfare/PointShopVC.h"

namespace {

void cardShadow(UI::View& card)
{
    card.layer().setCornerRadius(5);
    card.layer().setShadowColor(Gfx::Color::rgb(0x8CAFFF));
    card.layer().setShadowOffset({ 0, 0 });
    card.layer().setShadowOpacity(0.3);
    card.layer().setShadowRadius(3);
}

// The arrow picture is a subview with its own frame, so the touch area of 30 by 30 is larger than
// the 8 by 16 picture.
std::shared_ptr<UI::Button> arrowButton(UI::View& parent, const Gfx::Rect& frame, const char* image, const Gfx::Rect& imageFrame,
    std::function<void()> action)
{
    auto button = UI::Button::make(frame);
    DetailViews::picture(button.get(), imageFrame, UI::Image::named(image));
    button->addAction(std::move(action), UI::ControlEventTouchUpInside);
    parent.addSubview(button);
    return button;
}

}

void SignTaskVC::buildHeader()
{
    const double width = UI::Screen::main().width();
    const double bar = UI::Screen::main().statusBarHeight() + 44;
    // The picture keeps the ratio 951 to 1125 and grows with a bar taller than 64. At width 375 a
    // status bar of 20 gives 317 + 64 - 64 = 317, and one of 44 gives 341.
    const double pictureHeight = width * 951 / 1125 + bar - 64;
    std::weak_ptr<SignTaskVC> weak = sharedAs<SignTaskVC>();

    headView = TaskPointView::make(Gfx::Rect { 0, 0, width, pictureHeight + 120 });
    headView->bgImg->setImage(UI::Image::named("qoa_task_bg6"));
    headView->bgImg->setFrame({ 0, 0, width, pictureHeight });
    headView->taskBgView->setBackgroundColor(Gfx::Color { 115 / 255.0, 159 / 255.0, 248 / 255.0, 0.54 });
    headView->taskImg->setImage(UI::Image::named("qoa_task_logo4"));
    headView->taskLab->setText(Fnd::Str("每日签到"));
    headView->pointLab->setTextColor(ToolClass::colorWithHex(0x007AFF));
    headView->refreshBtn->setImage(UI::Image::named("qoa_task_fresh4"));
    headView->refreshClick = [weak] {
        if (auto self = weak.lock())
            self->refreshPoint();
    };
    headView->shopBtn->setTitleColor(ToolClass::colorWithHex(0x007AFF));
    headView->shopImg->setImage(UI::Image::named("qoa_task_shop4"));
    headView->shopClick = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto navigation = self->navigationController())
            navigation->pushViewController(PointShopVC::make(), true);
    };
    headView->desLab->setHidden(true);
    mainScroll->addSubview(headView);

    // The card starts 40 above the picture's lower edge and ends 140 below it, which is 20 past
    // the end of headView. buildCard allows for that.
    auto card = DetailViews::box(headView.get(), { 15, pictureHeight - 40, width - 30, 180 }, 0xFFFFFF);
    cardShadow(*card);
    // Moves the points row out of the header into the bottom 65 of the card's 180, under the
    // rules.
    headView->pointView->removeFromSuperview();
    headView->pointView->setFrame({ 0, 115, width - 30, 65 });
    card->addSubview(headView->pointView);
    allDayLab = DetailViews::label(card.get(), { 13, 15, width - 123, 20 }, Fnd::Str(), Gfx::Font::system(13), 0x232323);
    auto rulesTitle = DetailViews::label(card.get(), { 13, allDayLab->frame().maxY() + 5, 200, 20 }, Fnd::Str(DetailTexts::userCenter(387)),
        Gfx::Font::boldSystem(14), 0x232323);
    auto rules = DetailViews::label(card.get(), { 13, rulesTitle->frame().maxY() + 5, width - 56, 40 },
        Fnd::Str("签到领积分，连签翻倍，最高10积分/每日！断签则重新开始哦～"), Gfx::Font::system(13), 0x232323);
    rules->setNumberOfLines(0);
    // The rules end at 105, so this line falls at 115, the top edge of pointView; being added
    // later, it is drawn over it.
    DetailViews::box(card.get(), { 13, rules->frame().maxY() + 10, width - 56, 0.5 }, 0xEEEEEE);

    // The button straddles the card's top edge, with half of its 70 above it. Its y can use the
    // card's frame because both are children of headView.
    signBtn = UI::Button::make(Gfx::Rect { width - 105, card->frame().y() - 35, 70, 70 });
    signBtn->setImage(UI::Image::named("qoa_task_sign"));
    signBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->signToday();
        },
        UI::ControlEventTouchUpInside);
    headView->addSubview(signBtn);
    auto bubble = DetailViews::picture(headView.get(), { signBtn->frame().maxX() - 25, signBtn->frame().y() - 10, 47, 23 },
        UI::Image::named("qoa_task_kuang3"));
    torrAddPointLab = DetailViews::label(bubble.get(), { 0, 2, 47, 18 }, Fnd::Str(), Gfx::Font::system(8), 0xFFFFFF,
        Gfx::TextAlignment::Center);

    // Arrows, timeline and badges share one middle line: 72 + 15 is 87 below bar, and in the
    // strip, which starts at 47, the badge centre lies at 40.
    arrowButton(*headView, { 0, bar + 72, 30, 30 }, "qoa_task_traL", { 15, 7, 8, 16 }, [weak] {
        if (auto self = weak.lock())
            self->to_left();
    });
    arrowButton(*headView, { width - 30, bar + 72, 30, 30 }, "qoa_task_traR", { 3, 7, 8, 16 }, [weak] {
        if (auto self = weak.lock())
            self->to_right();
    });

    // The timeline lies behind the day badges.
    auto timeline = UI::View::make(Gfx::Rect { 30, bar + 87, headView->frame().width() - 60, 1 });
    headView->addSubview(timeline);
    ToolClass::addBorderToLayer(timeline, Gfx::Color::whiteColor());

    auto layout = UI::CollectionViewFlowLayout::make();
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    // The same width as w in SignCollectionCell; change both together, or the labels no longer fit
    // the cell.
    layout->setItemSize({ (width - 110) / 5, 95 });
    layout->setSectionInset({ 0, 0, 0, 0 });
    layout->setMinimumInteritemSpacing(10);
    signCollect = UI::CollectionView::make(Gfx::Rect { 30, bar + 47, width - 60, 95 }, layout);
    signCollect->setPagingEnabled(true);
    signCollect->setBackgroundColor(Gfx::Color::clear());
    signCollect->setShowsHorizontalScrollIndicator(false);
    signCollect->registerCellClass<SignCollectionCell>("SignCollectionCell");
    signCollect->setDataSource(weak);
    signCollect->setDelegate(weak);
    headView->addSubview(signCollect);
}

void SignTaskVC::buildCard()
{
    const double width = UI::Screen::main().width();
    const double pictureHeight = (width - 30) / 2.3;
    std::weak_ptr<SignTaskVC> weak = sharedAs<SignTaskVC>();

    // The rules card hangs 20 below headView, so the 40 leaves a gap of 20 between the two cards.
    adverView = DetailViews::box(mainScroll.get(), { 15, headView->frame().maxY() + 40, width - 30, pictureHeight + 65 }, 0xFFFFFF);
    cardShadow(*adverView);
    adverView->setClipsToBounds(true);
    // Stays hidden until setViewData finds an illustration in a reply.
    adverView->setHidden(true);
    adverImg = DetailViews::picture(adverView.get(), { 0, 0, width - 30, pictureHeight }, UI::Image::named("bt_place_horizon"));
    titleLab = DetailViews::label(adverView.get(), { 13, adverImg->frame().maxY() + 10, width - 56, 20 }, Fnd::Str(),
        Gfx::Font::system(13), 0x818181);
    mainTitleLab = DetailViews::label(adverView.get(), { 13, titleLab->frame().maxY() + 5, width - 56, 20 }, Fnd::Str(),
        Gfx::Font::boldSystem(14), 0x232323);
    // Covers the whole card and is added last, so a tap anywhere on it reaches adClick.
    auto button = UI::Button::make(adverView->bounds());
    button->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->adClick();
        },
        UI::ControlEventTouchUpInside);
    adverView->addSubview(button);

    // The 60 is made up of the 40 above the illustration card and 20 left free below it.
    mainScroll->setContentSize({ width, headView->frame().height() + adverView->frame().height() + 60 });
}
