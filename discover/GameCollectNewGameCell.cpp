/*
 * Shows one new game as a card with a header, a picture and, when the game has vouchers, a claim
 * band and a sideways strip of voucher cards. initWithStyle builds everything once, and
 * setGameModel then fills, resizes and hides parts for each game. The cell is data source and
 * delegate of its strip and also delegate of the voucher cards; their claims pass through it to
 * its own delegate with the game added. The arrows and the scroll callbacks share curPage, the
 * strip's position counted in cards.
 */
#include "discover/GameCollectNewGameCell.h"

#include "kernel/models/GameModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "discover/CommendNewCollectionViewCell.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <cmath>
#include <utility>

namespace {

double cardFit(double value) { return UI::Screen::fitted(value); }

std::shared_ptr<UI::GradientLayer> sidewaysGradient(const Gfx::Rect& frame, std::uint32_t from, std::uint32_t to)
{
    auto layer = UI::GradientLayer::make();
    layer->setFrame(frame);
    layer->setColors({ ToolClass::colorWithHex(from), ToolClass::colorWithHex(to) });
    // The points are in the layer's unit square, so the colour runs from the left edge to the
    // right one at mid-height. The frame is in the coordinates of the layer it will be added to.
    layer->setStartPoint({ 0, 0.5 });
    layer->setEndPoint({ 1, 0.5 });
    return layer;
}

}

std::shared_ptr<GameCollectNewGameCell> GameCollectNewGameCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<GameCollectNewGameCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void GameCollectNewGameCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    const double W = UI::Screen::main().width();
    std::weak_ptr<GameCollectNewGameCell> weak = sharedAs<GameCollectNewGameCell>();
    // Turns a method into a button action that holds the cell weakly. The cell owns its buttons,
    // so an owning reference in their actions would keep both alive for good.
    auto action = [weak](void (GameCollectNewGameCell::*method)()) {
        return [weak, method] {
            if (auto self = weak.lock())
                ((*self).*method)();
        };
    };
    contentView()->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    curPage = 0;
    maxPage = 0;
    haveCoupon = 0;

    // This is the height with vouchers; setGameModel shrinks the card to 244 for a game without
    // them.
    m_bgView = UI::View::make({ cardFit(15), cardFit(11), W - cardFit(30), cardFit(310) });
    m_bgView->setBackgroundColor(Gfx::Color::whiteColor());
    m_bgView->layer().setCornerRadius(cardFit(10));
    m_bgView->setClipsToBounds(true);
    contentView()->addSubview(m_bgView);

    headImg = UI::ImageView::make({ cardFit(10), cardFit(10), cardFit(60), cardFit(60) });
    headImg->layer().setCornerRadius(cardFit(15));
    headImg->setClipsToBounds(true);
    m_bgView->addSubview(headImg);

    nameLab = UI::Label::make({ headImg->frame().maxX() + cardFit(5), cardFit(18), W - cardFit(170), cardFit(22) });
    nameLab->setFont(Gfx::Font::boldSystem(cardFit(16)));
    nameLab->setTextColor(ToolClass::colorWithHex(0x222222));
    m_bgView->addSubview(nameLab);

    typeLab = UI::Label::make({ headImg->frame().maxX() + cardFit(5), nameLab->frame().maxY() + cardFit(5), cardFit(80), cardFit(16) });
    typeLab->setFont(Gfx::Font::system(cardFit(12)));
    typeLab->setTextColor(ToolClass::colorWithHex(0x666666));
    m_bgView->addSubview(typeLab);

    // No frame yet: the date follows the type line, whose width is known only in setGameModel.
    dateLab = UI::Label::make();
    dateLab->setFont(Gfx::Font::system(cardFit(12)));
    dateLab->setTextColor(ToolClass::colorWithHex(0xFCAF14));
    m_bgView->addSubview(dateLab);

    downBtnView = UI::View::make({ m_bgView->frame().width() - cardFit(68), cardFit(28), cardFit(58), cardFit(25) });
    downBtnView->layer().setCornerRadius(cardFit(25) / 2);
    downBtnView->setClipsToBounds(true);
    m_bgView->addSubview(downBtnView);
    const Gfx::Rect downBounds { 0, 0, downBtnView->frame().width(), downBtnView->frame().height() };
    downBtnLayer = sidewaysGradient(downBounds, 0x288DFF, 0x0054FF);
    // The gradient is added before the button, whose background is clear, so it shows through and
    // the title is drawn on top of it.
    downBtnView->layer().addSublayer(downBtnLayer);
    downLab = UI::Button::make(downBounds);
    downLab->setTitleColor(Gfx::Color::whiteColor());
    downLab->setBackgroundColor(Gfx::Color::clear());
    downLab->titleLabel()->setFont(Gfx::Font::system(cardFit(13)));
    downLab->addAction(action(&GameCollectNewGameCell::downClick), UI::ControlEventTouchUpInside);
    downBtnView->addSubview(downLab);

    // In unscaled numbers the picture ends at 83.5 + 150 = 233.5. The later parts are placed from
    // its frame, so moving it moves the claim button, the strip and the arrows as well.
    gameImg = UI::ImageView::make({ cardFit(10), cardFit(83.5), cardFit(325), cardFit(150) });
    gameImg->layer().setCornerRadius(cardFit(10));
    gameImg->setClipsToBounds(true);
    m_bgView->addSubview(gameImg);
    const double picW = gameImg->frame().width();
    const double picH = gameImg->frame().height();

    // The band is placed in the picture's coordinates: unscaled it covers x 50 to 325 and y 123 to
    // 150, the bottom edge of the picture.
    const Gfx::Rect stripFrame { cardFit(50), picH - cardFit(27), picW - cardFit(50), cardFit(27) };
    m_allCouponLayer = sidewaysGradient(stripFrame, 0xFDEFDE, 0xFBE1C0);
    gameImg->layer().addSublayer(m_allCouponLayer);
    m_allCouponLab = UI::Label::make(stripFrame);
    m_allCouponLab->setFont(Gfx::Font::boldSystem(cardFit(12)));
    m_allCouponLab->setTextColor(ToolClass::colorWithHex(0xCE142E));
    m_allCouponLab->setTextAlignment(Gfx::TextAlignment::Center);
    gameImg->addSubview(m_allCouponLab);

    // Added after the band, so it covers the band's left end: the badge reaches x 72 while the
    // band starts at 50. Both end at the picture's lower edge.
    m_allCouponBg = UI::ImageView::make({ 0, cardFit(108), cardFit(72), cardFit(42) });
    m_allCouponBg->setImage(UI::Image::named("homeCouponImg_2"));
    gameImg->addSubview(m_allCouponBg);
    auto gift = UI::Label::make({ cardFit(17), cardFit(3), cardFit(12), cardFit(16) });
    gift->setText("送");
    gift->setFont(Gfx::Font::system(cardFit(12)));
    gift->setTextColor(Gfx::Color::whiteColor());
    gift->setTextAlignment(Gfx::TextAlignment::Center);
    m_allCouponBg->addSubview(gift);
    m_allCouponNumLab = UI::Label::make({ -cardFit(2), cardFit(19), cardFit(56), cardFit(22) });
    m_allCouponNumLab->setTextColor(Gfx::Color::whiteColor());
    m_allCouponNumLab->setTextAlignment(Gfx::TextAlignment::Center);
    m_allCouponBg->addSubview(m_allCouponNumLab);

    m_allCouponLab1 = UI::Label::make({ picW - cardFit(16), picH - cardFit(27), cardFit(16), cardFit(27) });
    m_allCouponLab1->setText(">");
    m_allCouponLab1->setTextColor(ToolClass::colorWithHex(0xCE142E));
    m_allCouponLab1->setFont(Gfx::Font::boldSystem(cardFit(12)));
    gameImg->addSubview(m_allCouponLab1);

    const double badgeH = m_allCouponBg->frame().height();
    // The button lies on the card and not in the picture, hence the picture's offset in its frame.
    // It is as high as the badge, 42 unscaled, so the badge and the whole band can be tapped.
    m_getAllCouponBtn = UI::Button::make({ gameImg->frame().x(), gameImg->frame().maxY() - badgeH, picW, badgeH });
    m_getAllCouponBtn->setBackgroundColor(Gfx::Color::clear());
    m_getAllCouponBtn->addAction(action(&GameCollectNewGameCell::getAllCouponClick), UI::ControlEventTouchUpInside);
    m_bgView->addSubview(m_getAllCouponBtn);

    // The holder lets setGameModel hide the voucher strip with a single call.
    m_stripHolder = UI::View::make({ 0, gameImg->frame().maxY() + cardFit(10), W, cardFit(58) });
    m_bgView->addSubview(m_stripHolder);
    auto layout = UI::CollectionViewFlowLayout::make();
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    // Both spacings must stay 0: the strip is 296 wide, exactly two cards of 148, so each page
    // stops on a card's edge. A gap would shift the cards a little further with every page.
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    m_willPlayCollectView = UI::CollectionView::make({ cardFit(25), 0, cardFit(296), cardFit(58) }, layout);
    m_willPlayCollectView->setBackgroundColor(Gfx::Color::whiteColor());
    m_willPlayCollectView->setShowsHorizontalScrollIndicator(false);
    m_willPlayCollectView->setPagingEnabled(true);
    m_willPlayCollectView->setDecelerationRate(UI::ScrollView::DecelerationRateFast);
    // cellForItemAtIndexPath casts to this class without a check, so the identifier must stay
    // bound to it.
    m_willPlayCollectView->registerCellClass<CommendNewCollectionViewCell>("CommendNewCollectionViewCell");
    m_willPlayCollectView->setDataSource(weak);
    m_willPlayCollectView->setDelegate(weak);
    m_stripHolder->addSubview(m_willPlayCollectView);

    // Makes one arrow button with a touch area of 40 by 58 around a 20-point picture. The buttons
    // are added to the card after the holder and so lie over the strip's ends. They are not hidden
    // with the holder; for a game without vouchers the card is cut to 244, and as they start at
    // 243.5 the clipping takes their pictures away.
    auto arrow = [&](double x, double pictureX, UI::ImageView::ImagePtr picture, void (GameCollectNewGameCell::*method)()) {
        auto button = UI::Button::make({ x, m_stripHolder->frame().y(), cardFit(40), cardFit(58) });
        button->setBackgroundColor(Gfx::Color::clear());
        button->addAction(action(method), UI::ControlEventTouchUpInside);
        auto image = UI::ImageView::make({ pictureX, cardFit(19), cardFit(20), cardFit(20) });
        image->setImage(std::move(picture));
        button->addSubview(image);
        m_bgView->addSubview(button);
        return button;
    };
    m_leftBtn = arrow(0, cardFit(5), UI::Image::named("homeCouponImg_3"), &GameCollectNewGameCell::leftClick);
    m_rightBtn = arrow(m_bgView->frame().width() - cardFit(40), cardFit(15), UI::Image::named("homeCouponImg_4"), &GameCollectNewGameCell::rightClick);
}

// Longer amounts get a smaller font so that they fit the badge. The count includes "￥": "￥68" has
// 3 units and gets 17, "￥1000" has 5 and gets 15, and from 7 units on the size is 10.
Gfx::Font GameCollectNewGameCell::totalFont(std::size_t characters)
{
    double size = 10;
    if (characters <= 4)
        size = 17;
    else if (characters == 5)
        size = 15;
    else if (characters == 6)
        size = 12;
    return Gfx::Font::boldSystem(cardFit(size));
}

std::size_t GameCollectNewGameCell::voucherCount() const
{
    // Gives 0 when there is no game or the list is not an array. The strip's item count and its
    // index check both rely on this, so they cannot disagree.
    return m_gameModel && m_gameModel->coupon_list.isArray() ? m_gameModel->coupon_list.size() : 0;
}

void GameCollectNewGameCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // With a null game the views are left as they are, while voucherCount turns to 0 at once.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    const double W = UI::Screen::main().width();
    const std::size_t count = voucherCount();

    const bool hasVouchers = count > 0;
    // Without vouchers the card ends just below the picture: 233.5 plus 10.5 makes 244.
    m_bgView->setFrame({ cardFit(15), cardFit(11), W - cardFit(30), cardFit(hasVouchers ? 310 : 244) });
    // With vouchers only the picture's top corners are rounded, since the claim band fills its
    // bottom edge; without them all four are.
    gameImg->layer().setMaskedCorners(
        hasVouchers ? UI::Layer::MinXMinY | UI::Layer::MaxXMinY : static_cast<unsigned>(UI::Layer::AllCorners));
    m_allCouponLayer->setHidden(!hasVouchers);
    m_allCouponLab->setHidden(!hasVouchers);
    m_allCouponBg->setHidden(!hasVouchers);
    m_allCouponLab1->setHidden(!hasVouchers);
    m_stripHolder->setHidden(!hasVouchers);
    m_getAllCouponBtn->setEnabled(hasVouchers);

    maxPage = static_cast<int>(static_cast<double>(count) * 0.5);
    dateLab->setText(Fnd::format("%@上线", model.online_time));

    const Fnd::Str total(Fnd::format("￥%@", model.coupon_amount));
    // The font is chosen by the length of the full text: an amount of "128" becomes "￥128", 4
    // units, and gets size 17.
    m_allCouponNumLab->setFont(totalFont(Fnd::Text16::length(total.utf8())));
    m_allCouponNumLab->setAttributedText(ToolClass::labelFont(total, Gfx::Font::system(cardFit(9)), 1, 0));

    // The count starts again for each game because the cell is reused. Vouchers whose status reads
    // "1" are the ones counted as still claimable.
    haveCoupon = 0;
    for (const auto& voucher : model.coupon_list.items()) {
        if (ToolClass::dataChangeString(voucher["status"]) == "1")
            ++haveCoupon;
    }
    m_allCouponLab->setText(ZMChineseConvert::languageAutoConvert(haveCoupon > 0 ? "一键全部领取并下载" : "已全部领取，去下载"));
    // Once nothing is left to claim, the band's text stays as a notice but its button is hidden,
    // so a tap there no longer claims.
    m_getAllCouponBtn->setHidden(haveCoupon < 1);

    downLab->setTitle(Fnd::Str(HomeCardParts::homeText(model.game_type == 3 ? 14 : 17)));
    headImg->setImageWithURL(model.gameicon.utf8(), UI::Image::named("bt_place_head"));
    gameImg->setImageWithURL(model.pic.utf8(), UI::Image::named("bt_place_horizon"));

    const std::string name = ZMChineseConvert::languageAutoConvert(model.gamename);
    nameLab->setText(name);
    const Gfx::Rect nameFrame = nameLab->frame();
    const double nameWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(name), Gfx::Font::boldSystem(cardFit(16)), W - cardFit(184), 0.5, 0).width;
    // The width follows the measured text, while position and height stay as built.
    nameLab->setFrame({ nameFrame.x(), nameFrame.y(), nameWidth, nameFrame.height() });

    const std::string genre = ZMChineseConvert::languageAutoConvert(model.genre_str);
    typeLab->setText(genre);
    const Gfx::Rect typeFrame = typeLab->frame();
    const double genreWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(genre), Gfx::Font::system(12), W - 170, 0.2, 0).width;
    typeLab->setFrame({ typeFrame.x(), typeFrame.y(), genreWidth, typeFrame.height() });
    // Must come after the type label's new frame: the date starts a scaled 15 points to the right
    // of it and shares its line.
    dateLab->setFrame({ typeLab->frame().maxX() + cardFit(15), typeLab->frame().y(), cardFit(150), typeLab->frame().height() });

    // Comes last, so the strip asks for its cards when m_gameModel already holds the new game.
    m_willPlayCollectView->reloadData();
}

void GameCollectNewGameCell::downClick()
{
    if (!m_gameModel)
        return;
    // The id is copied into the callback, which therefore needs neither the cell nor its current
    // game; the cell may show another game by the time it runs.
    const Fnd::Str gameid = m_gameModel->gameid;
    HomeCardParts::downloadOrOpenDetail(m_gameModel, [gameid] { JumpToAppointVC::home_to_btGameDetail(gameid, ""); });
}

void GameCollectNewGameCell::getAllCouponClick()
{
    if (auto target = delegate.lock())
        target->cell_getCoupon(0, m_gameModel, true);
    downClick();
}

void GameCollectNewGameCell::cell_getCoupon(std::int32_t couponId)
{
    // The voucher card passes just its id, so the game it belongs to is added here.
    if (auto target = delegate.lock())
        target->cell_getCoupon(couponId, m_gameModel, false);
}

void GameCollectNewGameCell::rightClick()
{
    // The content width is read next, so a pending reload has to be laid out first; otherwise it
    // could still be that of the former game.
    m_willPlayCollectView->layoutIfNeeded();
    const double w = m_willPlayCollectView->frame().width();
    const double c = m_willPlayCollectView->contentSize().width;
    // A position is worth half the strip's width, one card, and a tap moves two. With w 296 and
    // six vouchers c is 888: from 0 the target 2 * 148 = 296 is within 888 - 296 = 592, so the
    // strip moves a full page.
    if ((curPage + 2) * w / 2 <= c - w) {
        curPage += 2;
        m_willPlayCollectView->setContentOffset({ curPage * w / 2, 0 }, true);
    } else {
        curPage = maxPage;
        // A full step would run past the end, so the strip stops with its last card at the right
        // edge. Five vouchers give c 740: from position 2 the target 592 exceeds 444, and the
        // strip goes to 444.
        m_willPlayCollectView->setContentOffset({ c - w, 0 }, true);
    }
}

void GameCollectNewGameCell::leftClick()
{
    const double w = m_willPlayCollectView->frame().width();
    // An odd position is possible after a stop at the end of an odd list: 3 goes to 1, and from 1
    // the strip returns to the start instead of taking a negative offset.
    if (curPage >= 2) {
        curPage -= 2;
        m_willPlayCollectView->setContentOffset({ curPage * w / 2, 0 }, true);
    } else {
        curPage = 0;
        m_willPlayCollectView->setContentOffset({ 0, 0 }, true);
    }
}

void GameCollectNewGameCell::stripStopped(UI::ScrollView& scrollView)
{
    // Stops of any scroll view other than the voucher strip are ignored.
    if (&scrollView != m_willPlayCollectView.get())
        return;
    const double w = scrollView.frame().width();
    // Takes the position from where the strip really stands: offset 444 at width 296 gives 3.
    // Fractions are cut, so an offset of 200 counts as card 1. The width check avoids dividing by
    // zero before layout.
    if (w > 0)
        curPage = static_cast<int>(std::floor(scrollView.contentOffset().x) / w * 2);
}

// Covers strips moved by the user's finger, so that the next arrow tap starts from the card in
// view.
void GameCollectNewGameCell::scrollViewDidEndDecelerating(UI::ScrollView& scrollView) { stripStopped(scrollView); }

// Covers the animated moves begun by the arrows, replacing the position they set beforehand with
// the one reached.
void GameCollectNewGameCell::scrollViewDidEndScrollingAnimation(UI::ScrollView& scrollView) { stripStopped(scrollView); }

std::int64_t GameCollectNewGameCell::numberOfItemsInSection(UI::CollectionView&, std::int64_t)
{
    return static_cast<std::int64_t>(voucherCount());
}

std::shared_ptr<UI::CollectionViewCell> GameCollectNewGameCell::cellForItemAtIndexPath(UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<CommendNewCollectionViewCell>(
        view.dequeueReusableCellWithReuseIdentifier("CommendNewCollectionViewCell", indexPath));
    // Set on each request, as a reused card may come from anywhere in the strip. It is weak
    // because the cell owns the strip that holds the card.
    cell->delegate = weakAs<GameCollectNewGameCell>();
    const auto index = static_cast<std::size_t>(indexPath.item());
    // The sign is tested as well, since a negative item would turn into a huge unsigned index.
    // Outside the list the card is returned with its old content.
    if (indexPath.item() >= 0 && index < voucherCount())
        cell->setCouponDict(m_gameModel->coupon_list[index]);
    return cell;
}

std::optional<Gfx::Size> GameCollectNewGameCell::sizeForItemAtIndexPath(UI::CollectionView&, UI::CollectionViewLayout&, const UI::IndexPath&)
{
    // Half the strip's width of 296; the arrow steps and stripStopped count on exactly two cards
    // per page, so both sizes have to change together.
    return Gfx::Size { cardFit(148), cardFit(58) };
}

std::optional<Gfx::EdgeInsets> GameCollectNewGameCell::insetForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t)
{
    // Without an inset the first card starts at offset 0, which lets curPage * w / 2 land on a
    // card's left edge.
    return Gfx::EdgeInsets { 0, 0, 0, 0 };
}
