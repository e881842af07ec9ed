/*
 * Builds the sign-in page: five day cards, a line with the day counts, the rules, and two cards
 * that open the task lists. initSubview works from top to bottom and places each block from the
 * frame of the one above, so its calls depend on their order. The cards start with a placeholder
 * look; signReply keeps the last five days of a reply in m_signAry, and updateSignShow restyles
 * the same cards from it. A tap on today's card signs in, and signedIn then asks for the data
 * again instead of restyling the cards itself.
 */
#include "tasks/ZRSignInTaskVC.h"

#include "api/facades/TaskApi.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "kernel/models/TaskModel.h"
#include "screenparts/lists/TaskReplies.h"

#include <string>

namespace {

using E = EditionParts;

constexpr const char* signRules = "签到领积分,每日签到可获得10积分，连续签到积分在原来基础上+10，最高50积分/每日，断签则重新开始哟！开通PIUS会员，每天签到额外+5积分哟。";

std::string signText(std::size_t index) { return textAt(LanguageManage::shared().userCenterTextData, index); }


std::shared_ptr<UI::GradientLayer> signDiagonalGradient(UI::View& host, std::uint32_t from, std::uint32_t to)
{
    auto gradient = UI::GradientLayer::make();
    // The bounds are read once, so the host needs its final size before this call; a later resize
    // does not reach the gradient.
    gradient->setFrame(host.bounds());
    gradient->setColors({ ToolClass::colorWithHex(from), ToolClass::colorWithHex(to) });
    gradient->setStartPoint({ 0, 0 });
    gradient->setEndPoint({ 1, 1 });
    // Index 0 puts the gradient beneath the host's other sublayers, so it cannot cover labels.
    host.layer().insertSublayer(gradient, 0);
    return gradient;
}

}

void ZRSignInTaskVC::viewDidLoad()
{
    TaskPointsPage::viewDidLoad();
    m_signAry.clear();
    initSubview();
}

void ZRSignInTaskVC::viewWillAppear(bool animated)
{
    TaskPointsPage::viewWillAppear(animated);
    // Asked for on each appearance, so the entry pills can catch up after a visit to a task page.
    // Sign data is requested by initSubview and signedIn instead.
    getTaskCenterData();
}

void ZRSignInTaskVC::initSubview()
{
    const double W = UI::Screen::main().width();
    // A width of 375 gives a header 265 high.
    const double headerHeight = W * 795 / 1125;
    buildPage(E::text("每日签到"), "taskCenter_top1.png", headerHeight);
    addShopPill(headerHeight);
    addContentView1();
    // Needs m_contentView1 in place for its y, and the daily card below needs this one in turn.
    m_rookieCard = addEntryCard(m_contentView1->frame().maxY() + 10, "taskCenter_nt", 110, 390, m_rookiePill, &ZRSignInTaskVC::to_RookieTask);
    m_dailyCard = addEntryCard(m_rookieCard->frame().maxY() + 5, "taskCenter_et", 367, 391, m_dailyPill, &ZRSignInTaskVC::to_DailyTask);
    // Comes after both addEntryCard calls, which fill the pills styled here.
    updateUI();
    m_mainScroll->setContentSize({ W, m_dailyCard->frame().maxY() });
    getSignData();
}

void ZRSignInTaskVC::addShopPill(double headerHeight)
{
    const double W = UI::Screen::main().width();
    const double y0 = headerHeight / 3.7 - 15;
    // This darker copy lies 3 points lower, so a rim shows under the pill. Both run 13 points past
    // the right edge (88 - 75), the corner radius, so only their left ends look round.
    auto shadow = UI::View::make({ W - 75, y0 + 3, 88, 26 });
    shadow->setBackgroundColor(ToolClass::colorWithHex(0x2E13F4));
    shadow->layer().setCornerRadius(13);
    shadow->setClipsToBounds(true);
    m_bgImg->addSubview(shadow);
    auto pill = UI::View::make({ W - 75, y0, 88, 26 });
    pill->layer().setCornerRadius(13);
    // Without clipping the gradient would keep square corners.
    pill->setClipsToBounds(true);
    m_bgImg->addSubview(pill);
    signDiagonalGradient(*pill, 0x00AEFF, 0x006CFF);
    // The last rectangle is 29 high: 26 for the pill and 3 for the rim beneath it.
    addShopEntry(*pill, { 0, 0, 80, 26 }, *m_bgImg, { W - 75, y0, 88, 29 });
}

void ZRSignInTaskVC::addContentView1()
{
    const double W = UI::Screen::main().width();
    // The card starts halfway down the header and so overlaps it. It must exist before the calls
    // below, which add to m_contentView1 and read its width.
    addCard({ 10, m_bgImg->frame().size.height / 2, W - 20, 224 });
    addDayCards();
    // Fills the gap between the day cards, which end at 15 + 63 = 78, and the rules box, which
    // starts at 118.
    m_tipLabel = UI::Label::make(Gfx::Rect { 0, 78, m_contentView1->frame().size.width - 10, 40 });
    m_tipLabel->setFont(Gfx::Font::system(12));
    m_tipLabel->setTextAlignment(Gfx::TextAlignment::Right);
    m_tipLabel->setTextColor(ToolClass::colorWithHex(0x333333));
    m_contentView1->addSubview(m_tipLabel);
    addRules();
}

void ZRSignInTaskVC::addDayCards()
{
    // The 40 is two side margins of 10 and four gaps of 5. A screen of 375 gives a card of 355 and
    // c = 63.
    const double c = (m_contentView1->frame().size.width - 40) / 5;
    std::weak_ptr<ZRSignInTaskVC> weak = sharedAs<ZRSignInTaskVC>();
    double x = 10;
    for (std::size_t index = 0; index < m_dayCards.size(); ++index) {
        auto& card = m_dayCards[index];
        card.button = UI::Button::make({ x, 15, c, 63 });
        card.button->setBackgroundColor(ToolClass::colorWithHex(0xF7F7F7));
        card.button->layer().setCornerRadius(2);
        card.button->setClipsToBounds(true);
        // to_signTask tells the cards apart by tag alone, so these values must keep matching its
        // cases.
        card.button->setTag(firstDayTag + static_cast<std::int64_t>(index));
        // The handler is stored with the button it refers to, so it holds that button weakly to
        // avoid a cycle.
        std::weak_ptr<UI::Button> tapped = card.button;
        card.button->addTarget(weak, [weak, tapped] {
            auto self = weak.lock();
            auto button = tapped.lock();
            if (self && button)
                self->to_signTask(*button);
        }, UI::ControlEventTouchUpInside);
        m_contentView1->addSubview(card.button);
        // Only today's card has a gradient. It is kept in m_layer4 so that updateSignShow can hide
        // it after signing.
        if (card.button->tag() == todayTag)
            m_layer4 = signDiagonalGradient(*card.button, 0x288DFF, 0x2850FF);
        card.date = UI::Label::make(Gfx::Rect { 0, 6, c, 12 });
        card.date->setFont(Gfx::Font::system(10));
        card.date->setTextAlignment(Gfx::TextAlignment::Center);
        card.button->addSubview(card.date);
        card.points = UI::Label::make(Gfx::Rect { 0, 18, c, 24 });
        card.points->setFont(Gfx::Font::boldSystem(18));
        card.points->setTextAlignment(Gfx::TextAlignment::Center);
        card.button->addSubview(card.points);
        card.state = UI::Label::make(Gfx::Rect { 9, 42, c - 18, 17 });
        card.state->setFont(Gfx::Font::system(11));
        card.state->setTextAlignment(Gfx::TextAlignment::Center);
        card.state->setTextColor(Gfx::Color::whiteColor());
        // Half the label's height of 17, which makes a capsule.
        card.state->layer().setCornerRadius(8.5);
        card.state->setClipsToBounds(true);
        card.button->addSubview(card.state);
        x = card.button->frame().maxX() + 5;
    }
    // The look before five days arrive.
    const std::string dates[] = { getDateStrig(3), getDateStrig(2), getDateStrig(1), signText(107), signText(108) };
    // The dates are written only here; updateSignShow changes points, states and colours but
    // leaves these texts alone.
    for (std::size_t index = 0; index < m_dayCards.size(); ++index) {
        m_dayCards[index].date->setText(Fnd::Str(dates[index]));
        m_dayCards[index].points->setText(Fnd::Str(index == 4 ? "+13" : "+10"));
    }
    styleDay(0, 0xCCCCCC, 384, 0xCCCCCC);
    styleDay(1, 0x000000, 384, 0xCCCCCC);
    styleDay(2, 0x000000, 384, 0xCCCCCC);
    styleDay(3, 0xFFFFFF, 386, 0x288DFF);
    // Must follow styleDay(3, ...), which has just painted the date white together with the
    // points.
    m_dayCards[3].date->setTextColor(ToolClass::colorWithHex(0xCCCCCC));
    styleDay(4, 0x000000, 386, 0x88C0FF);
}

// One colour serves both date and points, and stateText is an index into the user centre texts.
// updateSignShow passes 385 for a signed day, 384 for an unsigned one among the first three, and
// 386 for an unsigned today and for the last card.
void ZRSignInTaskVC::styleDay(std::size_t index, std::uint32_t textColor, std::size_t stateText, std::uint32_t stateColor)
{
    auto& card = m_dayCards[index];
    card.date->setTextColor(ToolClass::colorWithHex(textColor));
    card.points->setTextColor(ToolClass::colorWithHex(textColor));
    card.state->setText(Fnd::Str(signText(stateText)));
    card.state->setBackgroundColor(ToolClass::colorWithHex(stateColor));
}

void ZRSignInTaskVC::addRules()
{
    const double W = UI::Screen::main().width();
    auto box = UI::View::make({ 10, 118, m_contentView1->frame().size.width - 20, 100 });
    box->setBackgroundColor(ToolClass::colorWithHex(0xEDF5FF));
    box->layer().setCornerRadius(7);
    box->setClipsToBounds(true);
    m_contentView1->addSubview(box);
    auto title = UI::Label::make(Gfx::Rect { 8, 10, 150, 14 });
    title->setText(Fnd::Str(Fnd::format("%@:", Fnd::Str(signText(387)))));
    title->setFont(Gfx::Font::system(13));
    title->setTextColor(ToolClass::colorWithHex(0x288DFF));
    box->addSubview(title);
    // The box is W - 40 wide, so W - 56 leaves 8 on each side.
    m_rulesLabel = UI::Label::make(Gfx::Rect { 8, 22, W - 56, 60 });
    m_rulesLabel->setFont(Gfx::Font::system(12));
    m_rulesLabel->setNumberOfLines(0);
    m_rulesLabel->setTextColor(ToolClass::colorWithHex(0x333333));
    // The red part is given by position, so a change to the wording of signRules means checking 21
    // and 53 again.
    m_rulesLabel->setAttributedText(ToolClass::labelColor(E::text(signRules), ToolClass::colorWithHex(0xFF0000), 21, 53));
    box->addSubview(m_rulesLabel);
    auto footer = UI::Label::make(Gfx::Rect { 8, box->frame().size.height - 20, W - 56, 20 });
    footer->setText(Fnd::Str(signText(389)));
    footer->setFont(Gfx::Font::system(12));
    footer->setTextColor(ToolClass::colorWithHex(0xFF0000));
    box->addSubview(footer);
}

// Fills `pill` as an output and returns the card, whose frame places the next one. `open` is the
// page method that the pill calls.
std::shared_ptr<UI::View> ZRSignInTaskVC::addEntryCard(
    double y, const char* icon, std::size_t title, std::size_t description, TaskPill& pill, void (ZRSignInTaskVC::*open)())
{
    const double W = UI::Screen::main().width();
    auto card = UI::View::make({ 10, y, W - 20, 76 });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(8);
    m_mainScroll->addSubview(card);
    auto image = UI::ImageView::make(Gfx::Rect { 10, 16, 44, 44 });
    image->setImage(UI::Image::named(icon));
    card->addSubview(image);
    const double textX = image->frame().maxX() + 8;
    // The title always ends at 38, the middle of the card, and grows upward with the scale; the
    // description starts just below, at 40.
    auto titleLabel = UI::Label::make(Gfx::Rect { textX, 38 - E::s(20), 100, E::s(20) });
    titleLabel->setText(Fnd::Str(signText(title)));
    titleLabel->setFont(Gfx::Font::boldSystem(E::s(14)));
    titleLabel->setTextColor(ToolClass::colorWithHex(0x333333));
    card->addSubview(titleLabel);
    // The text starts 8 after the icon, so this width ends it at W - 85, exactly where the pill
    // begins.
    auto descriptionLabel = UI::Label::make(Gfx::Rect { textX, 40, W - image->frame().maxX() - 93, E::s(14) });
    descriptionLabel->setText(Fnd::Str(signText(description)));
    descriptionLabel->setFont(Gfx::Font::system(E::s(12)));
    descriptionLabel->setTextColor(ToolClass::colorWithHex(0x999999));
    card->addSubview(descriptionLabel);
    std::weak_ptr<ZRSignInTaskVC> weak = sharedAs<ZRSignInTaskVC>();
    // The pill is centred in the height of 76 (26 + 24 + 26) and leaves 10 to the right.
    pill = TaskPill::make(*card, { card->frame().size.width - 65, 26, 55, 24 }, weak, [weak, open] {
        if (auto self = weak.lock())
            (self.get()->*open)();
    });
    return card;
}

std::string ZRSignInTaskVC::getDateStrig(std::int32_t n)
{
    // n counts days back: 3 subtracts 259200 seconds. Widening n first keeps the product out of
    // 32-bit arithmetic.
    return ToolClass::getDateFromTimestamp(ToolClass::getCurrentTime() - std::int64_t { n } * 86400, Fnd::Str("MM-dd"));
}

void ZRSignInTaskVC::signReply(const Fnd::Json& reply)
{
    const Fnd::Json* okData = TaskReplies::okData(reply);
    if (!okData)
        return;
    const Fnd::Json& data = *okData;
    // Cleared before the length is checked, so a list of fewer than five leaves it empty and
    // updateSignShow returns without touching the page.
    m_signAry.clear();
    const Fnd::Json& list = data["sign_list"];
    // Takes the last five entries in order: a list of 7 gives indexes 2 to 6. The test above 4
    // also keeps the unsigned size() - 5 from wrapping.
    if (list.isArray() && list.size() > 4)
        for (std::size_t index = list.size() - 5; index < list.size(); ++index)
            m_signAry.push_back(TaskModel::modelWithDict(list[index]));
    updateSignShow(data);
}

void ZRSignInTaskVC::updateSignShow(const Fnd::Json& data)
{
    // The code below indexes up to 4. Returning here leaves the line of day counts unchanged as
    // well.
    if (m_signAry.size() <= 4)
        return;
    for (std::size_t index = 0; index < m_dayCards.size(); ++index) {
        auto& card = m_dayCards[index];
        card.button->setBackgroundColor(ToolClass::colorWithHex(0xF7F7F7));
        card.points->setText(Fnd::Str(Fnd::format("+%d", m_signAry[index]->integral)));
        card.state->setTextColor(Gfx::Color::whiteColor());
        const bool isSigned = m_signAry[index]->is_sign == 1;
        // The first three cards are past days, index 3 is today, and the last card ignores
        // isSigned.
        if (index < 3)
            styleDay(index, isSigned ? 0x000000 : 0xCCCCCC, isSigned ? 385 : 384, 0xCCCCCC);
        else if (index == 3)
            styleDay(index, isSigned ? 0x000000 : 0xFFFFFF, isSigned ? 385 : 386, isSigned ? 0xCCCCCC : 0x288DFF);
        else
            styleDay(index, 0x000000, 386, 0x88C0FF);
    }
    // With the gradient hidden, a signed today shows the plain grey background, on which its black
    // text can be read.
    m_layer4->setHidden(m_signAry[3]->is_sign == 1);

    const Fnd::Str continued(ToolClass::dataChangeString(data["continued_days"]));
    const Fnd::Str total(ToolClass::dataChangeString(data["signed_days"]));
    const std::string line
        = Fnd::format("%@%@%@%@%@", Fnd::Str(signText(392)), continued, Fnd::Str(signText(393)), total, Fnd::Str(textAt(LanguageManage::shared().homeTextData, 137)));
    // Lengths are taken in UTF-16 units rather than UTF-8 bytes, to match the ranges used below.
    const std::size_t c = Fnd::Text16::length(continued.utf8());
    const std::size_t t = Fnd::Text16::length(total.utf8());
    Gfx::AttributedText attributed(line);
    auto colour = [&](std::size_t from, std::size_t length, std::uint32_t rgb) {
        Gfx::TextAttributes attributes;
        attributes.color = ToolClass::colorWithHex(rgb);
        attributed.addAttributes({ from, length }, attributes);
    };
    // The offsets count on text 392 being 5 units long and text 393 being 6. With "3" and "12" the
    // blue ranges are 5 and 12 to 13, with the dark one from 6 to 11 between them.
    colour(5, c, 0x288DFF);
    colour(5 + c, 6, 0x333333);
    colour(11 + c, t, 0x288DFF);
    m_tipLabel->setAttributedText(attributed);
}

void ZRSignInTaskVC::to_signTask(const UI::Button& sender)
{
    // Only today's card sends a request; the other four just show a message. Whether today is
    // already signed is not checked here.
    switch (sender.tag()) {
    case 101:
    case 102:
    case 103:
        ToolClass::showMessage(Fnd::Str(signText(394)));
        break;
    case todayTag:
        signToday();
        break;
    case 105:
        ToolClass::showMessage(Fnd::Str(signText(395)));
        break;
    default:
        break;
    }
}

void ZRSignInTaskVC::signToday()
{
    sendTaskAction(TaskApi::userSignToday, onReply(&ZRSignInTaskVC::signedIn));
}

void ZRSignInTaskVC::signedIn(const Fnd::Json& reply)
{
    // Set at once, so the rest of the app sees today as signed without waiting for the new sign
    // data.
    AppDelegate::shared().user_today_signed = "1";
    ToolClass::showMessage(Fnd::Str(Fnd::format("%@%@%@", Fnd::Str(signText(368)), reply["data"]["integral"], Fnd::Str(signText(89)))));
    getSignData();
}

void ZRSignInTaskVC::updateUI()
{
    const Fnd::Str open(signText(370));
    // Only the exact string "0" gets style 0; any other value, an empty one included, is styled as
    // claimed. The pill text is the same in both cases.
    m_rookiePill.style(m_newbie_task_status == "0" ? 0 : TaskStatusClaimed, open);
    m_dailyPill.style(m_daily_task_status == "0" ? 0 : TaskStatusClaimed, open);
}
