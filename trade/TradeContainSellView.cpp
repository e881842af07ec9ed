/*
 * Builds the dimmed sale confirmation and guards its confirm step. make sets the frame and then
 * lays out the card from top to bottom, where measured text heights and the frame of the item
 * above give the next position; the card's own height is known only at the end. The tick switches
 * the confirm button on and off, and confirming passes a non-empty password to containSellClick.
 * Within this class, only cancelSell removes the view.
 */
#include "trade/TradeContainSellView.h"

#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

UI_REGISTER_CLASS(TradeContainSellView)

namespace {

// Numbered from 1 by position and laid out by measured height, so notes can be added or reordered
// without touching the layout code.
const char* const transferNotes[] = {
    "提交出售申请后，审核人员会冻结待售小号，无法登陆；",
    "若审核不通过，或者您选择下架商品，可重新登录游戏获得小号；",
    "若小号出售成功，则该小号在游戏中所有区服的角色将会一同售出；",
    "出售成功将收取5%手续费（最低5代币），剩余收益以代币形式发送至您的账号内，代币不可提现，仅能用于游戏充值；转移完成后，不支持找回。",
};

void setConfirmShadow(UI::Button& button, std::uint32_t colour)
{
    button.layer().setShadowColor(ToolClass::colorWithHex(colour));
    button.layer().setShadowOffset({ 2, 2 });
    button.layer().setShadowOpacity(0.7);
    button.layer().setShadowRadius(1);
}

}

std::shared_ptr<TradeContainSellView> TradeContainSellView::make(const Gfx::Rect& frame, const Fnd::Str& num)
{
    auto view = UI::alloc<TradeContainSellView>();
    // The frame has to be set first, because initSubview takes the card width and the scroll
    // view's size from it.
    view->UI::View::initWithFrame(frame);
    view->initSubview(num);
    return view;
}

std::shared_ptr<UI::Label> TradeContainSellView::createNum(const Fnd::Str& text)
{
    // Made without a parent, so the caller must position it and add it to a view. The radius of 6,
    // half the side, makes it round.
    auto badge = DetailViews::label(nullptr, { 0, 0, 12, 12 }, text, Gfx::Font::system(11), 0xFFFFFF, Gfx::TextAlignment::Center);
    badge->setBackgroundColor(ToolClass::colorWithHex(0x666667));
    DetailViews::round(*badge, 6);
    return badge;
}

void TradeContainSellView::initSubview(const Fnd::Str& num)
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    const double cardWidth = frame().width() - 40;
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    auto scroll = UI::ScrollView::make(bounds());
    scroll->setBackgroundColor(Gfx::Color::clear());
    addSubview(scroll);
    // The height stays 0 until the contents are laid out; the last line of this method sets the
    // real frame.
    m_card = DetailViews::box(scroll.get(), { 20, 0, cardWidth, 0 }, 0xFFFFFF);
    DetailViews::round(*m_card, 5);

    auto header = DetailViews::box(m_card.get(), { 0, 0, cardWidth, 40 }, 0x288DFF);
    DetailViews::picture(header.get(), { (cardWidth - 90) / 2, 10, 20, 20 }, UI::Image::named("qoa_msg_rule"));
    DetailViews::label(header.get(), { (cardWidth - 90) / 2 + 25, 0, 70, 40 }, Fnd::Str(ZMChineseConvert::languageAutoConvert("转移须知")),
        Gfx::Font::system(16), 0xFFFFFF, Gfx::TextAlignment::Center);

    const Gfx::Font noteFont = Gfx::Font::system(12);
    double y = 60;
    int number = 1;
    for (const char* note : transferNotes) {
        auto badge = createNum(Fnd::Str(std::to_string(number++)));
        badge->setFrame({ 20, y, 12, 12 });
        m_card->addSubview(badge);
        const Fnd::Str text(ZMChineseConvert::languageAutoConvert(note));
        // Text measured here must match the label below in font, width and line space (the final
        // 1), or lines could be cut off. The width comes from the screen, while the card's comes
        // from the frame: at 375 for both, the card is 335 wide and a note runs from 40 to 315, 20
        // short of its edge.
        const double noteHeight = ToolClass::getSpaceLabelHeight(Fnd::Json(text), noteFont, width - 100, 0, 1).height;
        auto label = DetailViews::label(m_card.get(), { 40, y, width - 100, noteHeight }, {}, noteFont, 0x666666);
        label->setNumberOfLines(0);
        label->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0, noteFont, text));
        // A note 30 high at y 60 puts the next one at 95.
        y += noteHeight + 5;
    }

    const Fnd::Str declaration(ZMChineseConvert::languageAutoConvert("郑重申明：请合理保护个人账户信息，账户共享导致的 账号纠纷问题，官方不与受理。"));
    const double declarationHeight = ToolClass::getSpaceLabelHeight(Fnd::Json(declaration), noteFont, cardWidth - 40, 0, 1).height;
    auto declarationLabel = DetailViews::label(m_card.get(), { 20, y + 5, cardWidth - 40, declarationHeight }, {}, noteFont, 0x333333);
    declarationLabel->setNumberOfLines(0);
    auto attributed = ToolClass::getAttributedStringWithLineSpace(1, 0, noteFont, declaration);
    Gfx::TextAttributes all;
    all.color = ToolClass::colorWithHex(0x333333);
    attributed.addAttributes({ 0, attributed.length() }, all);
    // Applied after the colour for the whole text so that it wins on the first five characters,
    // "郑重申明："; other opening words need another length.
    Gfx::TextAttributes lead;
    lead.color = ToolClass::colorWithHex(0xFE4E00);
    attributed.addAttributes({ 0, 5 }, lead);
    declarationLabel->setAttributedText(attributed);

    // Weak, since the view owns the buttons that hold these handlers; a strong pointer would keep
    // it alive for good.
    std::weak_ptr<TradeContainSellView> weak = weakAs<TradeContainSellView>();
    m_tickBtn = DetailViews::button(m_card.get(), { 20, declarationLabel->frame().maxY() + 5, 200, 20 }, {}, Gfx::Font::system(12), 0x232323,
        [weak] {
            if (auto self = weak.lock())
                self->tickSellRule();
        });
    m_tickBtn->setSelected(false);
    m_tickImg = DetailViews::picture(m_tickBtn.get(), { 0, 3, 14, 14 }, UI::Image::named("qoa_tra_untick1"));
    DetailViews::label(m_tickBtn.get(), { 20, 0, 150, 20 }, Fnd::Str(ZMChineseConvert::languageAutoConvert("我已阅读转移须知")),
        Gfx::Font::boldSystem(12), 0x232323);

    auto ask = DetailViews::label(m_card.get(), { 20, m_tickBtn->frame().maxY() + 5, cardWidth - 40, 20 },
        Fnd::Str(ZMChineseConvert::languageAutoConvert("为了保证您的转移安全，请输入账号登录密码")), Gfx::Font::system(12), 0x232323);
    auto box = DetailViews::box(m_card.get(), { 20, ask->frame().maxY() + 5, cardWidth - 40, 40 }, 0xF2F2F2);
    DetailViews::round(*box, 5);
    m_codeText = UI::TextField::make(Gfx::Rect { 10, 0, 240, 40 });
    m_codeText->setFont(Gfx::Font::system(14));
    m_codeText->setTextColor(ToolClass::colorWithHex(0x333333));
    m_codeText->setKeyboardType(UI::KeyboardType::ASCIICapable);
    m_codeText->setPlaceholder(Fnd::Str(ZMChineseConvert::languageAutoConvert("请输入帐号登录密码")));
    // A password: masked, whatever the layout shows.
    m_codeText->setSecureTextEntry(true);
    box->addSubview(m_codeText);

    auto proceeds = DetailViews::label(m_card.get(), { 20, box->frame().maxY() + 10, cardWidth - 40, 20 },
        Fnd::Str(ZMChineseConvert::languageAutoConvert("本次出售可得") + num.utf8()), Gfx::Font::system(14), 0xFF0000);

    // The 66 is two outer margins of 23 and a gap of 20. A card 335 wide gives buttons of 134.5,
    // the second from 177.5 to 312, which leaves 23.
    const double buttonWidth = (cardWidth - 66) / 2;
    const double buttonsY = proceeds->frame().maxY() + 15;
    auto styled = [&](const char* title, double x, std::function<void()> action) {
        auto button = DetailViews::button(m_card.get(), { x, buttonsY, buttonWidth, 35 }, Fnd::Str(ZMChineseConvert::languageAutoConvert(title)),
            Gfx::Font::system(14), 0xFFFFFF, std::move(action));
        button->setBackgroundColor(ToolClass::colorWithHex(0xC1C1C1));
        button->layer().setCornerRadius(17.5);
        setConfirmShadow(*button, 0xC1C1C1);
        return button;
    };
    m_cancelBtn = styled("取消出售", 23, [weak] {
        if (auto self = weak.lock())
            self->cancelSell();
    });
    m_containBtn = styled("确认出售", 23 + buttonWidth + 20, [weak] {
        if (auto self = weak.lock())
            self->containSell();
    });
    m_containBtn->setUserInteractionEnabled(false);

    const double cardHeight = m_containBtn->frame().maxY() + 15;
    // Centres the card by the screen's height: 500 high on a screen of 812 gives a y of 156.
    m_card->setFrame({ 20, (height - cardHeight) / 2, cardWidth, cardHeight });
}

// One flipped flag drives the picture, the colours and the button's interaction, so the look can't
// disagree with whether the button takes taps.
void TradeContainSellView::tickSellRule()
{
    const bool selected = !m_tickBtn->isSelected();
    m_tickBtn->setSelected(selected);
    m_tickImg->setImage(UI::Image::named(selected ? "qoa_tra_tick" : "qoa_tra_untick1"));
    m_containBtn->setBackgroundColor(ToolClass::colorWithHex(selected ? 0x288DFF : 0xC1C1C1));
    m_containBtn->layer().setShadowColor(ToolClass::colorWithHex(selected ? 0x006BD0 : 0x939393));
    m_containBtn->setUserInteractionEnabled(selected);
}

void TradeContainSellView::containSell()
{
    const Fnd::Str code = m_codeText->text();
    // Nothing typed keeps the view open with a message; other text goes on as typed, spaces
    // included.
    if (code.isNil() || code.isEmpty()) {
        ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert("请输入帐号登录密码")));
        return;
    }
    if (containSellClick)
        containSellClick(code);
}

// containSellClick isn't called, so the creator gets no word of a cancel from here.
void TradeContainSellView::cancelSell() { removeFromSuperview(); }
