/*
 * Stacks three sections, contents, usage and validity, on a card whose height follows from them.
 * The layout runs from top to bottom with a running lower edge; only then is the card given its
 * final frame and the closing button put in its last 40 points. The two measured heights come from
 * the caller and are not checked here, so they must suit a text width of the frame's width less
 * 80.
 */
#include "gamedetail/gifts/GiftDetailView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/models/GiftModel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<GiftDetailView> GiftDetailView::make(const Gfx::Rect& frame, float h1, float h2, const std::shared_ptr<GiftModel>& gift)
{
    auto view = UI::alloc<GiftDetailView>();
    view->initWithFrame(frame);
    // The frame has to be set first, as the card's width is taken from it. A null gift is laid out
    // as an empty record.
    view->initSubview(h1, h2, gift ? *gift : GiftModel());
    return view;
}

void GiftDetailView::initSubview(float h1, float h2, const GiftModel& gift)
{
    const double width = frame().width() - 40;
    // Height 0 is a placeholder; the subviews are placed from the card's top, so they stay right
    // when it grows.
    makeCard({ 20, 0, width, 0 });
    auto* card = this->card().get();
    auto title = DetailViews::label(card, { 0, 0, width, 40 }, DetailTexts::converted("礼包详情"), Gfx::Font::system(16), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    title->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    // Added after the title, whose blue background would otherwise cover it.
    DetailViews::picture(card, { width / 2 - 40, 10, 20, 20 }, UI::Image::named("bt_home_gift1"));
    DetailViews::box(card, { 10, 40, width - 20, 0.5 }, 0xEEEEEE);

    struct Section {
        std::string heading;
        double headingWidth;
        double height;
        std::string text;
    };
    const std::string usage = gift.cardusage.isEmpty() ? std::string("请在游戏内兑换使用") : gift.cardusage.utf8();
    const std::string validity = gift.youxiaoqi.isEmpty() ? std::string("无限制") : gift.youxiaoqi.utf8();
    // A measured height counts only where the record has a text: missing contents and the usage
    // fallback take a single row of 20.
    const Section sections[] = {
        { "礼包内容", 100, gift.cardcontent.isNil() ? 20.0 : h1, gift.cardcontent.utf8() },
        { DetailTexts::gameDetail(49), 100, gift.cardusage.isEmpty() ? 20.0 : h2, usage },
        { "有效期", 60, 20, validity },
    };
    double bottom = 40;
    bool first = true;
    // Each section takes 10 above its heading, 25 from heading to text, and the text's height.
    // With h1 = 50 and h2 = 30 the lower edge goes from 40 to 125, 190 and 245.
    for (const auto& section : sections) {
        DetailViews::box(card, { 10, (first ? 40.0 : bottom) + 18, 4, 4 }, 0x288DFF);
        first = false;
        const double headingY = bottom + 10;
        DetailViews::label(card, { 30, headingY, section.headingWidth, 20 }, DetailTexts::converted(section.heading),
            Gfx::Font::boldSystem(13), 0x232323);
        auto text = DetailViews::label(card, { 30, headingY + 25, width - 40, section.height }, DetailTexts::converted(section.text),
            Gfx::Font::system(13), 0x333333);
        text->setNumberOfLines(0);
        bottom = headingY + 25 + section.height;
    }
    // Ten points of space and the 40 high button: an edge of 245 gives 295, and on an 812 high
    // screen the card starts at 406 - 147.5 = 258.5.
    const double cardHeight = bottom + 10 + 40;
    const double screenHeight = UI::Screen::main().height();
    this->card()->setFrame({ 20, screenHeight / 2 - cardHeight / 2, width, cardHeight });

    std::weak_ptr<GiftDetailView> weakSelf = sharedAs<GiftDetailView>();
    m_closeButton = DetailViews::button(card, { 0, cardHeight - 40, width, 40 }, DetailTexts::converted(DetailTexts::recharge(38)),
        Gfx::Font::system(15), 0x999999, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->close();
        });
    m_closeButton->setBackgroundColor(Gfx::Color::whiteColor());
    DetailViews::box(m_closeButton.get(), { 0, 0, width, 0.5 }, 0xEEEEEE);
}
