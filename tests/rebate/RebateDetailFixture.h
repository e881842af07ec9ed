#pragma once

#include "sandbox/actions/RebateApplyActions.h"
#include "tests/payment/LedgerFixture.h"

#include <cstdint>
#include <memory>
#include <string>

class ApplySuccessVC;

namespace RebateDetailTests {

// demo002 logged in, with the rebate pages pushed onto the fixture's stack.
class RebateDetailFixture : public LedgerTests::LedgerFixture {
protected:
    RebateDetailFixture();

    // Files an application of demo002 for recharge row `rechargeId` as the form would.
    std::int64_t file(std::int64_t rechargeId, std::int64_t addtime, const std::string& roleId = "88001");
    // The detail of application `applyId`, pushed as the records open it.
    std::shared_ptr<ApplySuccessVC> openDetail(std::int64_t applyId, std::int32_t comeType = 0);
    // The text of a request's key ("" when absent), and whether it has it.
    static std::string value(const Sandbox::RecordedRequest& request, const std::string& key);
    static bool has(const Sandbox::RecordedRequest& request, const std::string& key);
};

}
