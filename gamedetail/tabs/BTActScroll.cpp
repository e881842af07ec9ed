#include "gamedetail/tabs/BTActScroll.h"

#include "activities/ActModel.h"
#include "core/models/GameModel.h"
#include "core/util/ToolClass.h"
#include "gamedetail/tabs/BTActScrollDelegate.h"
#include "gamedetail/tabs/ChargeActView.h"
#include "gamedetail/tabs/DetailTexts.h"
#include "gamedetail/tabs/DetailViews.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

Gfx::AttributedText coloured(const std::string& text, std::uint32_t color, std::size_t from, std::size_t length)
{
    return ToolClass::labelColor(Fnd::Str(text), Gfx::Color::rgb(color), length, static_cast<std::int32_t>(from));
}

}

BTActScroll::BTActScroll() = default;
BTActScroll::~BTActScroll() = default;

void BTActScroll::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    m_mainScroll = UI::ScrollView::make(bounds());
    m_mainScroll->setShowsVerticalScrollIndicator(false);
    m_mainScroll->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    m_mainScroll->setDelegate(sharedAs<BTActScroll>());
    addSubview(m_mainScroll);
}

void BTActScroll::setGameModel(const std::shared_ptr<GameModel>& game)
{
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
    const double height = count ? static_cast<double>(count) * 40 + 20 : 0;
    m_actView = ChargeActView::make({ 16, 10, width - 32, height }, m_gameModel, 1, sharedAs<BTActScroll>());
    DetailViews::round(*m_actView, 10);
    m_mainScroll->addSubview(m_actView);
    m_noneImg = DetailViews::picture(m_mainScroll.get(), { 0, 20, width, (width - 32) * 259 / 720 }, UI::Image::named("qj_none2"));
    m_actView->setHidden(height <= 0);
    m_noneImg->setHidden(height > 0);
    const double scrollHeight = m_mainScroll->frame().height();
    m_mainScroll->setContentSize({ width, height > 0 && height > frame().height() ? height + 15 : scrollHeight + 5 });
}

Gfx::AttributedText BTActScroll::flashDiscountText(const GameModel& game)
{
    const std::string end = ToolClass::getDateFromTimestamp(Fnd::Json(game.flash_discount_endtime).int64Value(), "MM月dd日 HH:mm");
    const std::string text = DetailTexts::converted(Fnd::format("享%@折(原%@折)，%@截止", game.flash_discount, game.discount, end));
    const std::size_t flash = Fnd::Text16::length(game.flash_discount.utf8());
    const std::size_t discount = Fnd::Text16::length(game.discount.utf8());
    Gfx::AttributedText result = coloured(text, 0xF126D7, 1, flash + 1);
    Gfx::TextAttributes pink;
    pink.color = Gfx::Color::rgb(0xF126D7);
    result.addAttributes({ flash + discount + 7, Fnd::Text16::length(end) }, pink);
    return result;
}

void BTActScroll::buildOtherGame()
{
    const double width = DetailViews::screenWidth();
    const GameModel& game = *m_gameModel;
    m_couponView = DetailViews::box(m_mainScroll.get(), { 16, 5, width - 32, 0 }, 0xFFFFFF);
    DetailViews::round(*m_couponView, 10);
    std::weak_ptr<BTActScroll> weakSelf = sharedAs<BTActScroll>();
    auto send = [weakSelf](auto message) {
        return [weakSelf, message] {
            auto self = weakSelf.lock();
            if (auto host = self ? self->delegate.lock() : nullptr)
                message(*self, *host);
        };
    };
    double y = 0;
    if (game.hide_discount_label == 0) {
        if (game.is_flash == 1) {
            addRow(y, "限时折扣", std::nullopt, flashDiscountText(game), false, true, {});
        } else {
            const std::string text = DetailTexts::converted(Fnd::format("自动打折，游戏内直充即享%@折优惠", game.discount));
            addRow(y, "自动折扣", 0x137BFE, coloured(text, 0xFF0000, 12, Fnd::Text16::length(game.discount.utf8())), true, true,
                send([](BTActScroll&, BTActScrollDelegate& host) { host.gameWelfareScroll_toIntroduceDiscount(); }));
        }
        y += 40;
    }
    if (!game.trial_info.isNullOrMissing()) {
        const std::string total = ToolClass::dataChangeString(game.trial_info["total"]);
        const std::string text = DetailTexts::converted(Fnd::format("玩游戏，最高奖励%@积分/每人", total));
        addRow(y, "试玩赚钱", 0x9487FB, coloured(text, 0xFF0000, 8, Fnd::Text16::length(total)), true, true,
            send([](BTActScroll& self, BTActScrollDelegate& host) { host.gameWelfareScroll_toTrialDetail(self.m_gameModel->trial_info); }));
        y += 40;
    }
    if (Fnd::Json(game.coupon_amount).doubleValue() > 0) {
        addRow(y, DetailTexts::gameDetail(26), 0x11A8FF, Gfx::AttributedText(DetailTexts::converted("该游戏有代金券可领，免费领取！")), true, true,
            send([](BTActScroll& self, BTActScrollDelegate& host) { host.gameWelfareScroll_toGameVochers(self.m_gameModel); }));
        y += 40;
    }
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
            if (!label || label->frame().minX() != 70)
                continue;
            label->setFrame({ 70, 10, width - 150, 20 });
            if (act->is_newest == "1") {
                const double w = ToolClass::getSpaceLabelHeight(Fnd::Json(label->attributedText()->string()), Gfx::Font::system(13),
                    width - 178, 0.5, 0).width;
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
    const double width = DetailViews::screenWidth();
    auto row = DetailViews::button(m_couponView.get(), { 0, y, width, 40 }, Fnd::Str(), Gfx::Font::system(13), 0, std::move(action));
    auto pillLabel = DetailViews::label(row.get(), { 10, 10, 50, 20 }, DetailTexts::converted(pill), Gfx::Font::system(10), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    DetailViews::round(*pillLabel, 10);
    if (pillColor) {
        pillLabel->setBackgroundColor(Gfx::Color::rgb(*pillColor));
    } else {
        auto gradient = UI::GradientLayer::make();
        gradient->setFrame({ 0, 0, 50, 20 });
        gradient->setColors({ Gfx::Color::rgb(0xC000FF), Gfx::Color::rgb(0xF126D7) });
        gradient->setStartPoint({ 0, 0.5 });
        gradient->setEndPoint({ 1, 0.5 });
        pillLabel->layer().insertSublayer(gradient, 0);
    }
    auto label = DetailViews::label(row.get(), { 70, 10, width - 130, 20 }, Fnd::Str(), Gfx::Font::system(13), 0x333333);
    label->setAttributedText(text);
    if (arrow)
        DetailViews::picture(row.get(), { width - 52, 13, 14, 14 }, UI::Image::named("bt_right"));
    if (line)
        DetailViews::box(row.get(), { 20, 39.5, width - 20, 0.5 }, 0xEEEEEE);
    return row;
}

void BTActScroll::scrollViewDidScroll(UI::ScrollView& list) { nestedListDidScroll(list); }

void BTActScroll::chargeActView_to_actDetail(const std::shared_ptr<ActModel>& act, ChargeActView&)
{
    if (auto host = delegate.lock())
        host->btWelfareScroll_toActDetail(act);
}
