/*
 * Fills the shared two-button card with the editions that can be installed at the moment. A small
 * table maps an edition code to its title and to pointers at the application delegate's link and
 * coupon flag, and editionList() keeps the codes whose link is valid text. A position in that list
 * is also a button index, which is how initSubview() and installClick() agree on what a button
 * stands for.
 */
#include "vip/DownSteadySignAppView.h"

#include "screenparts/views/EditionParts.h"
#include "kernel/startup/AppDelegate.h"
#include "screenparts/install/InstallLink.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

// Both pointers aim into the shared delegate, so a read gets its current value; they are null for
// an unknown code.
struct EditionEntry {
    const char* title;
    std::string* link;
    std::string* coupon;
};

// The table entry of an edition code; the links and flags are the application delegate's.
EditionEntry editionEntry(const std::string& code)
{
    auto& app = AppDelegate::shared();
    if (code == "1")
        return { "稳定版安装", &app.installUrlTestFightApp, &app.isHaveCouponTestFightApp };
    if (code == "2")
        return { "至尊版下载", &app.installUrlPersonSignApp, &app.isHaveCouponPersonSignApp };
    return { "", nullptr, nullptr };
}

}

std::vector<std::string> DownSteadySignAppView::editionList()
{
    std::vector<std::string> list;
    for (const char* code : { "1", "2" }) {
        // Only codes with a table entry are tried here, so link can be dereferenced without a null
        // test.
        if (Fnd::isValidText(Fnd::Str(*editionEntry(code).link)))
            list.push_back(code);
    }
    return list;
}

void DownSteadySignAppView::initSubview()
{
    using E = EditionParts;
    const auto list = editionList();
    bool anyCoupon = false;
    for (int i = 0; i < 2; ++i) {
        auto& target = *button(i);
        // Neither link usable: no edition, so both buttons stay without a title and badge.
        const EditionEntry entry = static_cast<size_t>(i) < list.size() ? editionEntry(list[i]) : editionEntry("");
        // The null test must come first, since the empty entry has no flag to read.
        const bool coupon = entry.coupon && *entry.coupon == "1";
        anyCoupon = anyCoupon || coupon;
        target.setTitle(E::text(entry.title));
        target.titleLabel()->setFont(Gfx::Font::boldSystem(E::s(16)));
        const double width = target.frame().width();
        const double height = target.frame().height();
        // The badge sits in the right part of the button, centred vertically: a button 240 wide
        // and 40 high puts it at x 178, y 10. Its radius of 10 is half its height, which rounds
        // the ends fully.
        m_badges[i] = E::label({ width * 2 / 3 + 18, height / 2 - 10, 54, 20 }, "去领券", Gfx::Font::system(13), 0xFFFFFF,
            Gfx::TextAlignment::Center);
        m_badges[i]->setBackgroundColor(Gfx::Color::rgb(0xFF3B30));
        m_badges[i]->layer().setCornerRadius(10);
        m_badges[i]->setClipsToBounds(true);
        m_badges[i]->setHidden(!coupon);
        target.addSubview(m_badges[i]);
    }
    subtitleLabel()->setText(E::text(anyCoupon ? "无需越狱，不闪退，安装后可领代金券！" : "无需越狱，不闪退"));
    if (list.size() == 1) {
        auto frame = button(0)->frame();
        // A single edition moves its button down, from 13 to 44 scaled units below the subtitle,
        // as the second button is hidden.
        frame.origin.y = subtitleLabel()->frame().maxY() + E::s(44);
        button(0)->setFrame(frame);
        button(1)->setHidden(true);
    }
}

void DownSteadySignAppView::installClick(UI::Button& sender)
{
    const auto list = editionList();
    // Tag 1001 gives index 1, the second entry of the list.
    const std::int64_t index = sender.tag() - firstButtonTag;
    // An edition whose link has become unusable since the pop-up showed installs nothing.
    const std::string link
        = index >= 0 && static_cast<size_t>(index) < list.size() ? *editionEntry(list[static_cast<size_t>(index)]).link : std::string();
    if (!link.empty())
        InstallLink::install(link, false);
    // close() is conditional, so the card can stay up after an install has been started.
    close();
}
