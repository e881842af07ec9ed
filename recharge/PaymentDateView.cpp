/*
 * Lays out a bottom sheet once and refills it on demand. initWithFrame creates the labels and the
 * picture, so it has to run before showLines or setPicture. Rule lines pass through
 * PaymentDateText, whose ranges then become colours on a label. The sheet's own controls close it
 * by hiding, which keeps its content, and the two outward actions are callbacks read at the moment
 * of the tap, so they can be set after construction.
 */
#include "recharge/PaymentDateView.h"

#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "recharge/PaymentDateText.h"
#include "screenparts/payment/RechargeTexts.h"

#include <algorithm>

void PaymentDateView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    auto fit = [](double value) { return UI::Screen::main().fit(value); };
    const double W = frame.width();
    const double H = frame.height();
    std::weak_ptr<PaymentDateView> weak = sharedAs<PaymentDateView>();
    auto hide = [weak] {
        if (auto self = weak.lock())
            self->setHidden(true);
    };
    // Spans the whole view and is added first, so the panel covers its lower part and the mask
    // stays tappable above the panel.
    auto mask = DetailViews::button(this, bounds(), Fnd::Str(), Gfx::Font::system(13), 0xFFFFFF, hide);
    mask->setBackgroundColor(Gfx::Color::rgb(0x222222).withAlpha(0.8));

    m_panel = DetailViews::box(this, { 0, H - fit(522), W, fit(522) }, 0xFFFFFF);
    m_panel->layer().setCornerRadius(fit(30));
    m_panel->layer().setMaskedCorners(UI::Layer::MinXMinY | UI::Layer::MaxXMinY);
    auto* panel = m_panel.get();
    DetailViews::picture(panel, { W - fit(40), fit(10), fit(20), fit(20) }, UI::Image::named("qj_home_close1"));
    // A clear 60 × 40 target laid over the 20 × 20 close picture, centred on it so that a near
    // miss still closes the sheet.
    DetailViews::button(panel, { W - fit(60), 0, fit(60), fit(40) }, Fnd::Str(), Gfx::Font::system(13), 0xFFFFFF, hide);
    DetailViews::label(panel, { 0, fit(18), W, fit(24) }, RechargeTexts::converted("支付日活动说明"), Gfx::Font::boldSystem(fit(16)),
        0x222222, Gfx::TextAlignment::Center);
    double y = fit(58);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const double width = i == 5 ? W - fit(44) : W - fit(32);
        m_lines[i] = DetailViews::label(panel, { fit(16), y, width, fit(24) }, Fnd::Str(""), Gfx::Font::boldSystem(fit(14)), 0x222222);
        m_lines[i]->setNumberOfLines(0);
        // Rows are 26 apart: before scaling, the first sits at 58 and the sixth at 188, ending at
        // 212, which stays above the button at 265.
        y += fit(24) + fit(2);
    }
    m_toRecharge = DetailViews::button(panel, { W / 2 - fit(50), fit(265), fit(100), fit(34) }, RechargeTexts::converted("去充值"),
        Gfx::Font::system(fit(14)), 0xFFFFFF, [weak] {
            auto self = weak.lock();
            if (self && self->toRecharge)
                self->toRecharge();
        });
    m_toRecharge->setTag(1000);
    m_toRecharge->setBackgroundColor(Gfx::Color::rgb(0xFF5543));
    m_toRecharge->layer().setCornerRadius(fit(17));
    const Gfx::Rect pictureFrame { fit(15), fit(328), W - fit(30), fit(90) };
    m_picture = DetailViews::picture(panel, pictureFrame, UI::Image::named("bt_place_horizon"));
    // The picture gets its tap from a clear button of the same frame, added after it to lie on
    // top.
    DetailViews::button(panel, pictureFrame, Fnd::Str(), Gfx::Font::system(13), 0xFFFFFF, [weak] {
        auto self = weak.lock();
        if (self && self->toVipCenter)
            self->toVipCenter();
    });
    DetailViews::label(panel, { fit(15), fit(433), W - fit(30), fit(22) }, RechargeTexts::converted("温馨提示："),
        Gfx::Font::system(fit(13)), 0x222222);
    const std::string notice = RechargeTexts::converted("支付日奖励的平台币仅限BT游戏使用，充值成功后系统自动发放，请在app【充值明细】中查看。");
    const Gfx::Font noticeFont = Gfx::Font::system(fit(13));
    auto label = DetailViews::label(panel, {}, notice, noticeFont, 0x222222);
    label->setNumberOfLines(0);
    // Measured slightly narrower than the frame set below, so the text does not wrap into more
    // lines there than were measured. The height is capped at 300.
    const double height = std::min(label->sizeThatFits({ W - fit(32), 300 }).height, 300.0);
    label->setFrame({ fit(15), fit(457), W - fit(30), height });
}

void PaymentDateView::showLines(const std::vector<std::string>& lines)
{
    // Hiding all labels first clears rows left from an earlier, longer list: four lines leave the
    // fifth and sixth labels hidden.
    for (auto& label : m_lines)
        label->setHidden(true);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The clamp keeps the index within the six labels. With eight lines, the last three are
        // written to the sixth label in turn and the eighth is the one that stays.
        auto& label = m_lines[std::min<std::size_t>(i, m_lines.size() - 1)];
        label->setHidden(false);
        setPaymentDateLabelColor(*label, lines[i]);
    }
}

void PaymentDateView::setPicture(const std::string& url) { m_picture->setImageWithURL(url, UI::Image::named("bt_place_horizon")); }

void PaymentDateView::setPaymentDateLabelColor(UI::Label& label, const std::string& line)
{
    const PaymentDateText text = PaymentDateText::parse(line);
    if (text.highlights.empty()) {
        // Labels are reused, so the attributed text of an earlier line is dropped before the plain
        // text is set.
        label.setAttributedText(std::nullopt);
        label.setText(text.plain);
        return;
    }
    const auto& first = text.highlights.front();
    // The ranges were measured before the conversion, so the converted text has to keep its UTF-16
    // length for the colours to land on the right characters. labelColor takes the length before
    // the location.
    Gfx::AttributedText attributed = ToolClass::labelColor(Fnd::Str(RechargeTexts::converted(text.plain)), Gfx::Color::rgb(0xFF5342),
        first.length, static_cast<std::int32_t>(first.location));
    Gfx::TextAttributes further;
    further.color = Gfx::Color::rgb(0xFF5543);
    // Starts at 1 because labelColor has already coloured the first range.
    for (std::size_t i = 1; i < text.highlights.size(); ++i)
        attributed.addAttributes({ text.highlights[i].location, text.highlights[i].length }, further);
    label.setAttributedText(attributed);
}
