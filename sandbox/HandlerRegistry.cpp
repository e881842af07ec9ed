#include "sandbox/HandlerRegistry.h"

#include "sandbox/Reply.h"
#include "sandbox/actions/Actions.h"

namespace Sandbox {

void HandlerRegistry::add(const std::string& action, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handlers[action] = std::move(handler);
    m_standIns.erase(action);
}

void HandlerRegistry::addStandIn(const std::string& action, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handlers[action] = std::move(handler);
    m_standIns.insert(action);
}

void HandlerRegistry::remove(const std::string& action)
{
    std::lock_guard lock(m_mutex);
    m_handlers.erase(action);
    m_standIns.erase(action);
}

void HandlerRegistry::wrapEach(const std::function<Handler(Handler)>& wrap)
{
    std::lock_guard lock(m_mutex);
    for (auto& entry : m_handlers)
        entry.second = wrap(std::move(entry.second));
}

std::optional<Handler> HandlerRegistry::find(const std::string& action) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_handlers.find(action);
    if (found == m_handlers.end())
        return std::nullopt;
    return found->second;
}

bool HandlerRegistry::isStandIn(const std::string& action) const
{
    std::lock_guard lock(m_mutex);
    return m_standIns.count(action) > 0;
}

std::vector<std::string> HandlerRegistry::actions() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    for (auto& entry : m_handlers)
        names.push_back(entry.first);
    return names;
}

std::vector<std::string> HandlerRegistry::standIns() const
{
    std::lock_guard lock(m_mutex);
    return { m_standIns.begin(), m_standIns.end() };
}

void registerBuiltinHandlers(HandlerRegistry& registry)
{
    // The actions of the subsystems are registered here as they are implemented.
    registerGameActions(registry);
    registerGameDetailActions(registry);
    registerRebateActions(registry);
    registerRecycleActions(registry);
    registerRebateApplyActions(registry);
    registerRebateFeedbackActions(registry);
    registerActivityActions(registry);
    registerTransferActions(registry);
    registerUserActions(registry);
    registerPayGoldActions(registry);
    registerYiLianActions(registry);
    registerMsgActions(registry);
    registerMessageActions(registry);
    registerTaskActions(registry);
    registerTradeActions(registry);
    registerQuestionActions(registry);
    registerCommunityActions(registry);
    registerQuestionListActions(registry);
    registerCommentActions(registry);
    registerDetailTabActions(registry);
    registerHomeCommonActions(registry);
    registerHomeActions(registry);
    registerContentActions(registry); // after the fixed answers it replaces
    registerRecommendActions(registry);
    registerVideoActions(registry);
    registerRechargePageActions(registry);
    registerBankCardActions(registry);
    registerLimitTimeActions(registry);
    registerExtendGameActions(registry);
    registerChannelIndexActions(registry);
    registerClassifyActions(registry);
    registerReserveActions(registry);
    registerCollectionActions(registry);
    registerStrategyActions(registry);
    registerServerListActions(registry);
    registerSearchActions(registry);
    registerLedgerActions(registry);
    registerMyVoucherActions(registry);
    registerMeTabActions(registry);
    registerVipDownloadActions(registry);
    registerSteadySignActions(registry);
    registerVipOrderActions(registry);
    registerDailyTaskActions(registry);
    registerVipTrialActions(registry);
    registerVipCentreActions(registry);
    registerSignInActions(registry);
    registerTaskCentreActions(registry);
    registerPointsMallActions(registry);
    registerAccountActions(registry); // last: it checks the sessions of every action above
}

}
