/*
 * Shows a question about two differing accounts and carries out the answer. make stores the
 * hand-off and the scheme before initSubviews builds the panel, because the question reads the
 * game's user name from dict. The buttons lead to cancel, which returns to the game through its
 * URL scheme, or to switchAcc, which passes the hand-off to SDKHandoffLogin::verify and informs
 * the delegate on success. Both remove the dialog first, so the check runs without it on screen.
 */
#include "home/sdk/SwitchAccountView.h"

#include "home/sdk/SwitchAccountViewDelegate.h"
#include "kernel/models/UserModel.h"
#include "home/sdk/SDKHandoffLogin.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

Fnd::Str switchAccountName(const Fnd::Json& value)
{
    // Only text and numbers count as a name; null, missing, objects and arrays give a default Str.
    if (value.isText())
        return Fnd::Str(value.text());
    if (value.isNumber())
        return Fnd::Str(ToolClass::dataChangeString(value));
    return {};
}

}

std::shared_ptr<SwitchAccountView> SwitchAccountView::make(const Gfx::Rect& frame, const Fnd::Json& dic, const Fnd::Str& scheme)
{
    auto view = makeView<SwitchAccountView>(frame);
    view->dict = dic;
    view->urlScheme = scheme;
    view->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    view->initSubviews();
    return view;
}

Gfx::AttributedText SwitchAccountView::questionText(const Fnd::Str& currentName, const Fnd::Str& gameName)
{
    std::string text = Fnd::format("App当前登录的账号（%@）与游戏内账号（%@）不一致，是否切换为游戏登录账号？", currentName, gameName);
    Gfx::TextAttributes base;
    base.font = Gfx::Font::system(13);
    base.color = Gfx::Color::rgb(0x333333);
    Gfx::AttributedText question(text, base);
    Gfx::TextAttributes blue;
    blue.color = Gfx::Color::rgb(0x288DFF);
    // The ranges count UTF-16 units, not bytes: 11 units precede the first name and 8 more stand
    // between the names, hence 19. For "abc" and "player" the marked units are 11 to 13 and 22 to
    // 27. A change to the wording has to change both numbers.
    std::size_t currentLength = Fnd::Text16::length(currentName.utf8());
    question.addAttributes({ 11, currentLength }, blue);
    question.addAttributes({ 19 + currentLength, Fnd::Text16::length(gameName.utf8()) }, blue);
    return question;
}

void SwitchAccountView::initSubviews()
{
    auto& screen = UI::Screen::main();
    double panelWidth = screen.width() - 40;
    auto panel = UI::View::make({ 20, (screen.height() - 200) / 2, panelWidth, 200 });
    panel->setBackgroundColor(Gfx::Color::whiteColor());
    panel->layer().setCornerRadius(5);
    addSubview(panel);

    auto title = UI::Label::make({ 10, 0, panelWidth - 10, 50 });
    title->setText(Fnd::Str("切换账号"));
    title->setTextColor(Gfx::Color::rgb(0x288DFF));
    title->setFont(Gfx::Font::system(15));
    panel->addSubview(title);

    auto separator = UI::View::make({ 0, 50, panelWidth, 0.5 });
    separator->setBackgroundColor(Gfx::Color::rgb(0xEEEEEE));
    panel->addSubview(separator);

    auto user = TempData::getuserdata();
    auto question = UI::Label::make({ 10, separator->frame().maxY() + 10, panelWidth - 20, 50 });
    question->setNumberOfLines(0);
    question->setFont(Gfx::Font::system(13));
    question->setTextColor(Gfx::Color::rgb(0x333333));
    question->setAttributedText(questionText(user ? user->username : Fnd::Str(), switchAccountName(dict["username"])));
    panel->addSubview(question);

    // The button actions hold the dialog weakly. A strong pointer would close a cycle, since the
    // dialog owns the panel, the panel its buttons and the buttons their actions.
    std::weak_ptr<SwitchAccountView> weakSelf = sharedAs<SwitchAccountView>();
    double buttonTop = question->frame().maxY() + 20;
    // The 80 points are two margins of 30 and a gap of 20. On a screen 375 wide the panel has 335
    // and each button 127.5, so they span 30 to 157.5 and 177.5 to 305.
    double buttonWidth = (panelWidth - 80) / 2;
    auto makeButton = [&](const Gfx::Rect& frame, const Fnd::Str& text, std::uint32_t color, void (SwitchAccountView::*action)()) {
        auto button = UI::Button::make(frame);
        button->setTitle(text);
        button->setTitleColor(Gfx::Color::whiteColor());
        button->setBackgroundColor(Gfx::Color::rgb(color));
        button->titleLabel()->setFont(Gfx::Font::system(15));
        button->layer().setCornerRadius(5);
        button->addAction([weakSelf, action] {
            if (auto self = weakSelf.lock())
                ((*self).*action)();
        }, UI::ControlEventTouchUpInside);
        panel->addSubview(button);
        return button;
    };
    const auto& texts = LanguageManage::shared().searchTextData;
    // Index 9 needs at least ten texts; with no list or a shorter one the button gets an empty
    // title instead of a read past the end.
    Fnd::Str cancelText = texts && texts->size() > 9 ? Fnd::Str((*texts)[9]) : Fnd::Str();
    auto cancelButton = makeButton({ 30, buttonTop, buttonWidth, 40 }, cancelText, 0xABABAB, &SwitchAccountView::cancel);
    makeButton({ cancelButton->frame().maxX() + 20, buttonTop, buttonWidth, 40 }, Fnd::Str("切换"), 0x288DFF, &SwitchAccountView::switchAcc);
}

void SwitchAccountView::cancel()
{
    // Removal may drop the last owning reference, and urlScheme is read after it, so this local
    // pointer keeps the dialog alive to the end of the method.
    auto keepAlive = sharedAs<SwitchAccountView>();
    removeFromSuperview();
    Fnd::Application::shared().openURL(urlScheme.utf8() + "://");
}

void SwitchAccountView::switchAcc()
{
    auto keepAlive = sharedAs<SwitchAccountView>();
    removeFromSuperview();
    // The callback gets its own copy of the hand-off and a weak delegate, because the dialog may
    // be destroyed before the reply comes.
    Fnd::Json handoff = dict;
    std::weak_ptr<SwitchAccountViewDelegate> delegate = m_delegate;
    // The game's session becomes current only once the server accepted its token.
    SDKHandoffLogin::verify(handoff, [handoff, delegate] {
        // The delegate hears of the switch before the message appears; if it is gone, the message
        // is still shown.
        if (auto receiver = delegate.lock())
            receiver->reloginSuccess(handoff);
        ToolClass::showMessage(Fnd::Str("切换账号成功"));
    });
}
