/*
 * Shows a dimmed overlay with a centred card: a title, three marked points of advice and a button.
 * Everything is laid out once in initWithFrame, from the screen size, and the card's close control
 * and the button share one handler that takes the overlay away.
 */
#include "gamedetail/ZRVipDownLoadTipView.h"

#include "screenparts/install/InstallPopUp.h"
#include "screenparts/install/InstallTexts.h"
#include "screenparts/install/TrustAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

void ZRVipDownLoadTipView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double w = W - 40;
    std::weak_ptr<ZRVipDownLoadTipView> weak = sharedAs<ZRVipDownLoadTipView>();
    // Held weakly because the overlay owns the card and the card keeps this handler; a strong
    // pointer would form a cycle.
    auto close = [weak] {
        if (auto self = weak.lock())
            self->close();
    };
    InstallPopUp::dim(*this);
    auto card = InstallPopUp::closableCard(*this, { 20, (H - 240) / 2, w, 240 }, 210, close);

    auto title = InstallPopUp::label(*card, { 0, 0, w, 40 }, Gfx::Font::boldSystem(18), 0x333333, InstallTexts::tabbar(15));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    InstallPopUp::line(*card, { 0, 40, W, 0.5 });
    struct Point {
        double textY, width, height, imageY;
    };
    // Each text starts 10 points below the one before: 50.5 + 20 + 10 = 80.5, then 80.5 + 32 + 10
    // = 122.5. A taller text means moving those after it.
    const Point points[] = { { 50.5, w - 20, 20, 53.5 }, { 80.5, w - 40, 32, 82.5 }, { 122.5, w - 20, 20, 125.5 } };
    for (std::size_t i = 0; i < 3; ++i) {
        auto mark = UI::ImageView::make({ 10, points[i].imageY, 14, 14 });
        mark->setImage(UI::Image::named("qoa_task_jf2"));
        card->addSubview(mark);
        // Texts 16 to 18 belong to the points, between the title's 15 and the button's 19.
        auto text = InstallPopUp::label(*card, { 29, points[i].textY, points[i].width, points[i].height }, Gfx::Font::system(13),
            0x333333, InstallTexts::tabbar(16 + i));
        if (i == 1)
            text->setNumberOfLines(0);
    }
    auto button = InstallPopUp::button(*card, { 0, 166, w, 44 }, InstallTexts::tabbar(19), 0x288DFF, close);
    button->titleLabel()->setFont(Gfx::Font::system(17));
}

void ZRVipDownLoadTipView::close()
{
    removeFromSuperview();
}

void ZRVipDownLoadTipView::trustApp()
{
    TrustAction::open();
}
