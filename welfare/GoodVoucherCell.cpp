#include "welfare/GoodVoucherCell.h"

#include "core/util/ToolClass.h"
#include "install/InstallTexts.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "welfare/GoodVoucherCellDelegate.h"

#include <cstdio>

UI_REGISTER_CLASS(GoodVoucherCell)

void GoodVoucherCell::initSubview()
{
    using T = VoucherTicket;
    const T::Geometry g = T::geometry();
    const double s = g.s;
    setBackgroundColor(ToolClass::colorWithHex(0xF1F1F1));
    contentView()->setBackgroundColor(ToolClass::colorWithHex(0xF1F1F1));
    m_bgImg = UI::ImageView::make({ 15 * s, 5 * s, g.width, g.height });
    m_bgImg->setImage(UI::Image::named("voucherCellBg"));
    contentView()->addSubview(m_bgImg);
    m_label1 = T::amountLabel(g);
    contentView()->addSubview(m_label1);
    m_label2 = T::conditionLabel(g, *m_label1, 15 * s);
    contentView()->addSubview(m_label2);
    auto texts = T::textColumn(g, *m_label1);
    m_content1 = texts.name;
    m_content2 = texts.range;
    contentView()->addSubview(m_content1);
    contentView()->addSubview(m_content2);
    const double column = 15 * s + 0.7343 * g.width;
    m_Img0 = UI::ImageView::make({ column + (0.2657 * g.width - 57 * s) / 2, g.height / 2 - 28.5 * s + 5 * s, 57 * s, 57 * s });
    m_Img0->setImage(UI::Image::named("voucherCell_img0"));
    contentView()->addSubview(m_Img0);
    m_pill = T::pill({ column + (0.2657 * g.width - 65 * s) / 2, g.height - 28 * s, 65 * s, 20 * s }, 0xFF1913, 0xFF7B00, InstallTexts::home(38));
    contentView()->addSubview(m_pill.view);
    m_circle = UI::CircularProgressView::make({ column + (0.2657 * g.width - 50 * s) / 2, 10 * s, 50 * s, 50 * s });
    m_circle->setTrackColor(ToolClass::colorWithHex(0xFFCECD));
    m_circle->setFillColor(ToolClass::colorWithHex(0xFF1913));
    m_circle->setStartAngle(-225);
    m_circle->setGapAngle(90);
    m_circle->setLineWidth(6);
    m_circle->valueLabel()->setFont(Gfx::Font::boldSystem(11 * s));
    m_circle->valueLabel()->setTextColor(ToolClass::colorWithHex(0xFF1913));
    m_circle->captionLabel()->setText(Fnd::Str(InstallTexts::home(37)));
    m_circle->captionLabel()->setFont(Gfx::Font::system(12));
    m_circle->captionLabel()->setTextColor(ToolClass::colorWithHex(0xFF4E49));
    m_circle->centreLabel()->setText(Fnd::Str(InstallTexts::home(36)));
    m_circle->centreLabel()->setFont(Gfx::Font::system(12 * s));
    m_circle->centreLabel()->setTextColor(ToolClass::colorWithHex(0xFF1913));
    contentView()->addSubview(m_circle);
    m_content3 = T::label({ m_content1->frame().x(), m_content2->frame().maxY(), m_content1->frame().width(), 12 * s },
        Gfx::Font::system(12 * s), 0x999999, "·12月15日 14:00" + InstallTexts::home(41));
    contentView()->addSubview(m_content3);
    const double side = (0.2657 * g.width - 36 * s) / 3;
    auto countDown = T::countDownColumn(g, side - 2 * s, { "00", "00", "00" });
    m_tip = countDown.tip;
    m_time = countDown.boxes;
    m_t = countDown.separators;
    contentView()->addSubview(m_tip);
    for (size_t i = 0; i < m_time.size(); ++i) {
        contentView()->addSubview(m_time[i]);
        if (i < m_t.size())
            contentView()->addSubview(m_t[i]);
    }
}

void GoodVoucherCell::didMoveToSuperview()
{
    BaseTableViewCell::didMoveToSuperview();
    if (!superview())
        stopTimer();
}

void GoodVoucherCell::startTimer()
{
    if (_timer)
        return;
    std::weak_ptr<GoodVoucherCell> weak = sharedAs<GoodVoucherCell>();
    _timer = VoucherTicket::secondTimer([weak] {
        if (auto self = weak.lock())
            self->timerRun();
    });
}

void GoodVoucherCell::stopTimer()
{
    if (!_timer)
        return;
    _timer->invalidate();
    _timer = nullptr;
}

void GoodVoucherCell::showOpen(bool open)
{
    m_pill.view->setHidden(!open);
    m_Img0->setHidden(!open);
    m_circle->setHidden(!open);
    m_content3->setHidden(open);
    m_tip->setHidden(open);
    for (auto& box : m_time)
        box->setHidden(open);
    for (auto& separator : m_t)
        separator->setHidden(open);
}

void GoodVoucherCell::setDict(const Fnd::Json& dict)
{
    using T = VoucherTicket;
    const std::int64_t now = ToolClass::getCurrentTime();
    _second = T::integer(dict, "begintime");
    const bool hasStatus = T::hasStatus(dict);
    auto fillTexts = [&](const std::array<double, 3>& conditionSizes) {
        T::showAmount(*m_label1, *m_label2, dict, conditionSizes);
        m_content1->setText(T::converted(T::text(dict, "coupon_name")));
        m_content2->setText(T::converted("·" + T::text(dict, "range")));
    };
    if (now < _second) {
        m_bgImg->setImage(UI::Image::named("voucherCellBg"));
        showOpen(false);
        startTimer();
        if (hasStatus) {
            fillTexts({ 11, 10, 8 });
            m_content3->setText(T::openingLine(_second));
        }
        return;
    }
    showOpen(true);
    stopTimer();
    if (!hasStatus)
        return;
    double got = Fnd::Json(T::text(dict, "get_count")).doubleValue();
    double total = Fnd::Json(T::text(dict, "total_count")).doubleValue();
    if (!(total > 0)) {
        got = 0;
        total = 1;
    }
    fillTexts({ 10, 9, 8 });
    const std::string status = T::text(dict, "status");
    const bool gone = T::integer(dict, "endtime") < now || (status != "1" && status != "10");
    m_circle->setHidden(gone);
    m_pill.view->setHidden(gone);
    m_Img0->setHidden(!gone);
    m_bgImg->setImage(UI::Image::named(gone ? "voucherCellBg_0" : "voucherCellBg"));
    if (gone) {
        m_circle->valueLabel()->setHidden(true);
        m_circle->captionLabel()->setHidden(true);
        m_circle->centreLabel()->setHidden(true);
        return;
    }
    const bool claimable = status == "1";
    m_circle->valueLabel()->setHidden(!claimable);
    m_circle->captionLabel()->setHidden(!claimable);
    m_circle->centreLabel()->setHidden(claimable);
    const double share = claimable ? got / total : 0;
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.0f%%", share * 100);
    m_circle->valueLabel()->setText(Fnd::Str(percent));
    m_circle->setProgress(share);
    m_pill.text->setText(Fnd::Str(InstallTexts::home(claimable ? 38 : 40)));
}

void GoodVoucherCell::timerRun() { ll_timeWithSecond(_second); }

void GoodVoucherCell::ll_timeWithSecond(std::int64_t target)
{
    if (VoucherTicket::countDownStep(target, m_time) != VoucherTicket::Step::Ended || !_timer)
        return;
    if (auto listener = delegate.lock())
        listener->timeEndUpdateList();
    stopTimer();
    removeFromSuperview();
}

void GoodVoucherCell::setConfigWithSecond(std::int64_t second)
{
    _second = second;
    ll_timeWithSecond(second);
}

std::string GoodVoucherCell::getDateStrig(std::int64_t seconds) { return VoucherTicket::openingDate(seconds); }
