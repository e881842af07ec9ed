#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Sandbox {

// The actions of the server facades, one function per facade's file.
void registerGameActions(HandlerRegistry&);
// The game detail page: the game record, favourites, reservations and the share texts.
void registerGameDetailActions(HandlerRegistry&);
// The share texts of "invite_data" for a user (JSON object text, hosts not yet expanded): the
// link carries their uid as "tgid".
std::string inviteInfoJson(Database&, std::int64_t uid);
void registerRebateActions(HandlerRegistry&);
// Sub-account recycling: the recyclable sub-accounts, the SMS code, the records, buying back.
void registerRecycleActions(HandlerRegistry&);
// The rebate game lists, the server history and new applications (called by the above).
void registerRebateListActions(HandlerRegistry&);
// The user's own rebate applications: detail, withdrawal reasons, withdrawal, records.
void registerRebateApplyActions(HandlerRegistry&);
// Activities and sharing: the activity pictures, the free-648 games, the invitation page and
// the reports of finished shares.
void registerActivityActions(HandlerRegistry&);
// The feedback on a rebate application ("jianglishenqing_fankuitijiao").
void registerRebateFeedbackActions(HandlerRegistry&);
// Game transfer: the games on offer, their levels, applications and the points record.
void registerTransferActions(HandlerRegistry&);
void registerUserActions(HandlerRegistry&);
void registerMsgActions(HandlerRegistry&);
// Customer service's contact lines, feedback categories and feedback; the comment interactions.
void registerMessageActions(HandlerRegistry&);
void registerTaskActions(HandlerRegistry&);
// Trial play: the task list and one task (called by the above).
void registerTrialActions(HandlerRegistry&);
void registerTradeActions(HandlerRegistry&);
// The user's trade records: deleting a record and cancelling an unpaid order.
void registerTradeRecordActions(HandlerRegistry&);
// A listing's record per viewer, its price change and its delisting.
void registerTradeGoodsActions(HandlerRegistry&);
// The market's payment settings and the sell entry's check ("trade_goods_order_page", "trade_add_check").
void registerTradeMarketActions(HandlerRegistry&);
// A listing's orders and their cancel, paid on the web cashier.
void registerTradeOrderActions(HandlerRegistry&);
// Selling: the choosers' games and sub-accounts, publishing and editing a listing.
void registerTradeSellActions(HandlerRegistry&);
void registerCommunityActions(HandlerRegistry&);
// The user's questions, answers and invitations, and the community homepage.
void registerQuestionListActions(HandlerRegistry&);
// A game's questions, asking, a question with its answers, answer likes, marking solved.
void registerQuestionActions(HandlerRegistry&);
// A comment's writing, detail, replies and reply likes, and a user's own comments.
void registerCommentActions(HandlerRegistry&);
// The game detail page's tabs: gift claims and draws, comment pages, likes and replies.
void registerDetailTabActions(HandlerRegistry&);
// The server-defined pages of the home tab.
void registerHomeCommonActions(HandlerRegistry&);
// The home tab's configuration, version, coupons, returning-user offers and messages.
void registerHomeActions(HandlerRegistry&);
// The app-configuration answers (version, pop-ups, best icon); replaces fixed answers of the above.
void registerContentActions(HandlerRegistry&);
// The Video tab's feed ("video_list").
void registerVideoActions(HandlerRegistry&);
// The recommend page of the home tab and the vouchers claimed from it.
void registerRecommendActions(HandlerRegistry&);
// The recharge page's pay configuration and failed-payment check.
void registerRechargePageActions(HandlerRegistry&);
// The user's saved bank cards: unbinding one.
void registerBankCardActions(HandlerRegistry&);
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
void registerPayGoldActions(HandlerRegistry&);
// The web cashier of "pay_gold" orders on the web host ("/cashier/<orderid>/<secret>", GET):
// paying on it ("/cashier/<orderid>/<secret>/pay") marks the order paid, once, before its page
// posts "payCallBack". Without the order's secret there is no such page.
Reply serveCashierPage(Database&, const Clock&, const std::string& path);
// "pay_gold_yilian": bank-card orders paid with their SMS code.
void registerYiLianActions(HandlerRegistry&);
// The limited-time discount page.
void registerLimitTimeActions(HandlerRegistry&);
// The extended game lists: the discount zones and the new-game collection with its vouchers.
void registerExtendGameActions(HandlerRegistry&);
// The member downloads: a queue per game, scripted answers per user and game.
void registerVipDownloadActions(HandlerRegistry&);
// The BT, discount and H5 pages of the home tab.
void registerChannelIndexActions(HandlerRegistry&);
// The classify and ranking pages: genres, filtered game lists and the two rankings.
void registerClassifyActions(HandlerRegistry&);
// The reservation page: the coming games with the user's reservations, the first releases.
void registerReserveActions(HandlerRegistry&);
// The game collections ("game_container").
void registerCollectionActions(HandlerRegistry&);
// The guide list and the guide articles.
void registerStrategyActions(HandlerRegistry&);
// The new-server lists by day and game type ("serverlist").
void registerServerListActions(HandlerRegistry&);
// The search screen's results: games, gift packs, activities and servers by keyword.
void registerSearchActions(HandlerRegistry&);
// The user's vouchers by tab, voucher codes and the gift-code exchange records.
void registerMyVoucherActions(HandlerRegistry&);
// The Me tab's banner, the announcements and the gift-code exchange.
void registerMeTabActions(HandlerRegistry&);
// The coin, points and vitality ledgers and the PayPal appeals.
void registerLedgerActions(HandlerRegistry&);
// The stable edition's offer, orders and ownership ("ios_personal_pop").
void registerSteadySignActions(HandlerRegistry&);
// The membership orders ("user_vip_pay_order_v2").
void registerVipOrderActions(HandlerRegistry&);
// The daily tasks of the task and membership pages, and the claims of daily and rookie tasks.
void registerDailyTaskActions(HandlerRegistry&);
// The daily sign-in: its page ("community_sign_page") and the sign-in ("community_sign").
void registerSignInActions(HandlerRegistry&);
// The task centre's state ("community_task_center").
void registerTaskCentreActions(HandlerRegistry&);
// The points shop: its goods, the user's points and the membership goods' exchange.
void registerPointsMallActions(HandlerRegistry&);
// The one-time membership trial.
void registerVipTrialActions(HandlerRegistry&);
// The membership centre: its data, the daily member reward and the purchase records.
void registerVipCentreActions(HandlerRegistry&);
// The member-day form posts of the web host ("/index.php/VipActivity/init" and ".../getPtb"),
// for the user of the live session the post carries; nullopt for any other path.
std::optional<Reply> serveVipActivityPost(HandlerContext&, const std::string& path);
// The coupon pack orders of the web host ("/index.php/Couponpurchase/payDo"), for the user of
// the live session the post carries; nullopt for any other path.
std::optional<Reply> serveCouponPurchasePost(HandlerContext&, const std::string& path);
// The account actions; also makes every action registered before it answer "no_login" to a
// stale session, so it is registered last.
void registerAccountActions(HandlerRegistry&);

}
