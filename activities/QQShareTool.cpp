/*
 * Turns a share response into a success or failure message and, if the pending hand-over asks for
 * it, a notification, then resets the hand-over.
 */
#include "activities/QQShareTool.h"

#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"

void QQShareTool::onResp(const Svc::QQResponse& response)
{
    if (response.type == Svc::QQResponse::Type::Share) {
        // Read before the reset at the end, because both the flag test and the notification need
        // it. Unless it is an object whose flag is the text "1", a success shows only the message.
        const Fnd::Json handOver = TempData::getcontrollerdata();
        // A cancel or a failure is no share: only "0" counts.
        if (response.result == "0") {
            if (handOver.isObject() && handOver["flag"].isText() && handOver["flag"].text() == "1")
                Fnd::Environment::current().get<Fnd::NotificationCenter>().post("gameShareSuccess", nullptr, handOver);
            ToolClass::showMessage(Fnd::Str("分享成功"));
        } else {
            ToolClass::showMessage(Fnd::Str("分享失败"));
        }
    }
    TempData::setcontrollerdata();
}
