/*
 * Turns an HTTP response into a JSON reply or an HTTPError, testing transport, status, content
 * type and body in that order and stopping at the first that fails. The order decides the reason:
 * a 404 with an HTML page is reported as Status, not as NotJson.
 */
#include "api/transport/HTTPReplyParser.h"

#include "platform/foundation/HttpResponse.h"

namespace {

HTTPReplyParser::Result replyParserFailure(HTTPError::Reason reason, const Fnd::HttpResponse& response, std::string message)
{
    HTTPReplyParser::Result result;
    result.error = HTTPError { reason, response.error, response.status, std::move(message) };
    return result;
}

}

HTTPReplyParser::Result HTTPReplyParser::parse(const Fnd::HttpResponse& response, Cleaning cleaning)
{
    if (!response.hasReply())
        return replyParserFailure(HTTPError::Reason::Transport, response,
            response.errorMessage.empty() ? std::string(Fnd::httpErrorName(response.error)) : response.errorMessage);
    if (!response.isSuccessStatus())
        return replyParserFailure(HTTPError::Reason::Status, response, "status " + std::to_string(response.status));

    std::string mime = response.mimeType();
    bool blank = response.body.empty() || response.body == " ";
    // Without a content type only a truly empty body passes; a single space is refused there,
    // though under "text/html" it counts as blank.
    if (mime.empty() ? !response.body.empty() : mime != "text/html")
        return replyParserFailure(HTTPError::Reason::ContentType, response, "content type \"" + response.contentType() + "\"");
    // The defaults of Result are the answer: no error, so ok() holds, and a missing reply.
    if (blank)
        return {};

    std::string parseError;
    auto nulls = cleaning == Cleaning::Cleaned ? Fnd::Json::Nulls::AsEmptyText : Fnd::Json::Nulls::Keep;
    Fnd::Json reply = Fnd::Json::parse(response.body, &parseError, Fnd::Json::Fragments::Refuse, nulls);
    if (!reply.isObject() && !reply.isArray())
        return replyParserFailure(HTTPError::Reason::NotJson, response, parseError.empty() ? "not a JSON object or list" : parseError);
    Result result;
    result.reply = std::move(reply);
    return result;
}
