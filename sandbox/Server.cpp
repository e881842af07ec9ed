// The server's life cycle and the tests' view of it. The network code is in the other Server*.cpp
// files (ServerNet.h), the request handling in ServerImpl.cpp.
#include "sandbox/Server.h"

#include "platform/foundation/Log.h"
#include "sandbox/AccountSecrets.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/FileText.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/PrivateFolder.h"
#include "sandbox/ServerImpl.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <algorithm>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <unistd.h>

namespace Sandbox {

// Runs a test server on one background thread and lets other threads steer and inspect it. A start
// builds a complete Impl, binds the ports, launches the thread and only then replaces m_impl; the
// constructor's blank Impl lets the accessors work before that. Work on the database, the held
// timers or the sockets is posted to the server thread while the caller waits for a promise,
// whereas records, faults and counters are shared under Impl's mutex. The handlers and the clock
// belong to Server itself, so they outlive a restart, while records and faults begin afresh with
// each Impl.
Server::Server()
    : m_impl(std::make_unique<Impl>())
    , m_clock(std::make_unique<Clock>())
{
    HandlerTable builtins;
    registerBuiltinHandlers(builtins);
    m_handlers = std::make_unique<HandlerRegistry>(builtins);
}

// The thread must end before the members go: Impl holds plain pointers to the handler registry and
// the clock, and both are destroyed ahead of m_impl.
Server::~Server() { stop(); }

// A non-empty environment variable wins and is returned without looking inside it. Otherwise the
// search climbs from the working folder, then from the executable's: from /work/build it tries
// /work/build/sandbox, /work/sandbox and /sandbox. Throws when neither climb finds the salt file.
std::filesystem::path Server::findFolder()
{
    auto holdsData = [](const std::filesystem::path& folder) {
        // With the error_code overload, a folder that cannot be examined counts as not found
        // instead of ending the search with an exception.
        std::error_code error;
        return std::filesystem::exists(folder / "testdata" / "salt.txt", error);
    };
    if (const char* configured = std::getenv("ZENTHO_SANDBOX_DIR"); configured && *configured)
        return configured;
    std::vector<std::filesystem::path> starts { std::filesystem::current_path() };
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        starts.push_back(executable.parent_path());
    for (auto start : starts) {
        for (auto folder = start;; folder = folder.parent_path()) {
            if (holdsData(folder / "sandbox"))
                return folder / "sandbox";
            // The root is its own parent, which is what ends the climb.
            if (folder == folder.parent_path())
                break;
        }
    }
    throw std::runtime_error("sandbox: cannot find the sandbox folder (set ZENTHO_SANDBOX_DIR)");
}

// Whatever throws on the way leaves m_impl as the stopped instance, because the new Impl stays
// local until the last step.
Server::Ports Server::start(Options options)
{
    stop();
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->handlers = m_handlers.get();
    impl->clock = m_clock.get();
    impl->folder = options.folder.empty() ? findFolder() : options.folder;
    auto testdata = impl->folder / "testdata";
    impl->keys = ProtocolKeys::load(testdata);
    impl->paymentNoticeKey = AccountSecrets::randomHex(16);
    // Waiting connections leave half the process's descriptors to the rest.
    impl->waitingLimit = std::max<size_t>(options.waitingConnectionLimit, 1);
    // The soft limit counts: 256 descriptors lower a waiting limit of 512 to 128, while 4096 leave
    // it at 512. The earlier max keeps the upper bound at 1 or more, as clamp needs its bounds in
    // order.
    if (rlimit descriptors {}; ::getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur != RLIM_INFINITY)
        impl->waitingLimit = std::clamp<size_t>(descriptors.rlim_cur / 2, 1, impl->waitingLimit);

    impl->tlsContext = std::make_unique<ServerNet::asio::ssl::context>(ServerNet::asio::ssl::context::tls_server);
    // What remains enabled is TLS 1.2 and later.
    impl->tlsContext->set_options(ServerNet::asio::ssl::context::default_workarounds | ServerNet::asio::ssl::context::no_sslv2
        | ServerNet::asio::ssl::context::no_sslv3 | ServerNet::asio::ssl::context::no_tlsv1 | ServerNet::asio::ssl::context::no_tlsv1_1);
    impl->tlsContext->use_certificate_chain_file((testdata / "server.pem").string());
    impl->tlsContext->use_private_key_file((testdata / "server.key").string(), ServerNet::asio::ssl::context::pem);

    // Belongs to this start alone, and stop deletes it with all it holds; a database that is to be
    // kept lives at options.databaseFile instead.
    impl->workDir = PrivateFolder::makeUnique(std::filesystem::temp_directory_path(), "zentho-sandbox-");
    auto databaseFile = impl->workDir / "catalogue.db";
    if (!options.databaseFile.empty()) {
        databaseFile = options.databaseFile;
        // A kept database names the catalogue it was made from beside it; one made from another
        // catalogue lacks its tables and rows, so it is made anew.
        auto catalogue = std::filesystem::path(impl->locateCatalogue());
        auto stampFile = databaseFile;
        stampFile += ".catalogue";
        auto stamp = catalogue.filename().string();
        // The existence checks come first so that a missing stamp is not read. A database without
        // a stamp counts as outdated and is made anew.
        bool current = std::filesystem::exists(databaseFile) && std::filesystem::exists(stampFile) && fileText(stampFile) == stamp;
        if (!current) {
            if (std::filesystem::exists(databaseFile))
                Fnd::log("sandbox: " + databaseFile.string() + " was made from another sample catalogue; it is made anew");
            // A bare file name such as "shop.db" has no parent folder to create.
            if (databaseFile.has_parent_path())
                std::filesystem::create_directories(databaseFile.parent_path());
            // The copy grows under another name in the same folder and is then renamed over the
            // target, so an interrupted copy never stands under the database's own name. A
            // leftover ".part" file is overwritten by the next attempt.
            auto partial = databaseFile;
            partial += ".part";
            std::filesystem::copy_file(catalogue, partial, std::filesystem::copy_options::overwrite_existing);
            // The copy would take the catalogue's mode: the kept accounts and orders are the owner's alone.
            std::filesystem::permissions(partial, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            std::filesystem::rename(partial, databaseFile);
            // Written after the rename: if the start is cut short between the two, the old or
            // missing stamp makes the next start build the database again.
            std::ofstream(stampFile, std::ios::trunc) << stamp;
        }
        // The stamp too, whichever start wrote it.
        std::filesystem::permissions(stampFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    } else {
        std::filesystem::copy_file(impl->locateCatalogue(), databaseFile);
    }
    impl->database = std::make_unique<Database>(databaseFile);

    // One thread runs this context, so handlers never overlap; that is why the database, the peers
    // and the held timers are used without a lock.
    impl->io = std::make_unique<ServerNet::asio::io_context>(1);
    auto tlsAcceptor = ServerNet::sandboxListen(*impl->io, options.address, options.tlsPort);
    auto httpAcceptor = ServerNet::sandboxListen(*impl->io, options.address, options.httpPort);
    // Read back from the bound sockets, since a requested port of 0 is replaced by the one the
    // system picked.
    impl->ports = { tlsAcceptor.local_endpoint().port(), httpAcceptor.local_endpoint().port() };
    // The catalogue's addresses carry the port this instance answers on.
    CatalogueJson::setTlsPort(*impl->database, impl->ports.tls);
    // This only queues the accept loops; they begin once the thread calls run. Connections
    // arriving earlier wait in the listening sockets' backlog.
    ServerNet::asio::co_spawn(*impl->io, ServerNet::sandboxAccept(impl.get(), std::move(tlsAcceptor), true), ServerNet::asio::detached);
    ServerNet::asio::co_spawn(*impl->io, ServerNet::sandboxAccept(impl.get(), std::move(httpAcceptor), false), ServerNet::asio::detached);

    impl->running = true;
    // The thread and the accept loops keep this plain pointer. Moving the unique_ptr into m_impl
    // below does not move the Impl, so it stays valid.
    auto* raw = impl.get();
    impl->thread = std::thread([raw] {
        // An exception that escapes a handler also leaves run, so it is logged and run is entered
        // again, which keeps the other connections served. A normal return, as after stop, ends
        // the thread.
        while (true) {
            try {
                raw->io->run();
                return;
            } catch (const std::exception& error) {
                Fnd::log(std::string("sandbox: server thread caught ") + error.what());
            }
        }
    });
    m_impl = std::move(impl);
    return m_impl->ports;
}

// The order matters: the context is stopped and the thread joined first, after which the server
// thread's own state can be cleared from here. Records, ports, keys and folder are left in place,
// so they can still be read afterwards.
void Server::stop()
{
    if (!m_impl->running)
        return;
    m_impl->io->stop();
    m_impl->thread.join();
    // These are plain pointers to timers, so they are dropped before the context and its
    // coroutines are destroyed.
    m_impl->heldTimers.clear();
    m_impl->peers.clear();
    m_impl->io.reset(); // ends every connection and coroutine
    m_impl->database.reset();
    {
        // The thread has gone, but test threads may still be reading these values.
        std::lock_guard lock(m_impl->mutex);
        m_impl->heldTotal = 0;
        m_impl->subscriptions.clear();
    }
    m_impl->running = false;
    // A folder that cannot be removed must not make stop throw, as the destructor calls it too.
    std::error_code ignored;
    std::filesystem::remove_all(m_impl->workDir, ignored);
    // The held count and the subscriptions have just dropped to zero, which may be what a waiting
    // thread is looking for.
    m_impl->changed.notify_all();
}

bool Server::isRunning() const { return m_impl->running; }
Server::Ports Server::ports() const { return m_impl->ports; }

// Before the first start no folder is set, so it is searched for, and this can throw as findFolder
// does.
std::filesystem::path Server::caFile() const
{
    auto folder = m_impl->folder.empty() ? findFolder() : m_impl->folder;
    return folder / "testdata" / "ca.pem";
}

std::string Server::publicKeyBase64() const
{
    auto folder = m_impl->folder.empty() ? findFolder() : m_impl->folder;
    auto text = fileText(folder / "testdata" / "rsa_public.b64");
    // Strips line ends of either style from the end only: "abc\r\n" becomes "abc".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Uses the keys of the latest start, even after stop. Before any start, each call reads them from
// the folder that findFolder gives.
std::string Server::salt() const
{
    if (m_impl->keys)
        return m_impl->keys->salt();
    return ProtocolKeys::load(findFolder() / "testdata").salt();
}

std::string Server::paymentNoticeKey() const { return m_impl->paymentNoticeKey; }

HandlerRegistry& Server::handlers() { return *m_handlers; }

Clock& Server::clock() { return *m_clock; }

// The caller blocks until the server thread has run `work`, which is why the lambda may capture by
// reference. It must not be called from the server thread, which would then wait for itself.
void Server::withDatabase(const std::function<void(Database&)>& work)
{
    // A stopped server has no context to post to and no open database.
    if (!m_impl->running)
        throw std::runtime_error("sandbox: the server is not running");
    std::promise<void> done;
    ServerNet::asio::post(*m_impl->io, [&] {
        try {
            work(*m_impl->database);
            done.set_value();
        } catch (...) {
            // Hands the exception to the waiting caller, where get rethrows it. Left to escape, it
            // would end up in the server thread's log and not reach the caller.
            done.set_exception(std::current_exception());
        }
    });
    done.get_future().get();
}

std::vector<RecordedRequest> Server::requests() const
{
    std::lock_guard lock(m_impl->mutex);
    return { m_impl->records.begin(), m_impl->records.end() };
}

std::vector<std::string> Server::unimplemented() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->unimplementedActions;
}

std::vector<std::string> Server::standIns() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->standInActions;
}

// Starts the count for waitForRequests again from zero, so a test can clear, act, and wait for 1.
// WebSocket texts and fault rules are kept.
void Server::clearRequests()
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->records.clear();
    m_impl->recordBytes = 0;
    m_impl->recordCount = 0;
    m_impl->unimplementedActions.clear();
    m_impl->standInActions.clear();
}

// Met by `count` or more requests since the last clear or start.
bool Server::waitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    return m_impl->waitFor(timeout, [&] { return m_impl->recordCount >= count; });
}

// Adds to the rules already set. A rule set before start is lost, because start brings a new Impl
// with an empty list.
void Server::setFault(FaultRule rule)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->faults.push_back(std::move(rule));
}

void Server::clearFaults()
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->faults.clear();
}

size_t Server::heldCount() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->heldTotal;
}

bool Server::waitForHeld(size_t count, std::chrono::milliseconds timeout) const
{
    return m_impl->waitFor(timeout, [&] { return m_impl->heldTotal >= count; });
}

// Cancelling a timer only queues the wake-up of whatever waits on it. The held count is therefore
// 0 when this returns, while the replies themselves may still be on their way.
void Server::releaseHeld()
{
    if (!m_impl->running)
        return;
    std::promise<void> done;
    ServerNet::asio::post(*m_impl->io, [&] {
        // Cancel does not run completions inline, so the container cannot change under this loop.
        for (auto* timer : m_impl->heldTimers)
            timer->cancel();
        {
            std::lock_guard lock(m_impl->mutex);
            m_impl->heldTotal = 0;
        }
        done.set_value();
    });
    done.get_future().get();
}

std::vector<int> Server::subscribers() const
{
    std::lock_guard lock(m_impl->mutex);
    std::vector<int> uids;
    for (auto& entry : m_impl->subscriptions)
        uids.push_back(entry.second);
    return uids;
}

// Equality, unlike the other waits, so that a test can also wait for sockets to leave, down to 0.
bool Server::waitForSubscribers(size_t count, std::chrono::milliseconds timeout) const
{
    return m_impl->waitFor(timeout, [&] { return m_impl->subscriptions.size() == count; });
}

std::vector<std::string> Server::webSocketMessages() const
{
    std::lock_guard lock(m_impl->mutex);
    return { m_impl->socketMessages.begin(), m_impl->socketMessages.end() };
}

// The ordered type keeps "msg" ahead of "from", and -1 gives one line without spaces: order "A17"
// becomes {"msg":"A17","from":"server"}. Text outside ASCII stays as UTF-8, and invalid bytes turn
// into the replacement character where dump would otherwise throw.
std::string Server::Impl::rechargeAnnouncement(std::string_view order)
{
    nlohmann::ordered_json message;
    message["msg"] = std::string(order);
    message["from"] = "server";
    return message.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

size_t Server::announceRecharge(int uid, std::string_view order)
{
    return sendToSubscribers(uid, Impl::rechargeAnnouncement(order));
}

// Returns 0 when stopped. Otherwise it counts the sockets the text was handed to, which does not
// say that their clients have received it; a uid with two open sockets counts twice.
size_t Server::sendToSubscribers(int uid, std::string text)
{
    if (!m_impl->running)
        return 0;
    std::promise<size_t> done;
    ServerNet::asio::post(*m_impl->io, [&] {
        size_t sent = 0;
        for (auto& weak : m_impl->peers) {
            // The list does not keep peers alive: one that has gone yields null and is skipped,
            // and the lock holds a live one through the send.
            auto peer = weak.lock();
            if (peer && peer->subscribed && peer->uid == uid) {
                peer->send(text);
                ++sent;
            }
        }
        done.set_value(sent);
    });
    return done.get_future().get();
}

}
