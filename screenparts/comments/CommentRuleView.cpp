/*
 * Builds a dimmed pop-up whose card holds a title, an introduction with the points picked out in
 * colour, two rules and a confirm button. initWithFrame does all the work in one pass from top to
 * bottom: each text is measured first, and its frame gives the next one its y. The card's own
 * height is therefore known only near the end. The confirm button calls close, which takes the
 * view off its parent.
 */
#include "screenparts/comments/CommentRuleView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/QJGradientButton.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <string>

namespace {

// The points of the introduction, highlighted: "500积分" from index 19.
constexpr Gfx::TextRange pointsRange { 19, 5 };

// The font size and the spacing values 0 and 2 must match those in ruleTextLabel, or the measured
// height will not fit the drawn text.
double ruleTextHeight(const std::string& text, double width)
{
    return ToolClass::getSpaceLabelHeight(Fnd::Json(text), Gfx::Font::system(14), width, 0, 2).height;
}

std::shared_ptr<UI::Label> ruleTextLabel(const std::string& text, const Gfx::Rect& frame)
{
    auto label = UI::Label::make(frame);
    label->setFont(Gfx::Font::system(14));
    label->setTextColor(ToolClass::colorWithHex(0x333333));
    label->setNumberOfLines(0);
    label->setAttributedText(ToolClass::getAttributedStringWithLineSpace(2, 0, Gfx::Font::system(14), text));
    return label;
}

}

void CommentRuleView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    // The card leaves 30 points on each side and the text another 20 inside it: a frame 375 wide
    // gives cw = 315 and textWidth = 275.
    const double cw = frame.width() - 60;
    const double textWidth = cw - 40;
    m_card = UI::View::make({ 30, 0, cw, 0 });
    m_card->setBackgroundColor(Gfx::Color::whiteColor());
    m_card->layer().setCornerRadius(10);
    m_card->setClipsToBounds(true);
    addSubview(m_card);

    auto title = UI::Label::make({ 0, 30, cw, 30 });
    title->setText(DetailTexts::converted("点评活动"));
    title->setFont(Gfx::Font::boldSystem(23));
    title->setTextColor(ToolClass::colorWithHex(0x232323));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    m_card->addSubview(title);

    const std::string intro = DetailTexts::converted("发布游戏点评，优质有奖。每日最高可获得500积分奖励（价值5.0元）~！");
    const double introHeight = ruleTextHeight(intro, textWidth);
    auto introLab = ruleTextLabel(intro, { 20, title->frame().maxY() + 20, textWidth, introHeight });
    // Replaces the plain text that ruleTextLabel has set. Font and spacing stay the same, so
    // introHeight still holds.
    Gfx::AttributedText highlighted = ToolClass::getAttributedStringWithLineSpace(2, 0, Gfx::Font::system(14), intro);
    Gfx::TextAttributes points;
    points.color = ToolClass::colorWithHex(0x288DFF);
    // The range is a fixed position in the converted text, so a change to the wording before the
    // points, or to their length, must change pointsRange too.
    highlighted.addAttributes(pointsRange, points);
    introLab->setAttributedText(std::move(highlighted));
    m_card->addSubview(introLab);

    auto heading = UI::Label::make({ 20, introLab->frame().maxY() + 15, textWidth, 15 });
    heading->setText(DetailTexts::converted("活动规则："));
    heading->setFont(Gfx::Font::boldSystem(14));
    heading->setTextColor(ToolClass::colorWithHex(0x232323));
    m_card->addSubview(heading);

    double y = heading->frame().maxY() + 2;
    for (const char* rule : { "①围绕游戏的画面/玩法/操作/氪金等方面发表你对游戏的真实看法和体验！", "②点评审核通过，精选优质点评，随机奖励5-100积分" }) {
        const std::string text = DetailTexts::converted(rule);
        const double height = ruleTextHeight(text, textWidth);
        m_card->addSubview(ruleTextLabel(text, { 20, y, textWidth, height }));
        y += height + 2;
    }

    // The 80 points below the last rule's gap hold the button: it starts 64 above the card's
    // bottom and is 44 high, which leaves 16 above it and 20 below.
    const double cardHeight = y + 80;
    // Only now can the card get its real height and be centred; until here it was a placeholder of
    // height 0.
    m_card->setFrame({ 30, (UI::Screen::main().height() - cardHeight) * 0.5, cw, cardHeight });

    auto confirm = QJGradientButton::make(Gfx::Rect { (cw - 200) * 0.5, cardHeight - 64, 200, 44 });
    confirm->layer().setCornerRadius(22);
    confirm->setClipsToBounds(true);
    confirm->titleLab->setFont(Gfx::Font::system(16));
    confirm->titleLab->setText(DetailTexts::gameDetail(54));
    std::weak_ptr<CommentRuleView> weakSelf = sharedAs<CommentRuleView>();
    confirm->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    // The line is as wide as the screen, but the button clips to its bounds, so only its own 200
    // points show.
    auto edge = UI::Label::make({ 0, 0, UI::Screen::main().width(), 0.5 });
    edge->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    confirm->addSubview(edge);
    m_card->addSubview(confirm);
    m_confirm = confirm;
}

void CommentRuleView::close() { removeFromSuperview(); }
