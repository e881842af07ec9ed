/*
 * Shows one rebate application: a coloured header for its state, the submitted values, and the
 * buttons that the state allows. The status from the reply is reduced to a presentation code from
 * 1 to 5, which picks the header row, the notes and the buttons. The fixed views are built at
 * load; once the reply arrives, applyDetail builds the rest from top to bottom, each block placed
 * under the finished frame of the one above, so the order of those steps matters. Cancelling runs
 * through a reason card and a second request, then returns to the page before.
 */
#include "rebate/ApplySuccessVC.h"

#include "api/facades/RebateApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/NavView.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "messages/ServiceVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyPrizeVC.h"
#include "rebate/CancelApplyView.h"
#include "rebate/RebateQuestionView.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// How the header of one presentation code is dressed.
struct DetailHeader {
    // Both heights assume a one-line tip. When the tip is the application's remark, addBackView
    // may replace them with heights derived from the text.
    double bg1Height;
    double bg2Height;
    const char* image1;
    const char* image2;
    std::uint32_t pillColour;
    std::size_t stateText;
    std::uint32_t stateColour;
    std::size_t tipText; // 0: the application's remark
    std::uint32_t tipColour;
    // Text positions of the lines under the tip, in display order; a badge number is the index
    // plus one, so reordering renumbers them.
    std::vector<std::size_t> notes;
};

// Row order is the contract: the row at index code - 1 belongs to that code. The array is static,
// so the returned reference stays valid for the whole run.
const DetailHeader& detailHeader(std::int32_t code)
{
    static const DetailHeader headers[] = {
        { 242, 177, "qoa_rebate_bg33", "qoa_rebate_bg3", 0xF98734, 104, 0xFFFFFF, 109, 0xFFF000, {} },
        { 302, 233, "qoa_rebate_bg11", "qoa_rebate_bg1", 0x2B5BE2, 102, 0xFFFFFF, 110, 0xFFF000, { 111, 112 } },
        { 332, 263, "qoa_rebate_bg22", "qoa_rebate_bg2", 0xF53351, 103, 0xFFFFFF, 113, 0xFFF000, { 111, 112, 114 } },
        { 312, 247, "qoa_rebate_bg44", "qoa_rebate_bg4", 0xD2D2D2, 106, 0x232323, 0, 0xFF0000, { 115, 116 } },
        { 232, 167, "qoa_rebate_bg44", "qoa_rebate_bg4", 0xD2D2D2, 117, 0x232323, 118, 0x777777, {} },
    };
    // The clamp keeps the index inside the five rows: 0 gives the first row, and 9 becomes 5 and
    // gives index 4.
    return headers[std::clamp(code, 1, 5) - 1];
}

Fnd::Str detailHomeText(std::size_t position) { return Fnd::Str(DetailTexts::converted(DetailTexts::home(position))); }

Fnd::Str detailConverted(const Fnd::Str& text) { return Fnd::Str(DetailTexts::converted(text)); }

// Measures at the 13-point system font, which the tip, note and value labels also use. Changing
// the font in one place alone would make frames too short or too tall for their text.
double detailMeasured(const Fnd::Str& text, double width)
{
    return ToolClass::getSpaceLabelHeight(Fnd::Json(text.utf8()), Gfx::Font::system(13), width, 0, 0).height;
}

bool detailReplyOk(const Fnd::Json& reply) { return reply["state"].isText() && reply["state"].text() == "ok"; }

void detailToast(const Fnd::Json& reply) { ToolClass::showMessage(detailConverted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))); }

}

// Status numbers and codes differ, so they must not be mixed: status 1 is code 2 and status 2 is
// code 3. Everything without a case, including -1 and 0, shares code 5 and so also gets its two
// buttons.
std::int32_t ApplySuccessVC::presentationCode(std::int32_t status)
{
    switch (status) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 10:
        return 1;
    case -2:
        return 4;
    default:
        return 5;
    }
}

// Takes a presentation code, not a raw status, and returns the text without the conversion that
// detailHomeText applies.
std::string ApplySuccessVC::stateWord(std::int32_t code) { return DetailTexts::home(detailHeader(code).stateText); }

void ApplySuccessVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(detailHomeText(107));
    // Row height for createLab, createLab1 and the row helper; it has to be set before a reply
    // builds the rows.
    h = 20;
    initSubview();
    // Added after the scroll view, so the bar lies on top of the content that scrolls beneath it.
    initBarManager();
    getDetail();
}

// The page draws its own bar in initBarManager, so the system one is hidden on each appearance.
void ApplySuccessVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

// Loads again with the same aid; applyDetail clears the blocks of an earlier load first.
void ApplySuccessVC::loginSuccess() { getDetail(); }

void ApplySuccessVC::initSubview()
{
    const double w = UI::Screen::main().width();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    mainScroll = UI::ScrollView::make(view()->bounds());
    // The delegate is attached before navView is created, which is why scrollViewDidScroll checks
    // for a null bar.
    mainScroll->setDelegate(std::weak_ptr<UI::ScrollViewDelegate>(sharedAs<ApplySuccessVC>()));
    view()->addSubview(mainScroll);

    // These sizes only hold until a reply arrives; addBackView sets the final frames and images
    // from the header table.
    bgImg1 = UI::ImageView::make(Gfx::Rect { 0, 0, w, 312 });
    mainScroll->addSubview(bgImg1);
    bgImg2 = UI::ImageView::make(Gfx::Rect { 0, top, w, 247 });
    mainScroll->addSubview(bgImg2);

    stateLab1 = UI::Label::make(Gfx::Rect { (w - 73) / 2, 28, 73, 20 });
    stateLab1->setFont(Gfx::Font::system(12));
    stateLab1->setTextColor(Gfx::Color::whiteColor());
    stateLab1->setTextAlignment(Gfx::TextAlignment::Center);
    stateLab1->layer().setCornerRadius(10);
    stateLab1->setClipsToBounds(true);
    stateLab1->setText(detailHomeText(108));
    bgImg2->addSubview(stateLab1);

    // The three labels stack inside bgImg2's own coordinates: the pill at 28 to 48, the state at
    // 78 to 106 and the tip from 120. They are made once and refilled on each load.
    stateLab2 = UI::Label::make(Gfx::Rect { (w - 200) / 2, stateLab1->frame().maxY() + 30, 200, 28 });
    stateLab2->setFont(Gfx::Font::system(30));
    stateLab2->setTextColor(Gfx::Color::whiteColor());
    stateLab2->setTextAlignment(Gfx::TextAlignment::Center);
    bgImg2->addSubview(stateLab2);

    tipLab = UI::Label::make(Gfx::Rect { 20, stateLab2->frame().maxY() + 14, w - 40, 13 });
    tipLab->setFont(Gfx::Font::system(13));
    tipLab->setTextColor(ToolClass::colorWithHex(0xFFF000));
    tipLab->setTextAlignment(Gfx::TextAlignment::Center);
    tipLab->setNumberOfLines(0);
    bgImg2->addSubview(tipLab);
}

void ApplySuccessVC::initBarManager()
{
    const double w = UI::Screen::main().width();
    const double statusBar = UI::Screen::main().statusBarHeight();
    std::weak_ptr<ApplySuccessVC> weak = sharedAs<ApplySuccessVC>();
    navView = NavView::make(Gfx::Rect { 0, 0, w, statusBar + 44 });
    // Starts fully transparent so the header picture shows through; scrolling changes the opacity
    // by way of setNavAlpha.
    navView->setBackgroundColor(Gfx::Color::rgb(0xFFFFFF, 0));
    navView->backClick = [weak] {
        if (auto self = weak.lock())
            self->back();
    };
    navView->shareBtn()->setHidden(true);
    navView->downBtn()->setHidden(true);
    navView->titleLab()->setHidden(false);
    navView->titleLab()->setTextColor(Gfx::Color::whiteColor());
    navView->setTitle(Fnd::Str(DetailTexts::home(107)));
    // Also the divisor in scrollViewDidScroll, so it must not be zero; a 20-point status bar makes
    // it 64.
    navView->limitHeight = statusBar + 44;
    view()->addSubview(navView);

    quesBtn = UI::Button::make(Gfx::Rect { w - 70, statusBar + 8, 60, 30 });
    quesBtn->setTitle(detailHomeText(59));
    quesBtn->setTitleColor(Gfx::Color::whiteColor());
    quesBtn->titleLabel()->setFont(Gfx::Font::system(13));
    quesBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->to_question();
        },
        UI::ControlEventTouchUpInside);
    navView->addSubview(quesBtn);
}

// Uses aid as it stands at the call, so the id has to be set before the view loads. A transport
// error leaves the page as it is.
void ApplySuccessVC::getDetail()
{
    std::weak_ptr<ApplySuccessVC> weak = sharedAs<ApplySuccessVC>();
    RebateApi::getApplyDetail(
        aid,
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->applyDetail(reply);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void ApplySuccessVC::applyDetail(const Fnd::Json& reply)
{
    if (!detailReplyOk(reply)) {
        detailToast(reply);
        return;
    }
    // An accepted reply without an object is dropped silently, before any existing block is
    // removed.
    if (!reply["data"].isObject())
        return;
    // A second load (after a login) starts from the empty page again.
    if (backView1)
        backView1->removeFromSuperview();
    if (downView)
        downView->removeFromSuperview();
    // The list is held in its own variable, so removing views in the loop does not change what is
    // being iterated.
    const auto notes = bgImg2->subviews();
    for (const auto& note : notes)
        if (note != stateLab1 && note != stateLab2 && note != tipLab)
            note->removeFromSuperview();
    // The model comes first because addBackView reads its remark. The header must then be sized
    // before initSubview1, which starts the rows at the bottom of bgImg1.
    applyModel = ApplyModel::modelWithDict(reply["data"]);
    showType = presentationCode(applyModel->status);
    addBackView(showType);
    initSubview1();
}

// Dresses the header for a code and sizes both pictures, then adds the notes once the tip label
// has its final height.
void ApplySuccessVC::addBackView(std::int32_t code)
{
    const DetailHeader& header = detailHeader(code);
    const double w = UI::Screen::main().width();
    double bg1 = header.bg1Height;
    double bg2 = header.bg2Height;
    double tipHeight = 13;
    // Only code 4 has tip position 0. A remark measuring 40 points gives heights 340 and 274 and a
    // 40-point label; one below 13, such as an empty remark, keeps the table's 312 and 247 and a
    // 13-point label.
    if (header.tipText == 0) {
        const double remark = detailMeasured(detailConverted(applyModel->remark), w - 40);
        if (remark >= 13) {
            bg1 = remark + 300;
            bg2 = remark + 234;
        }
        tipHeight = std::max(remark, 13.0);
        tipLab->setText(detailConverted(applyModel->remark));
    } else {
        tipLab->setText(detailHomeText(header.tipText));
    }
    bgImg1->setFrame(Gfx::Rect { 0, 0, w, bg1 });
    bgImg1->setImage(UI::Image::named(header.image1));
    // The top edge set from the status bar in initSubview is kept; only the height changes.
    bgImg2->setFrame(Gfx::Rect { 0, bgImg2->frame().minY(), w, bg2 });
    bgImg2->setImage(UI::Image::named(header.image2));
    stateLab1->setBackgroundColor(Gfx::Color::rgb(header.pillColour, 0.45));
    stateLab2->setText(detailHomeText(header.stateText));
    stateLab2->setTextColor(ToolClass::colorWithHex(header.stateColour));
    tipLab->setTextColor(ToolClass::colorWithHex(header.tipColour));
    // Only the accepted state's line shrinks to fit.
    tipLab->setAdjustsFontSizeToFitWidth(code == 1);
    auto tip = tipLab->frame();
    tip.size.height = tipHeight;
    tipLab->setFrame(tip);
    // Codes 4 and 5 use the light grey picture, on which white text and the white back icon would
    // be hard to see.
    if (code >= 4) {
        stateLab1->setTextColor(ToolClass::colorWithHex(0x818181));
        navView->backImg()->setImage(UI::Image::named("bt_back"));
        navView->titleLab()->setTextColor(ToolClass::colorWithHex(0x333333));
        quesBtn->setTitleColor(ToolClass::colorWithHex(0x333333));
    }
    // Has to follow the tip's new frame, since the first note is placed 20 points below it.
    addNotes(code);
}

// Stacks the notes downwards, each starting 7 points under the one before. With a 13-point tip
// ending at 133, the first note starts at 153; if it is 16 high, the second starts at 176.
void ApplySuccessVC::addNotes(std::int32_t code)
{
    const DetailHeader& header = detailHeader(code);
    const double w = UI::Screen::main().width();
    double y = tipLab->frame().maxY() + 20;
    for (std::size_t i = 0; i < header.notes.size(); ++i) {
        // Code 3's third note is a plain yellow line without a badge.
        const bool badge = !(code == 3 && i == 2);
        double textX = 45;
        double textWidth = w - 70;
        std::uint32_t textColour = code == 4 ? 0x818181 : 0xDCDFFF;
        // The badge notes of code 3 are ten points wider than the others; its unbadged line keeps
        // the common width and starts at 25, where the badges would be.
        if (code == 3)
            textWidth = badge ? w - 60 : w - 70;
        if (!badge) {
            textX = 25;
            textColour = 0xFFF000;
        }
        if (badge) {
            const std::uint32_t badgeText = code == 2 ? 0x737DF0 : code == 3 ? 0xF53A54 : 0xFFFFFF;
            const std::uint32_t badgeBack = code == 2 ? 0xDCDFFF : code == 3 ? 0xFFD7DB : 0x818181;
            auto number = UI::Label::make(Gfx::Rect { 25, y, 13, 13 });
            number->layer().setCornerRadius(6.5);
            number->setClipsToBounds(true);
            number->setFont(Gfx::Font::system(12));
            number->setTextAlignment(Gfx::TextAlignment::Center);
            number->setTextColor(ToolClass::colorWithHex(badgeText));
            number->setBackgroundColor(ToolClass::colorWithHex(badgeBack));
            number->setText(Fnd::Str(std::to_string(i + 1)));
            bgImg2->addSubview(number);
        }
        const Fnd::Str text = detailHomeText(header.notes[i]);
        // The height is measured at w - 70 for each note, so the wider code 3 labels are measured
        // slightly narrower than they are drawn.
        const double height = detailMeasured(text, w - 70);
        auto label = UI::Label::make(Gfx::Rect { textX, y, textWidth, height });
        label->setFont(Gfx::Font::system(13));
        label->setNumberOfLines(0);
        label->setTextColor(ToolClass::colorWithHex(textColour));
        label->setText(text);
        bgImg2->addSubview(label);
        y = label->frame().maxY() + 7;
    }
}

// Makes the grey title pill of a row. It spans 10 to 89, leaving ten points before the value at
// 99, and it needs backView1 to exist already.
std::shared_ptr<UI::Label> ApplySuccessVC::createLab(const Fnd::Str& text, double y)
{
    auto label = UI::Label::make(Gfx::Rect { 10, y, 79, h });
    label->setTextAlignment(Gfx::TextAlignment::Center);
    label->setFont(Gfx::Font::system(13));
    label->setTextColor(ToolClass::colorWithHex(0x999999));
    label->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    label->layer().setCornerRadius(h / 2);
    label->setClipsToBounds(true);
    label->setText(text);
    backView1->addSubview(label);
    return label;
}

// Makes the value at single-line height; for long values the row helper widens this to several
// lines and replaces the frame.
std::shared_ptr<UI::Label> ApplySuccessVC::createLab1(const Fnd::Str& text, double y)
{
    auto label = UI::Label::make(Gfx::Rect { 99, y, UI::Screen::main().width() - 90, h });
    label->setFont(Gfx::Font::system(13));
    label->setTextColor(ToolClass::colorWithHex(0x333333));
    label->setText(text);
    backView1->addSubview(label);
    return label;
}

void ApplySuccessVC::initSubview1()
{
    navigationItem()->setLeftBarButtonItem(nullptr);
    const double w = UI::Screen::main().width();
    const ApplyModel& model = *applyModel;
    // The height is zero for now because it depends on the measured rows; it is set once they are
    // all placed.
    backView1 = UI::View::make(Gfx::Rect { 0, bgImg1->frame().maxY(), w, 0 });
    backView1->setBackgroundColor(Gfx::Color::whiteColor());
    mainScroll->addSubview(backView1);

    // The row helper advances this running position by the row's height plus a 15-point gap, so a
    // single-line row takes 35 points.
    double y = 10;
    // One row; a multi-line value takes its measured height (at `measureWidth`) beyond h.
    auto row = [&](std::size_t title, const Fnd::Str& value, double measureWidth = 0) {
        createLab(detailHomeText(title), y);
        auto label = createLab1(value, y);
        double height = h;
        if (measureWidth > 0) {
            label->setNumberOfLines(0);
            // A short value never drops below h, so the row stays at least as tall as its title
            // pill.
            height = std::max(h, detailMeasured(value, measureWidth));
            label->setFrame(Gfx::Rect { label->frame().minX(), y, w - 100, height });
        }
        y += height + 15;
        return label;
    };
    // An empty wish or remark shows text 128 instead of a blank row.
    auto orNone = [](const Fnd::Str& text) { return text.isEmpty() ? detailHomeText(128) : detailConverted(text); };
    // There may be no stored user, in which case the account row shows "(null)" in the brackets.
    const auto user = TempData::getuserdata();
    row(119, detailConverted(model.gamename));
    row(120, detailConverted(Fnd::Str(model.xh_showname.described() + "（" + (user ? user->username.described() : "(null)") + "）")));
    row(100, detailConverted(model.day_time));
    auto amount = row(122, detailConverted(Fnd::Str(model.default_total.described() + DetailTexts::home(126))));
    amount->setTextColor(ToolClass::colorWithHex(0xFF0000));
    row(123, detailConverted(model.servername));
    row(124, detailConverted(model.role_name));
    double roleIdRow = 0;
    // The row is left out when the application carries no role id, and roleIdRow then adds nothing
    // to the total height.
    if (!model.role_id.isEmpty()) {
        const double before = y;
        row(125, detailConverted(model.role_id), w - 80);
        roleIdRow = y - before;
    }
    const double propBefore = y;
    row(127, orNone(model.prop_beizhu), w - 100);
    // The gap is taken off here because the fixed 280 below already contains it; roleIdRow keeps
    // its gap, as that row may be absent.
    const double prop = y - propBefore - 15;
    const double remarkBefore = y;
    row(129, orNone(model.user_beizhu), w - 100);
    const double remark = y - remarkBefore - 15;
    // atoll turns empty or non-numeric text into 0, so the row then shows the date of timestamp 0.
    row(130, Fnd::Str(ToolClass::getDateFromTimestamp(std::atoll(model.addtime.utf8().c_str()), Fnd::Str("yyyy-MM-dd HH:mm:ss"))));
    // The 280 is 10 above, six rows of 35, two gaps of 15 for the wish and remark, 20 for the last
    // row and 10 below. Adding or removing a fixed row means changing it by 35.
    backView1->setFrame(Gfx::Rect { 0, bgImg1->frame().maxY(), w, 280 + roleIdRow + prop + remark });
    // Comes last because the strip is placed under backView1's final frame.
    addDownView();
}

// Builds a rounded button in downView, which must already exist, and binds it to a member
// function. The closure holds the page weakly, since the page owns the strip that holds the
// button.
std::shared_ptr<UI::Button> ApplySuccessVC::stripButton(const Gfx::Rect& frame, std::size_t text, void (ApplySuccessVC::*action)())
{
    std::weak_ptr<ApplySuccessVC> weak = sharedAs<ApplySuccessVC>();
    auto button = UI::Button::make(frame);
    button->titleLabel()->setFont(Gfx::Font::system(15));
    button->layer().setCornerRadius(20);
    button->setClipsToBounds(true);
    button->setTitle(detailHomeText(text));
    button->addAction(
        [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        },
        UI::ControlEventTouchUpInside);
    downView->addSubview(button);
    return button;
}

// Picks the buttons by showType: service for 1, cancel for 2, none for 3, and service beside
// applying again for 4 and 5.
void ApplySuccessVC::addDownView()
{
    const double w = UI::Screen::main().width();
    downView = UI::View::make(Gfx::Rect { 0, backView1->frame().maxY(), w, 80 });
    mainScroll->addSubview(downView);
    auto dress = [](UI::Button& button, std::uint32_t title, std::uint32_t border, std::uint32_t back) {
        button.setTitleColor(ToolClass::colorWithHex(title));
        button.layer().setBorderWidth(1);
        button.layer().setBorderColor(ToolClass::colorWithHex(border));
        button.setBackgroundColor(ToolClass::colorWithHex(back));
    };
    switch (showType) {
    case 1:
        dress(*stripButton(Gfx::Rect { 38, 20, w - 76, 40 }, 131, &ApplySuccessVC::to_service), 0x288DFF, 0x288DFF, 0xFFF3E7);
        break;
    case 2:
        dress(*stripButton(Gfx::Rect { 38, 20, w - 76, 40 }, 132, &ApplySuccessVC::cancelApply), 0x8691F2, 0x8691F2, 0xF6F5FF);
        break;
    case 3:
        // The strip collapses to no height, so the content ends right under the rows.
        downView->setFrame(Gfx::Rect { 0, backView1->frame().maxY(), w, 0 });
        break;
    default: {
        // Takes off 30 at each side and 15 between the buttons. A 375-point screen gives 150 each,
        // at 30 to 180 and 195 to 345.
        const double width = (w - 75) / 2;
        dress(*stripButton(Gfx::Rect { 30, 20, width, 40 }, 54, &ApplySuccessVC::to_service), 0x999999, 0xEEEEEE, 0xF3F3F3);
        auto again = stripButton(Gfx::Rect { 30 + width + 15, 20, width, 40 }, 133, &ApplySuccessVC::to_reApply);
        again->setTitleColor(Gfx::Color::whiteColor());
        again->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
        break;
    }
    }
    // The three blocks touch and start at 0, so the sum of their heights is the bottom edge. For
    // code 1 without a role id and with one-line texts that is 242 + 320 + 80 = 642.
    mainScroll->setContentSize({ w, bgImg1->frame().height() + backView1->frame().height() + downView->frame().height() });
}

void ApplySuccessVC::scrollViewDidScroll(UI::ScrollView& scrollView)
{
    if (&scrollView != mainScroll.get() || !navView)
        return;
    const double offset = scrollView.contentOffset().y;
    navView->setNavAlpha(offset);
    // Set again after setNavAlpha on each scroll, so the title is visible at any offset.
    navView->titleLab()->setHidden(false);
    // Code 4 has dark bar texts from addBackView, so it leaves before the switch to white below.
    if (showType == 4) {
        navView->backImg()->setImage(UI::Image::named("bt_back"));
        return;
    }
    // Texts turn dark once the offset passes 0.3 of limitHeight, which is 19.2 points for a height
    // of 64, and turn white again on the way back.
    const auto colour = offset / navView->limitHeight > 0.3 ? ToolClass::colorWithHex(0x333333) : Gfx::Color::whiteColor();
    quesBtn->setTitleColor(colour);
    navView->titleLab()->setTextColor(colour);
}

// A comeType of 0 returns to the page beneath; any other value drops the whole stack down to its
// root.
void ApplySuccessVC::back()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (comeType == 0)
        navigation->popViewController(true);
    else
        navigation->popToRootViewController(true);
}

void ApplySuccessVC::to_question() { RebateQuestionView::showOver(navigationController()); }

void ApplySuccessVC::to_service()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(ServiceVC::make(), true);
}

// Opens the form in its reapply mode, with aid naming the application to replace. The form shares
// this page's model object and does not get a copy, so a change made there is seen here as well.
// The values are set before the push so that they are in place when its view loads.
void ApplySuccessVC::to_reApply()
{
    auto form = ApplyPrizeVC::make();
    form->setVerifyInfo(1);
    form->setApplyModel(applyModel);
    form->setApply_id(aid);
    if (auto navigation = navigationController())
        navigation->pushViewController(form, true);
}

// Only fetches the reasons and shows the card; nothing is cancelled until the card reports a
// choice, which leads to cancelApply1.
void ApplySuccessVC::cancelApply()
{
    std::weak_ptr<ApplySuccessVC> weak = sharedAs<ApplySuccessVC>();
    RebateApi::getCancelApplyReasonList(
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // The list itself is the test here, not the state; without an array the server's
            // message is shown and no card opens.
            if (!reply["data"].isArray()) {
                detailToast(reply);
                return;
            }
            auto navigation = self->navigationController();
            if (!navigation)
                return;
            // The card covers the navigation controller's whole view, so it lies over this page
            // and its bar.
            self->cancelView = CancelApplyView::withReasons(navigation->view()->bounds(), reply["data"].items());
            navigation->view()->addSubview(self->cancelView);
            // This page holds the card and the card holds the closure, so a strong capture would
            // form a cycle.
            self->cancelView->cantainCancelClick = [weak](const Fnd::Json& reason) {
                if (auto owner = weak.lock())
                    owner->cancelApply1(reason.isObject() ? Fnd::Str(ToolClass::dataChangeString(reason["rmk_id"])) : Fnd::Str::nil());
            };
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void ApplySuccessVC::cancelApply1(const Fnd::Str& rmkId)
{
    std::weak_ptr<ApplySuccessVC> weak = sharedAs<ApplySuccessVC>();
    RebateApi::userCancelApply(
        aid, rmkId,
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // A refusal shows the message and leaves the card open, so another choice can be made.
            if (!detailReplyOk(reply)) {
                detailToast(reply);
                return;
            }
            // The card belongs to the navigation controller's view, so popping this page would not
            // take it away; it has to be removed before going back.
            if (self->cancelView) {
                self->cancelView->removeFromSuperview();
                self->cancelView.reset();
            }
            // The callback runs before the page is popped, and only for comeType 0, where back()
            // returns to the page directly beneath. For the records list it triggers a reload.
            if (self->comeType == 0 && self->cancelApplyClick)
                self->cancelApplyClick();
            self->back();
        },
        [](Fnd::Json&&) { }, [](const HTTPError&) { });
}
