// The one file of the sandbox that speaks HTTP, TLS and WebSocket (Boost.Beast).
#include "sandbox/Server.h"


#include "platform/foundation/Log.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Hosts.h"
#include "sandbox/Multipart.h"
#include "sandbox/ProtocolKeys.h"
#include "sandbox/Reply.h"
#include "sandbox/RequestDecoder.h"
#include "sandbox/StaticFiles.h"
#include "sandbox/actions/CatalogueJson.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace Sandbox {

namespace ServerNet {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using HttpRequest = http::request<http::string_body>;

struct WebSocketPeer {
    virtual ~WebSocketPeer() = default;
    virtual void send(std::string text) = 0;
    int uid { 0 };
    bool subscribed { false };
};

template<class Stream>
struct WebSocketPeerOf final : WebSocketPeer, std::enable_shared_from_this<WebSocketPeerOf<Stream>> {
    explicit WebSocketPeerOf(Stream&& stream)
        : socket(std::move(stream))
    {
    }

    void send(std::string text) override
    {
        outbox.push_back(std::move(text));
        if (!writing)
            writeNext();
    }

    void writeNext()
    {
        writing = true;
        socket.text(true);
        socket.async_write(asio::buffer(outbox.front()),
            [self = this->shared_from_this()](beast::error_code error, size_t) {
                self->outbox.pop_front();
                if (error)
                    self->outbox.clear();
                if (self->outbox.empty())
                    self->writing = false;
                else
                    self->writeNext();
            });
    }

    websocket::stream<Stream> socket;
    std::deque<std::string> outbox;
    bool writing { false };
};

std::string sandboxFileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("sandbox: cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The catalogue script: every data/*.sql file, in name order.
std::string sandboxCatalogueScript(const std::filesystem::path& dataFolder)
{
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".sql")
            scripts.push_back(entry.path());
    }
    std::sort(scripts.begin(), scripts.end());
    std::string script;
    for (const auto& file : scripts)
        script += sandboxFileText(file) + "\n";
    return script;
}

// The template database of a catalogue script: built once per script text and kept in the
// temporary folder, so every server instance starts from a quick file copy.
std::filesystem::path sandboxTemplateFor(const std::string& script)
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    auto folder = std::filesystem::temp_directory_path() / "zentho-sandbox-templates";
    std::filesystem::create_directories(folder);
    std::ostringstream name;
    name << std::hex << std::hash<std::string> {}(script) << "-" << script.size() << ".db";
    auto file = folder / name.str();
    if (!std::filesystem::exists(file)) {
        auto partial = folder / (name.str() + "." + std::to_string(::getpid()) + ".part");
        Database::createFromScript(partial, script);
        std::filesystem::rename(partial, file);
    }
    return file;
}

} // namespace ServerNet


struct Server::Impl {
    struct Outcome {
        bool refuse { false };
        bool hold { false };
        Reply reply;
    };

    Options options;
    std::filesystem::path folder;
    std::optional<ProtocolKeys> keys;
    HandlerRegistry* handlers { nullptr };
    std::unique_ptr<ServerNet::asio::ssl::context> tlsContext;
    std::unique_ptr<Database> database;
    std::filesystem::path workDir;
    Ports ports;
    std::atomic<bool> running { false };

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<RecordedRequest> records;
    std::vector<std::string> unimplementedActions;
    std::vector<std::string> standInActions;
    std::vector<FaultRule> faults;
    size_t heldTotal { 0 };
    std::vector<std::pair<ServerNet::WebSocketPeer*, int>> subscriptions;
    std::vector<std::string> socketMessages;

    // Server thread only.
    std::vector<std::string> sessionKeys;
    std::vector<ServerNet::asio::steady_timer*> heldTimers;
    std::vector<std::weak_ptr<ServerNet::WebSocketPeer>> peers;

    std::unique_ptr<ServerNet::asio::io_context> io;
    std::thread thread;

    template<class Predicate>
    bool waitFor(std::chrono::milliseconds timeout, Predicate predicate) const
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, predicate);
    }

    std::optional<FaultRule> takeFault(const RecordedRequest& record)
    {
        std::lock_guard lock(mutex);
        for (auto rule = faults.begin(); rule != faults.end(); ++rule) {
            if ((!rule->host.empty() && rule->host != record.host) || (!rule->path.empty() && rule->path != record.path)
                || (!rule->action.empty() && rule->action != record.action()))
                continue;
            FaultRule matched = *rule;
            if (rule->times > 0 && --rule->times == 0)
                faults.erase(rule);
            return matched;
        }
        return std::nullopt;
    }

    void decodeApi(const ServerNet::HttpRequest& request, RecordedRequest& record)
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
                if (part.fileName)
                    record.files.push_back({ part.name, *part.fileName, part.contentType, std::move(part.body) });
                else
                    form.emplace_back(part.name, std::move(part.body));
            }
        } else if (record.contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
            auto fields = RequestDecoder::parseFormBody(request.body());
            if (!fields) {
                record.error = "sandbox: the form body is not form-encoded";
                return;
            }
            form = std::move(*fields);
        } else {
            record.error = "sandbox: unsupported content type \"" + record.contentType + "\"";
            return;
        }
        auto result = RequestDecoder::decode(form, record.urlQuery, *keys, sessionKeys);
        if (!result.ok()) {
            record.error = result.error;
            return;
        }
        if (!result.request->keyFromEarlierRequest
            && std::find(sessionKeys.begin(), sessionKeys.end(), result.request->sessionKey) == sessionKeys.end())
            sessionKeys.push_back(result.request->sessionKey);
        record.decoded = std::move(result.request);
    }

    Reply dispatch(RecordedRequest& record)
    {
        const std::string& action = record.decoded->action;
        auto handler = handlers->find(action);
        if (!handler) {
            std::lock_guard lock(mutex);
            unimplementedActions.push_back(action);
            return Reply::error("sandbox: action " + action + " not implemented");
        }
        if (handlers->isStandIn(action)) {
            std::lock_guard lock(mutex);
            standInActions.push_back(action);
        }
        try {
            HandlerContext context { *record.decoded, record.files, record.host, *database };
            return (*handler)(context);
        } catch (const std::exception& error) {
            Fnd::logError("sandbox: handler of " + action + " failed: " + error.what());
            return Reply::error("sandbox: handler of " + action + " failed: " + error.what());
        }
    }

    Outcome process(const ServerNet::HttpRequest& request, bool tls)
    {
        RecordedRequest record;
        record.tls = tls;
        record.method = std::string(request.method_string());
        std::string host(request[ServerNet::http::field::host]);
        if (auto colon = host.rfind(':'); colon != std::string::npos && host.find(']') == std::string::npos)
            host.resize(colon);
        std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
        record.host = host;
        std::string target(request.target());
        auto question = target.find('?');
        record.path = target.substr(0, question);
        record.urlQuery = question == std::string::npos ? std::string() : target.substr(question + 1);
        record.contentType = std::string(request[ServerNet::http::field::content_type]);

        Outcome outcome;
        if (record.path == Hosts::probePath) {
            record.kind = RecordedRequest::Kind::Probe;
            outcome.reply = Reply::json("");
        } else if (record.path == Hosts::apiPath || record.path == Hosts::statsPath) {
            record.kind = RecordedRequest::Kind::Api;
            decodeApi(request, record);
        } else if (record.host == Hosts::web
            && (request.method() == ServerNet::http::verb::get || request.method() == ServerNet::http::verb::head)) {
            record.kind = RecordedRequest::Kind::Other;
            outcome.reply = StaticFiles::serve(folder / "data" / "web", record.path);
        } else {
            record.kind = RecordedRequest::Kind::Other;
            outcome.reply = Reply::error("sandbox: no page " + record.path);
            outcome.reply.status = 404;
        }

        auto fault = takeFault(record);
        if (fault && fault->kind == FaultKind::Refuse) {
            outcome.refuse = true;
        } else {
            if (record.kind == RecordedRequest::Kind::Api)
                outcome.reply = record.decoded ? dispatch(record) : Reply::error(record.error);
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
            record.status = outcome.reply.status;
            record.replyBody = outcome.reply.body;
        }
        {
            std::lock_guard lock(mutex);
            records.push_back(std::move(record));
            if (outcome.hold)
                ++heldTotal;
        }
        changed.notify_all();
        return outcome;
    }

    void addPeer(const std::shared_ptr<ServerNet::WebSocketPeer>& peer) { peers.push_back(peer); }

    void removePeer(ServerNet::WebSocketPeer* peer)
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
    void onSocketText(ServerNet::WebSocketPeer& peer, const std::string& text)
    {
        std::optional<int> api;
        std::optional<int> who;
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
        auto message = nlohmann::json::parse(text, nullptr, false);
        if (message.is_object() && message.contains("api") && message.contains("who")) {
            api = number(message["api"]);
            who = number(message["who"]);
        }
        {
            std::lock_guard lock(mutex);
            socketMessages.push_back(text);
            std::erase_if(subscriptions, [&](auto& entry) { return entry.first == &peer; });
            if (api == 1 && who) {
                peer.subscribed = true;
                peer.uid = *who;
                subscriptions.emplace_back(&peer, *who);
            } else if (api == -1 && who) {
                peer.subscribed = false;
            } else if (peer.subscribed) {
                subscriptions.emplace_back(&peer, peer.uid);
                Fnd::logWarning("sandbox: ignored WebSocket text " + text);
            }
        }
        changed.notify_all();
    }

    std::string locateCatalogue()
    {
        if (!options.templateDatabase.empty())
            return options.templateDatabase.string();
        return ServerNet::sandboxTemplateFor(ServerNet::sandboxCatalogueScript(folder / "data")).string();
    }
};

// g++ 12 reports asio's own coroutine frame allocator as mismatched (a false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace ServerNet {

template<class Stream>
void sandboxClose(Stream& stream)
{
    beast::error_code ignored;
    beast::get_lowest_layer(stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(stream).socket().close(ignored);
}

template<class Stream>
asio::awaitable<void> sandboxServeWebSocket(Server::Impl* impl, Stream stream, HttpRequest request)
{
    auto peer = std::make_shared<WebSocketPeerOf<Stream>>(std::move(stream));
    try {
        co_await peer->socket.async_accept(request, asio::use_awaitable);
    } catch (const std::exception&) {
        co_return;
    }
    impl->addPeer(peer);
    beast::flat_buffer buffer;
    while (true) {
        try {
            co_await peer->socket.async_read(buffer, asio::use_awaitable);
        } catch (const std::exception&) {
            break;
        }
        impl->onSocketText(*peer, beast::buffers_to_string(buffer.data()));
        buffer.consume(buffer.size());
    }
    impl->removePeer(peer.get());
}

template<class Stream>
asio::awaitable<void> sandboxServeHttp(Server::Impl* impl, Stream stream, bool tls)
{
    beast::flat_buffer buffer;
    while (true) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(64 * 1024 * 1024);
        try {
            co_await http::async_read(stream, buffer, parser, asio::use_awaitable);
        } catch (const std::exception&) {
            sandboxClose(stream);
            co_return;
        }
        HttpRequest request = parser.release();
        if (websocket::is_upgrade(request) && request.target() == Hosts::webSocketPath) {
            co_await sandboxServeWebSocket(impl, std::move(stream), std::move(request));
            co_return;
        }
        auto outcome = impl->process(request, tls);
        if (outcome.refuse) {
            sandboxClose(stream);
            co_return;
        }
        if (outcome.hold) {
            asio::steady_timer timer(co_await asio::this_coro::executor, asio::steady_timer::time_point::max());
            impl->heldTimers.push_back(&timer);
            try {
                co_await timer.async_wait(asio::use_awaitable);
            } catch (const std::exception&) {
                // released
            }
            std::erase(impl->heldTimers, &timer);
        }
        http::response<http::string_body> response { static_cast<http::status>(outcome.reply.status), request.version() };
        response.set(http::field::server, "zentho-sandbox");
        response.set(http::field::content_type, outcome.reply.contentType);
        response.keep_alive(request.keep_alive());
        response.body() = std::move(outcome.reply.body);
        response.prepare_payload();
        if (request.method() == http::verb::head)
            response.body().clear(); // the length of the page, without the page
        try {
            co_await http::async_write(stream, response, asio::use_awaitable);
        } catch (const std::exception&) {
            sandboxClose(stream);
            co_return;
        }
        if (!response.keep_alive()) {
            sandboxClose(stream);
            co_return;
        }
    }
}

asio::awaitable<void> sandboxServeTls(Server::Impl* impl, tcp::socket socket)
{
    beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)), *impl->tlsContext);
    try {
        co_await stream.async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
    } catch (const std::exception&) {
        co_return;
    }
    co_await sandboxServeHttp(impl, std::move(stream), true);
}

asio::awaitable<void> sandboxAccept(Server::Impl* impl, tcp::acceptor acceptor, bool tls)
{
    while (true) {
        tcp::socket socket(acceptor.get_executor());
        try {
            co_await acceptor.async_accept(socket, asio::use_awaitable);
        } catch (const std::exception&) {
            co_return;
        }
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        if (tls)
            asio::co_spawn(acceptor.get_executor(), sandboxServeTls(impl, std::move(socket)), asio::detached);
        else
            asio::co_spawn(acceptor.get_executor(),
                sandboxServeHttp(impl, beast::tcp_stream(std::move(socket)), false), asio::detached);
    }
}

tcp::acceptor sandboxListen(asio::io_context& io, const std::string& address, std::uint16_t port)
{
    tcp::endpoint endpoint(asio::ip::make_address(address), port);
    tcp::acceptor acceptor(io);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    return acceptor;
}

} // namespace ServerNet
#pragma GCC diagnostic pop

Server::Server()
    : m_impl(std::make_unique<Impl>())
    , m_handlers(std::make_unique<HandlerRegistry>())
{
    registerBuiltinHandlers(*m_handlers);
}

Server::~Server() { stop(); }

std::filesystem::path Server::findFolder()
{
    auto holdsData = [](const std::filesystem::path& folder) {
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
            if (folder == folder.parent_path())
                break;
        }
    }
    throw std::runtime_error("sandbox: cannot find the sandbox folder (set ZENTHO_SANDBOX_DIR)");
}

Server::Ports Server::start(Options options)
{
    stop();
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->handlers = m_handlers.get();
    impl->folder = options.folder.empty() ? findFolder() : options.folder;
    auto testdata = impl->folder / "testdata";
    impl->keys = ProtocolKeys::load(testdata);

    impl->tlsContext = std::make_unique<ServerNet::asio::ssl::context>(ServerNet::asio::ssl::context::tls_server);
    impl->tlsContext->set_options(ServerNet::asio::ssl::context::default_workarounds | ServerNet::asio::ssl::context::no_sslv2
        | ServerNet::asio::ssl::context::no_sslv3 | ServerNet::asio::ssl::context::no_tlsv1 | ServerNet::asio::ssl::context::no_tlsv1_1);
    impl->tlsContext->use_certificate_chain_file((testdata / "server.pem").string());
    impl->tlsContext->use_private_key_file((testdata / "server.key").string(), ServerNet::asio::ssl::context::pem);

    static std::atomic<int> instances { 0 };
    impl->workDir = std::filesystem::temp_directory_path()
        / ("zentho-sandbox-" + std::to_string(::getpid()) + "-" + std::to_string(instances++));
    std::filesystem::remove_all(impl->workDir);
    std::filesystem::create_directories(impl->workDir);
    auto databaseFile = impl->workDir / "catalogue.db";
    if (!options.databaseFile.empty()) {
        databaseFile = options.databaseFile;
        if (!std::filesystem::exists(databaseFile)) {
            if (databaseFile.has_parent_path())
                std::filesystem::create_directories(databaseFile.parent_path());
            auto partial = databaseFile;
            partial += ".part";
            std::filesystem::copy_file(impl->locateCatalogue(), partial, std::filesystem::copy_options::overwrite_existing);
            std::filesystem::rename(partial, databaseFile);
        }
    } else {
        std::filesystem::copy_file(impl->locateCatalogue(), databaseFile);
    }
    impl->database = std::make_unique<Database>(databaseFile);

    impl->io = std::make_unique<ServerNet::asio::io_context>(1);
    auto tlsAcceptor = ServerNet::sandboxListen(*impl->io, options.address, options.tlsPort);
    auto httpAcceptor = ServerNet::sandboxListen(*impl->io, options.address, options.httpPort);
    impl->ports = { tlsAcceptor.local_endpoint().port(), httpAcceptor.local_endpoint().port() };
    // The catalogue's addresses carry the port this instance answers on.
    CatalogueJson::setTlsPort(*impl->database, impl->ports.tls);
    ServerNet::asio::co_spawn(*impl->io, ServerNet::sandboxAccept(impl.get(), std::move(tlsAcceptor), true), ServerNet::asio::detached);
    ServerNet::asio::co_spawn(*impl->io, ServerNet::sandboxAccept(impl.get(), std::move(httpAcceptor), false), ServerNet::asio::detached);

    impl->running = true;
    auto* raw = impl.get();
    impl->thread = std::thread([raw] {
        while (true) {
            try {
                raw->io->run();
                return;
            } catch (const std::exception& error) {
                Fnd::logError(std::string("sandbox: server thread caught ") + error.what());
            }
        }
    });
    m_impl = std::move(impl);
    return m_impl->ports;
}

void Server::stop()
{
    if (!m_impl->running)
        return;
    m_impl->io->stop();
    m_impl->thread.join();
    m_impl->heldTimers.clear();
    m_impl->peers.clear();
    m_impl->io.reset(); // ends every connection and coroutine
    m_impl->database.reset();
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->heldTotal = 0;
        m_impl->subscriptions.clear();
    }
    m_impl->running = false;
    std::error_code ignored;
    std::filesystem::remove_all(m_impl->workDir, ignored);
    m_impl->changed.notify_all();
}

bool Server::isRunning() const { return m_impl->running; }
Server::Ports Server::ports() const { return m_impl->ports; }

std::filesystem::path Server::caFile() const
{
    auto folder = m_impl->folder.empty() ? findFolder() : m_impl->folder;
    return folder / "testdata" / "ca.pem";
}

std::string Server::publicKeyBase64() const
{
    auto folder = m_impl->folder.empty() ? findFolder() : m_impl->folder;
    auto text = ServerNet::sandboxFileText(folder / "testdata" / "rsa_public.b64");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::string Server::salt() const
{
    if (m_impl->keys)
        return m_impl->keys->salt();
    return ProtocolKeys::load(findFolder() / "testdata").salt();
}

HandlerRegistry& Server::handlers() { return *m_handlers; }

void Server::withDatabase(const std::function<void(Database&)>& work)
{
    if (!m_impl->running)
        throw std::runtime_error("sandbox: the server is not running");
    std::promise<void> done;
    ServerNet::asio::post(*m_impl->io, [&] {
        try {
            work(*m_impl->database);
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    done.get_future().get();
}

std::vector<RecordedRequest> Server::requests() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->records;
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

void Server::clearRequests()
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->records.clear();
    m_impl->unimplementedActions.clear();
    m_impl->standInActions.clear();
}

bool Server::waitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    return m_impl->waitFor(timeout, [&] { return m_impl->records.size() >= count; });
}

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

void Server::releaseHeld()
{
    if (!m_impl->running)
        return;
    std::promise<void> done;
    ServerNet::asio::post(*m_impl->io, [&] {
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

bool Server::waitForSubscribers(size_t count, std::chrono::milliseconds timeout) const
{
    return m_impl->waitFor(timeout, [&] { return m_impl->subscriptions.size() == count; });
}

std::vector<std::string> Server::webSocketMessages() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->socketMessages;
}

size_t Server::announceRecharge(int uid, std::string_view order)
{
    nlohmann::ordered_json message;
    message["msg"] = std::string(order);
    message["from"] = "server";
    return sendToSubscribers(uid, message.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

size_t Server::sendToSubscribers(int uid, std::string text)
{
    if (!m_impl->running)
        return 0;
    std::promise<size_t> done;
    ServerNet::asio::post(*m_impl->io, [&] {
        size_t sent = 0;
        for (auto& weak : m_impl->peers) {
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
