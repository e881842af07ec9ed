/*
 * Fills one handler table by passing it to the register function of each action group in turn.
 * Every group adds its own action words to the table, so no state passes between the calls. A new
 * group takes effect once its register function is called here or from one of the functions called
 * here.
 */
#include "sandbox/HandlerTable.h"
#include "sandbox/actions/Actions.h"

namespace Sandbox {

void registerBuiltinHandlers(HandlerTable& table)
{
    // In any order: a word that two groups declare stops the server's construction.
    registerAccountActions(table);
    // This call, for example, adds "huodong_piclist", "hd_648", "user_invite_page" and
    // "add_invite", and the next one adds the single word "unbound_bandcard". None of these words
    // may be added by another group in the list.
    registerActivityActions(table);
    registerBankCardActions(table);
    registerChannelIndexActions(table);
    registerClassifyActions(table);
    registerCollectionActions(table);
    registerCommentActions(table);
    registerCommunityActions(table);
    registerContentActions(table);
    registerDailyTaskActions(table);
    registerDetailTabActions(table);
    registerExtendGameActions(table);
    registerGameActions(table);
    registerGameDetailActions(table);
    registerHomeActions(table);
    registerHomeCommonActions(table);
    registerLedgerActions(table);
    registerLimitTimeActions(table);
    registerMeTabActions(table);
    registerMessageActions(table);
    registerMyVoucherActions(table);
    registerPayGoldActions(table);
    registerPointsMallActions(table);
    registerQuestionActions(table);
    registerQuestionListActions(table);
    registerRebateApplyActions(table);
    registerRebateFeedbackActions(table);
    registerRebateListActions(table);
    registerRechargePageActions(table);
    registerRecommendActions(table);
    registerRecycleActions(table);
    registerReserveActions(table);
    registerSearchActions(table);
    registerServerListActions(table);
    registerSignInActions(table);
    registerSteadySignActions(table);
    registerStrategyActions(table);
    registerTaskActions(table);
    registerTaskCentreActions(table);
    registerTradeActions(table);
    registerTransferActions(table);
    registerUserActions(table);
    registerVideoActions(table);
    registerVipCentreActions(table);
    registerVipDownloadActions(table);
    registerVipOrderActions(table);
    registerVipTrialActions(table);
    registerYiLianActions(table);
}

}
