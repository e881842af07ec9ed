// What a hostile peer sends costs the sandbox bounded time and memory and never stops it.
#include "sandbox/Hosts.h"
#include "sandbox/PrivateFolder.h"
#include "sandbox/Reply.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Server.h"
#include "sandbox/actions/PaymentNotices.h"
#include "tests/sandbox/ProtocolWriter.h"
#include "tests/sandbox/RawConnection.h"
#include "tests/sandbox/SandboxClient.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <thread>
#include <future>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;
using Sandbox::Hosts;
using SandboxTesting::RawConnection;

constexpr auto limitsDeadline = 300ms;
// Far past every deadline of the fixture; scaled with the machine like every real-time wait.
const auto limitsPatience = TestSupport::realWaitDuration(0.25);

class SandboxLimits : public testing::Test {
protected:
    void SetUp() override
    {
        m_options.folder = TestSupport::sourceDir() / "sandbox";
        m_options.idleTimeout = limitsDeadline;
        m_options.headerTimeout = limitsDeadline;
        m_options.bodyTimeout = limitsDeadline;
        m_options.bodyLimit = 1024 * 1024;
        m_options.recordLimit = 5;
        m_options.recordBodyLimit = 1024;
    }
    void start()
    {
        m_ports = m_server.start(m_options);
        m_writer.publicKeyBase64 = m_server.publicKeyBase64();
        m_writer.salt = m_server.salt();
        m_server.handlers().add("init", [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok("{}"); });
    }
    SandboxTesting::Endpoint api() const { return { m_ports.tls, Hosts::api, true }; }
    SandboxTesting::HttpResult post(const std::string& body, const std::string& contentType)
    {
        return SandboxTesting::httpPost(api(), std::string(Hosts::apiPath) + "?api_version=40", contentType, body, m_server.caFile());
    }
    SandboxTesting::HttpResult postForm(const std::string& body)
    {
        return post(body, "application/x-www-form-urlencoded; charset=utf-8");
    }
    // A request on a new plain connection and what comes back before the server closes it.
    std::string exchange(const std::string& request)
    {
        RawConnection connection(m_ports.http);
        EXPECT_TRUE(connection.send(request));
        auto answer = connection.readUntilClosed(limitsPatience);
        EXPECT_TRUE(connection.closedByPeer());
        return answer;
    }
    // A form post's header on a plain connection, its body `length` bytes long (sent in one chunk
    // when `chunked`), the connection closed after the answer.
    static std::string formHead(const std::string& host, const std::string& path, size_t length, bool chunked = false,
        const std::string& contentType = "application/x-www-form-urlencoded")
    {
        std::ostringstream head;
        head << "POST " << path << " HTTP/1.1\r\nHost: " << host << "\r\nContent-Type: " << contentType
             << "\r\nConnection: close\r\n";
        if (chunked)
            head << "Transfer-Encoding: chunked\r\n\r\n" << std::hex << length << "\r\n";
        else
            head << "Content-Length: " << length << "\r\n\r\n";
        return head.str();
    }
    // A whole form post and the status of its answer.
    int formPost(const std::string& host, const std::string& path, const std::string& body)
    {
        return SandboxTesting::statusOfAnswer(exchange(formHead(host, path, body.size()) + body));
    }
    // The bounds of the server, not of this fixture: an API request may be 32 MiB, and has time.
    void useServerBounds()
    {
        const Sandbox::Server::Options server;
        m_options.bodyLimit = server.bodyLimit;
        m_options.idleTimeout = server.idleTimeout;
        m_options.headerTimeout = server.headerTimeout;
        m_options.bodyTimeout = server.bodyTimeout;
    }
    bool probeAnswers()
    {
        RawConnection connection(m_ports.http);
        connection.send("GET /ok.txt HTTP/1.1\r\nHost: " + std::string(Hosts::api) + "\r\nConnection: close\r\n\r\n");
        return SandboxTesting::statusOfAnswer(connection.readUntilClosed(limitsPatience)) == 200;
    }

    Sandbox::Server::Options m_options;
    Sandbox::Server m_server;
    Sandbox::Server::Ports m_ports;
    SandboxTesting::ProtocolWriter m_writer;
};

TEST_F(SandboxLimits, MalformedAndOversizedRequestsAreAnsweredBeforeTheClose)
{
    start();
    std::string host = "Host: " + std::string(Hosts::api) + "\r\n";
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    const Case cases[] = {
        { "not HTTP", "HELLO THERE\r\n\r\n", 400 },
        { "bad version", "GET / HTTP/9\r\n" + host + "\r\n", 400 },
        { "bad header line", "GET / HTTP/1.1\r\n" + host + "no colon here\r\n\r\n", 400 },
        { "long request line", "GET /" + std::string(20 * 1024, 'a') + " HTTP/1.1\r\n" + host + "\r\n", 431 },
        { "long headers", "GET / HTTP/1.1\r\n" + host + "X-Filler: " + std::string(20 * 1024, 'b') + "\r\n\r\n", 431 },
        { "declared body too large", "POST /api.php HTTP/1.1\r\n" + host + "Content-Length: 2000000\r\n\r\n", 413 },
        { "chunked body too large", "POST /api.php HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n200000\r\n"
                + std::string(0x200000, 'c') + "\r\n0\r\n\r\n",
            413 },
    };
    for (auto& c : cases)
        EXPECT_EQ(SandboxTesting::statusOfAnswer(exchange(c.request)), c.status) << c.name;
    EXPECT_TRUE(probeAnswers());
}

// A body framed by a coding the server does not read is refused, and never read as the next request.
TEST_F(SandboxLimits, TransferCodingsOtherThanChunkedAloneAreRefused)
{
    start();
    const std::string head = "POST /api.php HTTP/1.1\r\nHost: " + std::string(Hosts::api) + "\r\n";
    const std::string smuggled = "GET /ok.txt HTTP/1.1\r\nHost: " + std::string(Hosts::api) + "\r\nConnection: close\r\n\r\n";
    struct Case {
        const char* coding;
        std::string body;
        int status;
    };
    const Case cases[] = {
        { "Transfer-Encoding: chunked, identity", smuggled, 501 },
        { "Transfer-Encoding: identity", smuggled, 501 },
        { "Transfer-Encoding: gzip, chunked", "0\r\n\r\n" + smuggled, 501 },
        { "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked", "0\r\n\r\n" + smuggled, 501 },
        { "Transfer-Encoding: ", smuggled, 501 },
        { "Transfer-Encoding: CHUNKED\r\nConnection: close", "0\r\n\r\n", 404 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coding);
        const std::string answer = exchange(head + c.coding + "\r\n\r\n" + c.body);
        EXPECT_EQ(SandboxTesting::statusOfAnswer(answer), c.status);
        EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << answer;
    }
    EXPECT_TRUE(probeAnswers());
}

TEST_F(SandboxLimits, IdleSlowAndStalledConnectionsAreClosedAtTheirDeadlines)
{
    start();
    std::string head = "POST /api.php HTTP/1.1\r\nHost: " + std::string(Hosts::api) + "\r\n";
    RawConnection idle(m_ports.http);
    RawConnection keptAlive(m_ports.http); // answered once, then silent
    ASSERT_TRUE(keptAlive.send("GET /ok.txt HTTP/1.1\r\nHost: " + std::string(Hosts::api) + "\r\n\r\n"));
    RawConnection lyingLength(m_ports.http);
    ASSERT_TRUE(lyingLength.send(head + "Content-Length: 100\r\n\r\nonly ten b"));
    RawConnection tls(m_ports.tls); // never starts the handshake
    RawConnection slowHeader(m_ports.http);
    // A byte every 100 ms never finishes the header before the server gives up on it.
    std::string slowRequest = head + "X-Slow: " + std::string(200, 's') + "\r\n\r\n";
    size_t sent = 0;
    auto start = std::chrono::steady_clock::now();
    while (sent < slowRequest.size() && slowHeader.send(slowRequest.substr(sent, 1))) {
        ++sent;
        if (slowHeader.waitClosed(100ms) || std::chrono::steady_clock::now() - start > limitsPatience)
            break;
    }
    EXPECT_TRUE(slowHeader.closedByPeer());
    EXPECT_LT(sent, slowRequest.size());
    EXPECT_TRUE(idle.waitClosed(limitsPatience));
    EXPECT_TRUE(tls.waitClosed(limitsPatience));
    EXPECT_TRUE(lyingLength.waitClosed(limitsPatience));
    EXPECT_EQ(SandboxTesting::statusOfAnswer(keptAlive.readUntilClosed(limitsPatience)), 200);
    EXPECT_TRUE(keptAlive.closedByPeer());
    EXPECT_TRUE(probeAnswers());
}

TEST_F(SandboxLimits, DeadlinesSpareHeldRepliesAndOpenWebSockets)
{
    start();
    SandboxTesting::SocketClient socket;
    ASSERT_TRUE(socket.connect({ m_ports.tls, Hosts::ws, true }, Hosts::webSocketPath, m_server.caFile()));
    socket.send(R"({"api":1,"who":"57"})");
    ASSERT_TRUE(m_server.waitForSubscribers(1, limitsPatience));
    m_server.setFault({ .kind = Sandbox::FaultKind::Hold, .action = "init", .times = 1 });
    auto held = std::async(std::launch::async, [&] { return postForm(m_writer.form(SandboxTesting::commonQuery("init"))); });
    ASSERT_TRUE(m_server.waitForHeld(1, limitsPatience));

    // An idle connection opened now is closed once its deadline has passed.
    RawConnection idle(m_ports.http);
    ASSERT_TRUE(idle.waitClosed(limitsPatience));
    EXPECT_EQ(m_server.announceRecharge(57, "2024"), 1u);
    EXPECT_EQ(socket.read(limitsPatience).value_or(""), R"({"msg":"2024","from":"server"})");
    m_server.releaseHeld();
    auto reply = held.get();
    EXPECT_FALSE(reply.failed) << reply.error;
    EXPECT_EQ(reply.body, R"({"state":"ok","msg":"","data":{}})");
}

TEST_F(SandboxLimits, AcceptingGoesOnAfterDescriptorsRunOut)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime needs descriptors of its own to check and report (it reads the
    // process's memory map), so a test that uses them all up cannot run under it.
    GTEST_SKIP() << "uses up every descriptor, which the sanitizers' runtime needs";
#endif
    start();
    TestSupport::LogCapture log;
    auto openDescriptors = [] {
        int count = 0;
        if (DIR* folder = ::opendir("/proc/self/fd")) {
            while (::readdir(folder))
                ++count;
            ::closedir(folder);
        }
        return count;
    };
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit lowered = saved;
    lowered.rlim_cur = static_cast<rlim_t>(openDescriptors() + 16);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<RawConnection> crowd;
    for (int tries = 0; tries < 64; ++tries) {
        RawConnection connection(m_ports.http);
        if (!connection.isOpen())
            break;
        crowd.push_back(std::move(connection));
    }
    // A connection made with the last free descriptor finds none left in the server.
    bool refused = false;
    for (int waits = 0; waits < 50 && !refused; ++waits) {
        if (waits % 10 == 0 && !crowd.empty()) {
            crowd.pop_back();
            crowd.emplace_back(m_ports.http);
        }
        std::this_thread::sleep_for(20ms);
        refused = log.contains("accepting a connection failed");
    }
    crowd.clear();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(probeAnswers());
    EXPECT_EQ(SandboxTesting::httpPost(api(), Hosts::probePath, "", "", m_server.caFile()).status, 200);
}

// Connections that wait for a request are bounded in all: past the bound the oldest idle ones are
// closed first, those that started a head after them, and callers are answered meanwhile.
TEST_F(SandboxLimits, ACrowdOfIdleConnectionsLosesItsOldestFirst)
{
    useServerBounds();
    m_options.waitingConnectionLimit = 8;
    start();
    const std::string probe = "GET /ok.txt HTTP/1.1\r\nHost: " + std::string(Hosts::api) + "\r\nConnection: close\r\n\r\n";
    std::vector<RawConnection> started;
    for (int number = 0; number < 3; ++number) {
        started.emplace_back(m_ports.http);
        ASSERT_TRUE(started.back().send(probe.substr(0, 20)));
    }
    ASSERT_TRUE(probeAnswers());
    std::vector<RawConnection> idle;
    for (int number = 0; number < 10; ++number) {
        idle.emplace_back(m_ports.http);
        ASSERT_TRUE(idle.back().isOpen());
    }
    RawConnection tls(m_ports.tls); // a handshake not begun waits as a head does
    ASSERT_TRUE(probeAnswers());
    // Three waited before the ten; eight may wait: the probe and the TLS connection took the
    // places of the oldest idle ones.
    for (size_t number = 0; number < 7; ++number)
        EXPECT_TRUE(idle[number].waitClosed(limitsPatience)) << number;
    for (auto& connection : started) {
        ASSERT_TRUE(connection.send(probe.substr(20)));
        EXPECT_EQ(SandboxTesting::statusOfAnswer(connection.readUntilClosed(limitsPatience)), 200);
    }
    ASSERT_TRUE(idle.back().send(probe));
    EXPECT_EQ(SandboxTesting::statusOfAnswer(idle.back().readUntilClosed(limitsPatience)), 200);
}

// A form's fields and an upload's parts are counted from their separators: past the bound the
// request is answered 413 and nothing of it is kept, however many fields it holds.
TEST_F(SandboxLimits, FieldsPastTheBoundAreRefusedBeforeAnyIsKept)
{
    m_options.fieldLimit = 16;
    start();
    auto form = [](size_t count) {
        std::string body;
        for (size_t number = 0; number < count; ++number)
            body += (number ? "&f" : "f") + std::to_string(number) + "=" + std::to_string(number);
        return body;
    };
    const std::string boundary = "Fields0123";
    auto upload = [&](size_t count) {
        std::string body;
        for (size_t number = 0; number < count; ++number)
            body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"upload_pic" + std::to_string(number)
                + "\"; filename=\"p.jpg\"\r\n\r\npicture\r\n";
        return body + "--" + boundary + "--\r\n";
    };
    std::string emptyFields;
    for (int number = 0; number < 17; ++number)
        emptyFields += number ? "&=" : "=";
    const std::string formType = "application/x-www-form-urlencoded";
    const std::string uploadType = "multipart/form-data; boundary=" + boundary;
    struct Case {
        const char* name;
        std::string host;
        std::string path;
        std::string contentType;
        std::string body;
        int status;
        size_t kept; // fields or files in the record
    };
    const Case cases[] = {
        { "API form at the bound", Hosts::api, Hosts::apiPath, formType, form(16), 200, 0 },
        { "API form past the bound", Hosts::api, Hosts::apiPath, formType, form(17), 413, 0 },
        { "empty fields past the bound", Hosts::api, Hosts::apiPath, formType, emptyFields, 413, 0 },
        { "report past the bound", Hosts::stats, Hosts::statsPath, formType, form(17), 413, 0 },
        { "upload at the bound", Hosts::api, Hosts::apiPath, uploadType, upload(16), 200, 16 },
        { "upload past the bound", Hosts::api, Hosts::apiPath, uploadType, upload(17), 413, 0 },
        { "page form at the bound", Hosts::web, "/index.php/Fields/none", formType, form(16), 404, 16 },
        { "page form past the bound", Hosts::web, "/index.php/Couponpurchase/payDo", formType, form(17), 413, 0 },
        { "game form past the bound", Hosts::h5, "/play/301/order", formType, form(17), 413, 0 },
        { "notice past the bound", Hosts::api, Sandbox::PaymentNotices::path, formType, form(17), 413, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.clearRequests();
        const std::string answer = exchange(formHead(c.host, c.path, c.body.size(), false, c.contentType) + c.body);
        EXPECT_EQ(SandboxTesting::statusOfAnswer(answer), c.status) << answer;
        ASSERT_TRUE(m_server.waitForRequests(1, limitsPatience));
        const auto kept = m_server.requests().back();
        EXPECT_EQ(kept.status, c.status);
        EXPECT_EQ((kept.decoded ? kept.decoded->fields.size() : 0) + kept.files.size(), c.kept);
        if (c.status == 413)
            EXPECT_EQ(kept.error, "sandbox: the body holds more than 16 fields");
    }

    // A signed query's fields are bounded alike.
    std::string query = SandboxTesting::commonQuery("init");
    for (int number = 0; number < 3; ++number)
        query += "&zz" + std::to_string(number) + "=";
    EXPECT_EQ(postForm(m_writer.form(query)).body, R"({"state":"ok","msg":"","data":{}})");
    EXPECT_EQ(m_server.requests().back().decoded->fields.size(), 16u);
    EXPECT_EQ(postForm(m_writer.form(query + "&zz3=")).body,
        R"({"state":"error","msg":"sandbox: the query holds more than 16 fields"})");
    EXPECT_FALSE(m_server.requests().back().decoded);

    // A bound-sized body of empty fields: the next caller is answered while it is read, and
    // it is refused once read.
    const std::string crowd = [&] {
        std::string body;
        while (body.size() + 2 < m_options.bodyLimit)
            body += "=&";
        return body + "=";
    }();
    RawConnection large(m_ports.http);
    ASSERT_TRUE(large.send(formHead(Hosts::api, Hosts::apiPath, crowd.size()) + crowd.substr(0, crowd.size() / 2)));
    EXPECT_TRUE(probeAnswers());
    ASSERT_TRUE(large.send(crowd.substr(crowd.size() / 2)));
    EXPECT_EQ(SandboxTesting::statusOfAnswer(large.readUntilClosed(limitsPatience)), 413);
}

// The record is bounded by the bytes it keeps, whatever its requests hold: the oldest go first,
// and a request larger on its own keeps the first bytes of each text.
TEST_F(SandboxLimits, TheRecordKeepsAFewMegabytesWhateverTheRequests)
{
    m_options.recordLimit = 1000;
    m_options.recordBodyLimit = 64 * 1024;
    m_options.recordByteLimit = 64 * 1024;
    start();
    std::string fields;
    for (int number = 0; number < 200; ++number)
        fields += number ? "&=" : "=";
    for (int number = 0; number < 40; ++number)
        ASSERT_EQ(formPost(Hosts::web, "/index.php/Fields/none" + std::to_string(number), fields), 404);
    ASSERT_TRUE(m_server.waitForRequests(40, limitsPatience));
    auto kept = m_server.requests();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().path, "/index.php/Fields/none39");
    size_t bytes = 0;
    for (const auto& request : kept)
        bytes += sizeof(request) + request.decoded->fields.size() * sizeof(request.decoded->fields[0]);
    EXPECT_LE(bytes, m_options.recordByteLimit);
    EXPECT_GE(bytes, m_options.recordByteLimit / 2);

    const std::string filler(60 * 1024, 'a');
    ASSERT_EQ(postForm(m_writer.form(SandboxTesting::commonQuery("init") + "&zz_filler=" + filler)).status, 200);
    kept = m_server.requests();
    ASSERT_TRUE(kept.back().decoded);
    EXPECT_EQ(kept.back().decoded->value("zz_filler"), filler.substr(0, 1024));
    EXPECT_EQ(kept.back().decodedSizes.back(), filler.size());
    EXPECT_LE(kept.back().decoded->query.size(), 1024u);

    SandboxTesting::SocketClient socket;
    ASSERT_TRUE(socket.connect({ m_ports.tls, Hosts::ws, true }, Hosts::webSocketPath, m_server.caFile()));
    for (int number = 0; number < 40; ++number)
        socket.send(std::to_string(number % 10) + std::string(4095, 'w'));
    socket.send(R"({"api":1,"who":"5"})");
    ASSERT_TRUE(m_server.waitForSubscribers(1, limitsPatience));
    auto texts = m_server.webSocketMessages();
    EXPECT_LE(texts.size(), 16u);
    EXPECT_GE(texts.size(), 8u);
    EXPECT_EQ(texts.back(), R"({"api":1,"who":"5"})");

    // The report of unknown actions keeps each word's first bytes, and past the record's count
    // only words it lacks.
    m_options.recordLimit = 4;
    m_server.stop();
    start();
    const std::string longWord = "unknown_" + std::string(1000, 'w');
    for (const std::string word : { "unknown_a", "unknown_a", "unknown_a", "unknown_a", "unknown_a", "unknown_b",
             "unknown_b", "unknown_c", "unknown_d", "unknown_e", "unknown_f", "unknown_g" })
        postForm(m_writer.form(SandboxTesting::commonQuery(word)));
    postForm(m_writer.form(SandboxTesting::commonQuery(longWord)));
    const std::vector<std::string> reported { "unknown_a", "unknown_a", "unknown_a", "unknown_a", "unknown_b", "unknown_c",
        "unknown_d", "unknown_e" };
    EXPECT_EQ(m_server.unimplemented(), reported);
    m_server.clearRequests();
    postForm(m_writer.form(SandboxTesting::commonQuery(longWord)));
    EXPECT_EQ(m_server.unimplemented(), std::vector<std::string> { longWord.substr(0, 256) });
}

TEST_F(SandboxLimits, TheRecordKeepsTheLastRequestsAndSummarisesLargeBodies)
{
    start();
    for (int number = 0; number < 8; ++number)
        exchange("GET /page" + std::to_string(number) + " HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    ASSERT_TRUE(m_server.waitForRequests(8, limitsPatience));
    auto kept = m_server.requests();
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept.front().path, "/page3");
    EXPECT_EQ(kept.back().path, "/page7");

    m_server.handlers().add("add_comment", [](Sandbox::HandlerContext& context) {
        return Sandbox::Reply::ok("{\"size\":" + std::to_string(context.files.at(0).bytes.size()) + "}");
    });
    std::string boundary = "Limits0123";
    std::string picture(4096, 'p');
    picture.replace(0, 4, "\xff\xd8\xff\xe0");
    auto part = [&](const std::string& disposition, const std::string& value) {
        return "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n\r\n" + value + "\r\n";
    };
    std::string body = part("name=\"data\"", m_writer.data(m_writer.sign(SandboxTesting::commonQuery("add_comment"))))
        + part("name=\"aeskey_token\"", m_writer.token())
        + part("name=\"upload_pic1\"; filename=\"upload_pic1.jpg\"", picture) + "--" + boundary + "--\r\n";
    // The handler sees the whole file; the record keeps its size and first bytes.
    EXPECT_EQ(post(body, "multipart/form-data; boundary=" + boundary).body, R"({"state":"ok","msg":"","data":{"size":4096}})");
    auto recorded = m_server.requests().back();
    ASSERT_EQ(recorded.files.size(), 1u);
    EXPECT_EQ(recorded.files[0].size, 4096u);
    EXPECT_EQ(recorded.files[0].bytes, picture.substr(0, 1024));

    SandboxTesting::SocketClient socket;
    ASSERT_TRUE(socket.connect({ m_ports.tls, Hosts::ws, true }, Hosts::webSocketPath, m_server.caFile()));
    for (int number = 0; number < 7; ++number)
        socket.send(std::to_string(number) + std::string(number == 6 ? 4096 : 0, 'w'));
    socket.send(R"({"api":1,"who":"5"})");
    ASSERT_TRUE(m_server.waitForSubscribers(1, limitsPatience));
    auto texts = m_server.webSocketMessages();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts.front(), "3");
    EXPECT_EQ(texts[3], "6" + std::string(1023, 'w'));

    // A text past the socket's limit ends the socket.
    try {
        socket.send(std::string(2 * 1024 * 1024, 'x'));
    } catch (const std::exception&) {
        // closed while sending
    }
    EXPECT_TRUE(m_server.waitForSubscribers(0, limitsPatience));
}

// A notice is three short fields and a page's form a few: a larger body is refused from its
// header, before it is read or parsed, whatever the API's own bound.
TEST_F(SandboxLimits, NoticesAndPageFormsAreRefusedPastTheirBoundBeforeTheirBodyIsRead)
{
    useServerBounds();
    start();
    constexpr size_t large = 32 * 1024 * 1024;
    const std::string body = "out_trade_no=" + std::string(large - 13, 'x');
    struct Case {
        const char* host;
        const char* path;
        bool chunked;
    };
    const Case cases[] = {
        { Hosts::api, Sandbox::PaymentNotices::path, false },
        { Hosts::api, Sandbox::PaymentNotices::path, true },
        { Hosts::h5, "/pay/cashier", false },
        { Hosts::h5, "/pay/wxh5", false },
        { Hosts::h5, "/play/301/order", true },
        { Hosts::web, "/index.php/Couponpurchase/payDo", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + c.path + (c.chunked ? " chunked" : ""));
        const std::string request = formHead(c.host, c.path, large, c.chunked) + body + (c.chunked ? "\r\n0\r\n\r\n" : "");
        RawConnection connection(m_ports.http);
        ASSERT_TRUE(connection.isOpen());
        // The body goes on being sent for as long as the server reads it.
        auto sender = std::async(std::launch::async, [&] { connection.send(request); });
        EXPECT_EQ(SandboxTesting::statusOfAnswer(connection.readUntilClosed(limitsPatience)), 413);
        EXPECT_TRUE(connection.closedByPeer());
        sender.get();
    }

    // Within their bounds, a notice and a form are kept in the record as their fields' sizes and
    // first bytes, as is an API request's field.
    const std::string notice(3000, 'n');
    EXPECT_EQ(formPost(Hosts::api, Sandbox::PaymentNotices::path, "out_trade_no=" + notice + "&total_amount=1"), 403);
    const std::string form(12 * 1024, 'f');
    EXPECT_NE(formPost(Hosts::h5, "/pay/cashier", "out_trade_no=" + form), 413);
    const std::string filler(100 * 1024, 'a');
    EXPECT_EQ(postForm(m_writer.form(SandboxTesting::commonQuery("init") + "&zz_filler=" + filler)).status, 200);
    std::vector<std::pair<std::string, size_t>> summarised;
    for (const auto& kept : m_server.requests()) {
        if (!kept.decoded)
            continue;
        ASSERT_EQ(kept.decodedSizes.size(), kept.decoded->fields.size());
        EXPECT_LE(kept.decoded->query.size(), m_options.recordBodyLimit);
        for (size_t index = 0; index < kept.decoded->fields.size(); ++index) {
            const auto& [name, value] = kept.decoded->fields[index];
            EXPECT_LE(name.size(), m_options.recordBodyLimit) << kept.path;
            EXPECT_LE(value.size(), m_options.recordBodyLimit) << kept.path << " " << name;
            if (kept.decodedSizes[index] > m_options.recordBodyLimit)
                summarised.emplace_back(value, kept.decodedSizes[index]);
        }
    }
    const std::vector<std::pair<std::string, size_t>> expected { { notice.substr(0, 1024), notice.size() },
        { form.substr(0, 1024), form.size() }, { filler.substr(0, 1024), filler.size() } };
    EXPECT_EQ(summarised, expected);
}

// Each endpoint's bound, at its edge: a notice 4 KiB, a page's form (any other path) 16 KiB, an API
// request the server's own bound.
TEST_F(SandboxLimits, EachEndpointTakesABodyUpToItsOwnBound)
{
    useServerBounds();
    start();
    struct Case {
        std::string host;
        const char* path;
        size_t size;
        int status;
    };
    const Case cases[] = {
        { Hosts::api, Sandbox::PaymentNotices::path, 4 * 1024, 403 }, // read, and refused for its key
        { Hosts::api, Sandbox::PaymentNotices::path, 4 * 1024 + 1, 413 },
        { Hosts::h5, "/pay/cashier", 16 * 1024, 404 },
        { Hosts::h5, "/pay/cashier", 16 * 1024 + 1, 413 },
        { Hosts::web, "/index.php/Couponpurchase/payDo", 16 * 1024 + 1, 413 },
        { Hosts::h5, Sandbox::PaymentNotices::path, 8 * 1024, 404 }, // no notice off the api host
        { Hosts::api, Hosts::probePath, 8 * 1024, 200 },
        { Hosts::api, Hosts::apiPath, 100 * 1024, 200 },
        { Hosts::stats, Hosts::statsPath, 100 * 1024, 200 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host + c.path + " " + std::to_string(c.size));
        EXPECT_EQ(formPost(c.host, c.path, "out_trade_no=" + std::string(c.size - 13, 'x')), c.status);
    }
}

// The server reads one request at a time: a large body is refused from its header, so the next
// caller is answered while the first is still sending it.
TEST_F(SandboxLimits, ALargeBodyKeepsNoOtherCallerWaiting)
{
    useServerBounds();
    start();
    constexpr size_t large = 32 * 1024 * 1024;
    const std::string form = formHead(Hosts::h5, "/pay/cashier", large) + std::string(large, 'y');
    RawConnection first(m_ports.http);
    ASSERT_TRUE(first.send(formHead(Hosts::api, Sandbox::PaymentNotices::path, large) + "out_trade_no=" + std::string(64 * 1024, 'x')));
    // Three more send their whole bodies meanwhile.
    std::vector<RawConnection> others;
    std::vector<std::future<bool>> senders;
    for (int number = 0; number < 3; ++number)
        others.emplace_back(m_ports.http);
    for (auto& other : others)
        senders.push_back(std::async(std::launch::async, [&other, &form] { return other.send(form); }));
    EXPECT_EQ(SandboxTesting::statusOfAnswer(first.readUntilClosed(limitsPatience)), 413);

    // The first has not finished its body, yet the next caller is answered.
    const std::string notice = SandboxTesting::ProtocolWriter::formBody(
        { { "out_trade_no", "PG99999999" }, { "total_amount", "10" }, { "notify_key", m_server.paymentNoticeKey() } });
    EXPECT_EQ(formPost(Hosts::api, Sandbox::PaymentNotices::path, notice), 404);
    for (auto& other : others)
        EXPECT_EQ(SandboxTesting::statusOfAnswer(other.readUntilClosed(limitsPatience)), 413);
    for (auto& sender : senders)
        sender.get();
    EXPECT_TRUE(probeAnswers());
}

TEST_F(SandboxLimits, AReportOpensOnlyWithTheLatestKeyOfItsSender)
{
    start();
    m_server.handlers().add("monitor_slow_response", [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok("{}"); });
    std::string query = "api=monitor_slow_response&api_name=QUJD&api_version=40&app_type=200&appid=1"
                        "&client_id=0&client_type=2&client_version=12.0&is_cn_ip=1&is_special=0&is_vip=0"
                        "&openudid=&response_time=4000&tgid=1001&token=&uid=0&version=1";
    auto report = [&](const SandboxTesting::ProtocolWriter& writer) {
        return postForm(SandboxTesting::ProtocolWriter::formBody({ { "data", "api_version=40//" + writer.data(writer.sign(query)) } }));
    };
    auto first = m_writer;
    auto second = m_writer;
    second.sessionKey = "Zx8Cv6Bn4Ma2Sd0F";
    ASSERT_EQ(postForm(first.form(SandboxTesting::commonQuery("init"))).status, 200);
    EXPECT_EQ(report(first).body, R"({"state":"ok","msg":"","data":{}})");
    // The same address has sent a newer key since: the older one is no longer tried.
    ASSERT_EQ(postForm(second.form(SandboxTesting::commonQuery("init"))).status, 200);
    EXPECT_EQ(report(first).body,
        R"({"state":"error","msg":"sandbox: missing form field aeskey_token, and no earlier session key opens data"})");
    EXPECT_EQ(report(second).body, R"({"state":"ok","msg":"","data":{}})");
}

TEST_F(SandboxLimits, TemplatesAreKeptOnlyInAPrivateFolderOfThisUser)
{
    auto root = Sandbox::PrivateFolder::makeUnique(std::filesystem::temp_directory_path(), "zentho-limits-");
    struct stat status {};
    ASSERT_EQ(::stat(root.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    auto made = root / "made";
    EXPECT_TRUE(Sandbox::PrivateFolder::ensure(made));
    ASSERT_EQ(::stat(made.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    auto open = root / "open";
    std::filesystem::create_directory(open);
    std::filesystem::permissions(open, std::filesystem::perms::all);
    EXPECT_FALSE(Sandbox::PrivateFolder::ensure(open));
    std::filesystem::create_directory_symlink(made, root / "link");
    EXPECT_FALSE(Sandbox::PrivateFolder::ensure(root / "link"));
    std::ofstream(root / "file") << "x";
    EXPECT_FALSE(Sandbox::PrivateFolder::ensure(root / "file"));

    // A shared cache folder is passed over; a private one keeps the template for the next run.
    m_options.templateCache = open;
    start();
    EXPECT_TRUE(probeAnswers());
    EXPECT_TRUE(std::filesystem::is_empty(open));
    m_server.stop();
    m_options.templateCache = made;
    start();
    EXPECT_TRUE(probeAnswers());
    EXPECT_FALSE(std::filesystem::is_empty(made));
    m_server.stop();
    std::filesystem::remove_all(root);
}

}
