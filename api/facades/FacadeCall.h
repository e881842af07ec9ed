#pragma once

#include "api/request/ApiValue.h"
#include "api/transport/HTTP.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// One call of a server facade: the action's parameter dictionary ("api" and the method's
// keys), the builder (with or without the user fields), the busy-indicator flag and the kind
// of success wrapper; then one of the transports. A facade method reads as its table row:
//
//     FacadeCall("game_index_page")
//         .key("game_type", gameType).key("page", page).key("order", order)
//         .withUser().silent().wrap(FacadeCall::Wrapper::NetworkState)
//         .post(std::move(success), std::move(failure));
//
// Values: texts as given (nil = absent: that key alone is left out, the keys after it are
// still set), integers as "%d", objects *as text* as "%@". Main thread.
class FacadeCall {
public:
    using Success = HTTP::Success;
    using Login = HTTP::Login;
    using Failure = HTTP::Failure;

    // The success wrapper; login and failure wrappers forward, except that the failure side
    // of NetworkState and CleanedNetworkState posts the network state "0".
    enum class Wrapper : std::uint8_t {
        Forward, // the caller's block, unchanged
        Cleaned, // the reply through JsonFormat::changeType first (the posts' replies come cleaned already)
        NetworkState, // the caller's block, then "netWorkTipNotification" {"networkTipState": "1"/"0"}
        CleanedNetworkState, // cleaned, then the network state "1"; failure side as NetworkState
    };

    // The busy-indicator flag of the post transports.
    static constexpr std::int32_t shownStatus = 0;
    static constexpr std::int32_t silentStatus = 1;

    static constexpr const char* networkTipNotification = "netWorkTipNotification";
    static constexpr const char* networkTipStateKey = "networkTipState";

    explicit FacadeCall(std::string_view action);

    // A text value; nil leaves out this key only.
    FacadeCall& key(std::string_view name, const Fnd::Str& value);
    FacadeCall& key(std::string_view name, const char* value) { return key(name, Fnd::Str(value)); }
    // An integer argument, "%d".
    FacadeCall& key(std::string_view name, std::int32_t value);
    // An object argument written "%@" (text as is, numbers in decimal, a missing object "(null)").
    FacadeCall& keyAsText(std::string_view name, const Fnd::Json& object);

    // Builder with the user fields ("uid", "token", "is_special"); without by default.
    FacadeCall& withUser(bool on = true);
    FacadeCall& shown() { m_status = shownStatus; return *this; }
    FacadeCall& silent() { m_status = silentStatus; return *this; }
    FacadeCall& wrap(Wrapper wrapper) { m_wrapper = wrapper; return *this; }
    // A step run with the finished request text just before it is sent.
    FacadeCall& beforeSending(std::function<void(const std::string&)> step);

    // The dictionary as built so far, for a method's own steps.
    ApiParams& params() { return m_params; }
    const ApiParams& params() const { return m_params; }
    std::int32_t status() const { return m_status; }

    // The request text: the builder's text, through ApiFunc::jiami.
    std::string requestText();
    // {"data": request text}.
    static Fnd::Json bodyOf(const std::string& requestText);

    // The transports. Each builds the body, wraps the blocks and returns at once.
    void post(Success success, Failure failure);
    void postWithLogin(Success success, Login login, Failure failure);
    void postImage(const HTTP::Images& images, Success success, Failure failure);
    void postIcon(const std::shared_ptr<const Gfx::Image>& image, Success success, Failure failure);

    // The wrappers on their own.
    static Success wrapSuccess(Wrapper, Success);
    static Failure wrapFailure(Wrapper, Failure);
    static Login wrapLogin(Login login) { return login; }
    // Posts "netWorkTipNotification" with {"networkTipState": state} and no object.
    static void postNetworkState(const char* state);

private:
    ApiParams m_params;
    bool m_withUser { false };
    std::int32_t m_status { shownStatus };
    Wrapper m_wrapper { Wrapper::Forward };
    std::function<void(const std::string&)> m_beforeSending;
};
