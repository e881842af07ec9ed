/*
 * Builds one advertisement block as a screen-wide white view whose layout is fixed when it is
 * made. The factory takes the height from the record's type, stores the record and the slides, and
 * then runs one builder, which reads those stored fields. Taps end at the weak delegate: the
 * picture layouts send the record itself, the strip sends a game built from its list, and the
 * carousel sends a small jump record built from the slide. The callbacks hold the view weakly and
 * do nothing once it is gone.
 */
#include "screenparts/cards/CommendGameInsertADView.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/CommendGameInsertADViewCell.h"
#include "screenparts/cards/HomeCardParts.h"
#include "screenparts/cards/CommendGameInsertADViewDelegate.h"
#include "screenparts/cards/CommendLimitCollectionViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/CardCarousel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"

namespace {

double insertAdFit(double value)
{
    return UI::Screen::fitted(value);
}

// Used both to register the strip's cell class and to dequeue its cells; the two must agree.
const char* const insertAdStripCellId = "CommendLimitCollectionViewCell";

}

// Each height has to cover what the matching builder draws. At scale 1, type 3 places its
// background from 10 to 210 and type 5 its carousel from 15 to 70, while type 2 leaves 10 points
// under a picture that ends at 192.
double CommendGameInsertADView::heightForType(std::int32_t tpType)
{
    switch (tpType) {
    case 1:
        return insertAdFit(160);
    case 2:
        return insertAdFit(202);
    case 3:
        return insertAdFit(210);
    case 5:
        return insertAdFit(70);
    default:
        return 0;
    }
}

std::shared_ptr<CommendGameInsertADView> CommendGameInsertADView::initWithGameModel(
    std::shared_ptr<GameModel> record, const Fnd::Json& showList)
{
    // A null record counts as type 0, which gets height 0 and no builder, so the builders can use
    // gameModel without testing it. The type is read here because the record is moved away below.
    std::int32_t type = record ? record->tp_type : 0;
    double height = heightForType(type);
    auto view = make(Gfx::Rect { 0, 0, UI::Screen::main().width(), height });
    view->gameModel = std::move(record);
    // Anything but an array becomes an empty one, so later size checks and indexing can rely on a
    // list.
    view->m_showList = showList.isArray() ? showList : Fnd::Json::array();
    view->viewH = height;
    view->setBackgroundColor(Gfx::Color::whiteColor());
    // The builders come last: they read gameModel and m_showList and add their subviews straight
    // away.
    switch (type) {
    case 1:
        view->buildPictureWithTag();
        break;
    case 2:
        view->buildTitledPicture();
        break;
    case 3:
        view->buildGameStrip();
        break;
    case 5:
        view->buildCarousel();
        break;
    default:
        break;
    }
    return view;
}

void CommendGameInsertADView::addJumpButton(const std::shared_ptr<UI::View>& container)
{
    // The tap area lives inside this view, so a closure holding the view strongly would keep both
    // alive for good.
    std::weak_ptr<CommendGameInsertADView> weak = sharedAs<CommendGameInsertADView>();
    HomeCardParts::addTapArea(*container, container->bounds(), [weak] {
        if (auto self = weak.lock())
            self->click_toActJump();
    });
}

void CommendGameInsertADView::buildPictureWithTag()
{
    double width = UI::Screen::main().width();
    auto container = UI::View::make(Gfx::Rect { 15, 0, width - 30, insertAdFit(160) });
    container->setBackgroundColor(Gfx::Color::whiteColor());
    addSubview(container);

    // At scale 1 the picture ends at 7 + 120 = 127, the tag spans 135 to 153, and the caption,
    // centred on 144 and 34 high, starts at 127.
    auto picture = UI::ImageView::make(Gfx::Rect { 0, 7, width - 30, insertAdFit(120) });
    picture->setImageWithURL(gameModel->pic.utf8(), UI::Image::named("bt_place_horizon"));
    picture->layer().setCornerRadius(10);
    picture->setClipsToBounds(true);
    container->addSubview(picture);

    auto colour = ToolClass::colorWithHexString(gameModel->title2_color);
    auto tag = UI::Label::make(Gfx::Rect { 0, picture->frame().maxY() + insertAdFit(8), insertAdFit(54), insertAdFit(18) });
    tag->setText(ZMChineseConvert::languageAutoConvert(gameModel->title2));
    tag->setTextAlignment(Gfx::TextAlignment::Center);
    tag->setFont(Gfx::Font::system(insertAdFit(12)));
    tag->setBackgroundColor(Gfx::Color::clear());
    tag->layer().setBorderWidth(0.5);
    tag->layer().setCornerRadius(insertAdFit(2));
    tag->setClipsToBounds(true);
    // The colour is optional. Without one, the border and text colours are left as the label has
    // them.
    if (colour) {
        tag->layer().setBorderColor(*colour);
        tag->setTextColor(*colour);
    }
    container->addSubview(tag);

    // Tag and caption share one centre line.
    double captionHeight = insertAdFit(34);
    auto caption = UI::Label::make(Gfx::Rect { tag->frame().maxX() + 5, tag->frame().midY() - captionHeight / 2,
        width - tag->frame().maxX() - 15, captionHeight });
    caption->setText(ZMChineseConvert::languageAutoConvert(gameModel->title));
    caption->setFont(Gfx::Font::system(insertAdFit(12)));
    caption->setTextColor(ToolClass::colorWithHex(0x666666));
    caption->setBackgroundColor(Gfx::Color::clear());
    container->addSubview(caption);

    addJumpButton(container);
}

void CommendGameInsertADView::buildTitledPicture()
{
    double width = UI::Screen::main().width();
    auto container = UI::View::make(Gfx::Rect { 0, 0, width, insertAdFit(202) });
    container->setBackgroundColor(Gfx::Color::whiteColor());
    addSubview(container);

    Gfx::Font titleFont = Gfx::Font::boldSystem(insertAdFit(18));
    std::string title = ZMChineseConvert::languageAutoConvert(gameModel->title);
    double titleWidth = ToolClass::getSpaceLabelHeight(gameModel->title, titleFont, width, 0.3, 0).width;
    // The bar is as wide as the measured title and spans 28 to 32 at scale 1, the lowest 4 points
    // of the title label (12 to 32). It is added before the label, so the text is drawn over it.
    auto accent = UI::View::make(Gfx::Rect { 15, insertAdFit(28), titleWidth, insertAdFit(4) });
    accent->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    container->addSubview(accent);

    auto titleLab = UI::Label::make(Gfx::Rect { 15, insertAdFit(12), width - 30, insertAdFit(20) });
    titleLab->setText(title);
    titleLab->setFont(titleFont);
    titleLab->setTextColor(ToolClass::colorWithHex(0x222222));
    container->addSubview(titleLab);

    auto picture = UI::ImageView::make(Gfx::Rect { 15, insertAdFit(42), width - 30, insertAdFit(150) });
    picture->setImageWithURL(gameModel->pic.utf8(), UI::Image::named("bt_place_horizon"));
    picture->layer().setCornerRadius(insertAdFit(10));
    picture->setClipsToBounds(true);
    container->addSubview(picture);

    double band = insertAdFit(29);
    // Placed in the picture's own coordinates: at scale 1 the band starts at 150 - 29 = 121. As a
    // subview of the clipped picture it also follows the rounded lower corners.
    auto mask = UI::ImageView::make(Gfx::Rect { 0, picture->frame().height() - band, picture->frame().width(), band });
    mask->setImage(UI::Image::named("home_gradients_mask"));
    picture->addSubview(mask);
    // The picture is width - 30 wide, so width - 50 leaves 10 points on either side of the
    // caption.
    auto captionLab = UI::Label::make(Gfx::Rect { 10, 0, width - 50, band });
    captionLab->setText(ZMChineseConvert::languageAutoConvert(gameModel->labels));
    captionLab->setTextColor(Gfx::Color::whiteColor());
    captionLab->setFont(Gfx::Font::system(insertAdFit(13)));
    mask->addSubview(captionLab);

    addJumpButton(container);
}

void CommendGameInsertADView::buildGameStrip()
{
    double width = UI::Screen::main().width();
    auto background = UI::ImageView::make(Gfx::Rect { 15, insertAdFit(10), width - 30, insertAdFit(200) });
    background->setImageWithURL(gameModel->background.utf8(), nullptr);
    background->layer().setCornerRadius(10);
    background->setClipsToBounds(true);
    addSubview(background);

    auto titleLab = UI::Label::make(Gfx::Rect { 10, 0, width - 40, insertAdFit(40) });
    titleLab->setText(ZMChineseConvert::languageAutoConvert(gameModel->title));
    titleLab->setFont(Gfx::Font::boldSystem(insertAdFit(18)));
    titleLab->setTextColor(Gfx::Color::whiteColor());
    background->addSubview(titleLab);

    auto layout = UI::CollectionViewFlowLayout::make();
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    layout->setSectionInset({});
    // Three cards fill the strip exactly, as the spacings and insets are 0: on a 375-point screen
    // each is 345 / 3 = 115 wide. The item height equals the strip's height, which gives a single
    // row.
    layout->setItemSize({ (width - 30) / 3, insertAdFit(146) });
    // The strip is added to this view after the background, so it lies in front and uses this
    // view's coordinates: 46 to 192 at scale 1, over a background that ends at 210.
    stripView = UI::CollectionView::make(Gfx::Rect { 15, insertAdFit(46), width - 30, insertAdFit(146) }, layout);
    stripView->setBackgroundColor(Gfx::Color::clear());
    stripView->setShowsHorizontalScrollIndicator(false);
    stripView->registerCellClass<CommendLimitCollectionViewCell>(insertAdStripCellId);
    std::weak_ptr<CommendGameInsertADView> weak = sharedAs<CommendGameInsertADView>();
    stripView->setDataSource(weak);
    stripView->setDelegate(weak);
    addSubview(stripView);
}

void CommendGameInsertADView::buildCarousel()
{
    double width = UI::Screen::main().width();
    std::weak_ptr<CommendGameInsertADView> weak = sharedAs<CommendGameInsertADView>();
    // Starts from default settings; param is a member, so the callbacks stored in it below must
    // not hold this view strongly, or the view would own itself.
    param = UI::CarouselParam {};
    param.frame = { 0, insertAdFit(15), width, insertAdFit(55) };
    // On a 375-point screen a slide is 345 wide, and with the spacing of 15 the next one starts
    // 360 points further on.
    param.itemSize = { width - 30, insertAdFit(55) };
    param.itemSpacing = 15;
    param.sectionInset = { 0, insertAdFit(15), 0, insertAdFit(15) };
    param.scale = true;
    param.scaleFactor = 0;
    param.activeDistance = 400;
    param.specialEffect = false;
    param.effectHeight = 1;
    param.contentOffsetFactor = 0.5;
    param.selectIndex = 0;
    param.repeat = true;
    param.autoScroll = true;
    param.autoScrollSecond = 3;
    param.cardOverlap = false;
    param.itemPosition = 0;
    param.showPageControl = true;
    param.dotColor = Gfx::Color::whiteColor();
    param.currentDotColor = ToolClass::colorWithHex(0x288DFF);
    param.dotImage = UI::Image::named("slideCirclePoint_2");
    param.currentDotImage = UI::Image::named("slidePoint_2");
    param.dotSize = { 4, 4 };
    param.currentDotSize = { 10, 4 };
    param.dotCornerRadius = 2;
    param.currentDotSpacing = 3;
    param.canFingerSliding = true;
    param.screenScale = 1;
    param.alpha = 1;
    param.marquee = false;
    param.marqueeRate = 3;
    param.vertical = false;
    // The carousel gets the cell class as a name, so the class must be registered under that same
    // name.
    param.cellClassName = CommendGameInsertADViewCell::staticClassName();
    param.imageKey = "icon";
    param.myCell = [weak](UI::CollectionViewCell& cell, std::int64_t index) {
        auto self = weak.lock();
        auto* slide = dynamic_cast<CommendGameInsertADViewCell*>(&cell);
        // The cell is left as it is when the view is gone, the cell has another class or the index
        // lies outside the stored list.
        if (!self || !slide || index < 0 || index >= static_cast<std::int64_t>(self->m_showList.size()))
            return;
        const Fnd::Json& entry = self->m_showList[static_cast<std::size_t>(index)];
        slide->icon->setImageWithURL(ToolClass::dataChangeString(entry["pic"]), UI::Image::named("bt_place_horizon"));
    };
    param.clickIndex = [weak](std::int64_t index) {
        auto self = weak.lock();
        if (!self)
            return;
        auto record = self->slideRecord(index);
        auto target = self->delegate.lock();
        // A tap is dropped when the index has no slide or the host is gone.
        if (record && target)
            target->game_toActJump(record);
    };
    // The settings and both callbacks are filled in before the carousel receives param.
    viewOne = UI::CardCarousel::make(param, sharedAs<UI::View>());
    auto dots = viewOne->pageControl();
    Gfx::Rect dotsFrame = dots->frame();
    // Moves the dots vertically only; their x and size stay as the carousel set them.
    dots->setFrame({ dotsFrame.x(), insertAdFit(32), dotsFrame.width(), dotsFrame.height() });
    // Only the number of slides is passed; the pictures come from m_showList through myCell.
    viewOne->updateUI(static_cast<std::int64_t>(getData().size()));
}

std::shared_ptr<GameModel> CommendGameInsertADView::slideRecord(std::int64_t index) const
{
    if (index < 0 || index >= static_cast<std::int64_t>(m_showList.size()))
        return nullptr;
    Fnd::Json slide = m_showList[static_cast<std::size_t>(index)];
    // Starts from an empty record, so the jump carries just what the slide gives and nothing from
    // the advertisement's own record.
    auto record = GameModel::modelWithDict(Fnd::Json::object());
    record->page_type = Fnd::Str(ToolClass::dataChangeString(slide["page_type"]));
    const Fnd::Json& slideParam = slide["param"];
    // The text form only decides whether param counts as present; the record receives the JSON
    // value itself, so an object or number keeps its type.
    if (!slideParam.isNullOrMissing() && Fnd::isValidText(Fnd::Str(ToolClass::dataChangeString(slideParam))))
        record->param = slideParam;
    return record;
}

void CommendGameInsertADView::updataBanner(const Fnd::Json&)
{
    // Only layout 5 creates the carousel; for the others this does nothing.
    if (viewOne)
        viewOne->updateUI(static_cast<std::int64_t>(m_showList.size()));
}

void CommendGameInsertADView::click_toActJump()
{
    if (auto target = delegate.lock())
        target->game_toActJump(gameModel);
}

void CommendGameInsertADView::toGameDetailVC(const std::shared_ptr<GameModel>& game)
{
    if (auto target = delegate.lock())
        target->game_toGameDetailVC(game);
}

// Called by the strip's cards, whose delegate is this view. It joins the path that a cell
// selection takes, so both reach the host the same way.
void CommendGameInsertADView::game_toGameDetailVC(const std::shared_ptr<GameModel>& game)
{
    toGameDetailVC(game);
}

// Builds the model from the JSON on each call and keeps none here. Gives null without a record,
// without a list or outside it.
std::shared_ptr<GameModel> CommendGameInsertADView::stripGame(std::int64_t index) const
{
    if (!gameModel || !gameModel->game_items.isArray() || index < 0
        || index >= static_cast<std::int64_t>(gameModel->game_items.size()))
        return nullptr;
    return GameModel::modelWithDict(gameModel->game_items[static_cast<std::size_t>(index)]);
}

std::int64_t CommendGameInsertADView::numberOfItemsInSection(UI::CollectionView&, std::int64_t)
{
    // Applies the same list test as stripGame, so an index below this count has an entry there.
    return gameModel && gameModel->game_items.isArray() ? static_cast<std::int64_t>(gameModel->game_items.size()) : 0;
}

std::shared_ptr<UI::CollectionViewCell> CommendGameInsertADView::cellForItemAtIndexPath(
    UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    auto cell = view.dequeueReusableCellWithReuseIdentifier(insertAdStripCellId, indexPath);
    if (auto card = std::dynamic_pointer_cast<CommendLimitCollectionViewCell>(cell)) {
        // Set on each request because a dequeued cell may have been used before, for another game.
        card->delegate = std::static_pointer_cast<CommendLimitCollectionViewCellDelegate>(sharedAs<CommendGameInsertADView>());
        card->setGameModel(stripGame(indexPath.item()));
    }
    return cell;
}

void CommendGameInsertADView::didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath& indexPath)
{
    // An index without a game is ignored, so the host is not sent a null one from here.
    if (auto game = stripGame(indexPath.item()))
        toGameDetailVC(game);
}
