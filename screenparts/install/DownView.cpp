/*
 * Assembles the install tip from the InstallPopUp blocks and passes its buttons on to InstallLink
 * and TrustAction. make() stores the game and then calls build(), but the game is first read in
 * downGame(), at the tap, so a later change of gameModel changes what is loaded.
 */
#include "screenparts/install/DownView.h"

#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallLink.h"
#include "screenparts/install/InstallPopUp.h"
#include "screenparts/install/InstallTexts.h"
#include "screenparts/install/TrustAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<DownView> DownView::make(const Gfx::Rect& frame, std::shared_ptr<GameModel> gameModel)
{
    auto view = makeView<DownView>(frame);
    view->gameModel = std::move(gameModel);
    view->build();
    return view;
}

void DownView::build()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double w = W - 40;
    std::weak_ptr<DownView> weak = sharedAs<DownView>();
    // Turns a method into a button action. It holds the view weakly, because the view owns the
    // buttons that keep these actions.
    auto call = [weak](void (DownView::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };
    InstallPopUp::dim(*this);
    // Goes in before the card, so that the card lies above it and keeps its own taps.
    InstallPopUp::coverButton(*this, call(&DownView::close));
    auto card = InstallPopUp::closableCard(*this, { 20, (H - 240) / 2, w, 240 }, 210, call(&DownView::close));

    auto title = InstallPopUp::label(*card, { 0, 0, w, 40 }, Gfx::Font::system(18), 0x333333, InstallTexts::userCenter(515));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    // W is 40 points wider than the card, whose clipping cuts the line off at the edge.
    InstallPopUp::line(*card, { 0, 40, W, 0.5 });
    // The rows start at 50.5 and 100.5 and show entries 516 and 517.
    for (int i = 0; i < 2; ++i) {
        auto text = InstallPopUp::label(*card, { 10, 50.5 + 50 * i, w - 20, 40 }, Gfx::Font::system(13), 0x333333,
            InstallTexts::userCenter(516 + static_cast<std::size_t>(i)));
        text->setNumberOfLines(0);
    }
    installBtn = InstallPopUp::button(*card, { 0, 170, w / 2, 40 }, InstallTexts::userCenter(518), 0xFFC445, call(&DownView::downGame));
    trustBtn = InstallPopUp::button(*card, { w / 2, 170, w / 2, 40 }, InstallTexts::userCenter(519), 0xFFB618, call(&DownView::trustApp));
}

void DownView::close()
{
    removeFromSuperview();
}

void DownView::downGame()
{
    // Without a game the tap does nothing. The tip itself is the host, so the web view leaves the
    // screen with it.
    if (gameModel)
        InstallLink::loadHidden(gameModel->game_download_url.utf8(), sharedAs<UI::View>(), "install tip");
}

void DownView::trustApp()
{
    TrustAction::open();
}
