#include "tests/tasks/TaskCentreFixture.h"

#include "core/screens/BaseNavVC.h"
#include "platform/ui/NavigationController.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"

namespace TaskCentreTests {

void TaskCentreFixture::pop()
{
    navigation->popViewController(false);
    settle();
}

void TaskCentreFixture::answer(const std::string& action, const std::string& replyJson)
{
    server.handlers().add(action, [replyJson](Sandbox::HandlerContext&) { return Sandbox::Reply::json(replyJson); });
}

}
