/*
 * Fills the tab's scroll view from the game record in one of two ways: game_type 1 gets a
 * ChargeActView card, any other value a card of 40 point rows stacked by a running y.
 * initWithFrame has to come first, as it creates the scroll view that both builders add to and
 * measure. Taps reach the weakly held delegate through closures on the rows or, for the
 * ChargeActView card, through chargeActView_to_actDetail.
 */
#include "gamedetail/tabs/BTActScroll.h"

#include "kernel/models/ActModel.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/tabs/BTActScrollDelegate.h"
#include "gamedetail/tabs/ChargeActView.h"
#include "gamedetail/tabs/OfferRows.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// The card's rows sit 16 points in; their text stops short of the arrow.
constexpr OfferRows::Frames rowFrames { 10, 70, 130, 52 };

}

BTActScroll::BTActScroll() = default;
BTActScroll::~BTActScroll() = default;

void BTActScroll::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    m_mainScroll = DetailViews::tabScroll(*this, sharedAs<BTActScroll>());
}

void BTActScroll::setGameModel(const std::shared_ptr<GameModel>& game)
{
    // An empty record stands in for a null game, so the builders can dereference m_gameModel
    // without a test.
    m_gameModel = game ? game : std::make_shared<GameModel>();
    if (m_gameModel->game_type == 1)
        buildBTGame();
    else
        buildOtherGame();
}

void BTActScroll::buildBTGame()
{
    const double width = DetailViews::screenWidth();
    const std::size_t count = m_gameModel->activity.isArray() ? m_gameModel->activity.size() : 0;
    // Three activities give 3 * 40 + 20 = 140. None gives 0, which further down hides the card and
    // shows the picture instead.
    const double height = count ? static_cast<double>(count) * 40 + 20 : 0;
    m_actView = ChargeActView::make({ 16, 10, width - 32, height }, m_gameModel, 1, sharedAs<BTActScroll>());
    DetailViews::round(*m_actView, 10);
    m_mainScroll->addSubview(m_actView);
    m_noneImg = DetailViews::picture(m_mainScroll.get(), { 0, 20, width, (width - 32) * 259 / 720 }, UI::Image::named("qj_none2"));
    m_actView->setHidden(height <= 0);
    m_noneImg->setHidden(height > 0);
    const double scrollHeight = m_mainScroll->frame().height();
    // A card no higher than the tab still gets content 5 points higher than the scroll view, so
    // the list can scroll and keep reporting to scrollViewDidScroll.
    m_mainScroll->setContentSize({ width, height > 0 && height > frame().height() ? height + 15 : scrollHeight + 5 });
}

void BTActScroll::buildOtherGame()
{
    const double width = DetailViews::screenWidth();
    const GameModel& game = *m_gameModel;
    // The card starts with no height and gets its real one at the end, once the rows have been
    // counted in y.
    m_couponView = DetailViews::box(m_mainScroll.get(), { 16, 5, width - 32, 0 }, 0xFFFFFF);
    DetailViews::round(*m_couponView, 10);
    std::weak_ptr<BTActScroll> weakSelf = sharedAs<BTActScroll>();
    // Turns a message into the argument-free action a row needs. It locks the tab and then its
    // delegate, and skips the message if either has gone; the locked pointers keep both alive
    // during the call.
    auto send = [weakSelf](auto message) {
        return [weakSelf, message] {
            auto self = weakSelf.lock();
            if (auto host = self ? self->delegate.lock() : nullptr)
                message(*self, *host);
        };
    };
    double y = 0;
    if (game.hide_discount_label == 0) {
        // A flash discount takes the place of the automatic one. Its row has no arrow and an empty
        // action, so it merely informs.
        if (game.is_flash == 1) {
            addRow(y, "限时折扣", std::nullopt, OfferRows::flashDiscountText(game), false, true, {});
        } else {
            addRow(y, "自动折扣", 0x137BFE, OfferRows::autoDiscountText(game), true, true,
                send([](BTActScroll&, BTActScrollDelegate& host) { host.gameWelfareScroll_toIntroduceDiscount(); }));
        }
        y += 40;
    }
    if (!game.trial_info.isNullOrMissing()) {
        addRow(y, "试玩赚钱", 0x9487FB, OfferRows::trialText(game), true, true,
            send([](BTActScroll& self, BTActScrollDelegate& host) { host.gameWelfareScroll_toTrialDetail(self.m_gameModel->trial_info); }));
        y += 40;
    }
    if (Fnd::Json(game.coupon_amount).doubleValue() > 0) {
        addRow(y, DetailTexts::gameDetail(26), 0x11A8FF, Gfx::AttributedText(DetailTexts::converted("该游戏有代金券可领，免费领取！")), true, true,
            send([](BTActScroll& self, BTActScrollDelegate& host) { host.gameWelfareScroll_toGameVochers(self.m_gameModel); }));
        y += 40;
    }
    // Refilled in step with the rows, so that the row tagged 1000 + i belongs to element i; the
    // last row gets no line at its foot.
    m_actAry.clear();
    const std::size_t count = game.activity.isArray() ? game.activity.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto act = ActModel::modelWithDict(game.activity[i]);
        const auto tag = static_cast<std::int64_t>(1000 + i);
        auto row = addRow(y, act->title2.utf8(), 0xFF6D6D, Gfx::AttributedText(DetailTexts::converted(act->title)), true, i + 1 < count,
            send([tag](BTActScroll& self, BTActScrollDelegate& host) {
                const auto index = tag - 1000;
                if (index >= 0 && index < static_cast<std::int64_t>(self.m_actAry.size()))
                    host.gameWelfareScroll_toActDetail(self.m_actAry[static_cast<std::size_t>(index)]);
            }));
        row->setTag(tag);
        // The activity row's text is narrower, and moves right of a "new" mark.
        for (const auto& child : row->subviews()) {
            auto label = std::dynamic_pointer_cast<UI::Label>(child);
            // The text label is recognised by its left edge at 70, the number also found in
            // rowFrames, so the two have to change together.
            if (!label || label->frame().minX() != 70)
                continue;
            label->setFrame({ 70, 10, width - 150, 20 });
            if (act->is_newest == "1") {
                const double w = ToolClass::getSpaceLabelHeight(Fnd::Json(label->attributedText()->string()), Gfx::Font::system(13),
                    width - 178, 0.5, 0).width;
                // The mark follows the text by 5 points: a text measured at 100 runs from 80 to
                // 180 and the mark from 185 to 210.
                DetailViews::picture(row.get(), { w + 85, 5, 25, 15 }, UI::Image::named("qoa_home_new"));
                label->setFrame({ 80, 10, width - 178, 20 });
            }
        }
        m_actAry.push_back(act);
        y += 40;
    }
    const double total = y;
    m_couponView->setFrame({ 16, 5, width - 32, total });
    const double scrollHeight = m_mainScroll->frame().height();
    m_mainScroll->setContentSize({ width, total > frame().height() ? total : scrollHeight + 5 });
    // Each row adds 40, so this holds just when no row was added. The picture is made here alone,
    // and noneImg() stays null for a card with rows.
    if (total <= 5) {
        m_couponView->setHidden(true);
        m_mainScroll->setContentSize({ width, scrollHeight + 5 });
        const double h = (width - 32) * 259 / 720;
        m_noneImg = DetailViews::picture(m_mainScroll.get(), { 0, 0.7 * h, width, h }, UI::Image::named("qj_none2"));
    }
}

std::shared_ptr<UI::Button> BTActScroll::addRow(double y, const std::string& pill, std::optional<std::uint32_t> pillColor,
    const Gfx::AttributedText& text, bool arrow, bool line, std::function<void()> action)
{
    return OfferRows::add(*m_couponView, rowFrames, y, pill, pillColor, text, arrow, line, std::move(action));
}

void BTActScroll::scrollViewDidScroll(UI::ScrollView& list) { nestedListDidScroll(list); }

// The card's activities go out as btWelfareScroll_toActDetail, those of the other builder's rows
// as gameWelfareScroll_toActDetail, so a host has to handle both.
void BTActScroll::chargeActView_to_actDetail(const std::shared_ptr<ActModel>& act, ChargeActView&)
{
    if (auto host = delegate.lock())
        host->btWelfareScroll_toActDetail(act);
}
