/*
 * Lets a logged-in user type a short question about a game and send it. openFrom decides whether
 * the form may open at all, and fills in the game before pushing it. Each edit runs through
 * textViewDidChange, which switches the ask button, cuts long text and toggles the placeholder.
 * Publishing repeats the login and length checks, because either may have changed or been bypassed
 * since the form opened, and an accepted question leads straight to its detail screen.
 */
#include "community/WriteQuestionVC.h"

#include "api/facades/CommunityApi.h"
#include "api/transport/HTTPError.h"
#include "community/AskQuestionDetailVC.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "screenparts/views/QJGradientButton.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "messages/ServiceVC.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Control.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"

UI_REGISTER_CLASS(WriteQuestionVC)

std::string WriteQuestionVC::cutText(const std::string& text, std::size_t limit)
{
    // Text within the limit comes back unchanged, which lets textViewDidChange compare the result
    // with its input to see whether anything was cut.
    if (Fnd::Text16::length(text) <= limit)
        return text;
    // The limit is lowered by one if the last unit kept would be the first half of a surrogate
    // pair. With a limit of 100 and an emoji occupying units 99 and 100, unit 99 is a high
    // surrogate, so the cut falls at 99 and the whole emoji goes.
    std::size_t end = limit;
    if (end > 0) {
        const char16_t last = Fnd::Text16::unitAt(text, end - 1);
        if (last >= 0xD800 && last <= 0xDBFF)
            --end;
    }
    return Fnd::Text16::substringTo(text, end);
}

// The checks run in a fixed order: login first, then permission, then a navigation controller to
// push on. A user who is not logged in therefore sees the login flow and not the toast, and has to
// open the form again afterwards.
void WriteQuestionVC::openFrom(BaseVC& opener, const Fnd::Json& data)
{
    if (!TempData::getuserdata()) {
        opener.to_login();
        return;
    }
    // Any value other than 1 counts as a refusal.
    if (data["can_question"].intValue() != 1) {
        ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(416)));
        return;
    }
    auto navigation = opener.navigationController();
    if (!navigation)
        return;
    auto write = WriteQuestionVC::make();
    write->setGamename(Fnd::Str(ToolClass::dataChangeString(data["gamename"])));
    write->setGameid(Fnd::Str(ToolClass::dataChangeString(data["gameid"])));
    write->setNum(data["play_count"].intValue());
    navigation->pushViewController(write, true);
}

void WriteQuestionVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF9F9F9));
    initSubview();
}

void WriteQuestionVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double status = UI::Screen::main().statusBarHeight();
    // Handlers stored in the view tree hold the screen weakly, because the screen owns that tree
    // and a strong capture would keep both alive.
    std::weak_ptr<WriteQuestionVC> weakSelf = sharedAs<WriteQuestionVC>();

    auto backBtn = UI::Button::make({ 20, status, 30, 44 });
    DetailViews::picture(backBtn.get(), { 0, 12, 20, 20 }, UI::Image::named("bt_back"));
    backBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->back();
    }, UI::ControlEventTouchUpInside);
    view()->addSubview(backBtn);
    DetailViews::label(view().get(), { 50, status + 7, width - 160, 30 }, DetailTexts::userCenter(469), Gfx::Font::boldSystem(18), 0x232323);

    publishBtn = QJGradientButton::make(Gfx::Rect { width - 80, status + 9, 60, 26 });
    publishBtn->setBackgroundColor(ToolClass::colorWithHex(0xD6D6D6));
    publishBtn->titleLab->setFont(Gfx::Font::system(14));
    publishBtn->titleLab->setText(Fnd::Str(DetailTexts::userCenter(456)));
    DetailViews::round(*publishBtn, 13);
    publishBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->publistComment();
    }, UI::ControlEventTouchUpInside);
    view()->addSubview(publishBtn);
    // Needs publishBtn to be assigned already. The box is empty at this point, so the button
    // starts grey and deaf to touches.
    setPublishActive(false);

    m_backView = DetailViews::box(view().get(), { 20, status + 54, width - 40, 220 }, 0xFFFFFF);
    DetailViews::border(*m_backView, 1, 0xF2F2F2);
    DetailViews::round(*m_backView, 5);
    DetailViews::label(m_backView.get(), { 15, 0, width - 70, 50 }, DetailTexts::userCenter(470), Gfx::Font::system(16), 0x333333)
        ->setAdjustsFontSizeToFitWidth(true);
    DetailViews::box(m_backView.get(), { 15, 50, width - 70, 0.5 }, 0xF2F2F2);
    contentText = UI::TextView::make({ 15, 65.5, width - 70, 160 });
    contentText->setBackgroundColor(Gfx::Color::whiteColor());
    contentText->setFont(Gfx::Font::system(13));
    contentText->setTextColor(ToolClass::colorWithHex(0x333333));
    contentText->setKeyboardType(UI::KeyboardType::NamePhonePad);
    contentText->setDelegate(weakSelf);
    m_backView->addSubview(contentText);
    // The placeholder is a child of the text view, not part of its text, so it never counts
    // towards the length or gets sent.
    m_placeLab = DetailViews::label(contentText.get(), { 3, 5, width - 70, width < 375 ? 35.0 : 25.0 }, DetailTexts::userCenter(471),
        Gfx::Font::system(13), 0x9B9B9B);
    m_placeLab->setNumberOfLines(0);

    auto note = DetailViews::label(view().get(), { 18, m_backView->frame().maxY() + 20, 180, 30 }, DetailTexts::userCenter(472),
        Gfx::Font::system(14), 0x9B9B9B);
    // Placed from the note's frame: the note starts at 18 and is 180 wide, so the button begins at
    // 198 and ends at 278. Changing the note's width moves the button with it.
    auto service = DetailViews::button(view().get(), { note->frame().maxX(), note->frame().minY(), 80, 30 }, DetailTexts::userCenter(473),
        Gfx::Font::system(14), 0x333333, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->to_service();
        });
    service->setBackgroundColor(Gfx::Color::whiteColor());
    DetailViews::round(*service, 15);
    DetailViews::border(*service, 1, 0xD6D6D6);
}

void WriteQuestionVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Hidden again on each appearance, since the screens pushed from here share the navigation
    // controller and may have brought the bar back.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void WriteQuestionVC::viewDidAppear(bool animated)
{
    BaseVC::viewDidAppear(animated);
    // Also runs on return from the customer-service screen, so typing can go on at once.
    contentText->becomeFirstResponder();
}

void WriteQuestionVC::setPublishActive(bool active)
{
    // The gradient lies over the grey background; hiding it gives the inactive look, and touches
    // are switched to match.
    if (publishBtn->gradient)
        publishBtn->gradient->setHidden(!active);
    publishBtn->setUserInteractionEnabled(active);
}

void WriteQuestionVC::back()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void WriteQuestionVC::to_service()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(ServiceVC::make(), true);
}

void WriteQuestionVC::textViewDidChange(UI::TextView& textView)
{
    const std::string text = textView.text().utf8();
    // Judged on the text before cutting. That is enough, because a cut leaves at least 99 units,
    // well above minLength.
    setPublishActive(Fnd::Text16::length(text) >= minLength);
    if (Fnd::Text16::length(text) >= maxLength) {
        const std::string cut = cutText(text, maxLength);
        // Written back only when something was really cut: text of exactly 100 units passes the
        // length test above but is left alone, which spares the view a needless reset.
        if (cut != text)
            textView.setText(Fnd::Str(cut));
    }
    m_placeLab->setHidden(!textView.text().isEmpty());
}

void WriteQuestionVC::textViewDidBeginEditing(UI::TextView&) { m_backView->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF)); }

void WriteQuestionVC::textViewDidEndEditing(UI::TextView&) { m_backView->layer().setBorderColor(ToolClass::colorWithHex(0xF2F2F2)); }

void WriteQuestionVC::publistComment()
{
    contentText->resignFirstResponder();
    // The login can end while the form is open, so it is tested again before sending. The typed
    // text stays in the box during the login flow.
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    // One copy of the text is both measured and sent, so the length check holds for exactly what
    // goes out.
    const Fnd::Str text = contentText->text();
    if (Fnd::Text16::length(text.utf8()) < minLength) {
        ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(474)));
        return;
    }
    // The reply may arrive after the form has been popped. The toasts need no screen and appear
    // regardless; opening the detail does need one.
    std::weak_ptr<WriteQuestionVC> weakSelf = sharedAs<WriteQuestionVC>();
    CommunityApi::userAskGameQuestion(gameid, text,
        [weakSelf](const Fnd::Json& reply) {
            if (reply["state"].text() != "ok") {
                ToolClass::showMessage(Fnd::Str(DetailTexts::converted(ToolClass::dataChangeString(reply["msg"]))));
                return;
            }
            ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(475)));
            auto self = weakSelf.lock();
            // Without a live form on a navigation stack there is nowhere to push the detail, so
            // the success toast is all the user gets.
            if (!self || !self->navigationController())
                return;
            auto detail = AskQuestionDetailVC::make();
            // An accepted reply carries the new question's id as its data, and the detail screen
            // receives it before being pushed.
            detail->setQid(reply["data"].intValue());
            detail->backFlag = "1";
            self->navigationController()->pushViewController(detail, true);
        },
        [weakSelf](const Fnd::Json&) {
            if (auto self = weakSelf.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}
