/*
 * Lays out a fixed text as a column of labels in a scroll view. The heading comes first, then a
 * loop walks the paragraph table, placing each label under the one before and carrying the running
 * bottom edge along. That last edge becomes the scrollable height, so paragraphs can be added or
 * removed in the table alone.
 */
#include "account/cancel/CancelAccountAgreementVC.h"

#include "account/cancel/CancelAccountPage.h"
#include "account/realname/AccountNoteLabel.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

struct AgreementParagraph {
    // Space above the paragraph in design units, scaled with fit() when it is laid out.
    double gap;
    const char* text;
};

const char* const agreementHeading
    = "在你申请注销Zentho游戏账号之前，请你认真阅读、理解并同意《Zentho游戏账号注销须知》（以下称“注销须知”）";

const AgreementParagraph agreementParagraphs[] = {
    { 11, "1、注销Zentho游戏账号为不可恢复的操作。注销后，你将无法再使用本账号，也无法找回本账号下的全部游戏小号及平台内的活动记录；即使你日后使用相同的手机号码再次注册，也无法找回。请你在注销前自行备份相关信息。" },
    { 5, "2、账号注销后，我们将删除你的个人信息或对其进行匿名化处理；按照法律法规的要求，相关日志将至少保存6个月。" },
    { 8, "3、在你申请注销前，你的账号需同时满足以下条件：" },
    { 5, "  ①账号处于安全状态：最近15天内无绑定手机、更换手机号、找回密码、修改密码等操作，且1年内无任何被限制的记录。" },
    { 8, "  ②账号财产已结清，没有未完成或存在争议的服务：" },
    { 5, "    a.你已开通且在有效期内的增值服务（包含会员等）将终止，且不予退款；" },
    { 5, "    b.你曾获得的充值余额、平台币、游戏道具、停服补偿积分、订单、代金券、活动奖品及其他卡券等虚拟权益视为你自行放弃，将无法恢复。" },
    { 5, "  ③账号已解除与其他产品及网站的授权登录和绑定关系。" },
    { 5, "  ④账号不存在任何争议、投诉或举报。" },
    { 5, "4、在注销申请处理期间，如你的账号出现争议，平台有权无需另行征得你的同意而终止注销。" },
    { 5, "5、账号注销后，你将无法使用或恢复该账号的任何内容，包括但不限于：" },
    { 5, "  ①账号的个人资料和历史信息（包括头像、用户名、发布内容、浏览记录、收藏等）；" },
    { 5, "  ②使用该账号享受过的服务的记录，你将无法再登录这些服务。" },
    { 5, "6、注销Zentho游戏账号并不代表注销前该账号的行为和相关责任得到豁免或减轻。" },
};

}

void CancelAccountAgreementVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    // The three values are unpacked by position and are all doubles, so reordering the fields of
    // Metrics would mix them up without a compile error.
    auto [T, x, width] = CancelAccountPage::setUp(*this, "Zentho游戏注销协议");
    auto& screen = UI::Screen::main();
    scrollView = UI::ScrollView::make({ 0, T, screen.width(), screen.height() - T });
    view()->addSubview(scrollView);

    // Positions inside the scroll view count from its own top, so T is not added here.
    auto heading = AccountNoteLabel::make(agreementHeading, Gfx::Font::boldSystem(screen.fit(14)), Gfx::Color::black(), x, screen.fit(15), width);
    scrollView->addSubview(heading);
    double bottom = heading->frame().maxY();
    for (const auto& paragraph : agreementParagraphs) {
        auto label = AccountNoteLabel::make(paragraph.text, Gfx::Font::system(screen.fit(14)), Gfx::Color::rgb(0x222222), x,
            bottom + screen.fit(paragraph.gap), width);
        scrollView->addSubview(label);
        // Taken from the finished label's frame, so a taller paragraph pushes down those after it.
        bottom = label->frame().maxY();
    }
    // The content is as wide as the scroll view, which leaves vertical scrolling only, with 40
    // spare below the last paragraph.
    scrollView->setContentSize({ screen.width(), bottom + 40 });
}
