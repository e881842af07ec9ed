/*
 * Builds a dimmed overlay with a white card, and holds its confirm button back until the tick is
 * set. Tapping the tick goes through tickSellRule to TradeRuleTick::toggle, which flips the state
 * of both buttons; the confirm button then takes the view off its superview.
 */
#include "trade/TradeRuleView1.h"

#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "trade/TradeRuleTick.h"

UI_REGISTER_CLASS(TradeRuleView1)

void TradeRuleView1::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    // Keeps the picture's 1173:750 shape: a 375 wide screen gives 335 * 1173 / 750, about 524. The
    // 90 added to the card holds the tick (20), a gap (10), the button (40) and 20 below it.
    const double pictureHeight = (width - 40) * 1173 / 750;
    auto card = DetailViews::box(this, { 20, (height - pictureHeight - 90) / 2, width - 40, pictureHeight + 90 }, 0xFFFFFF);
    DetailViews::round(*card, 5);
    DetailViews::picture(card.get(), { 0, 0, width - 40, pictureHeight }, UI::Image::named("qoa_tra_rule1"));

    // The view owns the buttons and they keep these callbacks, so a strong capture would be a
    // cycle.
    std::weak_ptr<TradeRuleView1> weak = weakAs<TradeRuleView1>();
    m_tickBtn = DetailViews::button(card.get(), { 20, pictureHeight, 200, 20 }, {}, Gfx::Font::system(14), 0x232323, [weak] {
        if (auto self = weak.lock())
            self->tickSellRule();
    });
    m_tickBtn->setSelected(false);
    m_tickBtn->setTimeInterval(0.5);
    m_tickImg = DetailViews::picture(m_tickBtn.get(), { 0, 1, 18, 18 }, UI::Image::named("qoa_tra_untick1"));
    DetailViews::label(m_tickBtn.get(), { 24, 0, 150, 20 }, Fnd::Str(ZMChineseConvert::languageAutoConvert("我已阅读")),
        Gfx::Font::boldSystem(14), 0x232323);

    m_knowBtn = DetailViews::button(card.get(), { (width - 40 - 150) / 2, m_tickBtn->frame().maxY() + 10, 150, 40 },
        Fnd::Str(ZMChineseConvert::languageAutoConvert("我已知晓")), Gfx::Font::system(15), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->knowClick();
        });
    // Grey and deaf to touches is toggle's unticked state; it must match the unselected tick set
    // above.
    m_knowBtn->setBackgroundColor(ToolClass::colorWithHex(0xC1C1C1));
    DetailViews::round(*m_knowBtn, 20);
    m_knowBtn->setUserInteractionEnabled(false);
}

void TradeRuleView1::tickSellRule() { TradeRuleTick::toggle(*m_tickImg, *m_tickBtn, *m_knowBtn); }

void TradeRuleView1::knowClick() { removeFromSuperview(); }
