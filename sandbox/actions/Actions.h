#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Sandbox {

// Every group below, each declaring its actions in the table (HandlerTable).
void registerBuiltinHandlers(HandlerTable&);

// The actions of the server facades, one function per facade's file.
void registerGameActions(HandlerTable&);
// The game detail page: the game record, favourites, reservations and the share texts.
void registerGameDetailActions(HandlerTable&);
// The share texts of "invite_data" for a user (JSON object text, hosts not yet expanded): the
// link carries their uid as "tgid".
std::string inviteInfoJson(Database&, std::int64_t uid);
// Sub-account recycling: the recyclable sub-accounts, the SMS code, the records, buying back.
void registerRecycleActions(HandlerTable&);
// The rebate game lists, the server history and new applications.
void registerRebateListActions(HandlerTable&);
// The user's own rebate applications: detail, withdrawal reasons, withdrawal, records.
void registerRebateApplyActions(HandlerTable&);
// Activities and sharing: the activity pictures, the free-648 games, the invitation page and
// the reports of finished shares.
void registerActivityActions(HandlerTable&);
// The feedback on a rebate application ("jianglishenqing_fankuitijiao").
void registerRebateFeedbackActions(HandlerTable&);
// Game transfer: the games on offer, their levels, applications and the points record.
void registerTransferActions(HandlerTable&);
void registerUserActions(HandlerTable&);
// Customer service's contact lines, feedback categories and feedback; the comment interactions.
void registerMessageActions(HandlerTable&);
void registerTaskActions(HandlerTable&);
// Trial play: the task list and one task (called by the above).
void registerTrialActions(HandlerTable&);
void registerTradeActions(HandlerTable&);
// The user's trade records: deleting a record and cancelling an unpaid order.
void registerTradeRecordActions(HandlerTable&);
// A listing's record per viewer, its price change and its delisting.
void registerTradeGoodsActions(HandlerTable&);
// The market's payment settings and the sell entry's check ("trade_goods_order_page", "trade_add_check").
void registerTradeMarketActions(HandlerTable&);
// A listing's orders and their cancel, paid on the web cashier.
void registerTradeOrderActions(HandlerTable&);
// Selling: the choosers' games and sub-accounts, publishing and editing a listing.
void registerTradeSellActions(HandlerTable&);
void registerCommunityActions(HandlerTable&);
// The user's questions, answers and invitations, and the community homepage.
void registerQuestionListActions(HandlerTable&);
// A game's questions, asking, a question with its answers, answer likes, marking solved.
void registerQuestionActions(HandlerTable&);
// A comment's writing, detail, replies and reply likes, and a user's own comments.
void registerCommentActions(HandlerTable&);
// The game detail page's tabs: gift claims and draws, comment pages, likes and replies.
void registerDetailTabActions(HandlerTable&);
// The server-defined pages of the home tab.
void registerHomeCommonActions(HandlerTable&);
// The home tab's configuration, version, coupons, returning-user offers and messages.
void registerHomeActions(HandlerTable&);
// The app-configuration answers (version, pop-ups, best icon).
void registerContentActions(HandlerTable&);
// The Video tab's feed ("video_list").
void registerVideoActions(HandlerTable&);
// The recommend page of the home tab and the vouchers claimed from it.
void registerRecommendActions(HandlerTable&);
// The recharge page's pay configuration and failed-payment check.
void registerRechargePageActions(HandlerTable&);
// The user's saved bank cards: unbinding one.
void registerBankCardActions(HandlerTable&);
// The H5 games' pages on the h5 host ("/play/<gameid>/index.html", the session after the path),
// the files their games are made of (under `h5Folder`), and the foreign host's advertisement
// they embed (GET).
Reply serveH5GamePage(Database&, const std::filesystem::path& h5Folder, const std::string& host, const std::string& path);
// "/play/<gameid>/order" on the h5 host (a form POST of "kind", "uid" and "token"): a player's
// order of one of the game's offers, with what the page posts to pay it.
std::optional<Reply> serveH5GameOrderPost(HandlerContext&, const std::string& path);
// The pay pages of the H5 games' WeChat orders on the h5 host, each taking "out_trade_no" and
// the order's secret "key": "/pay/cashier" (a "wx" order, the page the cashier app opens) and
// "/pay/wxh5" (a "wxh5" order, the WeChat H5 payment the web cashier shows, with "schemeUrl",
// the client's scheme, for its result address). GET shows the order; a form POST of the same
// fields to the same path pays it, once. Without the order's secret there is no such page.
Reply serveH5PayPage(Database&, const std::string& path, const std::string& query);
std::optional<Reply> serveH5PayPost(HandlerContext&, const std::string& path);
// "pay_gold": platform-coin recharge orders.
void registerPayGoldActions(HandlerTable&);
// The web cashier of "pay_gold" orders on the web host ("/cashier/<orderid>/<secret>", GET):
// paying on it ("/cashier/<orderid>/<secret>/pay") marks the order paid, once, before its page
// posts "payCallBack". Without the order's secret there is no such page.
Reply serveCashierPage(Database&, const Clock&, const std::string& path);
// "pay_gold_yilian": bank-card orders paid with their SMS code.
void registerYiLianActions(HandlerTable&);
// The limited-time discount page.
void registerLimitTimeActions(HandlerTable&);
// The extended game lists: the discount zones and the new-game collection with its vouchers.
void registerExtendGameActions(HandlerTable&);
// The member downloads: a queue per game, scripted answers per user and game.
void registerVipDownloadActions(HandlerTable&);
// The BT, discount and H5 pages of the home tab.
void registerChannelIndexActions(HandlerTable&);
// The classify and ranking pages: genres, filtered game lists and the two rankings.
void registerClassifyActions(HandlerTable&);
// The reservation page: the coming games with the user's reservations, the first releases.
void registerReserveActions(HandlerTable&);
// The game collections ("game_container").
void registerCollectionActions(HandlerTable&);
// The guide list and the guide articles.
void registerStrategyActions(HandlerTable&);
// The new-server lists by day and game type ("serverlist").
void registerServerListActions(HandlerTable&);
// The search screen's results: games, gift packs, activities and servers by keyword.
void registerSearchActions(HandlerTable&);
// The user's vouchers by tab, voucher codes and the gift-code exchange records.
void registerMyVoucherActions(HandlerTable&);
// The Me tab's banner, the announcements and the gift-code exchange.
void registerMeTabActions(HandlerTable&);
// The coin, points and vitality ledgers and the PayPal appeals.
void registerLedgerActions(HandlerTable&);
// The stable edition's offer, orders and ownership ("ios_personal_pop").
void registerSteadySignActions(HandlerTable&);
// The membership orders ("user_vip_pay_order_v2").
void registerVipOrderActions(HandlerTable&);
// The daily tasks of the task and membership pages, and the claims of daily and rookie tasks.
void registerDailyTaskActions(HandlerTable&);
// The daily sign-in: its page ("community_sign_page") and the sign-in ("community_sign").
void registerSignInActions(HandlerTable&);
// The task centre's state ("community_task_center").
void registerTaskCentreActions(HandlerTable&);
// The points shop: its goods, the user's points and the membership goods' exchange.
void registerPointsMallActions(HandlerTable&);
// The one-time membership trial.
void registerVipTrialActions(HandlerTable&);
// The membership centre: its data, the daily member reward and the purchase records.
void registerVipCentreActions(HandlerTable&);
// The member-day form posts of the web host ("/index.php/VipActivity/init" and ".../getPtb"),
// for the user of the live session the post carries; nullopt for any other path.
std::optional<Reply> serveVipActivityPost(HandlerContext&, const std::string& path);
// The coupon pack orders of the web host ("/index.php/Couponpurchase/payDo"), for the user of
// the live session the post carries; nullopt for any other path.
std::optional<Reply> serveCouponPurchasePost(HandlerContext&, const std::string& path);
// The account actions.
void registerAccountActions(HandlerTable&);

}
