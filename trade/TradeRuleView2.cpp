/*
 * Lays a dimmed cover with a centred rules panel over its frame and lets it be dismissed after the
 * tick is set. initWithFrame prepares the background and hands over to initSubview, which builds
 * the panel. Taps on the tick go to TradeRuleTick::toggle, which opens or closes the confirm
 * button to touches.
 */
#include "trade/TradeRuleView2.h"

#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "trade/TradeRuleTick.h"

UI_REGISTER_CLASS(TradeRuleView2)

void TradeRuleView2::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    initSubview();
}

void TradeRuleView2::initSubview()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double I = W - 40;
    // Scales the picture by 1239:750, so a 375 wide screen gives I = 335 and K of about 553. The
    // panel is 90 taller: the tick takes K to K + 20, the button K + 30 to K + 70, and 20 stay
    // free.
    const double K = I * 1239 / 750;
    m_panel = UI::View::make({ 20, (H - K - 90) / 2, I, K + 90 });
    m_panel->setBackgroundColor(Gfx::Color::whiteColor());
    m_panel->layer().setCornerRadius(5);
    m_panel->setClipsToBounds(true);
    addSubview(m_panel);
    auto rules = UI::ImageView::make(UI::Image::named("qoa_tra_rule2"));
    rules->setFrame({ 0, 0, I, K });
    m_panel->addSubview(rules);

    // Weak, since the view owns both buttons and their callbacks would otherwise keep it alive.
    std::weak_ptr<TradeRuleView2> weak = sharedAs<TradeRuleView2>();
    m_tickBtn = EditionParts::button({ 20, K, 200, 20 }, weak, [weak] {
        if (auto self = weak.lock())
            self->tickSellRule();
    });
    m_tickImg = UI::ImageView::make(UI::Image::named("qoa_tra_untick1"));
    m_tickImg->setFrame({ 0, 1, 18, 18 });
    m_tickBtn->addSubview(m_tickImg);
    m_tickBtn->addSubview(EditionParts::label({ 20, 0, 150, 20 }, "我已阅读", Gfx::Font::boldSystem(12), 0x232323));
    m_panel->addSubview(m_tickBtn);

    m_knowBtn = EditionParts::button({ (I - 150) / 2, K + 30, 150, 40 }, weak, [weak] {
        if (auto self = weak.lock())
            self->knowClick();
    });
    m_knowBtn->layer().setCornerRadius(20);
    m_knowBtn->setTitle(EditionParts::text("我已知晓"));
    m_knowBtn->setTitleColor(Gfx::Color::whiteColor());
    m_knowBtn->titleLabel()->setFont(Gfx::Font::system(15));
    // Starts in the look and touch state that toggle gives an unticked notice, so the first tap on
    // the tick enables it.
    m_knowBtn->setBackgroundColor(ToolClass::colorWithHex(0xC1C1C1));
    m_knowBtn->setUserInteractionEnabled(false);
    m_panel->addSubview(m_knowBtn);
}

void TradeRuleView2::tickSellRule() { TradeRuleTick::toggle(*m_tickImg, *m_tickBtn, *m_knowBtn); }

void TradeRuleView2::knowClick() { removeFromSuperview(); }
