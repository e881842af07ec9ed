// The server's request handling and its catalogue file, away from the network code.
#include "sandbox/ServerImpl.h"

#include "platform/foundation/Log.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/FileText.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Hosts.h"
#include "sandbox/Multipart.h"
#include "sandbox/PrivateFolder.h"
#include "sandbox/RequestDecoder.h"
#include "sandbox/StaticFiles.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CommentPictures.h"
#include "sandbox/actions/PaymentNotices.h"
#include "sandbox/actions/TradeGoodsPictures.h"
#include "sandbox/actions/UserIcons.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/beast/http/field.hpp>
#include <boost/beast/http/verb.hpp>
#include <cctype>
#include <fstream>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace Sandbox {

namespace ServerNet {

// The catalogue script: every data/*.sql file, in name order.
std::string sandboxCatalogueScript(const std::filesystem::path& dataFolder)
{
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sql")
            scripts.push_back(entry.path());
    }
    // The directory iterator gives entries in no set order. Sorting runs the scripts in a fixed
    // order and keeps the joined text the same from run to run, which the template's file name
    // depends on.
    std::sort(scripts.begin(), scripts.end());
    std::string script;
    for (const auto& file : scripts)
        script += fileText(file) + "\n";
    return script;
}

// The template database of a catalogue script: built once per script text and kept in
// `folder`, so every server instance starts from a quick file copy.
std::filesystem::path sandboxTemplateFor(const std::string& script, const std::filesystem::path& folder)
{
    // Static, so every server instance in the process shares it. Two instances starting together
    // would otherwise build the same partial file, whose name differs only between processes.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::ostringstream name;
    // The name carries the hash and the length of the script, so an edited script gets a template
    // of its own. Both are in hexadecimal, as std::hex stays set: a script of 4096 bytes ends in
    // "-1000.db".
    name << std::hex << std::hash<std::string> {}(script) << "-" << script.size() << ".db";
    auto file = folder / name.str();
    if (!std::filesystem::exists(file)) {
        // The database is built under a name with the process id and renamed only when complete.
        // Another process that looks for the final name therefore finds either nothing or a
        // finished file, never one half-written.
        auto partial = folder / (name.str() + "." + std::to_string(::getpid()) + ".part");
        Database::createFromScript(partial, script);
        std::filesystem::rename(partial, file);
    }
    return file;
}

} // namespace ServerNet

// The first matching rule in list order wins, and an empty host, path or action in a rule matches
// anything. A positive count goes down with each match and the rule is erased at zero: with 2, two
// requests are hit. A count of zero or less is never used up.
std::optional<FaultRule> Server::Impl::takeFault(const RecordedRequest& record)
{
    std::lock_guard lock(mutex);
    for (auto rule = faults.begin(); rule != faults.end(); ++rule) {
        if ((!rule->host.empty() && rule->host != record.host) || (!rule->path.empty() && rule->path != record.path)
            || (!rule->action.empty() && rule->action != record.action()))
            continue;
        // Copied before the count changes, because erasing the rule would leave nothing to return.
        FaultRule matched = *rule;
        if (rule->times > 0 && --rule->times == 0)
            faults.erase(rule);
        return matched;
    }
    return std::nullopt;
}

// Leaves either record.decoded or record.error set; process() picks between dispatch() and an
// error reply by looking at record.decoded. The request's body is used up on the way: its parts or
// fields are moved out.
void Server::Impl::decodeApi(ServerNet::HttpRequest& request, RecordedRequest& record, const std::string& client)
{
    if (request.method() != ServerNet::http::verb::post) {
        record.error = "sandbox: the API takes POST requests";
        return;
    }
    FieldList form;
    std::string boundary = Multipart::boundaryOf(record.contentType);
    if (!boundary.empty()) {
        auto parts = Multipart::parse(request.body(), boundary);
        if (!parts) {
            record.error = "sandbox: the multipart body is malformed";
            return;
        }
        for (auto& part : *parts) {
            // Any part with a file name goes to the record's files, the others become form fields.
            // The size is left at 0 here and filled in by keepRecord().
            if (part.fileName)
                record.files.push_back({ part.name, *part.fileName, part.contentType, std::move(part.body), 0 });
            else
                form.emplace_back(part.name, std::move(part.body));
        }
    } else if (record.contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
        auto fields = RequestDecoder::takeFormBody(std::move(request.body()));
        if (!fields) {
            record.error = "sandbox: the form body is not form-encoded";
            return;
        }
        form = std::move(*fields);
    } else {
        record.error = "sandbox: unsupported content type \"" + record.contentType + "\"";
        return;
    }
    // Swapping with a temporary string frees the buffer, where clear() would keep its capacity.
    // The raw body is then not held in memory next to the decoded fields.
    std::string().swap(request.body());
    // A report is opened only with the latest key of the address it comes from: one decryption.
    auto known = std::find_if(sessionKeys.begin(), sessionKeys.end(), [&](auto& entry) { return entry.first == client; });
    std::vector<std::string> candidates;
    if (known != sessionKeys.end())
        candidates.push_back(known->second);
    auto result = RequestDecoder::decode(std::move(form), record.urlQuery, *keys, candidates, options.fieldLimit);
    if (!result.ok()) {
        record.error = result.error;
        return;
    }
    // A request that brought a new key replaces its address's entry at the back of the list. The
    // front is thus the address whose key was set longest ago, and it is dropped once
    // sessionKeyClients entries are held. Requests answered with an earlier key do not move their
    // entry.
    if (!result.request->keyFromEarlierRequest) {
        if (known != sessionKeys.end())
            sessionKeys.erase(known);
        if (sessionKeys.size() >= sessionKeyClients)
            sessionKeys.erase(sessionKeys.begin());
        sessionKeys.emplace_back(client, result.request->sessionKey);
    }
    record.decoded = std::move(result.request);
}

// Needs record.decoded to be set, which process() checks first. A standard exception from a
// handler becomes an error reply and a log line, so the request is still recorded and answered.
Reply Server::Impl::dispatch(RecordedRequest& record)
{
    const std::string& action = record.decoded->action;
    auto handler = handlers->find(action);
    if (!handler) {
        // The mutex covers only the note in the list. The handler below runs without it, so a slow
        // action does not hold up those who read the records.
        std::lock_guard lock(mutex);
        noteAction(unimplementedActions, action);
        return Reply::error("sandbox: action " + action + " not implemented");
    }
    if (handlers->isStandIn(action)) {
        std::lock_guard lock(mutex);
        noteAction(standInActions, action);
    }
    try {
        HandlerContext context { *record.decoded, record.files, record.host, *database, *clock, ports.tls };
        // A handler's writes land together: a failure or a kill half-way leaves none.
        Reply reply;
        database->inTransaction([&] { reply = (*handler)(context); });
        return reply;
    } catch (const std::exception& error) {
        Fnd::log("sandbox: handler of " + action + " failed: " + error.what());
        return Reply::error("sandbox: handler of " + action + " failed: " + error.what());
    }
}

// Offers the post to the page handlers of its host in turn; an empty optional means that the path
// was not theirs, and the first reply wins. If none takes it the answer is 404. The handlers tried
// for one post share one transaction.
Reply Server::Impl::webPost(const ServerNet::HttpRequest& request, RecordedRequest& record)
{
    auto fields = RequestDecoder::parseFormBody(request.body());
    if (record.contentType.rfind("application/x-www-form-urlencoded", 0) != 0 || !fields)
        return Reply::error("sandbox: the web host takes form posts");
    DecodedRequest form;
    form.fields = std::move(*fields);
    // Stored before the handlers run, since the context refers to the record's copy. A post whose
    // handler fails is therefore still recorded with its fields.
    record.decoded = std::move(form);
    try {
        HandlerContext context { *record.decoded, record.files, record.host, *database, *clock, ports.tls };
        std::optional<Reply> reply;
        database->inTransaction([&] {
            if (record.host == Hosts::h5) {
                reply = serveH5GameOrderPost(context, record.path);
                if (!reply)
                    reply = serveH5PayPost(context, record.path);
                return;
            }
            reply = serveVipActivityPost(context, record.path);
            if (!reply)
                reply = serveCouponPurchasePost(context, record.path);
        });
        if (reply)
            return *reply;
    } catch (const std::exception& error) {
        Fnd::log("sandbox: web post " + record.path + " failed: " + error.what());
        return Reply::error("sandbox: web post failed");
    }
    Reply missing = Reply::error("sandbox: no page " + record.path);
    missing.status = 404;
    return missing;
}

// Checks the sender's address, then the form, then hands the fields to PaymentNotices::receive.
// The replies are 403, 400 and 500 for a foreign address, a body that is no form and an exception;
// otherwise the outcome's own reply is sent.
Reply Server::Impl::paymentNotice(const ServerNet::HttpRequest& request, RecordedRequest& record, const std::string& client)
{
    auto text = &PaymentNotices::answer;
    // The third spelling is how an IPv4 loopback client appears on an IPv6 socket that also takes
    // IPv4.
    if (client != "127.0.0.1" && client != "::1" && client != "::ffff:127.0.0.1")
        return text(403, "fail: notices come from the loopback address");
    auto fields = RequestDecoder::parseFormBody(request.body());
    if (record.contentType.rfind("application/x-www-form-urlencoded", 0) != 0 || !fields)
        return text(400, "fail: a notice is a form post");
    // Kept in a local variable until the key has been erased. On the return after an exception the
    // record therefore has no decoded fields at all, unlike in webPost(), which stores them first.
    DecodedRequest form;
    form.fields = std::move(*fields);
    PaymentNotices::Outcome outcome;
    try {
        outcome = PaymentNotices::receive(*database, *clock, form.fields, paymentNoticeKey);
    } catch (const std::exception& error) {
        Fnd::log(std::string("sandbox: payment notice failed: ") + error.what());
        return text(500, "fail: the notice failed");
    }
    // The key stays out of the record.
    form.fields.erase(std::remove_if(form.fields.begin(), form.fields.end(), [](const auto& field) { return field.first == "notify_key"; }),
        form.fields.end());
    record.decoded = std::move(form);
    if (outcome.rechargeUid > 0) {
        std::string announcement = rechargeAnnouncement(outcome.order);
        const int uid = static_cast<int>(outcome.rechargeUid);
        // post() never runs the function inside this call: the peers are walked from the I/O
        // context. The uid and the text are captured by value because the outcome is gone by then.
        // Peers that have ended fail to lock and are skipped; every subscribed connection of the
        // user gets the text.
        ServerNet::asio::post(*io, [this, uid, announcement] {
            for (auto& weak : peers) {
                auto peer = weak.lock();
                if (peer && peer->subscribed && peer->uid == uid)
                    peer->send(announcement);
            }
        });
    }
    return outcome.reply;
}

// Gives the Host header in lower case without its port: "Web.Test:8443" becomes "web.test". A
// bracketed IPv6 address is kept whole, port included, as its colons are not all port separators.
// Without the header the result is empty and matches none of the named hosts.
std::string Server::Impl::hostOf(const ServerNet::HttpRequest& request)
{
    std::string host(request[ServerNet::http::field::host]);
    if (auto colon = host.rfind(':'); colon != std::string::npos && host.find(']') == std::string::npos)
        host.resize(colon);
    // The unsigned char parameter matters: tolower() is undefined for negative values, which bytes
    // above 127 would be where char is signed.
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host;
}

// Cuts at the first question mark: "/a?b=1" gives "/a". Without one, find() returns npos and the
// whole target is kept. Percent escapes are not decoded.
std::string Server::Impl::pathOf(const ServerNet::HttpRequest& request)
{
    std::string target(request.target());
    return target.substr(0, target.find('?'));
}

// Called by sandboxReadRequest when only the header has been read, so it may look at the target
// and the header fields but not at the body. The API paths count on any host, as in process(). No
// result exceeds options.bodyLimit, the bound the parser started with.
size_t Server::Impl::bodyLimitFor(const ServerNet::HttpRequest& request) const
{
    const std::string path = pathOf(request);
    if (path == Hosts::apiPath || path == Hosts::statsPath)
        return options.bodyLimit;
    // A notice is three short fields; a page's form a few.
    if (path == PaymentNotices::path && hostOf(request) == Hosts::api)
        return std::min(options.bodyLimit, options.noticeBodyLimit);
    return std::min(options.bodyLimit, options.formBodyLimit);
}

// Counts the fields before anything parses them, so an oversized form is turned away before its
// field list is built. The limit itself is allowed: with 100, a body of 100 fields passes and one
// of 101 gets 413. Other content types count as 0 and pass.
std::optional<Reply> Server::Impl::fieldBoundRefusal(const ServerNet::HttpRequest& request, const std::string& contentType) const
{
    const std::string boundary = Multipart::boundaryOf(contentType);
    size_t count = 0;
    if (!boundary.empty())
        count = Multipart::partCount(request.body(), boundary);
    else if (contentType.rfind("application/x-www-form-urlencoded", 0) == 0)
        count = RequestDecoder::formFieldCount(request.body());
    if (count <= options.fieldLimit)
        return std::nullopt;
    return Reply { 413, "text/plain; charset=utf-8",
        "sandbox: the body holds more than " + std::to_string(options.fieldLimit) + " fields\n" };
}

// Fills the record, picks the route, takes a fault, then records the result and wakes the waiters.
// API requests are only decoded while routing and are dispatched after the fault is known. Web
// posts and payment notices have already run their handlers by then, so a Refuse fault drops their
// reply but not their writes.
Server::Impl::Outcome Server::Impl::process(ServerNet::HttpRequest& request, bool tls, const std::string& client)
{
    RecordedRequest record;
    record.tls = tls;
    record.method = std::string(request.method_string());
    record.host = hostOf(request);
    record.path = pathOf(request);
    const std::string target(request.target());
    if (auto question = target.find('?'); question != std::string::npos)
        record.urlQuery = target.substr(question + 1);
    record.contentType = std::string(request[ServerNet::http::field::content_type]);
    record.referer = std::string(request[ServerNet::http::field::referer]);

    Outcome outcome;
    auto refusal = fieldBoundRefusal(request, record.contentType);
    if (refusal) {
        record.kind = record.path == Hosts::apiPath || record.path == Hosts::statsPath ? RecordedRequest::Kind::Api
                                                                                      : RecordedRequest::Kind::Other;
        // The refusal's text ends in a line break, which belongs to the reply but not to the
        // recorded error.
        record.error = refusal->body.substr(0, refusal->body.size() - 1);
        outcome.reply = std::move(*refusal);
        outcome.close = true;
    } else if (record.path == Hosts::probePath) {
        record.kind = RecordedRequest::Kind::Probe;
        outcome.reply = Reply::json("");
    } else if (record.path == PaymentNotices::path && record.host == Hosts::api
        && request.method() == ServerNet::http::verb::post) {
        record.kind = RecordedRequest::Kind::Other;
        outcome.reply = paymentNotice(request, record, client);
    } else if (record.path == Hosts::apiPath || record.path == Hosts::statsPath) {
        record.kind = RecordedRequest::Kind::Api;
        // Only decodes. The action must be known before takeFault() can match rules on it, and the
        // reply is made further down.
        decodeApi(request, record, client);
    } else if (record.host == Hosts::web && request.method() == ServerNet::http::verb::get
        && record.path.starts_with("/cashier/")) {
        record.kind = RecordedRequest::Kind::Other;
        try {
            outcome.reply = serveCashierPage(*database, *clock, record.path);
        } catch (const std::exception& error) {
            Fnd::log(std::string("sandbox: cashier page failed: ") + error.what());
            outcome.reply = { 500, "text/plain", "sandbox: the cashier failed" };
        }
    } else if (record.host == Hosts::web && request.method() == ServerNet::http::verb::post
        && record.path.starts_with("/index.php/")) {
        record.kind = RecordedRequest::Kind::Other;
        outcome.reply = webPost(request, record);
    } else if (record.host == Hosts::web && request.method() == ServerNet::http::verb::get
        && record.path.starts_with(UserIcons::pathPrefix)) {
        record.kind = RecordedRequest::Kind::Other;
        outcome.reply = UserIcons::serve(*database, record.path);
    } else if (record.host == Hosts::web && request.method() == ServerNet::http::verb::get
        && record.path.starts_with(CommentPictures::pathPrefix)) {
        record.kind = RecordedRequest::Kind::Other;
        outcome.reply = CommentPictures::serve(*database, record.path);
    } else if (record.host == Hosts::web && request.method() == ServerNet::http::verb::get
        && record.path.starts_with(TradeGoodsPictures::pathPrefix)) {
        record.kind = RecordedRequest::Kind::Other;
        outcome.reply = TradeGoodsPictures::serve(*database, record.path);
    } else if (record.host == Hosts::web
        && (request.method() == ServerNet::http::verb::get || request.method() == ServerNet::http::verb::head)) {
        // Must stay behind the routes with a path prefix, or it would take their GET requests.
        // HEAD requests for those paths do end up here, as the prefix routes take GET alone. The
        // session drops the body of a HEAD reply after setting its length.
        record.kind = RecordedRequest::Kind::Other;
        outcome.reply = StaticFiles::serve(
            folder / "data" / "web", record.path, std::string(request[ServerNet::http::field::range]));
    } else if (record.host == Hosts::h5 && request.method() == ServerNet::http::verb::post) {
        record.kind = RecordedRequest::Kind::Other;
        outcome.reply = webPost(request, record);
    } else if (record.host == Hosts::h5 && request.method() == ServerNet::http::verb::get
        && record.path.starts_with("/pay/")) {
        record.kind = RecordedRequest::Kind::Other;
        try {
            outcome.reply = serveH5PayPage(*database, record.path, record.urlQuery);
        } catch (const std::exception& error) {
            Fnd::log(std::string("sandbox: H5 pay page failed: ") + error.what());
            outcome.reply = { 500, "text/plain", "sandbox: the pay page failed" };
        }
    } else if ((record.host == Hosts::h5 || record.host == Hosts::foreign)
        && request.method() == ServerNet::http::verb::get) {
        record.kind = RecordedRequest::Kind::Other;
        outcome.reply = serveH5GamePage(*database, folder / "data" / "h5", record.host, record.path);
    } else {
        record.kind = RecordedRequest::Kind::Other;
        outcome.reply = Reply::error("sandbox: no page " + record.path);
        outcome.reply.status = 404;
    }

    // A request refused for its field count takes no fault, so a rule with a limited count is kept
    // for a later request.
    auto fault = refusal ? std::nullopt : takeFault(record);
    if (fault && fault->kind == FaultKind::Refuse) {
        // The session closes the connection without a reply. An API action is not run in this
        // case, but the request is still recorded.
        outcome.refuse = true;
    } else {
        if (record.kind == RecordedRequest::Kind::Api && !refusal)
            outcome.reply = record.decoded ? dispatch(record) : Reply::error(record.error);
        // The remaining faults act on a finished reply: the handler has run and its writes stand.
        // A held request is likewise done already, and only the sending waits.
        if (fault) {
            switch (fault->kind) {
            case FaultKind::Hold:
                outcome.hold = true;
                break;
            case FaultKind::WrongContentType:
                outcome.reply.contentType = "application/json";
                break;
            case FaultKind::NotJson:
                outcome.reply.contentType = Reply::platformContentType;
                outcome.reply.body = "sandbox: this reply is not JSON";
                break;
            case FaultKind::ServerError:
                outcome.reply.status = 500;
                break;
            case FaultKind::Refuse:
                break;
            }
        }
        // Copied now, because the session later moves the body out of the outcome. The record
        // shows the reply as altered by the fault.
        record.status = outcome.reply.status;
        record.replyBody = outcome.reply.body;
    }
    {
        // The record and the count of held requests change under one lock, so a reader holding it
        // sees both or neither. The waiters are notified after it is released and need not block
        // on it at once.
        std::lock_guard lock(mutex);
        keepRecord(std::move(record));
        if (outcome.hold)
            ++heldTotal;
    }
    changed.notify_all();
    return outcome;
}

// A text of up to `whole` bytes is kept; a longer one is cut to that length or 1024 bytes,
// whichever is less. With 4096, a text of 4096 bytes stays and one of 5000 becomes 1024. The spare
// capacity is given back because recordCost() counts capacity.
std::string Server::Impl::summary(std::string text, size_t whole) const
{
    if (text.size() > whole) {
        text.resize(std::min<size_t>(whole, 1024));
        text.shrink_to_fit();
    }
    return text;
}

// May be run again on the same record with a smaller bound, as keepRecord() does. Only the decoded
// fields and query, the file bytes and the reply are cut; the original lengths must be noted
// beforehand.
void Server::Impl::summarise(RecordedRequest& record, size_t whole) const
{
    if (record.decoded) {
        for (auto& [name, value] : record.decoded->fields) {
            name = summary(std::move(name), whole);
            value = summary(std::move(value), whole);
        }
        record.decoded->fields.shrink_to_fit();
        record.decoded->query = summary(std::move(record.decoded->query), whole);
    }
    for (auto& file : record.files)
        file.bytes = summary(std::move(file.bytes), whole);
    record.replyBody = summary(std::move(record.replyBody), whole);
}

// Counts capacities rather than lengths, to come near the memory really held. keepRecord() adds
// this figure when a record enters and computes it anew when it leaves, so a kept record must not
// be changed in between, or recordBytes would drift.
size_t Server::Impl::recordCost(const RecordedRequest& record)
{
    auto text = [](const std::string& value) { return value.capacity(); };
    size_t cost = sizeof(RecordedRequest) + text(record.method) + text(record.host) + text(record.path)
        + text(record.urlQuery) + text(record.contentType) + text(record.referer) + text(record.error)
        + text(record.replyBody) + record.decodedSizes.capacity() * sizeof(size_t);
    if (record.decoded) {
        const auto& decoded = *record.decoded;
        cost += text(decoded.action) + text(decoded.query) + text(decoded.signature) + text(decoded.headPair)
            + text(decoded.sessionKey) + decoded.fields.capacity() * sizeof(decoded.fields[0]);
        for (const auto& [name, value] : decoded.fields)
            cost += text(name) + text(value);
    }
    cost += record.files.capacity() * sizeof(UploadedFile);
    for (const auto& file : record.files)
        cost += text(file.name) + text(file.fileName) + text(file.contentType) + text(file.bytes);
    return cost;
}

// The caller holds the mutex. Older records leave from the front until the new one fits both the
// count and the byte limit.
void Server::Impl::keepRecord(RecordedRequest record)
{
    // The sizes are noted before anything is cut, so the record still tells how long each field,
    // file and reply was. The entries of decodedSizes follow the order of the fields.
    if (record.decoded) {
        for (const auto& field : record.decoded->fields)
            record.decodedSizes.push_back(field.second.size());
    }
    for (auto& file : record.files)
        file.size = file.bytes.size();
    record.replyBodySize = record.replyBody.size();
    summarise(record, options.recordBodyLimit);
    size_t cost = recordCost(record);
    // A record too big by itself is cut harder. With a body limit of 65536, a value of 60000 bytes
    // passes the first round whole and is now reduced to 1024.
    if (cost > options.recordByteLimit) {
        summarise(record, std::min<size_t>(options.recordBodyLimit, 1024));
        cost = recordCost(record);
    }
    // The loop also ends when the list is empty, so a record above the byte limit is still kept,
    // alone. A record limit of 0 works as 1.
    while (!records.empty()
        && (records.size() >= std::max<size_t>(options.recordLimit, 1) || recordBytes + cost > options.recordByteLimit)) {
        recordBytes -= recordCost(records.front());
        records.pop_front();
    }
    records.push_back(std::move(record));
    recordBytes += cost;
    // Not lowered when old records are dropped, so it goes on counting past the size of the list.
    ++recordCount;
}

// The caller holds the mutex. Repeats are kept only while the list is short: with a limit of 3,
// the first three notes go in whatever they are, the next three only if not yet listed, and after
// six nothing is added.
void Server::Impl::noteAction(std::vector<std::string>& words, const std::string& action) const
{
    const size_t kept = std::max<size_t>(options.recordLimit, 1);
    if (words.size() >= 2 * kept || (words.size() >= kept && std::find(words.begin(), words.end(), action) != words.end()))
        return;
    words.push_back(action.substr(0, 256));
}

// New entries go to the end, which keeps the list oldest first as shedWaiting() expects. List
// iterators stay valid while other entries come and go, so the caller can keep the returned one.
std::list<Server::Impl::Waiting>::iterator Server::Impl::startWaiting(bool idle, std::function<void()> close)
{
    // Entries already told to close stay in the list for a while and are not counted; otherwise
    // each newcomer would push out more connections than needed.
    size_t open = 0;
    for (const auto& entry : waiting)
        open += !entry.closing;
    if (open >= waitingLimit)
        shedWaiting();
    return waiting.insert(waiting.end(), Waiting { idle, false, std::move(close) });
}

// Picks the oldest connection that has sent nothing yet, and only without such a one the oldest in
// the middle of its head. Returns false when all entries are closing already.
bool Server::Impl::shedWaiting()
{
    auto oldest = std::find_if(waiting.begin(), waiting.end(), [](const Waiting& entry) { return entry.idle && !entry.closing; });
    if (oldest == waiting.end())
        oldest = std::find_if(waiting.begin(), waiting.end(), [](const Waiting& entry) { return !entry.closing; });
    if (oldest == waiting.end())
        return false;
    // Marked before the call, so the entry is no longer picked or counted whatever close() sets
    // off. It is not erased here; for an HTTP session the closed socket ends the pending read with
    // an error.
    oldest->closing = true;
    oldest->close();
    return true;
}

void Server::Impl::connectionClosed()
{
    // Large bodies leave free pages behind: give them back once nothing is open.
    if (--openConnections == 0)
        ::malloc_trim(0);
}

// Also clears out peers that have already ended. The subscriptions are keyed by the bare address,
// so an entry left behind could later be taken for a new peer at the same address.
void Server::Impl::removePeer(ServerNet::WebSocketPeer* peer)
{
    std::erase_if(peers, [&](auto& weak) {
        auto locked = weak.lock();
        return !locked || locked.get() == peer;
    });
    {
        std::lock_guard lock(mutex);
        std::erase_if(subscriptions, [&](auto& entry) { return entry.first == peer; });
    }
    changed.notify_all();
}

// The client's texts: {"api":1,"who":"<uid>"} subscribes, {"api":-1,"who":"<uid>"} ends it.
void Server::Impl::onSocketText(ServerNet::WebSocketPeer& peer, const std::string& text)
{
    std::optional<int> api;
    std::optional<int> who;
    // Takes an integer or a string that is a number to its end: "12" gives 12, while "12a" stops
    // after two of three characters and gives nothing. Empty and overflowing strings make stoi()
    // throw and give nothing either.
    auto number = [](const nlohmann::json& value) -> std::optional<int> {
        if (value.is_number_integer())
            return value.get<int>();
        if (value.is_string()) {
            try {
                size_t used = 0;
                auto& textValue = value.get_ref<const std::string&>();
                int parsed = std::stoi(textValue, &used);
                if (used == textValue.size())
                    return parsed;
            } catch (const std::exception&) {
            }
        }
        return std::nullopt;
    };
    // With exceptions switched off, malformed text gives a discarded value, which is no object.
    // Both numbers then stay empty, and the text is still kept below.
    auto message = nlohmann::json::parse(text, nullptr, false);
    if (message.is_object() && message.contains("api") && message.contains("who")) {
        api = number(message["api"]);
        who = number(message["who"]);
    }
    {
        std::lock_guard lock(mutex);
        std::string kept = summary(text);
        // Bounded like the records: the oldest texts leave first, counted by capacity, and the
        // newest is kept even if it alone exceeds the byte limit.
        while (!socketMessages.empty()
            && (socketMessages.size() >= std::max<size_t>(options.recordLimit, 1)
                || socketMessageBytes + kept.capacity() > options.recordByteLimit)) {
            socketMessageBytes -= socketMessages.front().capacity();
            socketMessages.pop_front();
        }
        socketMessageBytes += kept.capacity();
        socketMessages.push_back(std::move(kept));
        // The peer's entry is removed first and added again where it still holds, so a peer has
        // one subscription at most. Subscribing with another uid replaces the earlier one.
        std::erase_if(subscriptions, [&](auto& entry) { return entry.first == &peer; });
        if (api == 1 && who) {
            peer.subscribed = true;
            peer.uid = *who;
            subscriptions.emplace_back(&peer, *who);
        } else if (api == -1 && who) {
            peer.subscribed = false;
        } else if (peer.subscribed) {
            // Any other text leaves the subscription as it was, so the entry erased above is put
            // back.
            subscriptions.emplace_back(&peer, peer.uid);
            Fnd::log("sandbox: ignored WebSocket text " + text);
        }
    }
    changed.notify_all();
}

std::string Server::Impl::locateCatalogue()
{
    // A template database named in the options is used as it stands, and the scripts are not read
    // at all.
    if (!options.templateDatabase.empty())
        return options.templateDatabase.string();
    // Templates are shared between runs only through a folder of this user's, closed to others.
    auto cache = options.templateCache.empty()
        ? std::filesystem::temp_directory_path() / ("zentho-sandbox-templates-" + std::to_string(::geteuid()))
        : options.templateCache;
    // In the fallback the template goes to this server's work folder, so the script is run again
    // unless that folder already holds its template.
    if (!PrivateFolder::ensure(cache)) {
        Fnd::log("sandbox: " + cache.string() + " is not a private folder of this user; the catalogue is made afresh");
        cache = workDir;
    }
    return ServerNet::sandboxTemplateFor(ServerNet::sandboxCatalogueScript(folder / "data"), cache).string();
}

}
