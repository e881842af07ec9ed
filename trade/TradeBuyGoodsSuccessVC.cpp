/*
 * Shows the page after a successful purchase: a white card with a tick and a short guide, and two
 * buttons below it. viewDidLoad builds the views once through initSubview, and the button actions
 * lead to to_gameDetail, which pushes the game's page, or to backToHome, which unwinds the
 * navigation stack. The bought goods serve just to name the game, so goodsModel may be set at any
 * time before the download button is tapped.
 */
#include "trade/TradeBuyGoodsSuccessVC.h"

#include "kernel/models/GoodsModel.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

UI_REGISTER_CLASS(TradeBuyGoodsSuccessVC)

void TradeBuyGoodsSuccessVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(EditionParts::text("购买成功"));
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    initSubview();
}

void TradeBuyGoodsSuccessVC::viewWillAppear(bool animated)
{
    // Repeated on each appearance, so the bar is also shown again on return from the game page.
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void TradeBuyGoodsSuccessVC::initSubview()
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double S = UI::Screen::main().statusBarHeight();
    // A status bar higher than 20 stands for a screen that needs 34 points kept free at the
    // bottom: 44 gives 34, 20 gives 0.
    const double B = S > 20 ? 34 : 0;
    const double C = W - 30;
    // The card ends at H - B - 140, which leaves a gap of 35 above the download button at H - B -
    // 105.
    auto card = UI::View::make({ 15, S + 44 + 15, C, H - (S + 44) - B - 155 });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(5);
    card->setClipsToBounds(true);
    view()->addSubview(card);
    auto tick = UI::ImageView::make(UI::Image::named("qoa_mob_tick1"));
    // Frames inside the card count from its own corner, so centring uses the card width C and not
    // W.
    tick->setFrame({ (C - 50) / 2, 37, 50, 50 });
    card->addSubview(tick);
    auto heading = E::label({ 0, tick->frame().maxY(), C, 60 }, "转移成功", Gfx::Font::boldSystem(20), 0x232323, Gfx::TextAlignment::Center);
    card->addSubview(heading);
    auto line = UI::View::make({ 0, heading->frame().maxY(), C, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    card->addSubview(line);
    auto guide = UI::Label::make(Gfx::Rect { 30, line->frame().maxY() + 20, C - 60, 70 });
    guide->setNumberOfLines(0);
    guide->setTextColor(ToolClass::colorWithHex(0x333333));
    auto text = ToolClass::getAttributedStringWithLineSpace(3, 0, Gfx::Font::system(14),
        E::text("        在游戏中登录购买时所用的账号，“小号管理”点击购买的小号，进入所在区服，即可获得角色。"));
    Gfx::TextAttributes colour;
    colour.color = ToolClass::colorWithHex(0x333333);
    text.addAttributes({ 0, text.length() }, colour);
    guide->setAttributedText(text);
    card->addSubview(guide);

    // The page owns its buttons, and a button owns its action. A strong pointer in the action
    // would close that circle and keep the page alive after it is popped.
    std::weak_ptr<TradeBuyGoodsSuccessVC> weak = sharedAs<TradeBuyGoodsSuccessVC>();
    m_downloadBtn = E::button({ 38, H - 105 - B, W - 76, 40 }, weak, [weak] {
        if (auto self = weak.lock())
            self->to_gameDetail();
    });
    m_downloadBtn->setTitle(E::text("下载游戏"));
    m_downloadBtn->setTitleColor(ToolClass::colorWithHex(0x288DFF));
    m_downloadBtn->titleLabel()->setFont(Gfx::Font::system(18));
    m_downloadBtn->setBackgroundColor(ToolClass::colorWithHex(0xFFF5EB));
    m_downloadBtn->layer().setCornerRadius(20);
    m_downloadBtn->layer().setBorderWidth(1);
    m_downloadBtn->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
    view()->addSubview(m_downloadBtn);
    // Placed from the download button's frame, so it follows when that one moves; it ends 20 above
    // the bottom inset.
    m_backBtn = E::button({ 38, m_downloadBtn->frame().maxY() + 5, W - 76, 40 }, weak, [weak] {
        if (auto self = weak.lock())
            self->backToHome();
    });
    m_backBtn->setTitle(E::text("返回"));
    m_backBtn->setTitleColor(ToolClass::colorWithHex(0x3478F6));
    m_backBtn->titleLabel()->setFont(Gfx::Font::system(14));
    view()->addSubview(m_backBtn);
}

void TradeBuyGoodsSuccessVC::to_gameDetail()
{
    auto detail = BTGameDetailVC::make();
    // Without goods the detail page gets an empty id, and the null pointer is not dereferenced.
    detail->setGameid(goodsModel ? goodsModel->gameid : Fnd::Str(""));
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void TradeBuyGoodsSuccessVC::backToHome()
{
    if (auto navigation = navigationController())
        navigation->popToRootViewController(true);
}
