/*
 * Builds the card that confirms recycling one sub-account and reports the user's choice through
 * callbacks set by its opener. make stores the model and the game name first, then initSubview
 * reads them and lays the card out from top to bottom, its height known only at the end. getCode
 * requests an SMS code and, on success, starts a one-second timer registered with the shared
 * counter. ok and to_mob each run their callback and then close; the recycling request itself is
 * left to the opener.
 */
#include "trade/RecycleTipView.h"

#include "screenparts/session/CodeCountdown.h"
#include "screenparts/session/RegistrationTexts.h"
#include "api/facades/RecycleApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/tips/TipCard.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/Timer.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "trade/RecycleModel.h"
#include "trade/RecycleReplyLog.h"

namespace {

// Built once, on first use, and shared by every pop-up. A function-local static does not depend on
// the order in which constants of other source files are initialised.
const CodeCountdown::Options& recycleCodeOptions()
{
    static const CodeCountdown::Options options { RecycleTipView::counterName, "", CodeCountdown::fullWidthTitleFormat,
        CodeCountdown::Colours::Grey };
    return options;
}

}

// The same name goes to takeOver in getCode and, through the options, to timerEvent. Both must use
// it, or the ticks would work on a different counter from the one taken over.
const char* const RecycleTipView::counterName = "RecycleTipView";

std::shared_ptr<RecycleTipView> RecycleTipView::make(
    const Gfx::Rect& frame, std::shared_ptr<RecycleModel> model, const Fnd::Str& name)
{
    auto view = makeView<RecycleTipView>(frame);
    // A null model is replaced by one made from an empty object, so m_recycleModel is not null and
    // initSubview, getCode and ok can use it unchecked.
    view->m_recycleModel = model ? std::move(model) : RecycleModel::modelWithDict(Fnd::Json::object());
    view->m_gamename = name;
    TipCard::setSwipeBackOfCurrentScreen(false);
    view->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    // Comes last because it reads both fields set above.
    view->initSubview();
    return view;
}

void RecycleTipView::initSubview()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    // The contents are laid out to this width, taken from the pop-up's frame, while the card's
    // final frame uses the screen's width less 40. The two agree when the pop-up is as wide as the
    // screen.
    const double w = frame().width() - 40;
    std::weak_ptr<RecycleTipView> weak = sharedAs<RecycleTipView>();
    const RecycleModel& model = *m_recycleModel;
    const auto dark = ToolClass::colorWithHex(0x333333);

    // The height stays 0 until the end of the method, since the text lines below decide it.
    // Clipping makes the blue header and the bottom buttons follow the card's rounded corners.
    backView = UI::View::make({ 20, 0, w, 0 });
    backView->setBackgroundColor(Gfx::Color::whiteColor());
    backView->layer().setCornerRadius(5);
    backView->setClipsToBounds(true);
    addSubview(backView);

    auto header = UI::View::make({ 0, 0, w, 40 });
    header->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    backView->addSubview(header);
    titleLab = UI::Label::make({ 0, 0, w, 40 });
    titleLab->setTextAlignment(Gfx::TextAlignment::Center);
    titleLab->setAttributedText(TipCard::pictureTitle("qoa_home_tip", { 0, (20 * 0.733 - 20) / 2, 20, 20 }, "  回收小号"));
    header->addSubview(titleLab);

    // The price, the amount itself in bold 20.
    auto priceLab = UI::Label::make({ 20, 60, w - 25, 20 });
    priceLab->setTextAlignment(Gfx::TextAlignment::Center);
    priceLab->setTextColor(ToolClass::colorWithHex(0xFF0000));
    priceLab->setFont(Gfx::Font::system(17));
    const std::string price = Fnd::format("回收价：%@元", model.recycle_gold);
    // The bold range starts at 4, after the four characters of "回收价：", and is as long as the
    // amount in UTF-16 units. For "120.5" it covers 5 units and leaves "元" in the plain font.
    priceLab->setAttributedText(ToolClass::labelFont(
        Fnd::Str(price), Gfx::Font::boldSystem(20), Fnd::Text16::length(model.recycle_gold.utf8()), 4));
    backView->addSubview(priceLab);

    const Gfx::Font font = Gfx::Font::system(13);
    const std::string lines[] = {
        Fnd::format("游  戏  名：%@", m_gamename),
        Fnd::format("小        号：%@", model.xh_showname),
        Fnd::format("实际充值：%@", model.rmb_total),
    };
    double y = 100;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        // Measured with the font, width and line spacing of 2 that the label is drawn with. If
        // they differ, a long game name that wraps may be cut off.
        const double height = ToolClass::getSpaceLabelHeight(Fnd::Json(lines[i]), font, w - 25, 0, 2).height;
        auto label = UI::Label::make({ 20, y, w - 25, height });
        label->setFont(font);
        label->setTextColor(dark);
        label->setNumberOfLines(0);
        label->setTag(100 + static_cast<std::int64_t>(i));
        label->setAttributedText(ToolClass::getAttributedStringWithLineSpace(2, 0, font, Fnd::Str(lines[i])));
        backView->addSubview(label);
        y += height + 5;
    }

    // The bound phone, or the link to bind one.
    auto phoneLab = UI::Label::make({ 20, y, w - 25, 13 });
    phoneLab->setFont(font);
    phoneLab->setTextColor(dark);
    auto user = TempData::getuserdata();
    // Having no user data counts as having no phone bound, so the link is shown.
    const Fnd::Str mobile = user ? user->mobile : Fnd::Str();
    if (!mobile.utf8().empty()) {
        phoneLab->setText(Fnd::Str(Fnd::format("手  机  号：%@", mobile)));
    } else {
        const std::string text = "手  机  号：未绑定手机，去绑定";
        const std::size_t length = Fnd::Text16::length(text);
        Gfx::TextAttributes plain;
        plain.font = font;
        plain.color = dark;
        Gfx::TextAttributes blue;
        blue.color = ToolClass::colorWithHex(0x3478F6);
        blue.underline = true;
        Gfx::AttributedText link(text, plain);
        // The last three characters, "去绑定", become the link. The text has 17 UTF-16 units, so the
        // range starts at 14; a byte count would not fit here.
        link.addAttributes({ length - 3, 3 }, blue);
        phoneLab->setAttributedText(link);
        // The label must accept touches for the recogniser to fire. The whole line reacts to a
        // tap, not just the blue part.
        phoneLab->setUserInteractionEnabled(true);
        phoneLab->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
            if (auto self = weak.lock())
                self->to_mob();
        }));
    }
    backView->addSubview(phoneLab);

    // The phone line is 13 high, which leaves a gap of 15 above the code panel.
    const double codeY = y + 28;
    auto panel = UI::View::make({ 20, codeY, w - 40, 40 });
    panel->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    panel->layer().setCornerRadius(5);
    backView->addSubview(panel);
    codeText = UI::TextField::make({ 10, 0, 120, 40 });
    codeText->setFont(Gfx::Font::system(14));
    codeText->setTextColor(dark);
    codeText->setKeyboardType(UI::KeyboardType::NumberPad);
    codeText->setPlaceholder(Fnd::Str(RegistrationTexts::bind(5)));
    panel->addSubview(codeText);
    // The button ends 5 short of the panel's right edge and has 7 above and below it: 7 + 26 + 7 =
    // 40.
    codeBtn = UI::Button::make({ panel->frame().width() - 90, 7, 85, 26 });
    codeBtn->layer().setCornerRadius(13);
    codeBtn->setTitle(Fnd::Str(RegistrationTexts::bind(6)));
    codeBtn->setTitleColor(Gfx::Color::whiteColor());
    codeBtn->titleLabel()->setFont(font);
    codeBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    codeBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->getCode();
        },
        UI::ControlEventTouchUpInside);
    panel->addSubview(codeBtn);

    auto star = UI::ImageView::make({ 20, codeY + 55, 13, 13 });
    star->setImage(UI::Image::named("qj_task_star"));
    backView->addSubview(star);
    auto note = UI::Label::make({ 40, codeY + 55, w - 45, 13 });
    note->setFont(Gfx::Font::system(12));
    note->setTextColor(ToolClass::colorWithHex(0x999999));
    note->setText(Fnd::Str("注：回收获得的收益自动添加到钱包内。"));
    backView->addSubview(note);

    // The note ends at codeY + 68 and the button strip starts at codeY + 93, which leaves 25
    // between them.
    const double cardHeight = codeY + 133;
    btnView = UI::View::make({ 0, cardHeight - 40, w, 40 });
    backView->addSubview(btnView);
    closeBtn = UI::Button::make({ 0, 0, w / 2, 40 });
    closeBtn->setBackgroundColor(Gfx::Color::whiteColor());
    closeBtn->setTitle(Fnd::Str(DetailTexts::search(9)));
    closeBtn->setTitleColor(ToolClass::colorWithHex(0x999999));
    closeBtn->titleLabel()->setFont(Gfx::Font::system(15));
    closeBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->close();
        },
        UI::ControlEventTouchUpInside);
    btnView->addSubview(closeBtn);
    okBtn = UI::Button::make({ w / 2, 0, w / 2, 40 });
    okBtn->setBackgroundColor(Gfx::Color::whiteColor());
    okBtn->setTitle(Fnd::Str("确认回收"));
    okBtn->setTitleColor(ToolClass::colorWithHex(0x288DFF));
    okBtn->titleLabel()->setFont(Gfx::Font::system(15));
    okBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->ok();
        },
        UI::ControlEventTouchUpInside);
    btnView->addSubview(okBtn);
    // Added after the two buttons so that their white backgrounds do not cover it. It is wider
    // than the strip, and the card's clipping cuts it off.
    auto hairline = UI::View::make({ 0, 0, W, 0.5 });
    hairline->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    btnView->addSubview(hairline);
    line = UI::View::make({ w / 2, 0, 0.5, 40 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    btnView->addSubview(line);

    // Centres the card now that its height is known. With y at 163, codeY is 191 and the card 324
    // high, so on a screen 800 high it starts at 238.
    backView->setFrame({ 20, (H - cardHeight) / 2, W - 40, cardHeight });
}

void RecycleTipView::getCode()
{
    std::weak_ptr<RecycleTipView> weak = sharedAs<RecycleTipView>();
    RecycleApi::getRecycleCode(
        m_recycleModel->gameid,
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // A refused request starts no count-down, so a running one is left alone.
            if (!RegistrationTexts::isOk(reply)) {
                RegistrationTexts::showMsg(reply);
                return;
            }
            // The timer holds the pop-up until the count-down ends; it takes the shared counter
            // over from a count-down still running for another pop-up.
            self->timer = Fnd::Timer::scheduled(1.0, true, [self] { self->timerEvent(); });
            CodeCountdown::takeOver(counterName, self->timer);
            // The first tick is a second away, so the button gets its counting look at once.
            CodeCountdown::showCounting(*self->codeBtn, CodeCountdown::Colours::Grey);
            ToolClass::showMessage(Fnd::Str(RegistrationTexts::login(21)));
        },
        [](Fnd::Json&&) { }, [](const HTTPError&) { });
}

void RecycleTipView::timerEvent() { CodeCountdown::timerEvent(*this, recycleCodeOptions()); }

void RecycleTipView::ok()
{
    codeText->endEditing(true);
    // The callback or close may drop the last other reference to the pop-up; this one keeps it
    // alive until the method returns.
    auto keepAlive = sharedView();
    // The callback may be unset, and the pop-up closes all the same. In RecycleVC the request's
    // answer arrives after that, so a refusal is shown as a message over the list.
    if (ContainClick)
        ContainClick(m_recycleModel->xh_username, codeText->text());
    close();
}

void RecycleTipView::to_mob()
{
    auto keepAlive = sharedView();
    // Runs before close, so RecycleVC pushes the binding screen while the pop-up is still in
    // place.
    if (bindClick)
        bindClick();
    close();
}
