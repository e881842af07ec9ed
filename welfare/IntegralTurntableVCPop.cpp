/*
 * Shows and removes the result pop-up of the wheel page. showRecordPop looks the given type up in
 * a constant table, builds a dimmed overlay with a panel from the row it finds, and lays it over
 * the navigation container's view. m_recordPopBgView holds the open overlay; closeRecordPop, which
 * the overlay's buttons also call, takes it down and clears that pointer.
 */
#include "welfare/IntegralTurntableVC.h"

#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

#include <string_view>

namespace {

// The rows of the result pop-up: title picture with its width to height ratio, main text (a
// format of the amount for the prizes, whose unit after the amount is drawn small) and
// sub-text.
struct TurntableResult {
    std::string_view type;
    // Null for a row without a title picture; titleRatio is then not read.
    const char* titlePicture;
    double titleRatio;
    const char* text;
    // Tells whether text is a format that takes the amount or a finished sentence, and so which of
    // the two label layouts is used.
    bool prize;
    // Font size before scaling. In a prize row it applies to the amount, as the unit gets its own
    // fixed size of 20.
    double textFont;
    // Null leaves the line under the main text out.
    const char* subText;
};

// The values follow the order of the struct's fields, so a field added there must be added at the
// same place in these rows.
constexpr TurntableResult turntableResults[] = {
    { "integral", "IntegralTurntable_title1", 379.0 / 90, "%@积分", true, 80, "请前往【积分商城】中查看" },
    { "coupon", "IntegralTurntable_title1", 379.0 / 90, "%@元代金券", true, 80, "请前往【我的礼券】中查看" },
    { "vip", "IntegralTurntable_title1", 379.0 / 90, "%@天plus会员", true, 80, nullptr },
    { "no_number", nullptr, 0, "今日抽奖已结束请明日再来", false, 26, nullptr },
    { "thanks", "IntegralTurntable_title3", 305.0 / 90, "可惜，差点就中奖了 再试一次吧", false, 20, nullptr },
    { "no_integral", "IntegralTurntable_title2", 306.0 / 90, "请前往\nAPP首页-任务中心参与任务获得", false, 20, nullptr },
};

// Returns a pointer into the constant table, which the caller need not free, or null for an
// unknown type. The pop-up then still opens, with its panel and button but no texts.
const TurntableResult* turntableResult(std::string_view type)
{
    for (const auto& result : turntableResults) {
        if (result.type == type)
            return &result;
    }
    return nullptr;
}

}

void IntegralTurntableVC::showRecordPop(const Fnd::Json& type)
{
    using E = EditionParts;
    // These checks come before closeRecordPop, so a call that shows nothing leaves a pop-up that
    // is already open in place.
    if (!type.isText() || type.text().empty() || type.text() == "(null)")
        return;
    // The pop-up lies on the navigation container's view: off its stack the page shows none.
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Takes down an earlier pop-up first. Overwriting m_recordPopBgView while it was still on
    // screen would leave an overlay that closeRecordPop could no longer reach.
    closeRecordPop();
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    std::weak_ptr<IntegralTurntableVC> weak = sharedAs<IntegralTurntableVC>();
    // Shared by the three buttons below. The page owns the overlay and the overlay its buttons, so
    // the handler holds the page weakly to avoid a cycle.
    auto close = [weak] {
        if (auto self = weak.lock())
            self->closeRecordPop();
    };
    m_recordPopBgView = UI::View::make({ 0, 0, view()->bounds().width(), view()->bounds().height() });
    m_recordPopBgView->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.7));
    // A button the size of the screen lies under the panel, so a tap beside the panel closes the
    // pop-up and does not reach the page.
    m_recordPopBgView->addSubview(E::button({ 0, 0, W, H }, weak, close));

    // Keeps the panel picture's 750 by 627 proportions: a width of 375 gives a height of 313.5,
    // centred on the screen.
    const double panelHeight = W * 627 / 750;
    auto panel = UI::ImageView::make(Gfx::Rect { 0, H / 2 - panelHeight / 2, W, panelHeight });
    panel->setImage(UI::Image::named("IntegralTurntable_popBg"));
    // A tap on the panel closes the pop-up too.
    panel->setUserInteractionEnabled(true);
    panel->addSubview(E::button(panel->bounds(), weak, close));
    m_recordPopBgView->addSubview(panel);

    auto known = E::button({ W / 2 - E::s(90), E::s(216), E::s(180), E::s(38) }, weak, close);
    known->layer().setCornerRadius(E::s(19));
    known->setBackgroundColor(ToolClass::colorWithHex(0xfdfb3b));
    known->setTitle(E::text("我知道啦"));
    known->setTitleColor(ToolClass::colorWithHex(0xed3e26));
    known->titleLabel()->setFont(Gfx::Font::boldSystem(E::s(21)));
    // Added after the panel-wide button, so it lies on top of it.
    panel->addSubview(known);

    if (const TurntableResult* result = turntableResult(type.text())) {
        if (result->titlePicture) {
            const double height = E::s(42);
            // The height is fixed and the ratio gives the width: 379 / 90 at a height of 42 makes
            // about 177.
            const double width = height * result->titleRatio;
            auto title = UI::ImageView::make(Gfx::Rect { W / 2 - width / 2, E::s(20), width, height });
            title->setImage(UI::Image::named(result->titlePicture));
            panel->addSubview(title);
        }
        std::shared_ptr<UI::Label> text;
        if (result->prize) {
            text = UI::Label::make({ E::s(76), E::s(84), W - E::s(152), E::s(75) });
            const Fnd::Str shown = E::text(Fnd::format(result->text, m_amount));
            // The small font starts after the amount and runs over the unit. Formatting with an
            // empty amount leaves just the unit, whose length is then measured: amount "20" with
            // "%@元代金券" gives a start of 2 and a length of 4. Both are measured before E::text, so
            // they fit as long as that keeps the number of characters.
            const std::size_t amountLength = Fnd::Text16::length(m_amount);
            const std::size_t unitLength = Fnd::Text16::length(Fnd::format(result->text, ""));
            text->setFont(Gfx::Font::boldSystem(E::s(result->textFont)));
            text->setAttributedText(ToolClass::labelFont(shown, Gfx::Font::boldSystem(E::s(20)), unitLength,
                static_cast<std::int32_t>(amountLength)));
        } else {
            text = UI::Label::make({ E::s(92), E::s(84), W - E::s(184), E::s(75) });
            text->setFont(Gfx::Font::boldSystem(E::s(result->textFont)));
            text->setText(E::text(result->text));
        }
        text->setTextColor(Gfx::Color::whiteColor());
        text->setTextAlignment(Gfx::TextAlignment::Center);
        text->setNumberOfLines(0);
        panel->addSubview(text);
        if (result->subText) {
            panel->addSubview(E::label({ 0, E::s(193), W, E::s(16) }, result->subText, Gfx::Font::system(E::s(14)), 0xffe1a5,
                Gfx::TextAlignment::Center));
        }
    }
    // Attached once it is complete, and to the container's view and not the page's, so that it
    // covers the navigation bar as well.
    navigation->view()->addSubview(m_recordPopBgView);
}

// Does nothing when no pop-up is open, so showRecordPop can call it unconditionally. The pointer
// is cleared last because the steps before it still use it.
void IntegralTurntableVC::closeRecordPop()
{
    if (!m_recordPopBgView)
        return;
    m_recordPopBgView->setHidden(true);
    m_recordPopBgView->removeFromSuperview();
    m_recordPopBgView.reset();
}
