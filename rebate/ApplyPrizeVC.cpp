/*
 * Shows the claim form for one game's recharges and submits it. viewDidLoad makes sure a model
 * exists, builds the form with initSubview and, when verifyInfo is 1, adds the model's role, item
 * and remark texts. The item wish comes back from WritePropVC through a callback, and the server
 * history opens in a HistoryView that has the form as its delegate. submitApply sends the fields
 * and, on an "ok" answer, posts a notification and pushes the result page. Callbacks hold the form
 * weakly, so a late answer does not touch its views. verifyInfo and applyModel must be set before
 * the view loads.
 */
#include "rebate/ApplyPrizeVC.h"

#include "api/facades/RebateApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplySuccessVC.h"
#include "rebate/BTRebateHelpVC.h"
#include "rebate/HistoryView.h"
#include "rebate/WritePropVC.h"

UI_REGISTER_CLASS(ApplyPrizeVC)

namespace {

constexpr double prizeRowX = 16;
constexpr double prizeFieldX = 75;

// A model text converted for a field; nil gives "".
Fnd::Str prizeConverted(const Fnd::Str& text) { return Fnd::Str(DetailTexts::converted(text.isNil() ? Fnd::Str("") : text)); }

// An entry's value converted for a field; missing or null gives "".
Fnd::Str prizeEntryText(const Fnd::Json& value)
{
    if (value.isMissing() || value.isNull())
        return Fnd::Str("");
    return Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(value))));
}

std::shared_ptr<UI::TextField> prizeField(UI::View* row, const Gfx::Rect& frame, const Fnd::Str& placeholder)
{
    auto field = UI::TextField::make(frame);
    field->setFont(Gfx::Font::system(14));
    field->setTextColor(ToolClass::colorWithHex(0x999999));
    field->setPlaceholder(placeholder);
    row->addSubview(field);
    return field;
}

}

// The amount field and the usable-amount line both show this text, so a model without an amount
// reads as 0 in each.
Fnd::Str ApplyPrizeVC::usableText(const Fnd::Str& usableTotal) { return Fnd::isValidText(usableTotal) ? usableTotal : Fnd::Str("0"); }

// Strictly above zero: "0" is refused and "0.5" accepted. Both the colour of the submit button and
// the check in submitApply go through here, so they agree.
bool ApplyPrizeVC::isUsable(const Fnd::Str& usableTotal) { return Fnd::Json(usableTotal.utf8()).doubleValue() > 0; }

void ApplyPrizeVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    // The rest of the page dereferences applyModel without a check, so a page opened without one
    // works on an empty model.
    if (!applyModel)
        applyModel = ApplyModel::make();
    setTitle(Fnd::Str(DetailTexts::converted(Fnd::Str("储值回馈申请"))));
    const double top = UI::Screen::main().statusBarHeight() + 44;
    mainScroll = UI::ScrollView::make(Gfx::Rect { 0, top, UI::Screen::main().width(), UI::Screen::main().height() - top });
    view()->addSubview(mainScroll);
    initSubview();
    // submitApply sends this id with the form; "0" goes out when none was set.
    if (apply_id.isNil())
        apply_id = Fnd::Str("0");
    if (verifyInfo == 1)
        fillFromModel();
}

void ApplyPrizeVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
    UI::KeyboardAvoidance::shared().setAllEnabled(true);
}

std::shared_ptr<UI::View> ApplyPrizeVC::createView(const Fnd::Str& title)
{
    auto row = UI::View::make(Gfx::Rect { 0, 0, UI::Screen::main().width(), 44 });
    row->setBackgroundColor(ToolClass::colorWithHex(0xF8F8F8));
    DetailViews::round(*row, 5);
    DetailViews::label(row.get(), { 10, 0, 60, 44 }, Fnd::Str(title.described() + ":"), Gfx::Font::boldSystem(13), 0x222222);
    return row;
}

// Returns the field, not the row. Code that adds buttons or a unit to the row reaches it as the
// field's superview, which the scroll view keeps alive.
std::shared_ptr<UI::TextField> ApplyPrizeVC::addRow(const Fnd::Str& title, double y, const Fnd::Str& placeholder, double fieldWidth)
{
    auto row = createView(title);
    row->setFrame(Gfx::Rect { prizeRowX, y, UI::Screen::main().width() - 2 * prizeRowX, 44 });
    mainScroll->addSubview(row);
    return prizeField(row.get(), { prizeFieldX, 0, fieldWidth, 44 }, placeholder);
}

// Places the blocks with a running y; a row takes 44 and a gap of 10. With a role-ID row the tops
// are 75, 129 and 183 for account, time and amount, 241 for the usable line, 281 for the heading,
// 336, 390, 444 and 498 for server, role, ID and item, 552 for the remark and 652 for the button,
// giving a content height of 736. Without that row the item and what follows move up by 54.
void ApplyPrizeVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double rowWidth = width - 2 * prizeRowX;
    const double fieldWidth = rowWidth - prizeFieldX - 10;
    std::weak_ptr<ApplyPrizeVC> weak = sharedAs<ApplyPrizeVC>();
    const ApplyModel& model = *applyModel;

    // Header band: icon, name, "详情".
    auto header = DetailViews::box(mainScroll.get(), { 0, 0, width, 60 }, 0xF3F9FF);
    auto icon = DetailViews::picture(header.get(), { prizeRowX, 10, 40, 40 }, UI::Image::named("bt_place_head"));
    icon->setImageWithURL(model.gameicon.utf8(), UI::Image::named("bt_place_head"));
    gameText = UI::TextField::make(Gfx::Rect { icon->frame().maxX() + 10, 10, width - 160, 40 });
    gameText->setFont(Gfx::Font::boldSystem(14));
    gameText->setTextColor(ToolClass::colorWithHex(0x222222));
    gameText->setText(prizeConverted(model.gamename));
    gameText->setEnabled(false);
    header->addSubview(gameText);
    auto detail = DetailViews::button(header.get(), { width - prizeRowX - 58, 17.5, 58, 25 }, Fnd::Str("详情"), Gfx::Font::system(13), 0xFFFFFF,
        [weak] {
            if (auto self = weak.lock())
                self->to_detail();
        });
    detail->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    DetailViews::round(*detail, 12.5);

    // Sub-account, recharge time, amount.
    double y = header->frame().maxY() + 15;
    accText = addRow(Fnd::Str(DetailTexts::home(120)), y, Fnd::Str(), fieldWidth);
    accText->setText(prizeConverted(model.xh_showname));
    accText->setUserInteractionEnabled(false);
    y += 54;
    timeText = addRow(Fnd::Str(DetailTexts::home(100)), y, Fnd::Str(), fieldWidth);
    timeText->setText(prizeConverted(model.day_time));
    y += 54;
    const Fnd::Str usable = usableText(model.usable_total);
    // 50 narrower than a full field: it ends at rowWidth - 60, leaving 10 points before the clear
    // button.
    numText = addRow(Fnd::Str(DetailTexts::home(122)), y, Fnd::Str(DetailTexts::home(143)), fieldWidth - 50);
    numText->setKeyboardType(UI::KeyboardType::NumberPad);
    numText->setFont(Gfx::Font::system(15));
    numText->setTextColor(ToolClass::colorWithHex(0xFF8F19));
    numText->setText(prizeConverted(usable));
    UI::View* amountRow = numText->superview().get();
    auto clear = DetailViews::button(amountRow, { rowWidth - 50, 12, 20, 20 }, Fnd::Str(), Gfx::Font::system(13), 0x333333, [weak] {
        if (auto self = weak.lock())
            self->clearNum();
    });
    clear->setImage(UI::Image::named("qj_home_close1"));
    DetailViews::label(amountRow, { rowWidth - 25, 0, 20, 44 }, Fnd::Str(DetailTexts::home(126)), Gfx::Font::system(13), 0x333333);
    y += 44 + 14;

    // The usable-amount line, the amount from index 6 in orange.
    const std::string line = DetailTexts::home(139) + "：" + usable.utf8() + DetailTexts::home(126);
    numLab = DetailViews::label(mainScroll.get(), { prizeRowX, y, rowWidth, 20 }, Fnd::Str(""), Gfx::Font::system(13), 0x222222,
        Gfx::TextAlignment::Right);
    numLab->setText(Fnd::Str(line));
    // Colours as many characters as the amount has, from index 6. That fits as long as the
    // home(139) text and the colon together are six characters; a longer or shorter title needs
    // another index. An amount of "128" colours indexes 6 to 8.
    numLab->setAttributedText(
        ToolClass::labelColor(Fnd::Str(line), ToolClass::colorWithHex(0xFF8F19), Fnd::Text16::length(usable.utf8()), 6));
    y += 20 + 20;

    // Section heading and the teaching button.
    DetailViews::picture(mainScroll.get(), { prizeRowX, y, 4, 24 }, UI::Image::named("qoa_rebate_line"));
    DetailViews::label(mainScroll.get(), { prizeRowX + 10, y, 200, 24 }, Fnd::Str(DetailTexts::home(140)), Gfx::Font::boldSystem(18), 0x232323);
    DetailViews::label(mainScroll.get(), { prizeRowX + 10, y + 28, 220, 16 }, Fnd::Str(DetailTexts::home(141)), Gfx::Font::system(13), 0xFF0000);
    // The eight leading spaces keep the title clear of the picture added at 12 to 26.
    auto lesson = DetailViews::button(mainScroll.get(), { width - prizeRowX - 95, y, 95, 30 }, Fnd::Str("        " + DetailTexts::home(58)),
        Gfx::Font::system(13), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->to_lesson();
        });
    lesson->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    DetailViews::round(*lesson, 15);
    DetailViews::picture(lesson.get(), { 12, 8, 14, 14 }, UI::Image::named("qoa_rebate_lesson"));
    y += 30 + 25;

    // Server (with the history button), role name, role id.
    serverText = addRow(Fnd::Str(DetailTexts::home(123)), y, Fnd::Str(DetailTexts::home(144)), fieldWidth - 65);
    // The server field is 65 narrower than a full one and ends at rowWidth - 75, 5 points before
    // this button.
    historyBtn = DetailViews::button(serverText->superview().get(), { rowWidth - 70, 9.5, 60, 25 }, Fnd::Str(DetailTexts::home(142)),
        Gfx::Font::system(12), 0x288DFF, [weak] {
            if (auto self = weak.lock())
                self->to_history();
        });
    DetailViews::round(*historyBtn, 12.5);
    DetailViews::border(*historyBtn, 0.5, 0x288DFF);
    y += 54;
    nameText = addRow(Fnd::Str(DetailTexts::home(124)), y, Fnd::Str(DetailTexts::home(145)), fieldWidth);
    y += 54;
    // The role-ID row exists only when the model has a title for it, so idText can stay null and
    // has to be tested before it is used.
    if (Fnd::isValidText(model.role_id_title)) {
        idText = addRow(model.role_id_title, y, model.role_id_tip, fieldWidth);
        y += 54;
    }
    for (const auto& field : { serverText, nameText, idText }) {
        if (!field)
            continue;
        // The field stores this action, so a strong capture of the field would be a cycle that
        // keeps it alive.
        std::weak_ptr<UI::TextField> weakField = field;
        field->addAction(
            [weak, weakField] {
                auto self = weak.lock();
                auto changed = weakField.lock();
                if (self && changed)
                    self->textFieldDidChange(*changed);
            },
            UI::ControlEventEditingChanged);
    }

    // Item reward (opens the wish form), remark, submit.
    propText = addRow(Fnd::Str(DetailTexts::home(146)), y, Fnd::Str(DetailTexts::home(147)), fieldWidth - 20);
    // Returns true when the page is gone; otherwise textFieldShouldBeginEditing decides and opens
    // the wish page instead of the keyboard.
    propText->shouldBeginEditing = [weak](UI::TextField& field) {
        auto self = weak.lock();
        return !self || self->textFieldShouldBeginEditing(field);
    };
    DetailViews::picture(propText->superview().get(), { rowWidth - 24, 15, 14, 14 }, UI::Image::named("bt_right"));
    y += 54;

    auto remarkBox = DetailViews::box(mainScroll.get(), { prizeRowX, y, rowWidth, 80 }, 0xF8F8F8);
    DetailViews::round(*remarkBox, 3);
    DetailViews::label(remarkBox.get(), { 10, 8, 60, 20 }, Fnd::Str(DetailTexts::home(148) + ":"), Gfx::Font::boldSystem(13), 0x222222);
    // Starts 5 left of the field column; the placeholder inside is 5 in, which lines it up with
    // the other rows at 75.
    remarkView = UI::TextView::make(Gfx::Rect { prizeFieldX - 5, 0, rowWidth - prizeFieldX, 80 });
    remarkView->setFont(Gfx::Font::system(12));
    remarkView->setTextColor(ToolClass::colorWithHex(0x999999));
    remarkView->setBackgroundColor(Gfx::Color::clear());
    remarkView->setDelegate(weak);
    remarkBox->addSubview(remarkView);
    placeLab = DetailViews::label(remarkView.get(), { 5, 8, rowWidth - prizeFieldX - 10, 16 }, Fnd::Str(DetailTexts::home(149)),
        Gfx::Font::system(12), 0x999999);
    placeLab->setNumberOfLines(0);
    y += 80 + 20;

    submitBtn = DetailViews::button(mainScroll.get(), { 30, y, width - 60, 44 }, Fnd::Str(DetailTexts::home(150)), Gfx::Font::system(15), 0xFFFFFF,
        [weak] {
            if (auto self = weak.lock())
                self->submitApply();
        });
    // Grey is only a hint: the button stays tappable, and submitApply then says why nothing is
    // sent.
    submitBtn->setBackgroundColor(ToolClass::colorWithHex(isUsable(model.usable_total) ? 0x288DFF : 0xB3B3B3));
    DetailViews::round(*submitBtn, 3);
    mainScroll->setContentSize(Gfx::Size { width, submitBtn->frame().maxY() + 40 });
}

void ApplyPrizeVC::fillFromModel()
{
    // Account, time and amount are already filled from the model by initSubview; this adds the
    // server, role, item and remark.
    const ApplyModel& model = *applyModel;
    serverText->setText(prizeConverted(model.servername));
    nameText->setText(prizeConverted(model.role_name));
    if (idText)
        idText->setText(prizeConverted(model.role_id));
    propText->setText(prizeConverted(model.prop_beizhu));
    remarkView->setText(prizeConverted(model.user_beizhu));
    placeLab->setHidden(true);
}

void ApplyPrizeVC::to_detail()
{
    auto detail = BTGameDetailVC::make();
    detail->setGameid(applyModel->gameid);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void ApplyPrizeVC::to_lesson()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(BTRebateHelpVC::make(), true);
}

void ApplyPrizeVC::clearNum() { numText->setText(Fnd::Str("")); }

void ApplyPrizeVC::textFieldDidChange(UI::TextField& field)
{
    // Fields are told apart by address. When there is no role-ID row, idText is null and matches
    // no field.
    if (&field == serverText.get() || &field == nameText.get())
        field.capLength(nameLength);
    else if (&field == idText.get())
        field.capLength(idLength);
}

bool ApplyPrizeVC::textFieldShouldBeginEditing(UI::TextField& field)
{
    if (&field != propText.get())
        return true;
    auto wish = WritePropVC::make();
    // Hands over the current text so the user goes on from it.
    wish->setContent(propText->text());
    if (auto navigation = navigationController())
        navigation->pushViewController(wish, true);
    std::weak_ptr<ApplyPrizeVC> weak = sharedAs<ApplyPrizeVC>();
    wish->setSaveClick([weak](const Fnd::Str& text) {
        if (auto self = weak.lock())
            self->propText->setText(text);
    });
    // Refusing the edit keeps the keyboard closed; the field gets its text from the saved wish or
    // from fillFromModel.
    return false;
}

void ApplyPrizeVC::textViewDidChange(UI::TextView& textView)
{
    placeLab->setHidden(!textView.text().isEmpty());
    textView.capLength(remarkLength);
}

void ApplyPrizeVC::chooseHistoryAcc(const Fnd::Json& entry)
{
    // Server and role are replaced together, so a value missing in the entry blanks its field and
    // nothing is left over from another role.
    serverText->setText(prizeEntryText(entry["servername"]));
    nameText->setText(prizeEntryText(entry["role_name"]));
    if (idText)
        idText->setText(prizeEntryText(entry["role_id"]));
}

void ApplyPrizeVC::chooseTrumpet(const Fnd::Json& entry) { accText->setText(prizeEntryText(entry["username"])); }

void ApplyPrizeVC::to_history()
{
    std::weak_ptr<ApplyPrizeVC> weak = sharedAs<ApplyPrizeVC>();
    RebateApi::getServerHistory(
        applyModel->xh_username, applyModel->gameid,
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            const Fnd::Json& data = reply["data"];
            // The type of data decides here, not the state: anything but an array means there is
            // nothing to pick from. An empty array still opens the picker.
            if (!data.isArray()) {
                ToolClass::showMessage(Fnd::Str(DetailTexts::home(151)));
                return;
            }
            auto navigation = self->navigationController();
            if (!navigation)
                return;
            // Sized to the navigation controller's view and added there, so it lies over the
            // navigation bar as well as the form.
            auto picker = HistoryView::initWithFrame(navigation->view()->bounds(), data, prizeConverted(self->applyModel->gamename));
            picker->delegate = std::static_pointer_cast<HistoryViewDelegate>(self);
            navigation->view()->addSubview(picker);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void ApplyPrizeVC::submitApply()
{
    // Tests the model's usable_total and not the amount in numText, which is sent along with the
    // other fields.
    if (!isUsable(applyModel->usable_total)) {
        ToolClass::showMessage(Fnd::Str("您的储值未达到申请条件！"));
        return;
    }
    std::weak_ptr<ApplyPrizeVC> weak = sharedAs<ApplyPrizeVC>();
    // The sub-account is sent as the model's xh_username, while the account row starts with
    // xh_showname. Without a role-ID row the ID goes out as an empty text.
    RebateApi::applyPrize(applyModel->sid, applyModel->xh_username, apply_id, serverText->text(), nameText->text(),
        idText ? idText->text() : Fnd::Str(""), remarkView->text(), propText->text(), Fnd::Str(numText->text().described()),
        [weak](Fnd::Json&& reply) {
            // isText comes first, so a missing state is a failure too. The form stays open with
            // its fields, and the user can correct them and send again.
            if (!reply["state"].isText() || reply["state"].text() != "ok") {
                ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
                return;
            }
            // Posted even when the form has closed meanwhile.
            Fnd::NotificationCenter::defaultCenter().post("applyRebateSuccess");
            // ApplyGameVC answers that notification by loading page 1 again, which needs no form;
            // the steps from here on do.
            auto self = weak.lock();
            if (!self)
                return;
            auto detail = ApplySuccessVC::make();
            detail->setAid(Fnd::Str(ToolClass::dataChangeString(reply["data"]["apply_id"])));
            detail->setComeType(1);
            if (auto navigation = self->navigationController())
                navigation->pushViewController(detail, true);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}
