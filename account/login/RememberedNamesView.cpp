/*
 * Lays out the drop-down and turns a tap on a name into a call of the subclass's chosen. The
 * subclass fills m_accountList and showY first and then calls buildList once, as a second call
 * would add a second set of views. Each button carries its index in its tag, which chooseAtTag
 * turns back into a name, so the list must not change while the panel is shown.
 */
#include "account/login/RememberedNamesView.h"

#include "kernel/texts/LanguageManage.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

void RememberedNamesView::buildList()
{
    const double screenWidth = UI::Screen::main().width();
    const double screenHeight = UI::Screen::main().height();
    const auto text = Gfx::Color::rgb(0x333333);

    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));

    // Added before the panel and so beneath it: taps beside the panel close the drop-down, taps on
    // the panel do not reach this layer.
    auto closer = UI::View::make(bounds());
    closer->setBackgroundColor(Gfx::Color::clear());
    std::weak_ptr<UI::View> weakSelf = sharedView();
    closer->addGestureRecognizer(UI::TapGestureRecognizer::make([weakSelf](UI::GestureRecognizer&) {
        if (auto self = weakSelf.lock())
            self->removeFromSuperview();
    }));
    addSubview(closer);

    // One 40-high title line plus 40 per name: three names give 160, which on a screen 667 high is
    // centred at y 253.5. An empty list leaves just the title.
    const double height = 40 + 40 * static_cast<double>(m_accountList.size());
    const double y = showY >= 1 ? showY : (screenHeight - height) / 2;
    m_panel = UI::View::make({ 20, y, screenWidth - 40, height });
    m_panel->setBackgroundColor(Gfx::Color::whiteColor());
    m_panel->layer().setCornerRadius(5);
    addSubview(m_panel);

    auto title = UI::Label::make({ 10, 0, screenWidth - 60, 40 });
    auto& table = LanguageManage::shared().loginTextData;
    // The title stays empty when the text table is absent or has fewer than nine entries.
    if (table && table->size() > 8)
        title->setText((*table)[8]);
    title->setTextColor(text);
    title->setFont(Gfx::Font::system(13));
    m_panel->addSubview(title);

    for (std::size_t i = 0; i < m_accountList.size(); ++i) {
        auto button = UI::Button::make({ 0, 40 + 40 * static_cast<double>(i), screenWidth - 40, 40 });
        button->setTag(100 + static_cast<std::int64_t>(i));
        std::weak_ptr<RememberedNamesView> weak = std::static_pointer_cast<RememberedNamesView>(sharedView());
        button->addTarget(weak, [weak](UI::Control& sender, UI::Event*) {
            if (auto self = weak.lock())
                self->chooseAtTag(sender.tag());
        }, UI::ControlEventTouchUpInside);
        auto label = UI::Label::make({ 10, 0, screenWidth - 60, 40 });
        label->setText(m_accountList[i]);
        label->setTextColor(text);
        label->setFont(Gfx::Font::system(13));
        button->addSubview(label);
        m_panel->addSubview(button);
    }
}

void RememberedNamesView::chooseAtTag(std::int64_t tag)
{
    // Removal may drop the last outside reference; this one keeps the list, and the name passed
    // from it by reference, alive until chosen returns.
    auto keep = sharedView();
    removeFromSuperview();
    std::int64_t index = tag - 100;
    if (index < 0 || index >= static_cast<std::int64_t>(m_accountList.size()))
        return;
    chosen(m_accountList[static_cast<std::size_t>(index)]);
}
