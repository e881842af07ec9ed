/*
 * Reads registration and binding texts by index and interprets server replies for those forms. A
 * missing table or an index past its end gives an empty string, so callers need no check of their
 * own.
 */
#include "screenparts/session/RegistrationTexts.h"

#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TextField.h"

namespace {

std::string registrationTableEntry(const TextArrayRef& table, std::size_t index)
{
    if (!table || index >= table->size())
        return std::string();
    return (*table)[index];
}

}

std::string RegistrationTexts::login(std::size_t index)
{
    return registrationTableEntry(LanguageManage::shared().loginTextData, index);
}

std::string RegistrationTexts::bind(std::size_t index)
{
    return registrationTableEntry(LanguageManage::shared().bindTextData, index);
}

// The state is turned into a string before comparing, and only an exact "ok" counts as success.
bool RegistrationTexts::isOk(const Fnd::Json& reply)
{
    return ToolClass::dataChangeString(reply["state"]) == "ok";
}

// A "msg" that is absent or not text is shown as an empty string.
void RegistrationTexts::showMsg(const Fnd::Json& reply)
{
    const Fnd::Json& msg = reply["msg"];
    ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(msg.isText() ? msg.str() : Fnd::Str())));
}
