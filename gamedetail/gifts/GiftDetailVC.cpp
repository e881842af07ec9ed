/*
 * Shows one gift pack as a scrolling page under a navigation bar of its own, with a claim button
 * that stays in place. viewDidLoad makes the scroll view, then the bar, then the sections, each
 * placed below the one before by the height addSection returns. A claim goes through GiftClaim;
 * its code opens a GetGiftSuccessView, which reports back through getSuccessView_to_mygift.
 */
#include "gamedetail/gifts/GiftDetailVC.h"

#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/base/NavView.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/gifts/GetGiftSuccessView.h"
#include "gamedetail/gifts/GiftClaim.h"
#include "kernel/models/GiftModel.h"
#include "platform/foundation/Format.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "usercenter/MyInfoCenterVC.h"

UI_REGISTER_CLASS(GiftDetailVC)

namespace {

// Room kept free at the bottom edge on screens with a tall status bar: a height of 44 gives 34, a
// height of 20 gives 0.
double bottomAllowance() { return UI::Screen::main().statusBarHeight() > 20 ? 34 : 0; }

// The font must match the one addSection gives its body labels, or the measured height no longer
// fits the text.
double bodyHeight(const std::string& text, double width)
{
    return Gfx::TextLayout::measure(text, Gfx::Font::system(12), { width, 1000 }).height;
}

}

void GiftDetailVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    // The layout and the claim read the record without checking it, so an empty one stands in when
    // none was set.
    if (!giftModel)
        giftModel = std::make_shared<GiftModel>();
    const auto& screen = UI::Screen::main();
    m_mainScroll = UI::ScrollView::make({ 0, 0, screen.width(), screen.height() });
    m_mainScroll->setBackgroundColor(Gfx::Color::clear());
    m_mainScroll->setDelegate(sharedAs<GiftDetailVC>());
    view()->addSubview(m_mainScroll);
    // The bar has to exist before anything scrolls, since scrollViewDidScroll uses m_navView
    // unchecked. Added after the scroll view, it also lies above it.
    initBarManager();
    initSubview();
}

void GiftDetailVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Repeated at each appearance because another screen on the same stack may have shown the
    // system bar meanwhile.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
}

void GiftDetailVC::initBarManager()
{
    const auto& screen = UI::Screen::main();
    m_navView = NavView::make({ 0, 0, screen.width(), screen.statusBarHeight() + 44 });
    m_navView->setBackgroundColor(Gfx::Color::white(1, 0));
    // Same value as the height of the header picture; the bar itself starts with a fully
    // transparent background.
    m_navView->limitHeight = 125;
    m_navView->setTitle(giftModel->cardname);
    m_navView->shareBtn()->setHidden(true);
    m_navView->downBtn()->setHidden(true);
    std::weak_ptr<GiftDetailVC> weakSelf = sharedAs<GiftDetailVC>();
    m_navView->backClick = [weakSelf] {
        if (auto self = weakSelf.lock())
            self->back();
    };
    view()->addSubview(m_navView);
}

std::vector<std::string> GiftDetailVC::requirementLines(const GiftModel& gift)
{
    std::vector<std::string> lines;
    // Type 1 asks for a total recharged over the period; every other value is worded as a single
    // recharge.
    lines.push_back(Fnd::format(gift.need_pay_type == 1 ? "1.活动期间累计充值达到%@元，可领取该礼包" : "1.活动期间单笔充值达到%@元，可领取该礼包",
        gift.need_pay_total));
    // An end of "0" means no time limit, and the begin time is then left out as well.
    if (gift.need_pay_end == "0") {
        lines.push_back("2.活动时间为：长期有效");
    } else {
        auto date = [](const Fnd::Str& seconds) {
            return ToolClass::getDateFromTimestamp(Fnd::Json(seconds).int64Value(), "yyyy-MM-dd HH:mm");
        };
        lines.push_back(Fnd::format("2.活动时间为：%@~%@", date(gift.need_pay_begin), date(gift.need_pay_end)));
    }
    lines.push_back("3.该礼包领完即止，达到要求的亲亲请尽快领取哦");
    return lines;
}

// Stacks the body texts from y = 60 and leaves 15 below the last. One text 30 high gives 75 + 30 =
// 105; three texts of 15 take 20 each and give 75 + 60 = 135. The caller adds the result to its
// running top, so the value returned must equal the height of the frame set here.
double GiftDetailVC::addSection(double top, const Fnd::Str& heading, const std::vector<std::string>& lines, bool lineBelow,
    std::shared_ptr<UI::Label>* headingLabel)
{
    const double width = UI::Screen::main().width();
    // Height 0 for now, as the real one is known after the texts are measured.
    auto section = UI::View::make({ 0, top, width, 0 });
    auto marker = DetailViews::box(section.get(), { 15, 23, 4, 14 }, 0x288DFF);
    DetailViews::round(*marker, 2);
    auto title = DetailViews::label(section.get(), { 30, 20, 200, 20 }, heading, Gfx::Font::system(15), 0x232323);
    // Each requirement line is its own label 5 taller than its text; a single body is not.
    double y = 60;
    for (const auto& text : lines) {
        const double height = bodyHeight(text, width - 50) + (lines.size() > 1 ? 5 : 0);
        auto body = DetailViews::label(section.get(), { 30, y, width - 50, height }, text, Gfx::Font::system(12), 0x999999);
        body->setNumberOfLines(0);
        y += height;
    }
    const double height = 75 + (y - 60);
    section->setFrame({ 0, top, width, height });
    // Drawn inside the section's last half point, so it adds nothing to the height.
    if (lineBelow)
        DetailViews::box(section.get(), { 15, height - 0.5, width - 15, 0.5 }, 0xEEEEEE);
    m_mainScroll->addSubview(section);
    if (headingLabel)
        *headingLabel = title;
    return height;
}

void GiftDetailVC::initSubview()
{
    const auto& screen = UI::Screen::main();
    const double width = screen.width();
    const GiftModel& gift = *giftModel;
    auto header = DetailViews::picture(m_mainScroll.get(), { 0, 0, width, 125 }, UI::Image::named("qoa_home_giftBg"));
    DetailViews::label(header.get(), { 0, 50, width, 30 }, DetailTexts::converted(gift.cardname), Gfx::Font::boldSystem(15), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    auto stock = DetailViews::label(header.get(), { (width - 100) / 2, 90, 100, 24 },
        Fnd::format("%@：%d", DetailTexts::converted(DetailTexts::userCenter(366)), gift.stock()), Gfx::Font::system(12), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    stock->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    DetailViews::round(*stock, 12);

    double top = 125;
    // Eight characters, the last four of which are coloured below by the numbers 4, 4; a new
    // wording needs new numbers there.
    const std::string requirement = "领取要求（必看）";
    Fnd::Str heading(requirement);
    std::shared_ptr<UI::Label> requirementTitle;
    // The requirement lines are the screen's own texts; only the record's texts are converted.
    top += addSection(top, heading, requirementLines(gift), true, &requirementTitle);
    // "（必看）" in red.
    requirementTitle->setAttributedText(ToolClass::labelColor(heading, Gfx::Color::rgb(0xCC3333), 4, 4));
    top += addSection(top, "礼包内容", { DetailTexts::converted(gift.cardcontent) }, true);
    top += addSection(top, Fnd::Str(DetailTexts::home(154)), { DetailTexts::converted(gift.cardusage) }, true);
    top += addSection(top, "有效期", { DetailTexts::converted(gift.youxiaoqi) }, false);
    // The extra space lets the last section scroll clear of the claim button. On an 812 high
    // screen with an allowance of 34 the button starts at 718, and at the end of the scroll the
    // last section stops at 812 - 94 = 718 too.
    m_mainScroll->setContentSize({ width, top + bottomAllowance() + 60 });

    std::weak_ptr<GiftDetailVC> weakSelf = sharedAs<GiftDetailVC>();
    // Added to the screen's view and not to the scroll view, which keeps it in place while the
    // page moves.
    m_claimBtn = DetailViews::button(view().get(), { 38, screen.height() - 60 - bottomAllowance(), width - 76, 40 }, "领取礼包",
        Gfx::Font::system(14), 0xFFFFFF, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->getGift();
        });
    m_claimBtn->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    DetailViews::round(*m_claimBtn, 20);
}

void GiftDetailVC::getGift()
{
    // Without user data no request is sent. The server can still answer that a login is needed, so
    // the same jump is passed to send as well.
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    std::weak_ptr<GiftDetailVC> weakSelf = sharedAs<GiftDetailVC>();
    GiftClaim::send(GiftClaim::Kind::Claim, giftModel->cardid,
        [weakSelf](const std::string& code) {
            // The reply may arrive after the user has left; the code is then not shown.
            auto self = weakSelf.lock();
            if (!self)
                return;
            auto popUp = GetGiftSuccessView::make(self->view()->bounds(), code);
            // The pop-up holds its delegate weakly, so the screen and its subview do not keep each
            // other alive.
            popUp->delegate = self;
            self->view()->addSubview(popUp);
        },
        [] { JumpToAppointVC::home_to_login(); });
}

void GiftDetailVC::getSuccessView_to_mygift()
{
    auto center = MyInfoCenterVC::make();
    center->setShowType(1);
    // Outside a navigation controller nothing opens.
    if (auto navigation = navigationController())
        navigation->pushViewController(center, true);
}

void GiftDetailVC::scrollViewDidScroll(UI::ScrollView& scrollView) { m_navView->setNavAlpha(scrollView.contentOffset().y); }

OPEN_SCREEN_WITH(giftDetail, GiftDetailVC, [](const std::shared_ptr<GiftModel>& gift) -> std::shared_ptr<BaseVC> {
    auto screen = GiftDetailVC::make();
    // Must be set before the view loads, because the page's texts are built once, in viewDidLoad.
    screen->setGiftModel(gift);
    return screen;
})
