#include "welfare/GoodVoucherCell_1.h"

#include "core/util/ToolClass.h"
#include "install/InstallTexts.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "welfare/GoodVoucherCellDelegate.h"
#include "welfare/VoucherTicket.h"

UI_REGISTER_CLASS(GoodVoucherCell_1)

void GoodVoucherCell_1::initSubview()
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
    m_content3 = T::label({ m_content1->frame().x(), m_content2->frame().maxY(), m_content1->frame().width(), 12 * s },
        Gfx::Font::system(12 * s), 0x999999, "·12月15日 14:00" + InstallTexts::home(41));
    contentView()->addSubview(m_content3);
    const double side = (0.2657 * g.width - 36 * s) / 3;
    auto countDown = T::countDownColumn(g, side, { "01", "20", "41" });
    m_tip = countDown.tip;
    m_time = countDown.boxes;
    contentView()->addSubview(m_tip);
    for (size_t i = 0; i < m_time.size(); ++i) {
        contentView()->addSubview(m_time[i]);
        if (i < countDown.separators.size())
            contentView()->addSubview(countDown.separators[i]);
    }
    std::weak_ptr<GoodVoucherCell_1> weak = sharedAs<GoodVoucherCell_1>();
    _timer = T::secondTimer([weak] {
        if (auto self = weak.lock())
            self->timerRun();
    });
}

void GoodVoucherCell_1::didMoveToSuperview()
{
    BaseTableViewCell::didMoveToSuperview();
    if (!superview())
        stopTimer();
}

void GoodVoucherCell_1::stopTimer()
{
    if (!_timer)
        return;
    _timer->invalidate();
    _timer = nullptr;
}

void GoodVoucherCell_1::setDict(const Fnd::Json& dict)
{
    using T = VoucherTicket;
    if (!T::hasStatus(dict))
        return;
    T::showAmount(*m_label1, *m_label2, dict, { 11, 10, 8 });
    m_content1->setText(T::converted(T::text(dict, "coupon_name")));
    m_content2->setText(T::converted("·" + T::text(dict, "range")));
    m_content3->setText(Fnd::Str("·" + T::openingDate(T::integer(dict, "begintime")) + InstallTexts::home(41)));
}

void GoodVoucherCell_1::setConfigWithSecond(std::int64_t second)
{
    _second = second;
    ll_timeWithSecond(second);
}

void GoodVoucherCell_1::timerRun() { ll_timeWithSecond(_second); }

void GoodVoucherCell_1::ll_timeWithSecond(std::int64_t target)
{
    if (VoucherTicket::countDownStep(target, m_time) != VoucherTicket::Step::Ended || !_timer)
        return;
    if (auto listener = delegate.lock())
        listener->timeEndUpdateList();
    stopTimer();
    removeFromSuperview();
}

std::string GoodVoucherCell_1::getDateStrig(std::int64_t seconds) { return VoucherTicket::openingDate(seconds); }
