/*
 * Puts rebate applications into the sandbox server and opens their detail page, for tests that run
 * as demo002. The constructor logs in before a test body starts; file() then returns the new
 * application's id, which openDetail() takes to push the page.
 */
#include "tests/rebate/RebateDetailFixture.h"

#include "rebate/ApplySuccessVC.h"
#include "sandbox/DecodedRequest.h"

namespace RebateDetailTests {

RebateDetailFixture::RebateDetailFixture() { logIn("demo002", "demo456"); }

std::int64_t RebateDetailFixture::file(std::int64_t rechargeId, std::int64_t addtime, const std::string& roleId)
{
    Sandbox::RebateApplyActions::Application application;
    application.uid = 10002;
    application.rechargeId = rechargeId;
    application.servername = "龙渊1服";
    application.roleName = "青锋剑客";
    application.roleId = roleId;
    application.propBeizhu = "金币礼包";
    application.addtime = addtime;
    return Sandbox::RebateApplyActions::file(server, application);
}

// Both setters run before push, and callers read the page's labels as soon as this returns,
// without settling again.
std::shared_ptr<ApplySuccessVC> RebateDetailFixture::openDetail(std::int64_t applyId, std::int32_t comeType)
{
    auto detail = ApplySuccessVC::make();
    detail->setAid(Fnd::Str(std::to_string(applyId)));
    detail->setComeType(comeType);
    push(detail);
    return detail;
}

// An undecoded request also gives "", so use has() to tell a missing key from an empty value.
std::string RebateDetailFixture::value(const Sandbox::RecordedRequest& request, const std::string& key)
{
    return request.decoded ? request.decoded->value(key) : std::string();
}

bool RebateDetailFixture::has(const Sandbox::RecordedRequest& request, const std::string& key)
{
    return request.decoded && request.decoded->has(key);
}

}
