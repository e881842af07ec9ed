/*
 * Shows the image, title and badge of one tab. configure puts the item's current values into the
 * views and lays them out at once, since the frames depend on the image and badge text. It has to
 * be called again whenever the item, its selection or the colours change.
 */
#include "platform/ui/TabBarButton.h"

#include "platform/render/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TabBarItem.h"

#include <algorithm>

namespace UI {

TabBarButton::TabBarButton() = default;

void TabBarButton::initWithFrame(const Gfx::Rect& frame)
{
    Control::initWithFrame(frame);
    m_imageView = ImageView::make();
    m_imageView->setContentMode(Gfx::ContentMode::ScaleAspectFit);
    addSubview(m_imageView);
    m_titleLabel = Label::make();
    m_titleLabel->setTextAlignment(Gfx::TextAlignment::Center);
    m_titleLabel->setFont(Gfx::Font::system(10));
    addSubview(m_titleLabel);
    m_badgeLabel = Label::make();
    m_badgeLabel->setBackgroundColor(Gfx::Color::rgb(0xFF3B30));
    m_badgeLabel->setTextColor(Gfx::Color::whiteColor());
    m_badgeLabel->setTextAlignment(Gfx::TextAlignment::Center);
    m_badgeLabel->setFont(Gfx::Font::system(13));
    m_badgeLabel->setClipsToBounds(true);
    m_badgeLabel->setHidden(true);
    addSubview(m_badgeLabel);
}

void TabBarButton::configure(const std::shared_ptr<TabBarItem>& item, bool selected, const Gfx::Color& selectedColor,
    const Gfx::Color& normalColor)
{
    m_item = item;
    setSelected(selected);
    // With null the views keep what they showed before.
    if (!item)
        return;
    m_imageView->setImage(selected ? item->selectedImage() : item->image());
    m_titleLabel->setText(item->title());
    const auto& attributes = item->titleTextAttributes(selected);
    // The item's own font and colour win over the defaults, which are set again here so that
    // nothing stays from an earlier call.
    m_titleLabel->setFont(attributes.font.value_or(Gfx::Font::system(10)));
    m_titleLabel->setTextColor(attributes.color.value_or(selected ? selectedColor : normalColor));
    m_badgeLabel->setText(item->badgeValue());
    m_badgeLabel->setHidden(item->badgeValue().isNil());
    setNeedsLayout();
    layoutSubviews();
}

void TabBarButton::layoutSubviews()
{
    Control::layoutSubviews();
    double width = bounds().width();
    Gfx::Size imageSize { 25, 25 };
    if (auto& image = m_imageView->image()) {
        Gfx::Size natural = image->size();
        // Shrinks to fit 30 by 30 and never enlarges: 60 by 40 gives 0.5, so 30 by 20. The inner
        // max keeps a zero size from dividing.
        double fit = std::min({ 1.0, 30 / std::max(1.0, natural.width), 30 / std::max(1.0, natural.height) });
        imageSize = { natural.width * fit, natural.height * fit };
    }
    // Centred in the band from 5 to 35, where the title starts; a height of 20 gives y 10.
    m_imageView->setFrame({ (width - imageSize.width) / 2, 5 + (30 - imageSize.height) / 2, imageSize.width, imageSize.height });
    m_titleLabel->setFrame({ 0, 35, width, 12 });
    double badgeWidth = std::max(18.0, m_badgeLabel->sizeThatFits({ 100, 18 }).width + 10);
    // Text that is empty but not nil shows as a dot of 10 points. Otherwise a text 5 wide gives
    // the minimum 18, a circle, and one 12 wide gives 22.
    if (m_badgeLabel->text().isEmpty())
        badgeWidth = 10;
    double badgeHeight = m_badgeLabel->text().isEmpty() ? 10 : 18;
    m_badgeLabel->setFrame({ width / 2 + 6, 2, badgeWidth, badgeHeight });
    m_badgeLabel->layer().setCornerRadius(badgeHeight / 2);
}

}
