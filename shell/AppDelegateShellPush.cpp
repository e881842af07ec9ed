/*
 * Connects the app with the push client and turns incoming payloads into app events. At launch the
 * client is started first and notifications are registered next; the device token arrives later
 * through its own callback and is handed to the client. The payload's message_type decides whether
 * a notification is posted, a flag is stored or a message is saved to the database. Feedback with
 * the task and message ids follows in every case.
 */
#include "shell/AppDelegateShell.h"

#include "api/store/DBHelper.h"
#include "kernel/models/MsgModel.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/PushClient.h"

#include <cstdlib>

namespace {

std::string pushTableEntry(const TextArrayRef& table, std::size_t index)
{
    return table && index < table->size() ? (*table)[index] : std::string();
}

}

void AppDelegateShell::startSdkWith(const std::string& appId, const std::string& appKey, const std::string& appSecret)
{
    auto& push = Svc::PushClient::shared();
    // AppDelegate is the client's delegate, not this object, so the client's callbacks pass
    // through it to reach the shell.
    push.startSdk(appId, appKey, appSecret, std::static_pointer_cast<Svc::PushClientDelegate>(m_app.shared_from_this()));
    push.runBackgroundEnable(true);
    push.lbsLocationEnable(true, true);
}

void AppDelegateShell::registerRemoteNotification()
{
    // strtod reads the leading number and stops at the second dot, so "7.1.2" counts as 7.1 and
    // returns here, while "12.4.1" counts as 12.4. A text without a leading number gives 0 and
    // returns too.
    if (std::strtod(m_environment.get<Fnd::DeviceProfile>().systemVersion().c_str(), nullptr) < 8)
        return;
    Fnd::UserNotificationAction one;
    one.identifier = "ACTION_ONE";
    auto* languageManage = m_app.languageManage;
    // Without a language manager, or with too short a table, the title is empty and registration
    // still goes ahead.
    one.title = languageManage ? pushTableEntry(languageManage->searchTextData, 9) : std::string();
    Fnd::UserNotificationAction two;
    two.identifier = "ACTION_TWO";
    two.title = languageManage ? pushTableEntry(languageManage->userCenterTextData, 317) : std::string();
    for (auto* action : { &one, &two }) {
        action->activatesInBackground = true;
        action->destructive = false;
        action->authenticationRequired = false;
    }
    Fnd::UserNotificationSettings settings;
    settings.badge = settings.sound = settings.alert = true;
    settings.categories.push_back({ "ACTIONABLE", { one, two } });

    auto& application = m_environment.get<Fnd::Application>();
    application.registerForRemoteNotifications();
    application.registerUserNotificationSettings(std::move(settings));
}

void AppDelegateShell::didRegisterForRemoteNotifications(Fnd::Application&, const std::string& deviceToken)
{
    // Reduces a printed token to its bare digits: "<a1b2 c3d4>" becomes "a1b2c3d4". The npos test
    // covers an empty text or one made only of brackets, where substr would otherwise throw.
    std::string token = deviceToken;
    std::size_t first = token.find_first_not_of("<>");
    std::size_t last = token.find_last_not_of("<>");
    token = first == std::string::npos ? std::string() : token.substr(first, last - first + 1);
    std::erase(token, ' ');
    Svc::PushClient::shared().registerDeviceToken(token);
}

void AppDelegateShell::didFailToRegisterForRemoteNotifications(Fnd::Application&, const std::string& error)
{
    Fnd::log(Fnd::format("远程通知注册失败 %@", error));
}

void AppDelegateShell::pushClientDidRegisterClient(const std::string& clientId)
{
    m_environment.get<Fnd::UserDefaults>().setString(clientIdKey, clientId);
}

void AppDelegateShell::pushClientDidReceivePayloadData(const std::string& payload, const std::string& taskId,
    const std::string& msgId, bool, const std::string&)
{
    Fnd::Json dict = Fnd::Json::parse(payload);
    // Valid JSON that is not an object, such as an array or a bare number, is dropped here, so
    // none of its content is used below.
    if (!dict.isObject())
        dict = Fnd::Json::missing();
    Fnd::logDebug([&] { return Fnd::format("vvvv %@", dict); });

    auto& center = m_environment.get<Fnd::NotificationCenter>();
    switch (dict["message_type"].intValue()) {
    case 1:
        center.post("newServiceMessage");
        break;
    case 2:
        // Stored rather than posted, so the mark outlasts a restart of the app.
        m_environment.get<Fnd::UserDefaults>().setString(messageType2Key, "1");
        break;
    case 3: {
        auto message = MsgModel::make();
        message->logtime = dict["add_time"].intValue();
        message->gameid = Fnd::format("%@", dict["gameid"]);
        message->mid = dict["mid"].intValue();
        message->msgtitle = dict["title"].str();
        message->msgcontent = dict["msg"].str();
        message->message_type = dict["message_type"].intValue();
        message->uid = dict["uid"].intValue();
        const Fnd::Json& jump = dict["jump"];
        // The jump target is kept as JSON text. Its title is taken only along with a proper jump
        // object; otherwise both fields keep the model's defaults.
        if (jump.isObject()) {
            message->jump = ToolClass::dictionaryToJson(jump);
            message->jump_title = dict["jump_title"].str();
        }
        {
            // The inner braces end the helper's life before "getMessage" is posted, so the message
            // has been handed to the database and the helper destroyed when observers react.
            DBHelper database(m_environment);
            database.addmsgWithMid(message);
        }
        center.post("getMessage");
        break;
    }
    default:
        break;
    }
    // Reached from each branch, the default one included, so payloads of unknown type are reported
    // as well.
    Svc::PushClient::shared().sendFeedbackMessage(pushFeedbackAction, taskId, msgId);
}
