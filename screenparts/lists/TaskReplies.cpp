/*
 * Reads the state, message and data of a task reply for the pages that use it. isOk is the one
 * test for success, and okData builds on it.
 */
#include "screenparts/lists/TaskReplies.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"

bool TaskReplies::isOk(const Fnd::Json& reply) { return ToolClass::dataChangeString(reply["state"]) == "ok"; }

void TaskReplies::toastMsg(const Fnd::Json& reply)
{
    ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
}

const Fnd::Json* TaskReplies::okData(const Fnd::Json& reply)
{
    if (!isOk(reply)) {
        toastMsg(reply);
        return nullptr;
    }
    const Fnd::Json& data = reply["data"];
    // The result points at the reply's own data, so the reply has to outlive its use. Data that is
    // not an object gives nullptr without a toast.
    return data.isObject() ? &data : nullptr;
}

std::string TaskReplies::statusOr(const Fnd::Json& value, const std::string& current)
{
    const std::string text = ToolClass::dataChangeString(value);
    return text.empty() || text == "(null)" ? current : text;
}
