/*
 * Runs HTTP transfers on one libcurl worker thread, while tasks, timers and callbacks stay on the
 * run loop. start() records the task in m_live and queues a job; the worker turns it into a curl
 * handle, drives it, and posts the outcome back to the loop, where the task is found again by its
 * id. An outcome whose id has left m_live is dropped, which settles races between an abort, a
 * timeout and a finished transfer. The queues and the stop flag are shared under the worker's
 * mutex; the curl handles are used by the worker thread alone.
 */
#include "platform/foundation/HttpClient.h"

#include "platform/foundation/Config.h"
#include "platform/foundation/CurlLibrary.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Url.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

namespace Fnd {

namespace {

    // Each client has its own worker thread, so the process-wide initialisation goes through
    // call_once. It must follow CurlLibrary::load, as it already calls into libcurl.
    void httpGlobalInit()
    {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }

    // Codes not listed become Other, including the write error that a body over the cap ends with;
    // end() tells that case apart by its message.
    HttpError httpErrorFromCurl(CURLcode code)
    {
        switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpError::ConnectFailure;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
            return HttpError::TlsFailure;
        default:
            return HttpError::Other;
        }
    }

}

// The curl_multi worker thread. The main thread queues starts and aborts; the worker loads
// libcurl, owns every curl handle and reports finished transfers through `deliver` (on its
// thread).
struct HttpClient::Worker {
    // A copy of the request and of the client's settings as they were at start(), so a later
    // setCaFile() or a changed override affects only later requests.
    struct Job {
        std::uint64_t id;
        HttpRequest request;
        std::vector<std::string> resolve;
        std::string caFile;
        std::string userAgent;
        bool reportProgress;
    };

    // libcurl keeps raw pointers to this object, its error buffer and its two lists, so it must
    // stay at one address until the easy handle is cleaned up.
    struct Transfer {
        Worker* worker { nullptr };
        std::uint64_t id { 0 };
        CURL* easy { nullptr };
        curl_slist* headers { nullptr };
        curl_slist* resolve { nullptr };
        HttpResponse response;
        bool reportProgress { false };
        // No real fraction is negative, so the first report goes out even when it is 0.
        double lastProgress { -1 };
        std::size_t maxBodyBytes { 0 };
        bool tooLarge { false };
        char errorBuffer[CURL_ERROR_SIZE] {};
    };

    using Deliver = std::function<void(std::uint64_t, HttpResponse)>;
    using Progress = std::function<void(std::uint64_t, double)>;

    // The thread starts in the body, once the members it uses have been initialised.
    Worker(Deliver deliver, Progress progress)
        : m_deliver(std::move(deliver))
        , m_progress(std::move(progress))
    {
        m_thread = std::thread([this] { run(); });
    }

    ~Worker()
    {
        // A null multi handle means the worker is still loading libcurl. No wake-up is needed
        // then: run() checks m_stopping before its first transfer.
        CURLM* multi = nullptr;
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            multi = m_multi;
        }
        if (multi)
            curl_multi_wakeup(multi);
        // run() releases the remaining easy handles before it ends. The share goes last, because
        // libcurl refuses to free one that a handle still uses.
        m_thread.join();
        if (m_multi)
            curl_multi_cleanup(m_multi);
        if (m_share)
            curl_share_cleanup(m_share);
    }

    // Before the library is loaded, the queue is looked at once it is; after a failed load, the
    // start fails at once.
    void enqueue(Job job)
    {
        CURLM* multi = nullptr;
        std::string failure;
        {
            // setUp() stores the failure and empties the queue under this same lock, so a job is
            // failed either there or here, never both and never neither.
            std::lock_guard lock(m_mutex);
            failure = m_loadFailure;
            if (failure.empty()) {
                m_starts.push_back(std::move(job));
                multi = m_multi;
            }
        }
        // This runs on the caller's thread, but the callback given by start() only posts to the
        // loop.
        if (!failure.empty())
            m_deliver(job.id, loadFailed(failure));
        if (multi)
            curl_multi_wakeup(multi);
    }

    // Only queues the id. If the transfer has ended by the time the worker looks, drop() finds
    // nothing and the abort has no effect.
    void abort(std::uint64_t id)
    {
        CURLM* multi = nullptr;
        {
            std::lock_guard lock(m_mutex);
            m_aborts.push_back(id);
            multi = m_multi;
        }
        if (multi)
            curl_multi_wakeup(multi);
    }

    static HttpResponse loadFailed(const std::string& failure)
    {
        HttpResponse response;
        response.error = HttpError::Other;
        response.errorMessage = failure;
        return response;
    }

    // Loads libcurl and makes the shared and multi handles; on failure, fails what was queued.
    bool setUp()
    {
        std::string failure;
        CURLSH* share = nullptr;
        CURLM* multi = nullptr;
        if (CurlLibrary::load(&failure)) {
            httpGlobalInit();
            share = curl_share_init();
            // The share lets requests reuse connections, DNS answers and TLS sessions. It has no
            // lock callbacks, because only handles on this thread use it.
            curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
            curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
            curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
            multi = curl_multi_init();
        }
        std::deque<Job> starts;
        {
            // Publishes the handles and the failure together; from here on enqueue() and abort()
            // can wake the worker.
            std::lock_guard lock(m_mutex);
            m_share = share;
            m_multi = multi;
            m_loadFailure = failure;
            if (!failure.empty())
                starts.swap(m_starts);
        }
        if (failure.empty())
            return true;
        logError("http: " + failure);
        // Delivered after the lock is released, so the callback never runs under m_mutex.
        for (auto& job : starts)
            m_deliver(job.id, loadFailed(failure));
        return false;
    }

    void run()
    {
        if (!setUp())
            return;
        for (;;) {
            std::deque<Job> starts;
            std::vector<std::uint64_t> aborts;
            {
                std::lock_guard lock(m_mutex);
                // Jobs still queued at this point are not delivered; the client's destructor
                // abandons their tasks.
                if (m_stopping)
                    break;
                starts.swap(m_starts);
                aborts.swap(m_aborts);
            }
            // A start and its abort may come in one batch: starts first.
            for (auto& job : starts)
                begin(std::move(job));
            for (auto id : aborts)
                drop(id);
            int running = 0;
            curl_multi_perform(m_multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
                if (message->msg != CURLMSG_DONE)
                    continue;
                // end() removes the handle from the multi handle, which invalidates the message,
                // so both values are passed by copy and the message is not touched again.
                end(message->easy_handle, message->data.result);
            }
            // Sleeps until there is socket activity, a libcurl timer or a wake-up, for one second
            // at most. A wake-up sent before this call is not lost: it makes the poll return at
            // once.
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
        // Transfers cut off by the stop are freed without a delivery.
        while (!m_transfers.empty())
            release(m_transfers.begin()->first);
    }

    // The body never exceeds the cap, so the subtraction cannot wrap. With a cap of 10 and 8 bytes
    // held, a chunk of 3 exceeds the 2 left and is refused whole. This also covers replies that
    // declare no length.
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* context)
    {
        auto* transfer = static_cast<Transfer*>(context);
        if (size * count > transfer->maxBodyBytes - transfer->response.body.size()) {
            // Returning less than given makes libcurl abort the transfer.
            transfer->tooLarge = true;
            return 0;
        }
        transfer->response.body.append(data, size * count);
        return size * count;
    }

    // libcurl passes one line per call, not null-terminated, and includes the status line and the
    // closing blank line; the latter has no colon and is skipped.
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* context)
    {
        auto* transfer = static_cast<Transfer*>(context);
        std::string_view line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.starts_with("HTTP/")) {
            // A new response (after a redirect or an interim reply): its headers replace the old.
            transfer->response.headers.clear();
            return size * count;
        }
        auto colon = line.find(':');
        if (colon == std::string_view::npos)
            return size * count;
        // Split at the first colon, so a value may contain more of them. Blanks before the value
        // are dropped.
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        transfer->response.headers.push_back({ std::string(line.substr(0, colon)), std::string(value) });
        return size * count;
    }

    // Returning anything but 0 would abort the transfer. The total is 0 while there is no upload
    // or its size is not known, and there is no fraction to report.
    static int onProgress(void* context, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded)
    {
        auto* transfer = static_cast<Transfer*>(context);
        if (!transfer->reportProgress || uploadTotal <= 0)
            return 0;
        double fraction = static_cast<double>(uploaded) / static_cast<double>(uploadTotal);
        // libcurl calls this repeatedly even when nothing has moved. 50 of 200 bytes reports 0.25
        // once, and then nothing until the value changes.
        if (fraction != transfer->lastProgress) {
            transfer->lastProgress = fraction;
            transfer->worker->m_progress(transfer->id, fraction);
        }
        return 0;
    }

    // libcurl copies the string options set here, so the job may go when this returns; the lists
    // are not copied and live in the transfer.
    void begin(Job job)
    {
        auto transfer = std::make_unique<Transfer>();
        transfer->worker = this;
        transfer->id = job.id;
        transfer->reportProgress = job.reportProgress;
        transfer->maxBodyBytes = job.request.maxBodyBytes;
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        auto& request = job.request;

        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_SHARE, m_share);
        // Keeps libcurl from using signals for its timeouts, which would disturb a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Set for redirects too, so a reply cannot lead the transfer to another scheme such as
        // file.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        // The request's own timeout is kept by the timer in start(); this limit holds for every
        // transfer, including those that set none.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, backstopSeconds);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        // A declared length past the cap fails before any byte of the body is read.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
        // Certificates and host names are always checked.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!job.caFile.empty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, job.caFile.c_str());
        if (!job.userAgent.empty())
            curl_easy_setopt(easy, CURLOPT_USERAGENT, job.userAgent.c_str());
        for (auto& entry : job.resolve)
            transfer->resolve = curl_slist_append(transfer->resolve, entry.c_str());
        if (transfer->resolve)
            curl_easy_setopt(easy, CURLOPT_RESOLVE, transfer->resolve);

        for (auto& header : request.headers)
            transfer->headers = curl_slist_append(transfer->headers, (header.name + ": " + header.value).c_str());
        if (request.method == HttpMethod::Post) {
            // No "100-continue" round trip: the body goes with the request.
            transfer->headers = curl_slist_append(transfer->headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The size must come before COPYPOSTFIELDS, which copies that many bytes at once;
            // without it libcurl would measure the text and cut a body at its first zero byte. The
            // copy is needed because the job does not outlive this call.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        if (transfer->headers)
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::onBody);
        // The raw pointer stays valid when the unique_ptr moves into m_transfers below, since the
        // object itself does not move.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Worker::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        if (transfer->reportProgress) {
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Worker::onProgress);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
            // Progress callbacks are off in libcurl by default, so only transfers with a listener
            // pay for them.
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        }

        CURLMcode added = curl_multi_add_handle(m_multi, easy);
        // The transfer never reached m_transfers, so release() would not find it; it is reported
        // and freed here.
        if (added != CURLM_OK) {
            HttpResponse response;
            response.error = HttpError::Other;
            response.errorMessage = curl_multi_strerror(added);
            m_deliver(job.id, std::move(response));
            curl_easy_cleanup(easy);
            curl_slist_free_all(transfer->headers);
            curl_slist_free_all(transfer->resolve);
            return;
        }
        m_transfers.emplace(easy, std::move(transfer));
    }

    void end(CURL* easy, CURLcode result)
    {
        auto found = m_transfers.find(easy);
        if (found == m_transfers.end())
            return;
        auto& transfer = *found->second;
        // Moved out, because release() below destroys the transfer. The effective URL is copied
        // for the same reason: its text belongs to the easy handle.
        HttpResponse response = std::move(transfer.response);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        char* url = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url)
            response.url = url;
        response.error = httpErrorFromCurl(result);
        if (result != CURLE_OK) {
            // The buffer holds the more specific text when libcurl wrote one. The size message
            // replaces either, as the cap shows up in libcurl as a plain write error or as an
            // exceeded file size.
            response.errorMessage = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(result);
            if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
                response.errorMessage = "reply body larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
            // A failed transfer hands over no partial content, but keeps its status and URL.
            response.headers.clear();
            response.body.clear();
        }
        // Saved first, since the reference to the transfer dangles after release().
        auto id = transfer.id;
        release(easy);
        m_deliver(id, std::move(response));
    }

    // Ends a transfer without delivering anything; whoever aborted it settles the task. The map is
    // keyed by handle, hence the scan, which must stop after release() has erased the entry it
    // stands on.
    void drop(std::uint64_t id)
    {
        for (auto& [easy, transfer] : m_transfers) {
            if (transfer->id == id) {
                release(easy);
                return;
            }
        }
    }

    void release(CURL* easy)
    {
        auto found = m_transfers.find(easy);
        if (found == m_transfers.end())
            return;
        // Holding the transfer locally keeps its error buffer and lists alive until the handle
        // that points to them is cleaned up. The handle leaves the multi handle before that.
        auto transfer = std::move(found->second);
        m_transfers.erase(found);
        curl_multi_remove_handle(m_multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
        curl_slist_free_all(transfer->resolve);
    }

    Deliver m_deliver;
    Progress m_progress;
    CURLSH* m_share { nullptr };
    // Written once, by the worker thread under m_mutex. That thread then reads it without the
    // lock; others take the lock.
    CURLM* m_multi { nullptr };
    std::mutex m_mutex;
    std::deque<Job> m_starts;
    std::vector<std::uint64_t> m_aborts;
    bool m_stopping { false };
    std::string m_loadFailure;
    // Used by the worker thread only, so it needs no lock.
    std::map<CURL*, std::unique_ptr<Transfer>> m_transfers;
    std::thread m_thread;
};

// m_self lets callbacks posted to the loop find out whether the client still exists: they hold it
// weakly, and the destructor resets it.
HttpClient::HttpClient(Environment& environment)
    : m_environment(environment)
    , m_runLoop(environment.get<RunLoop>())
    , m_self(std::make_shared<HttpClient*>(this))
{
    auto& config = environment.get<Config>();
    m_caFile = config.text("net.caFile");
    // A relative path from the configuration is taken from the resource directory; setCaFile()
    // uses its path as given.
    if (!m_caFile.empty() && std::filesystem::path(m_caFile).is_relative())
        m_caFile = (environment.resourceDir() / m_caFile).string();
    m_resolve = config.textList("net.resolve");
    m_mapping = HostMapping(m_resolve);
    m_userAgent = config.text("net.userAgent", "Zentho/" + config.text("app.shortVersion", "1.0") + " (Linux)");
}

HttpClient::~HttpClient()
{
    // Stop the transfers first, so nothing is delivered while the tasks are dropped.
    m_worker.reset();
    m_self.reset();
    // Moved aside so that a taskFinished() call made while a task is abandoned cannot erase from
    // the map being walked.
    auto live = std::move(m_live);
    m_live.clear();
    for (auto& [id, task] : live)
        task->abandon();
}

HttpClient& HttpClient::shared() { return Environment::current().get<HttpClient>(); }

void HttpClient::setCaFile(std::string path) { m_caFile = std::move(path); }

void HttpClient::setResolveOverrides(std::vector<std::string> entries)
{
    // m_resolve goes to libcurl with each job and m_mapping answers unmappedHost(), so the two
    // must change together.
    m_resolve = std::move(entries);
    m_mapping = HostMapping(m_resolve);
}

void HttpClient::addResolveOverride(std::string entry)
{
    m_resolve.push_back(std::move(entry));
    m_mapping = HostMapping(m_resolve);
}

// Returns the host that the overrides fail to cover, or an empty string when the request may go
// on. Once there are overrides, named hosts are limited to those they map.
std::string HttpClient::unmappedHost(const std::string& url) const
{
    // Tests the raw list, so a list holding only entries that HostMapping skipped still blocks
    // named hosts.
    if (m_resolve.empty())
        return {};
    auto parsed = Url::parse(url);
    const auto& host = parsed.host();
    // A URL that does not parse goes on to libcurl, whose error then reaches the caller.
    if (!parsed.isValid() || host.empty())
        return {};
    // An IPv6 literal, or an IPv4 one (digits and dots), is connected to as written.
    if (host.find(':') != std::string::npos
        || host.find_first_not_of("0123456789.") == std::string::npos)
        return {};
    // Entries match by port as well: an http URL that names no port needs an entry for port 80,
    // any other scheme one for 443.
    std::uint16_t port = parsed.port().value_or(parsed.scheme() == "http" ? 80 : 443);
    return m_mapping.addresses(host, port).empty() ? host : std::string();
}

std::shared_ptr<HttpTask> HttpClient::start(HttpRequest request, Completion completion)
{
    auto id = m_nextId++;
    auto task = std::make_shared<HttpTask>(id, std::move(completion));
    task->m_busy = m_runLoop.beginBusy(BusyKind::Transfer, request.url);
    if (auto host = unmappedHost(request.url); !host.empty()) {
        logWarning("HTTP: " + host + " is not among the mapped hosts (net.resolve); not looked up");
        // Posted instead of completed here, so the caller has its task before the completion runs.
        // The task is not in m_live; the lambda keeps it alive.
        m_runLoop.dispatchAsync([task, host] {
            HttpResponse response;
            response.error = HttpError::ConnectFailure;
            response.errorMessage = "No mapping for host " + host;
            task->complete(std::move(response));
        });
        return task;
    }
    task->m_progress = std::move(request.uploadProgress);
    // The callback stays with the task on the loop's side. A moved-from function may still hold
    // something, so it is cleared before the request goes to the worker thread.
    request.uploadProgress = nullptr;
    m_live.emplace(id, task);

    // Created by the first request that gets this far, so libcurl is not loaded before one is
    // needed.
    if (!m_worker) {
        std::weak_ptr<HttpClient*> self = m_self;
        auto& loop = m_runLoop;
        // Called on the worker thread, or by enqueue() after a failed load. It touches no client
        // state itself: the look-up in m_live happens in the posted lambda.
        auto deliver = [self, &loop](std::uint64_t taskId, HttpResponse response) {
            loop.dispatchAsync([self, taskId, response = std::move(response)]() mutable {
                auto client = self.lock();
                if (!client)
                    return;
                auto found = (*client)->m_live.find(taskId);
                if (found != (*client)->m_live.end())
                    found->second->complete(std::move(response));
            });
        };
        auto progress = [self, &loop](std::uint64_t taskId, double fraction) {
            loop.dispatchAsync([self, taskId, fraction] {
                auto client = self.lock();
                if (!client)
                    return;
                auto found = (*client)->m_live.find(taskId);
                if (found == (*client)->m_live.end())
                    return;
                // Copied: the callback may cancel the task.
                auto callback = found->second->m_progress;
                if (callback)
                    callback(fraction);
            });
        };
        m_worker = std::make_shared<Worker>(std::move(deliver), std::move(progress));
    }

    // Held weakly, so a task that outlives the client does not keep the worker and its thread
    // alive.
    std::weak_ptr<Worker> worker = m_worker;
    task->m_abort = [worker](std::uint64_t taskId) {
        if (auto strong = worker.lock())
            strong->abort(taskId);
    };
    task->m_finishedHook = [this](std::uint64_t taskId) { taskFinished(taskId); };

    // Counted from here, so waiting in the queue and loading libcurl use up the time as well. Zero
    // or less sets no timer.
    if (request.timeout > 0) {
        // The task owns its timer, so a strong reference in the callback would keep both alive in
        // a cycle.
        std::weak_ptr<HttpTask> weakTask = task;
        double seconds = request.timeout;
        task->m_deadline = Timer::make(seconds, false, [weakTask, seconds](Timer&) {
            auto strong = weakTask.lock();
            if (!strong || strong->isFinished())
                return;
            // The worker is told to drop the transfer and the task is completed at once, without
            // waiting for it.
            if (strong->m_abort)
                strong->m_abort(strong->id());
            HttpResponse response;
            response.error = HttpError::Timeout;
            char message[64];
            std::snprintf(message, sizeof message, "The request timed out after %g s", seconds);
            response.errorMessage = message;
            strong->complete(std::move(response));
        });
        m_runLoop.addTimer(task->m_deadline, RunLoopMode::Common);
    }

    // Built last: the request is moved away here, and the progress flag relies on the callback
    // already being in the task.
    Worker::Job job { id, std::move(request), m_resolve, m_caFile, m_userAgent, static_cast<bool>(task->m_progress) };
    m_worker->enqueue(std::move(job));
    return task;
}

// Drops the client's reference to the task; outcomes posted for this id later find nothing.
void HttpClient::taskFinished(std::uint64_t id) { m_live.erase(id); }

}
