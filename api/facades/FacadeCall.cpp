/*
 * Turns one server action and its keys into an encoded request body and hands it to an HTTP
 * transport. The constructor and the key setters fill one parameter dictionary, the other setters
 * store options, and nothing is encoded until a post method calls requestText. The finished text
 * goes under "data", and the caller's success and failure blocks are wrapped so that empty ones
 * are tolerated and the network state can be announced after them.
 */
#include "api/facades/FacadeCall.h"

#include "api/request/ApiFunc.h"
#include "api/transport/JsonFormat.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"

#include <utility>

FacadeCall::FacadeCall(std::string_view action)
{
    m_params.insert_or_assign("api", ApiValue(action));
}

// Only nil skips the key, and skipping does not erase: a value set earlier under the same name
// stays, whereas a non-nil value replaces it.
FacadeCall& FacadeCall::key(std::string_view name, const Fnd::Str& value)
{
    if (!value.isNil())
        m_params.insert_or_assign(std::string(name), ApiValue(value.utf8()));
    return *this;
}

// An integer has no absent state, so the key is set for every value: 0 goes out as "0" and -1 as
// "-1".
FacadeCall& FacadeCall::key(std::string_view name, std::int32_t value)
{
    m_params.insert_or_assign(std::string(name), ApiValue(std::to_string(value)));
    return *this;
}

FacadeCall& FacadeCall::keyAsText(std::string_view name, const Fnd::Json& object)
{
    m_params.insert_or_assign(std::string(name), ApiValue(object.description()));
    return *this;
}

FacadeCall& FacadeCall::withUser(bool on)
{
    m_withUser = on;
    return *this;
}

FacadeCall& FacadeCall::beforeSending(std::function<void(const std::string&)> step)
{
    m_beforeSending = std::move(step);
    return *this;
}

std::string FacadeCall::requestText()
{
    // The flag is read only here, so withUser may stand before or after the keys in a chain; its
    // last call wins.
    std::string text = m_withUser ? ApiFunc::dicTurnToAryWithUser(m_params) : ApiFunc::dicTurnToAry(m_params);
    text = ApiFunc::jiami(text);
    // The step sees the text after jiami, the same text that bodyOf puts under "data". It runs
    // again on every call of requestText.
    if (m_beforeSending)
        m_beforeSending(text);
    return text;
}

Fnd::Json FacadeCall::bodyOf(const std::string& requestText)
{
    return Fnd::Json::object({ { "data", requestText } });
}

namespace {

// The posts' transport cleans every reply while parsing it, and cleaning a cleaned reply
// changes nothing: over it the cleaning wrappers only forward.
FacadeCall::Wrapper facadeWrapperOverCleanedReplies(FacadeCall::Wrapper wrapper)
{
    switch (wrapper) {
    case FacadeCall::Wrapper::Cleaned:
        return FacadeCall::Wrapper::Forward;
    case FacadeCall::Wrapper::CleanedNetworkState:
        return FacadeCall::Wrapper::NetworkState;
    default:
        return wrapper;
    }
}

}

void FacadeCall::post(Success success, Failure failure)
{
    // Success gets the reduced wrapper, failure the original one. With CleanedNetworkState the
    // success side becomes NetworkState, and the failure side still posts "0", because wrapFailure
    // treats both network kinds alike.
    HTTP::post(bodyOf(requestText()), m_status, wrapSuccess(facadeWrapperOverCleanedReplies(m_wrapper), std::move(success)),
        wrapFailure(m_wrapper, std::move(failure)));
}

void FacadeCall::postWithLogin(Success success, Login login, Failure failure)
{
    HTTP::postWithLogin(bodyOf(requestText()), m_status, wrapSuccess(facadeWrapperOverCleanedReplies(m_wrapper), std::move(success)),
        wrapLogin(std::move(login)), wrapFailure(m_wrapper, std::move(failure)));
}

void FacadeCall::postImage(const HTTP::Images& images, Success success, Failure failure)
{
    // The wrapper is not reduced here, since an upload's reply arrives as decoded: Cleaned has to
    // run changeType itself. The busy flag is not passed on, so shown and silent make no
    // difference to uploads.
    HTTP::postImage(bodyOf(requestText()), images, wrapSuccess(m_wrapper, std::move(success)), wrapFailure(m_wrapper, std::move(failure)));
}

void FacadeCall::postIcon(const std::shared_ptr<const Gfx::Image>& image, Success success, Failure failure)
{
    HTTP::postIcon(bodyOf(requestText()), image, wrapSuccess(m_wrapper, std::move(success)), wrapFailure(m_wrapper, std::move(failure)));
}

void FacadeCall::postNetworkState(const char* state)
{
    Fnd::Environment::current().get<Fnd::NotificationCenter>().post(
        networkTipNotification, nullptr, Fnd::Json::object({ { networkTipStateKey, state } }));
}

FacadeCall::Success FacadeCall::wrapSuccess(Wrapper wrapper, Success success)
{
    switch (wrapper) {
    case Wrapper::Forward:
        return [success = std::move(success)](Fnd::Json&& reply) {
            if (success)
                success(std::move(reply));
        };
    case Wrapper::Cleaned:
        return [success = std::move(success)](Fnd::Json&& reply) {
            // The cleaning runs even when the block is empty; its result is then dropped.
            Fnd::Json cleaned = JsonFormat::changeType(std::move(reply));
            if (success)
                success(std::move(cleaned));
        };
    case Wrapper::NetworkState:
        return [success = std::move(success)](Fnd::Json&& reply) {
            // An empty block also suppresses the notification. Otherwise "1" is posted after the
            // block returns, so the caller has handled the reply before observers are told.
            if (!success)
                return;
            success(std::move(reply));
            postNetworkState("1");
        };
    case Wrapper::CleanedNetworkState:
        return [success = std::move(success)](Fnd::Json&& reply) {
            Fnd::Json cleaned = JsonFormat::changeType(std::move(reply));
            if (!success)
                return;
            success(std::move(cleaned));
            postNetworkState("1");
        };
    }
    // Reached only by a value that matches no enumerator, so no case has moved the block away yet.
    return success;
}

FacadeCall::Failure FacadeCall::wrapFailure(Wrapper wrapper, Failure failure)
{
    if (wrapper == Wrapper::NetworkState || wrapper == Wrapper::CleanedNetworkState) {
        return [failure = std::move(failure)](const HTTPError& error) {
            if (!failure)
                return;
            failure(error);
            postNetworkState("0");
        };
    }
    return [failure = std::move(failure)](const HTTPError& error) {
        if (failure)
            failure(error);
    };
}
