/*
 * Shows a modal tip card over a dimmed background. make stores the game and then builds the
 * content; a tap on the cover or on the card's button runs the same close closure, which takes the
 * view out of its parent. Both hold the view weakly, because a closure kept by its own subviews
 * would otherwise keep it alive.
 */
#include "gamedetail/DownPersonalView.h"

#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallLink.h"
#include "screenparts/install/InstallPopUp.h"
#include "screenparts/install/InstallTexts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<DownPersonalView> DownPersonalView::make(const Gfx::Rect& frame, std::shared_ptr<GameModel> gameModel)
{
    auto view = makeView<DownPersonalView>(frame);
    view->gameModel = std::move(gameModel);
    view->build();
    return view;
}

void DownPersonalView::build()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    // Scales a length designed for a 375 wide screen: s(35) is 35 at 375 and about 38.6 at 414.
    auto s = [W](double v) { return W * v / 375; };
    std::weak_ptr<DownPersonalView> weak = sharedAs<DownPersonalView>();
    auto close = [weak] {
        if (auto self = weak.lock())
            self->close();
    };
    InstallPopUp::dim(*this);
    // The cover has to go in before the card. Added later, it would lie over the card and take the
    // button's taps.
    InstallPopUp::coverButton(*this, close);

    // Centred both ways: at 375 by 667 the card is 305 wide and 240 high, from x = 35 and y =
    // 213.5.
    card = UI::View::make({ s(35), (H - s(240)) / 2, W - s(70), s(240) });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(s(16));
    // Without clipping, the title's square coloured band would cover the rounded top corners.
    card->setClipsToBounds(true);
    addSubview(card);
    const double b = card->frame().width();

    auto title = InstallPopUp::label(*card, { 0, 0, b, 50 }, Gfx::Font::boldSystem(20), 0xFFFFFF,
        InstallTexts::converted("·温馨提示·"));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    title->setBackgroundColor(ToolClass::colorWithHex(0xFFB618));
    auto body = InstallPopUp::label(*card, { s(15), title->frame().maxY() + s(10), b - 30, 100 }, Gfx::Font::system(16), 0x333333,
        InstallTexts::converted("        安装包正在处理中，处理完成后会弹出安装提示，点击安装即可。如果等待时间过长，可再次点击下载按钮。"));
    // Zero lifts the line limit so that the long text wraps.
    body->setNumberOfLines(0);

    // With a 305 wide card the button is 185 wide with 60 on either side, and its foot ends 15
    // above the card's.
    okBtn = UI::Button::make({ s(60), card->frame().height() - s(55), b - s(120), s(40) });
    okBtn->setTitle(Fnd::Str(InstallTexts::converted("知道啦")));
    okBtn->setTitleColor(ToolClass::colorWithHex(0xFFB618));
    okBtn->titleLabel()->setFont(Gfx::Font::boldSystem(18));
    okBtn->layer().setCornerRadius(s(20));
    okBtn->layer().setBorderWidth(1);
    okBtn->layer().setBorderColor(ToolClass::colorWithHex(0xFFB618));
    okBtn->addAction(close, UI::ControlEventTouchUpInside);
    card->addSubview(okBtn);
}

void DownPersonalView::close()
{
    removeFromSuperview();
}

void DownPersonalView::downGame()
{
    if (gameModel)
        InstallLink::loadHidden(gameModel->game_download_url.utf8(), sharedAs<UI::View>(), "package preparation tip");
}
