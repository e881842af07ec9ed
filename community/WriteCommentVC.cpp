/*
 * Lets a user type a comment on a game, add pictures and send both. The opener sets the game and
 * the delegate first; viewDidLoad then builds the controls, which the later callbacks use without
 * testing for null. Each edit passes through textViewDidChange, which keeps the publish button,
 * the length limit and the placeholder in step with the text. Publishing checks the length again,
 * puts up the progress HUD and sends the request; the reply either ends in publishSuccess or
 * leaves an error on display.
 */
#include "community/WriteCommentVC.h"

#include "api/facades/CommunityApi.h"
#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTP.h"
#include "api/transport/HTTPError.h"
#include "screenparts/comments/TypingLimit.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/web/QJWebVC.h"
#include "screenparts/pictures/QuillImagesView.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/QJGradientButton.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Font.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Control.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"

UI_REGISTER_CLASS(WriteCommentVC)

void WriteCommentVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF9F9F9));
    // Has to exist before initSubview runs, since the picture grid is handed this pointer when it
    // is built.
    photoAry = std::make_shared<std::vector<Fnd::Json>>();
    initSubview();
}

void WriteCommentVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Repeated at each appearance because the rules page is pushed on the same navigation
    // controller, and the bar may be showing when the user comes back. This screen draws its own
    // title and back button.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void WriteCommentVC::viewDidAppear(bool animated)
{
    BaseVC::viewDidAppear(animated);
    // Focus is taken once the screen is visible, and again on each return to it, so the user can
    // type without tapping the box.
    contentText->becomeFirstResponder();
}

void WriteCommentVC::initSubview()
{
    const double W = UI::Screen::main().width();
    const double S = UI::Screen::main().statusBarHeight();
    // The button handlers capture this weak pointer. The screen owns its view, which holds the
    // buttons, so a strong capture would form a cycle and keep the screen alive after it closes.
    std::weak_ptr<WriteCommentVC> weak = sharedAs<WriteCommentVC>();

    auto backBtn = UI::Button::make({ 20, S, 30, 44 });
    backBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->back();
    }, UI::ControlEventTouchUpInside);
    auto backImg = UI::ImageView::make({ 0, 12, 20, 20 });
    backImg->setImage(UI::Image::named("bt_back"));
    backBtn->addSubview(backImg);
    view()->addSubview(backBtn);

    auto titleLab = UI::Label::make({ 50, S + 7, W - 160, 30 });
    titleLab->setFont(Gfx::Font::boldSystem(18));
    titleLab->setTextColor(ToolClass::colorWithHex(0x232323));
    titleLab->setTextAlignment(Gfx::TextAlignment::Left);
    titleLab->setText(Fnd::Str(DetailTexts::userCenter(450)));
    view()->addSubview(titleLab);

    publishBtn = QJGradientButton::make({ W - 80, S + 9, 60, 26 });
    publishBtn->setBackgroundColor(ToolClass::colorWithHex(0xD6D6D6));
    publishBtn->titleLab->setFont(Gfx::Font::system(14));
    publishBtn->titleLab->setText(Fnd::Str(DetailTexts::userCenter(323)));
    publishBtn->layer().setCornerRadius(13);
    publishBtn->setClipsToBounds(true);
    publishBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->publistComment();
    }, UI::ControlEventTouchUpInside);
    // Call this only after publishBtn is assigned, because it dereferences the button. The form
    // starts empty, hence below minLength.
    setPublishActive(false);
    view()->addSubview(publishBtn);

    // The card is inset by 20 on each side and its contents by a further 15, which is where W - 70
    // comes from: on a screen 375 wide the card takes 335 and its contents 305.
    m_backView = UI::View::make({ 20, S + 54, W - 40, 340 });
    m_backView->setBackgroundColor(Gfx::Color::whiteColor());
    m_backView->layer().setBorderWidth(1);
    m_backView->layer().setBorderColor(ToolClass::colorWithHex(0xF2F2F2));
    m_backView->layer().setCornerRadius(5);
    m_backView->setClipsToBounds(true);
    m_backView->setUserInteractionEnabled(true);
    view()->addSubview(m_backView);

    auto rewardLab = UI::Label::make({ 15, 0, W - 70, 50 });
    rewardLab->setFont(Gfx::Font::system(16));
    rewardLab->setTextColor(ToolClass::colorWithHex(0x333333));
    rewardLab->setAdjustsFontSizeToFitWidth(true);
    rewardLab->setAttributedText(ToolClass::labelColor(Fnd::Str(DetailTexts::userCenter(451)), ToolClass::colorWithHex(0x288DFF), 6, 11));
    m_backView->addSubview(rewardLab);

    auto divider = UI::View::make({ 15, 50, W - 70, 0.5 });
    divider->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    m_backView->addSubview(divider);

    contentText = UI::TextView::make({ 15, 65.5, W - 70, 100 });
    contentText->setBackgroundColor(Gfx::Color::whiteColor());
    contentText->setFont(Gfx::Font::system(13));
    contentText->setTextColor(ToolClass::colorWithHex(0x333333));
    contentText->setDelegate(std::weak_ptr<UI::TextViewDelegate>(sharedAs<WriteCommentVC>()));
    m_backView->addSubview(contentText);

    // The label sits inside the text view, so it moves with the text box. Screens narrower than
    // 375 get a taller label because the hint wraps onto more lines there.
    m_placeLab = UI::Label::make({ 3, 5, contentText->frame().width(), W < 375 ? 50.0 : 35.0 });
    m_placeLab->setFont(Gfx::Font::system(13));
    m_placeLab->setTextColor(ToolClass::colorWithHex(0x9B9B9B));
    m_placeLab->setNumberOfLines(0);
    m_placeLab->setText(Fnd::Str(DetailTexts::userCenter(452)));
    contentText->addSubview(m_placeLab);

    // The grid is built only while cid is unset; a cid given beforehand is sent as it is and the
    // comment goes out without pictures. The grid starts at 65.5 + 100 + 10 = 175.5 and ends at
    // 335.5, just inside the card's height of 340, so a taller text box needs a taller card.
    if (!cid) {
        pickerView = QuillImagesView::make({ 15, contentText->frame().maxY() + 10, W - 70, 160 }, 4, 10, photoAry);
        pickerView->navcDelegate = std::static_pointer_cast<QuillImagesViewDelegate>(sharedAs<WriteCommentVC>());
        pickerView->maxSelectedCount = 6;
        m_backView->addSubview(pickerView);
        cid = Fnd::Str();
    }

    auto rulesBtn = UI::Button::make({ W - 150, m_backView->frame().maxY() + 10, 120, 30 });
    rulesBtn->setTitle(Fnd::Str(DetailTexts::userCenter(453)));
    rulesBtn->setTitleColor(ToolClass::colorWithHex(0x3478F6));
    rulesBtn->titleLabel()->setFont(Gfx::Font::system(13));
    // Shifts the title to the right to clear the icon, which covers the first 16 points of the
    // button.
    rulesBtn->setTitleEdgeInsets({ 0, 20, 0, 0 });
    rulesBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->to_verifyRule();
    }, UI::ControlEventTouchUpInside);
    auto ruleImg = UI::ImageView::make({ 0, 7, 16, 16 });
    ruleImg->setImage(UI::Image::named("qoa_home_rule"));
    rulesBtn->addSubview(ruleImg);
    view()->addSubview(rulesBtn);
}

void WriteCommentVC::setPublishActive(bool active)
{
    // Hiding the gradient uncovers the grey background set in initSubview, which is the inactive
    // look. Touches are switched along with it, so look and behaviour cannot drift apart.
    if (publishBtn->gradient)
        publishBtn->gradient->setHidden(!active);
    publishBtn->setUserInteractionEnabled(active);
}

void WriteCommentVC::textViewDidChange(UI::TextView& view)
{
    // The length is counted in UTF-16 units, so an emoji outside the basic plane counts as two.
    // Fourteen units keep the button off and the fifteenth turns it on.
    const std::string typed = view.text().utf8();
    setPublishActive(Fnd::Text16::length(typed) >= minLength);
    if (Fnd::Text16::length(typed) >= maxLength)
        view.setText(Fnd::Str(TypingLimit::prefix(typed, maxLength)));
    // Reads the view again instead of using typed, since the text may just have been replaced by
    // its prefix.
    m_placeLab->setHidden(!view.text().utf8().empty());
}

void WriteCommentVC::textViewDidBeginEditing(UI::TextView&)
{
    m_backView->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
}

void WriteCommentVC::textViewDidEndEditing(UI::TextView&)
{
    m_backView->layer().setBorderColor(ToolClass::colorWithHex(0xF2F2F2));
}

// Puts the keyboard away when the grid reports a click.
void WriteCommentVC::QuillImagesViewClick() { contentText->resignFirstResponder(); }

void WriteCommentVC::publistComment()
{
    contentText->resignFirstResponder();
    // Copies the current selection for the request; without a grid the list is empty.
    const HTTP::Images pictures = pickerView ? HTTP::Images(pickerView->selectedPhotos.begin(), pickerView->selectedPhotos.end())
                                             : HTTP::Images();
    // The button is already off below minLength, but this method is public and can be called
    // without it. Returning here, before the HUD is shown, leaves nothing to dismiss.
    if (Fnd::Text16::length(contentText->text().utf8()) < minLength) {
        ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(325)));
        return;
    }
    // From here on each outcome has to replace or dismiss the HUD: the accepted reply dismisses
    // it, while a refusal and a transport error turn it into an error message.
    ProgressHUD::shared().show(Fnd::Str(DetailTexts::userCenter(73)));
    // The request may outlast the screen. The HUD and the toasts are shared and still get updated
    // then, while the steps that need the screen are skipped.
    std::weak_ptr<WriteCommentVC> weak = sharedAs<WriteCommentVC>();
    CommunityApi::addComment(contentText->text(), gameid, pictures, cid.value_or(Fnd::Str()),
        [weak](const Fnd::Json& reply) {
            if (reply["state"].text() == "ok") {
                ProgressHUD::shared().dismiss();
                ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(454)));
                if (auto self = weak.lock())
                    self->publishSuccess();
                return;
            }
            ProgressHUD::shared().showError(ZMChineseConvert::languageAutoConvert(ToolClass::dataChangeString(reply["msg"])), errorSeconds);
            // A lost login shows the server's message first and then also starts the login flow;
            // other refusals stop at the message, and the typed text stays in place.
            if (reply["state"].text() == "no_login") {
                if (auto self = weak.lock())
                    self->to_login();
            }
        },
        [](const HTTPError&) { ProgressHUD::shared().showError(Fnd::Str(DetailTexts::userCenter(455)), errorSeconds); });
}

void WriteCommentVC::publishSuccess()
{
    // The delegate is held weakly and may be gone, in which case the screen just closes. It is
    // told before the dismissal starts.
    if (auto listener = delegate.lock())
        listener->publishSuccess();
    dismissViewController(true);
}

void WriteCommentVC::to_verifyRule()
{
    auto web = QJWebVC::make();
    web->webURL = Fnd::Str(ApiFunc::urlManage(UserApi::webURL("/index.php/gf/hcomment")));
    if (auto navigation = navigationController())
        navigation->pushViewController(web, true);
}

void WriteCommentVC::back()
{
    // Only the text decides whether to ask, so chosen pictures without any text are dropped
    // without a question.
    if (contentText->text().utf8().empty()) {
        dismissViewController(true);
        return;
    }
    std::weak_ptr<WriteCommentVC> weak = sharedAs<WriteCommentVC>();
    auto alert = UI::AlertController::make(Fnd::Str(), Fnd::Str(DetailTexts::recharge(61)), UI::AlertControllerStyle::Alert);
    // The cancel action needs no handler: the alert closes and the form stays as it was.
    alert->addAction(UI::AlertAction::make(Fnd::Str(DetailTexts::search(9)), UI::AlertActionStyle::Cancel));
    alert->addAction(UI::AlertAction::make(Fnd::Str(DetailTexts::recharge(62)), UI::AlertActionStyle::Default, [weak](UI::AlertAction&) {
        if (auto self = weak.lock())
            self->dismissViewController(true);
    }));
    presentViewController(alert, true);
}

// Builds the screen without presenting it; that is left to the caller. The screen keeps only a
// weak reference to the delegate, so the caller must keep it alive to hear of an accepted comment.
OPEN_SCREEN_WITH(writeComment, WriteCommentVC, [](const Fnd::Str& gamename, const Fnd::Str& gameid, const std::shared_ptr<CommentWriterDelegate>& delegate)
    -> std::shared_ptr<BaseVC> {
    auto screen = WriteCommentVC::make();
    screen->setGamename(gamename);
    screen->setGameid(gameid);
    screen->setDelegate(delegate);
    return screen;
})
