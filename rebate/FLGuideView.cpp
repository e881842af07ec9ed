/*
 * Shows a fixed list of questions in a table and folds each answer open or shut in place. The
 * texts become MsgModel objects in msgAry, and the isExpand field of each one decides how tall its
 * row is. A tap flips that field, passes the model to the cell on screen and reloads the row, so
 * that its height is worked out again. Row lookups go through entry(), which returns null for a
 * row outside msgAry.
 */
#include "rebate/FLGuideView.h"

#include "kernel/models/MsgModel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "rebate/FLGuideCell.h"

namespace {

struct GuideEntry {
    const char* title;
    const char* msg;
};

constexpr GuideEntry guideEntries[] = {
    { "充值了，但是『回馈申请』没有可以申请的东西？",
        "(1)请确保APP登录帐号和游戏充值帐号一致；\n(2)请查看您单日充值金额是否满足游戏回馈活动要求；\n(3)部分游戏的回馈仅限充值 "
        "后48小时内申请，逾期无法申请，请联系客服小禾" },
    { "回馈是返还到哪里呢？",
        "基本是返还到游戏内。形式可能略有差异：①直接到角色上，需要仔细注意金额的变化；\n②发放到背包里，需要使用后才获得元宝等（类似元宝卡钻石卡之类）；\n"
        "③在游戏界面的某个【领奖】图标上点击领取到；\n④邮件领取（←比较常见）\n⑤激活码形式发放，一般是直接在APP中通知发放" },
    { "回馈多久会到？【重要】",
        "建议当日的回馈申请，确定总金额后再提交申请，避免错过更高额的返还比例。\n回馈的发放，一般是在一个工作日内就会发放（一个工作日=工作日24小时内），"
        "节假日&周末部分游戏有延迟（到工作日后就会尽快安排发放了，无需担心）\n若延期还是确定自己没有收到回馈，请及时QQ联系客服小禾进行核实返还情况" },
    { "怎么知道会返还多少元宝？",
        "返还元宝计算公式：充值金额*游戏充值比例*游戏返还比例\n举例：A游戏充值比例为1：300，你充值100元，参与返还10%，那么应得到元宝：100*300*10%=3000" },
    { "角色ID怎么查看？", "不同游戏角色ID查看位置不同，但基本可归纳为：\n①点开头像可查看到角色ID；\n②游戏内的系统-设置里，查找角色ID" },
    { "道具奖励去哪里申请？", "有线下道具奖励返还的游戏，申请回馈时，请备注您要的道具奖励。我们会为您提交；或QQ联系客服小禾咨询" },
    { "什么情况下，我的回馈无法到账？",
        "①您提供的回馈申请信息错误，例如角色名错误，区服不对等，导致无法发放。请一定保证你所提交信息，与你游戏内信息是一致的；\n"
        "②刚刚申请了回馈，就去改名了。这样的话，角色名就搜索不到您，因此会发放失败，或者发放给了别人！\n③没有在APP中提交回馈申请" },
};

}

void FLGuideView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    // The models are in place before initSubview() hands the table its data source, so the first
    // row count is already right. The loop appends without clearing, so this must run once per
    // view.
    for (const auto& guide : guideEntries) {
        auto entry = MsgModel::modelWithDict(Fnd::Json::object({ { "title", guide.title }, { "msg", guide.msg } }));
        entry->isExpand = 0;
        msgAry.push_back(entry);
    }
    setBackgroundColor(Gfx::Color::whiteColor());
    initSubview();
}

void FLGuideView::initSubview()
{
    guideTable = UI::TableView::make(bounds(), UI::TableViewStyle::Plain);
    // The view owns the table through guideTable, so the table gets weak references back; strong
    // ones could form a cycle.
    std::weak_ptr<FLGuideView> weak = sharedAs<FLGuideView>();
    guideTable->setDelegate(weak);
    guideTable->setDataSource(weak);
    guideTable->setSeparatorColor(Gfx::Color::clear());
    addSubview(guideTable);
}

std::shared_ptr<MsgModel> FLGuideView::entry(const UI::IndexPath& indexPath) const
{
    // The sign is tested before the cast, since a negative row would turn into a huge unsigned
    // number.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= msgAry.size())
        return nullptr;
    return msgAry[static_cast<std::size_t>(indexPath.row)];
}

std::int64_t FLGuideView::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(msgAry.size()); }

std::shared_ptr<UI::TableViewCell> FLGuideView::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<FLGuideCell>(table.dequeueReusableCellWithIdentifier("FLGuideCell"));
    if (!cell) {
        cell = FLGuideCell::initWithReuseIdentifier("FLGuideCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    if (auto shown = entry(indexPath)) {
        cell->setCellData(*shown, indexPath);
        cell->setMsgModel(shown);
    }
    return cell;
}

std::optional<double> FLGuideView::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    auto shown = entry(indexPath);
    if (!shown || shown->isExpand != 1)
        return 50.0;
    // An answer measured at 120 gives a row of 200.
    return 80 + FLGuideCell::answerHeight(*shown);
}

void FLGuideView::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    auto tapped = entry(indexPath);
    if (!tapped)
        return;
    // Flipped before the reload, because heightForRowAtIndexPath() reads it. As there, a value
    // other than 1 counts as closed.
    tapped->isExpand = tapped->isExpand == 1 ? 0 : 1;
    if (auto cell = std::dynamic_pointer_cast<FLGuideCell>(table.cellForRowAtIndexPath(indexPath)))
        cell->setMsgModel(tapped);
    table.reloadRowsAtIndexPaths({ indexPath }, UI::TableViewRowAnimation::None);
}
