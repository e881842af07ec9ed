/*
 * Builds the membership page's three white sections and its fixed buy bar, fills the four term
 * cards from m_amount_arr and opens the pay page for a term. addView2 creates the buttons and
 * labels that fillCards and markCards write to, so it has to run before them, and the scroll view
 * must exist before a section is added. A term number doubles as the index into m_amount_arr and,
 * plus 8000, as the card's tag. Tapping a card stores its term in m_choseVipState, which markCards
 * turns into a border and toVipPayVC into the term to buy.
 */
#include "vip/VipSystemVC.h"

#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "vip/VipPayVC.h"
#include "vip/VipRecordCell.h"

#include <string>

namespace {

// Card 0 is the wide ninety-day card (term 4), cards 1 to 3 the terms 1 to 3.
constexpr int termsOfCards[4] = { 4, 1, 2, 3 };
// Indexed by card, not by term, like the two tables below.
constexpr std::uint32_t giftColours[4] = { 0xDC8D0B, 0xFFB43A, 0xFFB43A, 0xFC7B5A };
// The inner index is the line on the card: days, price, saving, gift. fillCards writes its texts
// in the same order, so the two must change together.
const char* const cardPlaceholders[4][4] = { { "90天(多赠送10%代币)", "￥150", "预计省615元", "赠送165代币" },
    { "7天", "￥15", "预计省20元", "赠5张代金券" }, { "30天", "￥150", "预计省200元", "赠15张代金券" },
    { "360天", "￥600", "预计省2350元", "赠30张代金券" } };
const char* const cardBadges[4] = { "推荐", nullptr, "活动价", "最优惠" };

struct Benefit {
    const char* icon;
    const char* title;
    const char* subtitle;
};
// Grid order, left to right in rows of three, so the icon numbers need not run in sequence:
// vipSystem_5 comes fourth.
const Benefit benefits[6] = { { "vipSystem_1", "会员标识", "会员专属头衔标识" }, { "vipSystem_2", "靓丽昵称", "会员专属金色昵称" },
    { "vipSystem_3", "商城福利", "积分商城兑换+2次" }, { "vipSystem_5", "抽奖特权", "每天免费抽取\n1次积分转盘" },
    { "vipSystem_4", "角色转移", "转移小号手续费\n减少到3%" }, { "vipSystem_6", "签到加成", "每天签到\n额外+5积分" } };

struct Rule {
    const char* text;
    std::uint32_t colour;
};
// Each entry becomes its own label in addView3, top to bottom. The array size must match the list:
// a larger one would leave entries with a null text.
const Rule rules[12] = {
    { "1、1代币=1RMB，平台币领取后无使用时间限制。用户可选择领取5代币或5元平台通用代金券，二者只能领取其中的一种。代金券有效期为30天。", 0x333333 },
    { "2、会员有效期说明：", 0x333333 },
    { "·7天会员效期为7天，每天可领取5代币(含开卡当天);", 0x333333 },
    { "·30天会员有效期为30天，开通当天立即增送50代币，每天可领取5代币(含开卡当天);", 0x333333 },
    { "·90天会员有效期为90天，开通当天立即赠送165代币，每天可领取5代币。（含开卡当天）;", 0x333333 },
    { "·360天会员有效期为360天，开通当天立即增送678代币，每天可领取5代币(含开卡当天);", 0x333333 },
    { "·每天领取的5代币仅限当天领取，过期将无法再领取。", 0x333333 },
    { "3、重复购买会员，均可赠送等额面值代币，但每日代币领取奖励不可叠加，每日固定领取5代币，重复购买会员，会员有效时间可叠加，最大可叠加时长为360天。", 0x333333 },
    { "4、购买PLUS会员赠送的代币和每日领取代币仅限BT游戏使用。", 0x288DFF },
    { "5、购买会员可免费赠送下载至尊版APP，拒绝频繁掉签烦恼，使用稳定有保障。（至尊使用时间与购买会员有效时间一致，会员过期则无法免费下载至尊版APP）", 0x288DFF },
    { "6、会员日23:59（UTC+8:00）后未领取奖励试为放弃，过时不予补发。会员日过后，会员日可领额度自动清零，直至下一个会员日开启时重新计算。领取的代币奖励仅限BT游戏使用，请在app充值明细中查看。", 0x333333 },
    { "7、Zentho游戏PLUS会员属虚拟产品，售出不予退换，最终解释权归Zentho游戏平台所有。", 0x333333 },
};

// A section card: white, rounded, with the accent bar and its title.
std::shared_ptr<UI::View> termsSection(double height, const char* title)
{
    const double W = UI::Screen::main().width();
    const auto s = EditionParts::s;
    auto section = UI::View::make({ 16, 0, W - 32, height });
    section->setBackgroundColor(Gfx::Color::whiteColor());
    section->layer().setCornerRadius(10);
    auto bar = UI::View::make({ 15, s(20), 3, s(15) });
    bar->setBackgroundColor(ToolClass::colorWithHex(0xDC8D0B));
    section->addSubview(bar);
    section->addSubview(EditionParts::label({ 25, s(15), s(200), s(25) }, title, Gfx::Font::boldSystem(s(16)), 0x222222));
    return section;
}

std::string termsValue(const Fnd::Json& term, const char* key) { return VipRecordCell::shownText(term[key]); }

}

// The reverse of termsOfCards: 1 to 3 map to themselves, anything else to the wide card. Term 4
// gives 0, and so does a state of 0, so the result is a valid card index for any input.
int VipSystemVC::cardOfTerm(int term) { return term >= 1 && term <= 3 ? term : 0; }

// Builds the card section with placeholder texts, which stay until fillCards replaces them.
// Buttons and labels are kept by card number.
void VipSystemVC::addView2()
{
    const auto s = EditionParts::s;
    std::weak_ptr<VipSystemVC> weak = sharedAs<VipSystemVC>();
    m_view2 = termsSection(s(325), "开通会员");
    m_scrollView->addSubview(m_view2);
    const double width = m_view2->frame().width();
    m_vipCountLab = EditionParts::label({ width - s(175), s(15), s(160), s(25) }, "已有8888人开通", Gfx::Font::system(s(12)), 0x999999,
        Gfx::TextAlignment::Right);
    m_view2->addSubview(m_vipCountLab);

    // Two gaps share what three narrow cards and the 10-point margins leave over. With s(100) =
    // 100 and a section 343 wide, that is (343 - 20 - 300) / 2 = 11.5.
    const double gap = (width - 20 - 3 * s(100)) / 2;
    for (int card = 0; card < 4; ++card) {
        const bool wide = card == 0;
        const Gfx::Rect frame = wide ? Gfx::Rect { 10, s(50), width - 20, s(105) }
                                     : Gfx::Rect { 10 + (card - 1) * (s(100) + gap), s(50) + s(105) + s(12), s(100), s(143) };
        // The page owns the button through m_btn2, so the action holds the page weakly; a strong
        // capture would keep both alive.
        auto button = EditionParts::button(frame, weak, [weak, card] {
            if (auto self = weak.lock())
                self->choseVipType(card == 0 ? 8004 : 8000 + card);
        });
        // The wide card's tag carries its term, 4, not its card number, 0, because choseVipType
        // subtracts 8000 and accepts only 1 to 4.
        button->setTag(card == 0 ? 8004 : 8000 + card);
        button->setBackgroundColor(ToolClass::colorWithHex(0xFEFAF3));
        button->layer().setCornerRadius(6);
        m_view2->addSubview(button);
        m_btn2[card] = button;
        const double inner = frame.width();
        // On the wide card the upper two lines give up s(140) of width to stop short of the open
        // button, and saving and gift stand side by side. Narrow cards stack all four.
        const Gfx::Rect labelFrames[4] = { wide ? Gfx::Rect { s(15), s(14), inner - s(140), s(20) } : Gfx::Rect { 0, s(18), inner, s(20) },
            wide ? Gfx::Rect { s(15), s(34), inner - s(140), s(40) } : Gfx::Rect { 0, s(42), inner, s(40) },
            wide ? Gfx::Rect { s(15), s(78), s(90), s(18) } : Gfx::Rect { 0, s(88), inner, s(18) },
            wide ? Gfx::Rect { s(105), s(78), s(90), s(18) } : Gfx::Rect { 0, s(112), inner, s(18) } };
        const Gfx::Font fonts[4] = { Gfx::Font::boldSystem(s(15)), Gfx::Font::system(s(14)), Gfx::Font::system(s(12)),
            Gfx::Font::system(s(12)) };
        const std::uint32_t colours[4] = { 0x222222, 0xE59B37, 0xFF1414, giftColours[card] };
        for (int i = 0; i < 4; ++i) {
            m_lab2[card][i] = EditionParts::label(labelFrames[i], cardPlaceholders[card][i], fonts[i], colours[i],
                wide ? Gfx::TextAlignment::Left : Gfx::TextAlignment::Center);
            button->addSubview(m_lab2[card][i]);
        }
        if (const char* badge = cardBadges[card]) {
            auto mark = EditionParts::label({ wide ? inner - s(44) : inner - s(44), 0, s(44), s(18) }, badge, Gfx::Font::system(s(10)),
                0xFFFFFF, Gfx::TextAlignment::Center);
            mark->setBackgroundColor(ToolClass::colorWithHex(0xFC7B5A));
            mark->layer().setCornerRadius(s(6));
            // Only the top right and bottom left corners are rounded, so the badge follows the
            // card's own corner, where it sits.
            mark->layer().setMaskedCorners(UI::Layer::MaxXMinY | UI::Layer::MinXMaxY);
            mark->setClipsToBounds(true);
            button->addSubview(mark);
        }
        if (!wide)
            continue;
        Gfx::TextAttributes struck;
        struck.font = Gfx::Font::system(s(11));
        struck.color = ToolClass::colorWithHex(0x999999);
        struck.strikethrough = true;
        // This label isn't kept in m_lab2, so fillCards leaves its text as it is.
        auto old = UI::Label::make(Gfx::Rect { s(105), s(60), s(90), s(14) });
        old->setAttributedText(Gfx::AttributedText(EditionParts::text("赠送150代币").utf8(), struck));
        button->addSubview(old);
        auto area = UI::View::make({ inner - s(124), (frame.height() - s(42)) / 2, s(114), s(42) });
        area->layer().setCornerRadius(s(21));
        area->setClipsToBounds(true);
        EditionParts::horizontalGradient(*area, 0xF7CA88, 0xF2AD56);
        button->addSubview(area);
        auto open = UI::Label::make(area->bounds());
        open->setText("立即开通");
        open->setFont(Gfx::Font::boldSystem(s(15)));
        open->setTextColor(ToolClass::colorWithHex(0x6A3A03));
        open->setTextAlignment(Gfx::TextAlignment::Center);
        area->addSubview(open);
        // Added last so that it lies over the gradient and label and takes the tap. It opens the
        // pay page for term 4 directly and leaves m_choseVipState unchanged.
        auto get = EditionParts::button(area->bounds(), weak, [weak] {
            if (auto self = weak.lock())
                self->getBtnClick();
        });
        get->setTag(8004);
        area->addSubview(get);
    }
}

void VipSystemVC::addView1()
{
    const auto s = EditionParts::s;
    std::weak_ptr<VipSystemVC> weak = sharedAs<VipSystemVC>();
    m_view1 = termsSection(s(266), "尊享六大权益");
    m_scrollView->addSubview(m_view1);
    const double tileWidth = m_view1->frame().width() / 3;
    for (int i = 0; i < 6; ++i) {
        const Benefit& benefit = benefits[i];
        // Column is i % 3 and row i / 3, so i = 4 lands in the middle of the second row. The
        // action is empty: a tile only displays its benefit.
        auto tile = EditionParts::button({ tileWidth * (i % 3), s(50) + s(105) * (i / 3), tileWidth, s(105) }, weak, [] { });
        tile->setTag(9001 + i);
        tile->setBackgroundImage(UI::Image::named("vipSystem_1bg"));
        m_view1->addSubview(tile);
        auto icon = UI::ImageView::make(Gfx::Rect { tileWidth / 2 - s(20), s(8), s(40), s(40) });
        icon->setImage(UI::Image::named(benefit.icon));
        tile->addSubview(icon);
        tile->addSubview(EditionParts::label({ 0, s(52), tileWidth, s(18) }, benefit.title, Gfx::Font::boldSystem(s(13)), 0x333333,
            Gfx::TextAlignment::Center));
        auto subtitle = EditionParts::label({ 0, s(70), tileWidth, s(32) }, benefit.subtitle, Gfx::Font::system(s(11)), 0x999999,
            Gfx::TextAlignment::Center);
        // Needed for the subtitles that contain a line break.
        subtitle->setNumberOfLines(0);
        tile->addSubview(subtitle);
    }
}

void VipSystemVC::addView3()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double S = UI::Screen::main().statusBarHeight();
    const auto s = EditionParts::s;
    std::weak_ptr<VipSystemVC> weak = sharedAs<VipSystemVC>();
    // The height of 100 is provisional; the real one is known only after the rules have been
    // measured in the loop.
    m_view3 = termsSection(100, "PLUS会员说明");
    m_scrollView->addSubview(m_view3);
    const double width = m_view3->frame().width() - 32;
    const Gfx::Font font = Gfx::Font::system(13);
    double y = s(40) + 10;
    for (const Rule& rule : rules) {
        const Fnd::Str text = EditionParts::text(rule.text);
        // Measured with the same font, width and line spacing of 2 as the text drawn below. If
        // they differ, a rule is cut off or leaves a gap.
        const double height = ToolClass::getSpaceLabelHeight(Fnd::Json(text.utf8()), font, width, 2, 0).height;
        auto label = UI::Label::make(Gfx::Rect { 16, y, width, height });
        label->setNumberOfLines(0);
        label->setTextColor(ToolClass::colorWithHex(rule.colour));
        label->setAttributedText(ToolClass::getAttributedStringWithLineSpace(0, 2, font, text));
        m_view3->addSubview(label);
        y = label->frame().maxY() + 8;
    }
    Gfx::Rect frame = m_view3->frame();
    // y stands 8 past the last label, so that step is taken back before 40 of bottom margin is
    // added: a label ending at 900 gives y = 908 and a height of 940.
    frame.size.height = y - 8 + 40;
    m_view3->setFrame(frame);

    // A status bar taller than 20 is taken to mean a screen with a home indicator, and the bar
    // grows by 34 to keep the button above it.
    const double bottom = S > 20 ? 34 : 0;
    auto bar = UI::View::make({ 0, H - 64 - bottom, W, 64 + bottom });
    bar->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    // Added to the page's view, not the scroll view, so the bar stays put while the sections
    // scroll.
    view()->addSubview(bar);
    m_buyView = UI::View::make({ 16, 10, W - 32, 44 });
    m_buyView->layer().setCornerRadius(22);
    m_buyView->setClipsToBounds(true);
    m_buyViewLayer = EditionParts::horizontalGradient(*m_buyView, 0xF4CF8C, 0xDAAB57);
    bar->addSubview(m_buyView);
    m_btn_buy = EditionParts::button(m_buyView->bounds(), weak, [weak] {
        if (auto self = weak.lock())
            self->toVipPayVC();
    });
    m_btn_buy->setTitle(EditionParts::text("立即开通"));
    m_btn_buy->setTitleColor(Gfx::Color::whiteColor());
    m_btn_buy->titleLabel()->setFont(Gfx::Font::boldSystem(16));
    m_buyView->addSubview(m_btn_buy);
}

void VipSystemVC::fillCards()
{
    for (int card = 0; card < 4; ++card) {
        // The list is indexed by term: with four entries, 0 to 3, the narrow cards are filled and
        // the wide one, term 4, is emptied. No card reads entry 0.
        const std::size_t term = static_cast<std::size_t>(termsOfCards[card]);
        // A term the reply lacks leaves its card empty.
        if (term >= m_amount_arr.size()) {
            for (auto& label : m_lab2[card])
                label->setText(Fnd::Str(""));
            continue;
        }
        const Fnd::Json& entry = m_amount_arr[term];
        const std::string days = termsValue(entry, "expiry_time");
        m_lab2[card][0]->setText(EditionParts::text(Fnd::format(card == 0 ? "%@天(多赠送10%%代币)" : "%@天", days)));
        const std::string total = termsValue(entry, "total");
        // The large font starts at index 1, after the yen sign, and runs for the length of the
        // amount: three characters for 150. Lengths count UTF-16 units, not UTF-8 bytes.
        m_lab2[card][1]->setAttributedText(ToolClass::labelFont(EditionParts::text(Fnd::format("￥%@", total)),
            Gfx::Font::boldSystem(34), Fnd::Text16::length(total), 1));
        m_lab2[card][2]->setText(EditionParts::text(Fnd::format("预计省%@元", termsValue(entry, "preferential_amount"))));
        // The seven-day card shows a fixed daily amount; the rules above list no opening gift for
        // that term.
        m_lab2[card][3]->setText(
            EditionParts::text(card == 1 ? std::string("每天领5代币") : Fnd::format("赠送%@代币", termsValue(entry, "total_2"))));
    }
    const std::string count = Fnd::format("已有%@人开通", m_vip_count);
    // The coloured run starts at 2, past "已有", and is one longer than the number to take in "人":
    // 8888 colours five characters.
    Gfx::AttributedText countText = ToolClass::labelColor(Fnd::Str(count), ToolClass::colorWithHex(0xFF5C6D),
        Fnd::Text16::length(m_vip_count) + 1, 2);
    m_vipCountLab->setAttributedText(countText);
}

// Resets every border first, so the previously chosen card loses its mark.
void VipSystemVC::markCards()
{
    for (auto& card : m_btn2) {
        card->layer().setBorderColor(ToolClass::colorWithHex(0xEDC685));
        card->layer().setBorderWidth(0.5);
    }
    auto& chosen = m_btn2[cardOfTerm(m_choseVipState)];
    chosen->layer().setBorderColor(ToolClass::colorWithHex(0xDC8D0B));
    chosen->layer().setBorderWidth(2);
}

// Turns a button tag into a term: 8002 gives 2. Tags outside 8001 to 8004 are ignored.
void VipSystemVC::choseVipType(int tag)
{
    const int state = tag - 8000;
    if (state < 1 || state > 4)
        return;
    // A card without its term stays inert.
    if (static_cast<std::size_t>(state) >= m_amount_arr.size())
        return;
    // Set only after both checks, so tapping an unavailable card keeps the earlier choice and its
    // border.
    m_choseVipState = state;
    markCards();
}

void VipSystemVC::getBtnClick() { openPayPage(4); }

// Any state outside 1 to 3 buys term 4, which matches the wide card that markCards highlights in
// that case.
void VipSystemVC::toVipPayVC() { openPayPage(m_choseVipState >= 1 && m_choseVipState <= 3 ? m_choseVipState : 4); }

void VipSystemVC::openPayPage(int term)
{
    // An empty or short list ends here, so no pay page opens without its price entry. A negative
    // term would stop here too, as the cast makes it a huge number.
    if (static_cast<std::size_t>(term) >= m_amount_arr.size())
        return;
    const Fnd::Json& entry = m_amount_arr[static_cast<std::size_t>(term)];
    auto pay = VipPayVC::make();
    // The pay page gets its term and prices before it is pushed. The term travels as text, "4" for
    // the wide card.
    pay->setPayType(Fnd::Str(std::to_string(term)),
        Fnd::Str(termsValue(entry, "total")), Fnd::Str(termsValue(entry, "total_twd")), m_pay_sort);
    if (auto navigation = navigationController())
        navigation->pushViewController(pay, true);
}
