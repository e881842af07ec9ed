/*
 * Builds the consent panel piece by piece and acts on the answer. addPiece is the step that both
 * ways of making the pop-up share: initWithFrame repeats it at once, while makeOverTurns queues
 * one step per turn of the main loop. The order is fixed, because each label is placed below the
 * one before it and the link areas take their position from the consent sentence's label. m_pieces
 * and m_labelsBottom carry the progress from step to step. Agreeing stores the consent and removes
 * the view, refusing exits the process, and the two link areas open web pages and leave the pop-up
 * in place.
 */
#include "usercenter/PersonalInfoGuidePopView.h"

#include "screenparts/session/AccountFormRows.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/AttributedText.h"
#include "platform/render/FontConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <functional>

UI_REGISTER_CLASS(PersonalInfoGuidePopView)

namespace {

// One label of the panel. The text is kept unconverted and goes through the language conversion
// when its label is made; gap is scaled by screen width / 375.
struct ConsentLine {
    const char* text;
    bool bold;
    std::uint32_t color;
    double gap; // design points above the label (from the panel top for the first)
};

// The first gap of 130 clears the header picture: on a 375-wide screen the panel is 323 wide, so
// the picture is 323 × 246 / 648, about 122.6 high.
const ConsentLine consentLines[] = {
    { "感谢您信任并使用Zentho游戏产品。", false, 0x333333, 130 },
    { "我们深知个人信息对您的重要性，我们将按法律法规要求。采取相应安全保护措施，尽力保护您的个人信息安全可控。", false, 0x333333, 8 },
    { "您享受Zentho游戏的优质服务，需要开启手机以下权限，否则可能会导致Zentho游戏功能缺失，APP无法正常使用。", false, 0x333333, 6 },
    { "·存储空间权限", true, 0x333333, 15 },
    { "使用Zentho游戏APP下载游戏，存储内容，app与游戏账号互通等必须使用此权限。", false, 0x333333, 6 },
    { "·设备信息", true, 0x333333, 15 },
    { "适配设备，保障APP平稳运行。", false, 0x333333, 8 },
    { PersonalInfoGuidePopView::consentSentence, false, 0x222222, 8 },
    { "如您对以上协议有任何疑问，可通过人工客服与我们联系。", false, 0x333333, 8 },
};
// Positions in consentLines, counted from 0. Both must follow their lines when one is added or
// moved, since the special cases are picked by index.
constexpr std::size_t consentSentenceIndex = 7;
constexpr std::size_t permissionLineIndex = 4;

std::string consentConverted(const char* text) { return ZMChineseConvert::languageAutoConvert(Fnd::Str(text)); }

// Colours each bracketed title of the sentence in the link blue.
void consentColourTitles(Gfx::AttributedText& text, const std::string& sentence)
{
    // The title needs the same conversion as the sentence, or a converted sentence might no longer
    // contain it. A title that isn't found is skipped and stays in the sentence's own colour.
    for (const char* title : { "《用户协议》", "《隐私政策》" }) {
        const std::string converted = consentConverted(title);
        const auto range = Fnd::Text16::find(sentence, converted);
        if (range.location != Fnd::NotFound) {
            Gfx::TextAttributes link;
            link.color = ToolClass::colorWithHex(0x288DFF);
            text.addAttributes({ range.location, range.length }, link);
        }
    }
}

// The frame comes in already scaled; s is applied here to the corner radius and the font size.
std::shared_ptr<UI::Button> consentButton(const Gfx::Rect& frame, const char* title, std::uint32_t colour, double s)
{
    auto button = UI::Button::make(frame);
    button->setBackgroundColor(ToolClass::colorWithHex(colour));
    button->layer().setCornerRadius(10 * s);
    button->setTitle(Fnd::Str(consentConverted(title)));
    button->setTitleColor(Gfx::Color::whiteColor());
    button->titleLabel()->setFont(Gfx::Font::boldSystem(14 * s));
    return button;
}

}

bool PersonalInfoGuidePopView::consentGiven()
{
    // Any valid text counts as consent, not just the "1" that agreeChose writes.
    return Fnd::isValidText(Fnd::UserDefaults::standard().stringForKey(agreedKey));
}

void PersonalInfoGuidePopView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    while (addPiece()) { }
}

void PersonalInfoGuidePopView::makeOverTurns(const Gfx::Rect& frame, Made made)
{
    // The pieces wait for the font set-up because addLabel measures its text with those fonts.
    Gfx::FontConfig::whenSetUp([frame, made = std::move(made)]() mutable {
        auto popUp = UI::alloc<PersonalInfoGuidePopView>();
        // The base class's initWithFrame is named outright: this class's own would add all the
        // pieces in one go and leave nothing for the turns.
        popUp->UI::View::initWithFrame(frame);
        addPiecesOverTurns(std::move(popUp), std::move(made));
    });
}

void PersonalInfoGuidePopView::addPiecesOverTurns(std::shared_ptr<PersonalInfoGuidePopView> popUp, Made made)
{
    // The queued step holds the pop-up, which has no superview yet, and so keeps it alive between
    // turns. The turn that adds the buttons also passes it to made.
    Fnd::RunLoop::main().dispatchAsync([popUp = std::move(popUp), made = std::move(made)]() mutable {
        if (popUp->addPiece())
            addPiecesOverTurns(std::move(popUp), std::move(made));
        else
            made(std::move(popUp));
    });
}

bool PersonalInfoGuidePopView::addPiece()
{
    // With nine lines, piece 0 is the panel, 1 to 9 are the labels and 10 is the buttons. The
    // result is true up to piece 9, so the call that adds the buttons already returns false; a
    // further call would add nothing.
    const std::size_t piece = m_pieces++;
    if (piece == 0)
        addPanel();
    else if (piece <= std::size(consentLines))
        addLabel(piece - 1);
    else if (piece == std::size(consentLines) + 1)
        addButtons();
    return piece <= std::size(consentLines);
}

void PersonalInfoGuidePopView::addPanel()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    const double s = W / 375;
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.6));

    const double PW = W - 52 * s;
    const double panelHeight = 538 * s;
    // 269 is half of 538, which centres the panel vertically; 26 on each side makes up the 52
    // taken off the width.
    m_panel = UI::View::make({ 26 * s, H / 2 - 269 * s, PW, panelHeight });
    m_panel->setBackgroundColor(Gfx::Color::whiteColor());
    m_panel->layer().setCornerRadius(20 * s);
    // Clipping keeps the header picture inside the rounded corners.
    m_panel->setClipsToBounds(true);
    addSubview(m_panel);

    auto header = UI::ImageView::make({ 0, 0, PW, PW * 246 / 648 });
    header->setImage(UI::Image::named("personalInfoGuidePopBg.png"));
    m_panel->addSubview(header);
}

void PersonalInfoGuidePopView::addLabel(std::size_t index)
{
    const double s = UI::Screen::main().width() / 375;
    const double labelWidth = m_panel->bounds().width() - 28 * s;
    const ConsentLine& line = consentLines[index];
    const Gfx::Font font = line.bold ? Gfx::Font::boldSystem(15 * s) : Gfx::Font::system(12 * s);
    const std::string text = consentConverted(line.text);
    // The permission line is measured with a semicolon after it.
    const std::string measured = index == permissionLineIndex ? text + ";" : text;
    const double height = ToolClass::getSpaceLabelHeight(Fnd::Json(measured), font, labelWidth, 2, 0).height;
    // On a 375-wide screen the first label starts at 130; if it is 17 high, m_labelsBottom becomes
    // 147 and the second label, with its gap of 8, starts at 155.
    const double top = m_labelsBottom + line.gap * s;
    auto label = UI::Label::make({ 14 * s, top, labelWidth, height });
    label->setNumberOfLines(0);
    Gfx::AttributedText attributed = ToolClass::getAttributedStringWithLineSpace(0, 2, font, Fnd::Str(text));
    Gfx::TextAttributes colour;
    colour.color = ToolClass::colorWithHex(line.color);
    attributed.addAttributes({ 0, Fnd::Text16::length(text) }, colour);
    // The titles are coloured after the line's own colour is set, as that covers the whole text,
    // titles included.
    if (index == consentSentenceIndex)
        consentColourTitles(attributed, text);
    label->setAttributedText(attributed);
    m_panel->addSubview(label);
    m_labels.push_back(label);
    m_labelsBottom = top + height;
}

void PersonalInfoGuidePopView::addButtons()
{
    const double s = UI::Screen::main().width() / 375;
    const double PW = m_panel->bounds().width();
    const double panelHeight = m_panel->bounds().height();
    // The pop-up owns the buttons, so a strong reference in their actions would form a cycle and
    // keep it alive after removal.
    std::weak_ptr<PersonalInfoGuidePopView> weakSelf = sharedAs<PersonalInfoGuidePopView>();
    auto on = [weakSelf](void (PersonalInfoGuidePopView::*action)()) {
        return [weakSelf, action] {
            if (auto self = weakSelf.lock())
                ((*self).*action)();
        };
    };

    // Needs the sentence's label to exist already. The two areas span the full panel width, not
    // just the label, and are added after it so that they lie on top and get the touches.
    const Gfx::Rect sentence = m_labels[consentSentenceIndex]->frame();
    m_privacyHalf = UI::Button::make({ 0, sentence.minY(), PW / 2, sentence.height() });
    m_privacyHalf->addTarget(weakSelf, on(&PersonalInfoGuidePopView::privacyAgreementChose), UI::ControlEventTouchUpInside);
    m_panel->addSubview(m_privacyHalf);
    m_userAgreementHalf = UI::Button::make({ PW / 2, sentence.minY(), PW / 2, sentence.height() });
    m_userAgreementHalf->addTarget(weakSelf, on(&PersonalInfoGuidePopView::userAgreementChose), UI::ControlEventTouchUpInside);
    m_panel->addSubview(m_userAgreementHalf);

    // On a 375-wide screen the buttons run from 476 to 518 in the 538-high panel, the left one
    // from 16 to 142 and the right one from 181 to 307.
    const double buttonTop = panelHeight - 62 * s;
    m_refuseButton = consentButton({ 16 * s, buttonTop, 126 * s, 42 * s }, "不同意并退出", 0x9FAAB7, s);
    m_refuseButton->addTarget(weakSelf, on(&PersonalInfoGuidePopView::close), UI::ControlEventTouchUpInside);
    m_panel->addSubview(m_refuseButton);
    m_agreeButton = consentButton({ PW - 142 * s, buttonTop, 126 * s, 42 * s }, "同意", 0x288DFF, s);
    m_agreeButton->addTarget(weakSelf, on(&PersonalInfoGuidePopView::agreeChose), UI::ControlEventTouchUpInside);
    m_panel->addSubview(m_agreeButton);
}

void PersonalInfoGuidePopView::didMoveToSuperview()
{
    UI::View::didMoveToSuperview();
    // Runs on removal as well as on adding; the superview tells which. That is why agreeChose only
    // has to remove the view.
    AppDelegate::shared().countPopWindow(superview() != nullptr, m_counted);
}

void PersonalInfoGuidePopView::agreeChose()
{
    if (!consentGiven())
        Fnd::UserDefaults::standard().setString(agreedKey, Fnd::Str("1"));
    removeFromSuperview();
}

void PersonalInfoGuidePopView::close() { Fnd::Application::shared().exitProcess(0); }

void PersonalInfoGuidePopView::userAgreementChose()
{
    JumpToAppointVC::home_to_webVC(Fnd::Str(AccountFormRows::agreementURL(AccountFormRows::userAgreementPath)), Fnd::Str("1"));
}

void PersonalInfoGuidePopView::privacyAgreementChose()
{
    JumpToAppointVC::home_to_webVC(Fnd::Str(AccountFormRows::agreementURL(AccountFormRows::privacyAgreementPath)), Fnd::Str("1"));
}
