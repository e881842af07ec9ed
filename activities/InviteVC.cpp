/*
 * Shows an invitation summary that scrolls above a fixed button, and opens a share panel from that
 * button. The reply to getInvitePage is kept in pageData; showPage rebuilds the scroll content
 * from it, and to_invite later takes the panel's "invite_info" from the same dictionary. The
 * button therefore does nothing until a successful reply has brought that object. A reply asking
 * for login goes to to_login, while other refusals show the server's message.
 */
#include "activities/InviteVC.h"

#include "screenparts/activities/ZRView.h"
#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <cstdlib>

namespace {

std::string inviteText(const Fnd::Json& value) { return value.isText() ? value.text() : std::string(); }

// A count the reply left out shows as 0.
Fnd::Json inviteCount(const Fnd::Json& value) { return value.isNullOrMissing() ? Fnd::Json(0) : value; }

}

void InviteVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str("邀请好友"));
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    // The 64 points left free at the bottom belong to the button, which spans H - 54 to H - 10
    // with 10 points above and below. It is a child of the page's view, so it stays put while the
    // content scrolls.
    mainScroll = UI::ScrollView::make(Gfx::Rect { 0, top, W, H - top - 64 });
    view()->addSubview(mainScroll);
    std::weak_ptr<InviteVC> weak = sharedAs<InviteVC>();
    inviteBtn = DetailViews::button(view().get(), { 15, H - 54, W - 30, 44 }, Fnd::Str("立即邀请"), Gfx::Font::system(16), 0xFFFFFF, [weak] {
        if (auto self = weak.lock())
            self->to_invite();
    });
    inviteBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    DetailViews::round(*inviteBtn, 5);
    getInvitePage();
}

void InviteVC::getInvitePage()
{
    std::weak_ptr<InviteVC> weak = sharedAs<InviteVC>();
    TaskApi::getUserInvitePage(
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (inviteText(reply["state"]) != "ok")
                return ToolClass::showMessage(Fnd::Str(inviteText(reply["msg"])));
            // Normalized to an object, so the lookups in showPage and to_invite start from a
            // dictionary even when "data" is missing.
            self->pageData = reply["data"].isObject() ? reply["data"] : Fnd::Json::object();
            self->showPage();
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError& error) { Fnd::log("error " + error.message); });
}

void InviteVC::showPage()
{
    // Iterates over a copy of the child list, since removing a view changes the list itself.
    // Clearing first keeps a second load from drawing over the earlier labels.
    const auto shown = mainScroll->subviews();
    for (const auto& subview : shown)
        subview->removeFromSuperview();
    const double W = UI::Screen::main().width();
    double y = 15;
    // Appends one full-width label at y and moves y past it plus a gap of 10. The first line
    // starts at 15 and is 22 high, so the next one starts at 47. The calls below must stay in
    // reading order because they share y.
    auto line = [&](const std::string& text, const Gfx::Font& font, std::uint32_t color, double height) {
        auto label = DetailViews::label(mainScroll.get(), { 15, y, W - 30, height }, Fnd::Str(text), font, color);
        label->setNumberOfLines(0);
        y += height + 10;
        return label;
    };
    line(Fnd::format("已邀请%@人，获得%@积分", inviteCount(pageData["invite_count"]), inviteCount(pageData["reward_total"])),
        Gfx::Font::boldSystem(16), 0x333333, 22);
    const std::string rule = inviteText(pageData["rule"]);
    // Measured with the same font and width as the label that shows the rule; if either changes in
    // one place only, the height no longer fits the text. The 2 points are slack.
    const double ruleHeight = ToolClass::getSpaceLabelHeight(Fnd::Json(rule), Gfx::Font::system(13), W - 30, 0, 0).height + 2;
    line("邀请规则", Gfx::Font::boldSystem(14), 0x333333, 20);
    line(rule, Gfx::Font::system(13), 0x666666, ruleHeight);
    const Fnd::Json& invitees = pageData["invite_list"];
    if (invitees.isArray() && invitees.size() > 0) {
        line("邀请记录", Gfx::Font::boldSystem(14), 0x333333, 20);
        for (const auto& invitee : invitees.items()) {
            // atoll gives 0 for empty text or text without leading digits, so such an entry is
            // still listed, dated by timestamp 0.
            const std::int64_t added = std::atoll(inviteText(invitee["addtime"]).c_str());
            line(Fnd::format("%@  +%@积分  %@", invitee["nickname"], invitee["reward"], Fnd::Str(ToolClass::getDateFromTimestamp(added, Fnd::Str("yyyy-MM-dd")))),
                Gfx::Font::system(13), 0x666666, 18);
        }
    }
    mainScroll->setContentSize({ W, y });
}

void InviteVC::to_invite()
{
    if (!pageData["invite_info"].isObject())
        return;
    std::weak_ptr<InviteVC> weak = sharedAs<InviteVC>();
    // The panel is a member of this page, so its close handler holds the page weakly; a strong
    // capture kept by the panel would make the page own itself.
    sharePanel.show(*view(), pageData["invite_info"], [weak] {
        if (auto self = weak.lock())
            self->sharePanel.hide();
    });
    // Done after show and only when the panel has a view, because the game id is stored on that
    // view and not on the panel.
    if (sharePanel.zrView)
        sharePanel.zrView->setGameid(gameid);
}
