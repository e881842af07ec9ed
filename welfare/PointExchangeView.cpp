/*
 * Shows a bottom sheet for exchanging points for a good, and carries out the exchange. make builds
 * the dimmed backdrop and the sheet below the screen edge; setPointModel fills in the good, stacks
 * the tip lines and slides the sheet up. The confirm button sends a request chosen by the kind of
 * good, and a successful answer calls pointExchangeSuccess and closes the view. m_bgViewH links
 * the steps: it must equal the sheet's current height, as both animations compute positions from
 * it.
 */
#include "welfare/PointExchangeView.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "welfare/PointModel.h"
#include "welfare/PointShopCell.h"
#include "welfare/UnusedVouchersGameVC.h"

#include <utility>

namespace {

// The first line lies this far below the picture, each further one this far below the last.
constexpr double exchangeFirstLineGap = 65;
// The picture ends at 25 + 90 = 115, so the first line starts at 180 and the next ones at 205, 230
// and so on, in steps of 20 + 5.
constexpr double exchangeLineGap = 5;
constexpr double exchangeLineHeight = 20;

// "特殊游戏除外" in the games line of goods types 1 and 2.
constexpr std::uint64_t exchangeUnderlineFrom = 12;
// Start and length count characters of the finished text, so any change to the wording of the
// games lines must keep these six characters at position 12.
constexpr std::uint64_t exchangeUnderlineLength = 6;

}

// The balance and the height are stored before initSubview, which places the button row by
// m_bgViewH. The sheet stays out of sight until a model or addPointTip slides it in.
std::shared_ptr<PointExchangeView> PointExchangeView::make(const Gfx::Rect& frame, Fnd::Str point)
{
    auto view = UI::alloc<PointExchangeView>();
    view->initWithFrame(frame);
    view->setBackgroundColor(Gfx::Color::clear());
    view->m_myPoint = std::move(point);
    view->m_bgViewH = 320;
    view->initSubview();
    return view;
}

void PointExchangeView::initSubview()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<PointExchangeView> weak = sharedAs<PointExchangeView>();
    // Wraps a method as a button action with a weak reference. The view owns the buttons and they
    // own their actions, so a strong one would be a cycle.
    auto run = [weak](void (PointExchangeView::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };

    // Lies behind the sheet as its sibling, so a tap on the sheet does not reach this recogniser
    // and close the view.
    m_blackView = UI::View::make(bounds());
    m_blackView->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    m_blackView->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->blackViewClick();
    }));
    addSubview(m_blackView);

    // Starts at y = H, just under the visible area, from where slideIn moves it up.
    m_bgView = DetailViews::box(this, { 0, H, W, m_bgViewH }, 0xFFFFFF);
    m_headImg = DetailViews::picture(m_bgView.get(), { 20, 25, 90, 90 }, UI::Image::named("qj_task_place"));
    DetailViews::round(*m_headImg, 5);
    m_titleLab = DetailViews::label(m_bgView.get(), { 120, 25, W - 125, 20 }, Fnd::Str(), Gfx::Font::system(15), 0x333333);
    m_pointLab = DetailViews::label(m_bgView.get(), { 120, m_titleLab->frame().maxY() + 10, W - 125, 15 }, Fnd::Str(),
        Gfx::Font::system(15), 0xFF6600);

    // The title ends at 45 and the price at 70, so the button runs from 90 to 115 and finishes
    // level with the picture. Screens narrower than 330 get the shorter button.
    m_taskBtn = UI::Button::make({ 120, m_pointLab->frame().maxY() + 20, W < 330 ? 100.0 : 120.0, 25 });
    m_taskBtn->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    m_taskBtn->layer().setCornerRadius(12.5);
    m_taskBtn->setTitle(Fnd::Str(DetailTexts::userCenter(358)));
    m_taskBtn->setTitleColor(ToolClass::colorWithHex(0x3478F6));
    m_taskBtn->titleLabel()->setFont(Gfx::Font::system(12));
    m_taskBtn->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    // Moves the title clear of the icon, which spans 8 to 21.
    m_taskBtn->setTitleEdgeInsets({ 0, 20, 0, 0 });
    DetailViews::picture(m_taskBtn.get(), { 8, 6, 13, 13 }, UI::Image::named("qoa_task_jf1"));
    m_taskBtn->setHidden(true);
    m_bgView->addSubview(m_taskBtn);

    auto rule = DetailViews::box(m_bgView.get(), { 0, m_headImg->frame().maxY() + 20, W, 0.5 }, 0xFFFFFF);
    // Spans 150.5 to 170.5, just above the first tip line at 180.
    DetailViews::label(m_bgView.get(), { 20, rule->frame().maxY() + 15, W - 20, 20 }, Fnd::Str(DetailTexts::userCenter(141)),
        Gfx::Font::boldSystem(14), 0x232323);

    m_btnView = DetailViews::box(m_bgView.get(), { 0, m_bgViewH - 75, W, 75 }, 0xFFFFFF);
    // The 130 is 45 at both sides plus 40 between the buttons. At 370 wide each button is 120, and
    // the second runs from 205 to 325.
    const double buttonWidth = (W - 130) / 2;
    auto addButton = [&](double x, std::size_t title, std::uint32_t colour, std::uint32_t shadow, std::function<void()> action) {
        auto button = DetailViews::button(m_btnView.get(), { x, 20, buttonWidth, 35 }, Fnd::Str(DetailTexts::userCenter(title)),
            Gfx::Font::system(14), 0xFFFFFF, std::move(action));
        button->setBackgroundColor(ToolClass::colorWithHex(colour));
        button->layer().setCornerRadius(17.5);
        button->layer().setShadowColor(ToolClass::colorWithHex(shadow));
        button->layer().setShadowOffset({ 2, 2 });
        button->layer().setShadowOpacity(0.7);
        button->layer().setShadowRadius(1);
        return button;
    };
    auto later = addButton(45, 143, 0xC1C1C1, 0x939393, run(&PointExchangeView::blackViewClick));
    addButton(later->frame().maxX() + 40, 144, 0x288DFF, 0x288DFF, run(&PointExchangeView::concainExchange));
}

// A null model is stored but leaves the sheet where it is. Otherwise the header is filled first
// and the tip lines last, because adding them also starts the slide.
void PointExchangeView::setPointModel(std::shared_ptr<PointModel> model)
{
    m_pointModel = std::move(model);
    if (!m_pointModel)
        return;
    const PointModel& good = *m_pointModel;
    m_headImg->setImageWithURL(good.goods_pic.utf8(), UI::Image::named("qj_task_place"));
    // A missing balance, or one that is no number, reads 0.
    m_taskBtn->setHidden(Fnd::Json(m_myPoint).intValue() >= good.integral);
    // Price and title come from the shop cell's own functions, so the sheet words them as the shop
    // list does.
    m_pointLab->setAttributedText(PointShopCell::priceText(good));
    m_titleLab->setText(Fnd::Str(PointShopCell::titleText(good)));
    if (good.isVip())
        addVipTip();
    else
        addCouponTip();
}

// caption is the number of leading characters drawn darker than the rest; 0 leaves the line in one
// colour. The line is placed under the last one in m_tipLines, so it must be stored there or the
// next would land on top of it.
std::shared_ptr<UI::Label> PointExchangeView::addTipLine(const std::string& text, std::uint64_t caption, double width)
{
    const double y = m_tipLines.empty() ? m_headImg->frame().maxY() + exchangeFirstLineGap
                                        : m_tipLines.back()->frame().maxY() + exchangeLineGap;
    auto line = DetailViews::label(m_bgView.get(), { 20, y, width, exchangeLineHeight }, Fnd::Str(), Gfx::Font::system(12), 0x999999);
    if (caption > 0)
        line->setAttributedText(ToolClass::labelColor(Fnd::Str(text), ToolClass::colorWithHex(0x333333), caption, 0));
    else
        line->setText(Fnd::Str(text));
    m_tipLines.push_back(line);
    return line;
}

// A total of 0 is not counted down but gets a text of its own. Otherwise the line gives what is
// left: 100 in total with 30 taken reads 70. m_pointModel must be set.
std::string PointExchangeView::stockText() const
{
    if (m_pointModel->total_count == 0)
        return DetailTexts::userCenter(150);
    return Fnd::format("%@：%d", DetailTexts::userCenter(366), m_pointModel->total_count - m_pointModel->get_count);
}

// Fills both outputs for the caller: the caption length is the same for every type, and toExcluded
// is true only for types 1 and 2, whose texts hold the part to underline. Type 2 picks its text by
// game_type, with 363 for values other than 2 and 3.
std::string PointExchangeView::gamesText(std::uint64_t* caption, bool* toExcluded) const
{
    const PointModel& good = *m_pointModel;
    *caption = 5;
    *toExcluded = good.goods_type == 1 || good.goods_type == 2;
    switch (good.goods_type) {
    case 1:
        return DetailTexts::userCenter(362);
    case 2:
        return DetailTexts::userCenter(good.game_type == 2 ? 364 : good.game_type == 3 ? 365 : 363);
    case 3:
        return Fnd::format("%@%@", DetailTexts::userCenter(149), Fnd::Str(DetailTexts::converted(good.range)));
    default:
        // Another goods type names no games: the caption alone, without underline or tap.
        return DetailTexts::userCenter(149);
    }
}

void PointExchangeView::addCouponTip()
{
    const PointModel& good = *m_pointModel;
    const double W = UI::Screen::main().width();
    addTipLine(Fnd::format("%@%@", DetailTexts::userCenter(146), Fnd::Str(DetailTexts::converted(good.use_cdt))), 3, W - 20);
    addTipLine(DetailTexts::userCenter(147) + DetailTexts::converted(good.expiry), 7, W - 20);
    // A limit of 0 takes a fixed text; any other is put between two texts as a number.
    addTipLine(good.user_limit_count == 0
            ? DetailTexts::userCenter(148)
            : Fnd::format("%@%d%@", DetailTexts::userCenter(360), good.user_limit_count, DetailTexts::userCenter(361)),
        5, W - 20);

    std::uint64_t caption = 0;
    bool toExcluded = false;
    const std::string games = gamesText(&caption, &toExcluded);
    auto gamesLine = addTipLine(games, 0, W - 40);
    // This line is added plain and styled here, because caption colour and underline have to sit
    // in one attributed text, which is set at the end once complete.
    auto text = ToolClass::labelColor(Fnd::Str(games), ToolClass::colorWithHex(0x333333), caption, 0);
    gamesLine->setTextColor(ToolClass::colorWithHex(0xFF0000));
    gamesLine->setNumberOfLines(0);
    // A label has to accept touches for the tap recogniser added below to fire.
    gamesLine->setUserInteractionEnabled(true);
    if (toExcluded) {
        Gfx::TextAttributes underline;
        underline.underline = true;
        text.addAttributes({ exchangeUnderlineFrom, exchangeUnderlineLength }, underline);
        std::weak_ptr<PointExchangeView> weak = sharedAs<PointExchangeView>();
        gamesLine->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
            if (auto self = weak.lock())
                self->to_unusedGames();
        }));
    }
    gamesLine->setAttributedText(text);

    addTipLine(stockText(), 3, W - 20);
    addTipLine(DetailTexts::userCenter(142), 0, W - 20);
    // The button row is 75 high, so it ends exactly at the sheet's lower edge, below six tip lines
    // that reach down to 325.
    placeSheet(sheetHeight - 75);
}

void PointExchangeView::addVipTip()
{
    const PointModel& good = *m_pointModel;
    const double W = UI::Screen::main().width();
    // The caption of 6 covers the five characters and the colon before the number; 30 days reads
    // "会员有效期：30天".
    addTipLine(Fnd::format("会员有效期：%d天", good.days), 6, W - 20);
    addTipLine(Fnd::format("%@1%@", DetailTexts::userCenter(360), DetailTexts::userCenter(361)), 5, W - 20);
    addTipLine(stockText(), 3, W - 20);
    addTipLine(DetailTexts::userCenter(142), 0, W - 20);
    // Four lines end at 275, so the row sits 35 higher than for a coupon and leaves that much
    // space below it.
    placeSheet(sheetHeight - 110);
}

// Reads no model and keeps the starting height of 320: the two lines end at 225, above the button
// row at 245. If no model was set, the confirm button does nothing.
void PointExchangeView::addPointTip()
{
    const double W = UI::Screen::main().width();
    addTipLine(DetailTexts::userCenter(359), 0, W - 20);
    addTipLine(DetailTexts::userCenter(142), 0, W - 20);
    slideIn();
}

// Puts the sheet back under the screen at its new height before sliding, so the movement starts
// from the edge. m_bgViewH has to be updated before slideIn reads it.
void PointExchangeView::placeSheet(double buttonRowY)
{
    const double W = UI::Screen::main().width();
    m_bgView->setFrame({ 0, UI::Screen::main().height(), W, sheetHeight });
    m_bgViewH = sheetHeight;
    m_btnView->setFrame({ 0, buttonRowY, W, 75 });
    slideIn();
}

void PointExchangeView::slideIn()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    auto sheet = m_bgView;
    const double height = m_bgViewH;
    // The sheet and the numbers are captured by value, so the animation does not depend on this
    // view. With H at 800 and a height of 400 the sheet stops at y = 400.
    UI::View::animate(slideDuration, [sheet, W, H, height] { sheet->setFrame({ 0, H - height, W, height }); });
}

// Also the action of the left button and the last step of a successful exchange. The completion
// holds the view strongly, so it lives until the sheet is down and is only then removed.
void PointExchangeView::blackViewClick()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    auto sheet = m_bgView;
    const double height = m_bgViewH;
    auto self = sharedAs<PointExchangeView>();
    UI::View::animate(
        slideDuration, [sheet, W, H, height] { sheet->setFrame({ 0, H, W, height }); },
        [self](bool) { self->removeFromSuperview(); });
}

void PointExchangeView::concainExchange()
{
    if (!m_pointModel)
        return;
    // A strong reference on purpose of the answer: the view exists until the reply is handled,
    // even if the sheet is closed meanwhile, so pointExchangeSuccess can still be called.
    auto self = sharedAs<PointExchangeView>();
    auto success = [self](Fnd::Json&& reply) { self->exchangeAnswered(reply); };
    auto login = [](Fnd::Json&&) { JumpToAppointVC::home_to_login(); };
    auto failure = [](const HTTPError&) { };
    // A VIP good is exchanged by its g_id, any other by its coupon_id; both requests share the
    // same three handlers.
    if (m_pointModel->isVip())
        GameApi::getCommunityIntegralExchange(Fnd::Str("vip"), m_pointModel->g_id, success, login, failure);
    else
        GameApi::getGameVoucher(m_pointModel->coupon_id, success, login, failure);
}

// Receives refusals as well as successes, so the state decides. On success the caller's callback,
// which may be unset, runs before the view closes; on a refusal the sheet stays open.
void PointExchangeView::exchangeAnswered(const Fnd::Json& reply)
{
    if (ToolClass::dataChangeString(reply["state"]) == "ok") {
        ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(151)));
        if (pointExchangeSuccess)
            pointExchangeSuccess();
        blackViewClick();
        return;
    }
    const std::string msg = ToolClass::dataChangeString(reply["msg"]);
    // A missing identity check sends the user to the certification screen, but only for goods that
    // are not VIP; for VIP the same code is shown as an ordinary message.
    if (msg == "no_idcard" && !m_pointModel->isVip()) {
        JumpToAppointVC::jumpToAppointVC(Fnd::Str("user_cert"), Fnd::Json::missing(), Fnd::Str(""));
        return;
    }
    ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(msg))));
}

void PointExchangeView::to_unusedGames() { EditionParts::presentFullScreen(UnusedVouchersGameVC::make()); }
