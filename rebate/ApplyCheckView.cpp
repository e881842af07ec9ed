/*
 * Builds a card with two inputs, checks them, and sends them for one application. The static
 * initWithFrame stores the model and the game type first and then lays out the card, since the
 * title and the later request depend on them. While the user types, the text view calls back into
 * this object, which drives the placeholder and cuts text that is too long. Submitting ends in a
 * message and an open card, in the login page, or in a delegate call followed by the card's
 * removal. Callbacks that need the view hold it weakly, so closing it early is allowed.
 */
#include "rebate/ApplyCheckView.h"

#include "api/facades/RebateApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "rebate/ApplyCheckViewDelegate.h"
#include "rebate/ApplyModel.h"
#include "rebate/RebateNoticeCard.h"

namespace {

// Takes an index into the DetailTexts home table, so the bare numbers passed below (155 to 173)
// are table positions and must move with that table.
Fnd::Str checkText(std::size_t position) { return Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(position)))); }

}

// The view must already be owned by a shared_ptr when initSubview runs, because that method calls
// sharedAs for the delegate and the button callbacks. This is why the layout isn't done while the
// object is being made.
std::shared_ptr<ApplyCheckView> ApplyCheckView::initWithFrame(const Gfx::Rect& frame, const std::shared_ptr<ApplyModel>& model, std::int32_t gameType)
{
    auto view = ApplyCheckView::make(frame);
    view->applyModel = model;
    view->game_type = gameType;
    view->initSubview();
    return view;
}

void ApplyCheckView::initSubview()
{
    // The height is fixed, so the rows below have to fit above the buttons at 386 (386 + 44 =
    // 430). Each row is placed from the maxY of the one before: the divider starts at 215, and the
    // e-mail box ends 160 below the divider's bottom edge. A taller row pushes the later ones down
    // towards the buttons, which don't move.
    card = RebateNoticeCard::card(*this, 430);
    const double a = card->frame().width();
    titleLab = RebateNoticeCard::titleBand(*card, checkText(game_type == 1 ? 155 : 156), UI::Image::named("bt_mine_check"));
    auto intro = RebateNoticeCard::label(*card, { 20, 55, a - 40, 40 }, checkText(165), Gfx::Font::boldSystem(14), 0x333333, 0,
        Gfx::TextAlignment::Center);
    auto ask = RebateNoticeCard::label(*card, { 20, intro->frame().maxY() + 10, a - 40, 20 }, checkText(166), Gfx::Font::system(13), 0x999999);
    auto hint1 = RebateNoticeCard::label(*card, { 20, ask->frame().maxY() + 5, a - 40, 35 }, checkText(158), Gfx::Font::system(13), 0x999999, 0);
    auto hint2 = RebateNoticeCard::label(*card, { 20, hint1->frame().maxY() + 5, a - 40, 35 }, checkText(159), Gfx::Font::system(13), 0x999999, 0);
    auto divider = RebateNoticeCard::divider(*card, hint2->frame().maxY() + 10);

    // The bullet's y is 7 points more than that of its title (17 against 10 below the divider);
    // the e-mail title keeps the same offset, so change both numbers together.
    RebateNoticeCard::addPoint(*card, divider->frame().maxY() + 17);
    auto questionTitle = RebateNoticeCard::label(*card, { 38, divider->frame().maxY() + 10, a - 58, 20 }, checkText(160), Gfx::Font::boldSystem(14), 0x333333);
    auto questionBox = DetailViews::box(card.get(), { 20, questionTitle->frame().maxY() + 10, a - 40, 50 }, 0xF2F2F2);
    DetailViews::round(*questionBox, 5);
    questionText = UI::TextView::make(Gfx::Rect { 10, 0, a - 60, 40 });
    questionText->setFont(Gfx::Font::system(13));
    questionText->setTextColor(ToolClass::colorWithHex(0x333333));
    questionText->setBackgroundColor(Gfx::Color::clear());
    // Without this line neither the length limit nor the placeholder handling below would run.
    questionText->setDelegate(std::static_pointer_cast<UI::TextViewDelegate>(sharedAs<ApplyCheckView>()));
    questionBox->addSubview(questionText);
    // The placeholder is a separate label inside the text view, so it doesn't vanish by itself
    // when text is entered; shouldChangeTextInRange hides and shows it. The e-mail field uses its
    // own setPlaceholder instead.
    placeLab = RebateNoticeCard::label(*questionText, { 3, 5, questionText->frame().width(), 35 }, checkText(167), Gfx::Font::system(13), 0xC9C9CD, 0);

    RebateNoticeCard::addPoint(*card, questionBox->frame().maxY() + 17);
    auto emailTitle = RebateNoticeCard::label(*card, { 38, questionBox->frame().maxY() + 10, a - 58, 20 }, checkText(168), Gfx::Font::boldSystem(14), 0x333333);
    auto emailBox = DetailViews::box(card.get(), { 20, emailTitle->frame().maxY() + 10, a - 40, 30 }, 0xF2F2F2);
    DetailViews::round(*emailBox, 5);
    emailText = UI::TextField::make(Gfx::Rect { 10, 0, a - 60, 30 });
    emailText->setFont(Gfx::Font::system(13));
    emailText->setTextColor(ToolClass::colorWithHex(0x333333));
    emailText->setPlaceholder(checkText(169));
    emailBox->addSubview(emailText);

    // The view owns the buttons and they keep these callbacks, so capturing a shared_ptr would
    // form a cycle and the view would never be freed.
    std::weak_ptr<ApplyCheckView> weak = sharedAs<ApplyCheckView>();
    cancelBtn = RebateNoticeCard::bottomButton(*card, { 0, 386, a / 2, 44 }, Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::search(9)))),
        0x999999, [weak] {
            if (auto self = weak.lock())
                self->close();
        });
    submitBtn = RebateNoticeCard::bottomButton(*card, { a / 2, 386, a / 2, 44 }, checkText(170), 0x288DFF, [weak] {
        if (auto self = weak.lock())
            self->submit();
    });
    // A half-point line between the two buttons, added after them so that their backgrounds don't
    // cover it.
    DetailViews::box(card.get(), { a / 2, 386, 0.5, 44 }, 0xEEEEEE);
}

void ApplyCheckView::submit()
{
    const Fnd::Str question = questionText->text();
    const Fnd::Str email = emailText->text();
    // The description is tested before the address, so with both empty only the message about the
    // description appears. Only emptiness is tested here, not the form of the address.
    if (question.isEmpty())
        return ToolClass::showMessage(checkText(171));
    if (email.isEmpty())
        return ToolClass::showMessage(checkText(172));
    std::weak_ptr<ApplyCheckView> weak = sharedAs<ApplyCheckView>();
    // A view made without a model sends a default Str as the id. Of the three callbacks, only the
    // first needs the view; the second goes to the login page whether or not the card is still
    // open.
    RebateApi::submitCheckApplyPrize(
        applyModel ? applyModel->aid : Fnd::Str(), question, email, game_type,
        [weak](Fnd::Json&& reply) {
            // The card may have been closed while the request ran; then the reply is dropped, with
            // no message and no delegate call. Otherwise this shared_ptr keeps the view alive
            // until the callback ends, even after removeFromSuperview.
            auto self = weak.lock();
            if (!self)
                return;
            // Any state but "ok" counts as a refusal: the server's own message is shown and the
            // card stays open with the user's text, ready to be sent again.
            if (ToolClass::dataChangeString(reply["state"]) != "ok")
                return ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
            if (auto target = self->delegate.lock())
                target->applyCheckSuccess();
            ToolClass::showMessage(checkText(173));
            self->removeFromSuperview();
        },
        [](Fnd::Json&&) { JumpToAppointVC::home_to_login(); }, [](const HTTPError&) { });
}

void ApplyCheckView::close() { removeFromSuperview(); }

void ApplyCheckView::textViewDidChange(UI::TextView& textView)
{
    // Compares addresses, so a change in another text view that reports here is ignored.
    if (&textView != questionText.get())
        return;
    const std::string& text = textView.text().utf8();
    // The length is counted in UTF-16 units, not in UTF-8 bytes, so a Chinese character of three
    // bytes counts as one and most emoji as two.
    if (Fnd::Text16::length(text) <= maxDescription)
        return;
    // A pair cut in half would leave a broken character: keep the whole pair out instead.
    const char16_t last = Fnd::Text16::unitAt(text, maxDescription - 1);
    // The range 0xD800 to 0xDBFF holds the first halves of surrogate pairs. With 130 units, unit
    // 127 is the last one that would be kept: if it is a first half, the cut is made at 127 units,
    // otherwise at 128.
    const bool splitsPair = last >= 0xD800 && last <= 0xDBFF;
    textView.setText(Fnd::Str(Fnd::Text16::substringTo(text, splitsPair ? maxDescription - 1 : maxDescription)));
}

bool ApplyCheckView::shouldChangeTextInRange(UI::TextView&, Gfx::TextRange range, const std::string& replacement)
{
    // Runs before the edit is applied, so it judges by the replacement and the range, not by the
    // view's text. Entering text hides the placeholder, and deleting the single unit at position 0
    // brings it back.
    if (!replacement.empty())
        placeLab->setHidden(true);
    else if (range.location == 0 && range.length == 1)
        placeLab->setHidden(false);
    // Every edit is let through; the limit is enforced afterwards in textViewDidChange.
    return true;
}

std::shared_ptr<UI::View> ApplyCheckView::createPoint() { return RebateNoticeCard::createPoint(); }
