#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "sandbox/StaticFiles.h"
#include "tests/support/TestEnvironment.h"

#include <arpa/inet.h>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void writeStaticFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A web folder with a secret beside it and a link that leads out of it.
class StaticFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        base = fs::temp_directory_path() / ("zentho-static-" + std::to_string(::getpid()));
        fs::remove_all(base);
        root = base / "web";
        writeStaticFile(root / "index.html", "home");
        writeStaticFile(root / "a" / "b.css", "css");
        writeStaticFile(root / "dir" / "index.html", "dir home");
        writeStaticFile(root / "my page.html", "spaced");
        writeStaticFile(root / "中文.html", "chinese");
        writeStaticFile(base / "secret.txt", "secret");
        writeStaticFile(base / "web-other" / "x.html", "sibling");
        fs::create_directory_symlink(base, root / "link");
    }
    void TearDown() override { fs::remove_all(base); }

    fs::path base;
    fs::path root;
};

TEST_F(StaticFilesTest, PathsResolveInsideTheFolderOnly)
{
    struct Case {
        const char* path;
        const char* file; // relative to the web folder; nullptr: refused
    };
    const Case cases[] = {
        { "/", "index.html" },
        { "", "index.html" },
        { "/a/b.css", "a/b.css" },
        { "//a//./b.css", "a/b.css" },
        { "/%61/b%2Ecss", "a/b.css" },
        { "/dir", "dir/index.html" },
        { "/dir/", "dir/index.html" },
        { "/my%20page.html", "my page.html" },
        { "/%E4%B8%AD%E6%96%87.html", "中文.html" },
        { "/../secret.txt", nullptr },
        { "/a/../../secret.txt", nullptr },
        { "/a/../index.html", nullptr },
        { "/%2e%2e/secret.txt", nullptr },
        { "/%2E%2E%2Fsecret.txt", nullptr },
        { "/a/..%2f..%2fsecret.txt", nullptr },
        { "/..", nullptr },
        { "/../web-other/x.html", nullptr },
        { "/link/secret.txt", nullptr },
        { "/a%5c..%5c..%5csecret.txt", nullptr },
        { "/index.html%00.css", nullptr },
        { "/%zz.html", nullptr },
        { "/index.html%", nullptr },
        { "/index.html%4", nullptr },
        { "/missing.html", nullptr },
        { "/a", nullptr }, // a folder without index.html
    };
    for (auto& item : cases) {
        SCOPED_TRACE(item.path);
        auto found = Sandbox::StaticFiles::resolve(root, item.path);
        if (item.file) {
            ASSERT_TRUE(found);
            EXPECT_EQ(*found, fs::canonical(root / item.file));
        } else {
            EXPECT_FALSE(found) << found->string();
        }
    }
}

TEST_F(StaticFilesTest, ServesTheFileWithItsTypeOr404)
{
    const std::pair<const char*, const char*> types[] = {
        { "x.html", "text/html; charset=utf-8" },
        { "x.CSS", "text/css; charset=utf-8" },
        { "x.js", "application/javascript; charset=utf-8" },
        { "x.png", "image/png" },
        { "x.jpeg", "image/jpeg" },
        { "x.webp", "image/webp" },
        { "x.MP3", "audio/mpeg" },
        { "x.ogg", "audio/ogg" },
        { "x.wav", "audio/wav" },
        { "x.webm", "video/webm" },
        { "x.bin", "application/octet-stream" },
        { "x", "application/octet-stream" },
    };
    for (auto& [name, type] : types)
        EXPECT_EQ(Sandbox::StaticFiles::contentType(name), type) << name;

    auto page = Sandbox::StaticFiles::serve(root, "/a/b.css");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/css; charset=utf-8");
    EXPECT_EQ(page.body, "css");
    auto refused = Sandbox::StaticFiles::serve(root, "/%2e%2e/secret.txt");
    EXPECT_EQ(refused.status, 404);
    EXPECT_EQ(refused.body.find("secret"), refused.body.find("secret.txt")) << "only the path is echoed";
    EXPECT_EQ(refused.body.find("\nsecret"), std::string::npos);
}

// A clip is read in parts: one byte range per request, as a video player seeks.
TEST_F(StaticFilesTest, AnswersOneByteRangeWithThatPart)
{
    writeStaticFile(root / "v.mp4", "0123456789");
    struct Case {
        const char* range;
        int status;
        const char* body;
        const char* contentRange;
    } cases[] = {
        { "", 200, "0123456789", "" },
        { "bytes=0-3", 206, "0123", "bytes 0-3/10" },
        { "bytes=7-", 206, "789", "bytes 7-9/10" },
        { "bytes=8-100", 206, "89", "bytes 8-9/10" },
        { "bytes=-2", 206, "89", "bytes 8-9/10" },
        { "bytes=-20", 206, "0123456789", "bytes 0-9/10" },
        { "bytes=9-9", 206, "9", "bytes 9-9/10" },
        { "bytes=10-", 416, "", "bytes */10" },
        { "bytes=5-2", 200, "0123456789", "" },
        { "bytes=0-1,4-5", 200, "0123456789", "" },
        { "bytes=a-b", 200, "0123456789", "" },
        { "items=0-3", 200, "0123456789", "" },
        { "bytes=-0", 200, "0123456789", "" },
    };
    for (const auto& item : cases) {
        auto reply = Sandbox::StaticFiles::serve(root, "/v.mp4", item.range);
        EXPECT_EQ(reply.status, item.status) << item.range;
        EXPECT_EQ(reply.body, item.body) << item.range;
        EXPECT_EQ(reply.contentRange, item.contentRange) << item.range;
        EXPECT_EQ(reply.contentType, "video/mp4") << item.range;
    }
    EXPECT_EQ(Sandbox::StaticFiles::serve(root, "/none.mp4", "bytes=0-3").status, 404);
}

struct RawResponse {
    int status { 0 };
    std::string head;
    std::string body;
};

// One plain HTTP/1.1 request with "Connection: close", read to the end.
RawResponse rawHttpRequest(std::uint16_t port, const std::string& method, const std::string& host, const std::string& target)
{
    RawResponse response;
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return response;
    }
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
    if (::send(socket, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) {
        ::close(socket);
        return response;
    }
    std::string all;
    char buffer[4096];
    for (ssize_t got; (got = ::recv(socket, buffer, sizeof buffer, 0)) > 0;)
        all.append(buffer, static_cast<size_t>(got));
    ::close(socket);
    auto split = all.find("\r\n\r\n");
    if (split == std::string::npos || all.size() < 12)
        return response;
    response.status = std::stoi(all.substr(9, 3));
    response.head = all.substr(0, split);
    response.body = all.substr(split + 4);
    return response;
}

TEST_F(StaticFilesTest, TheWebHostServesGetAndHeadFromTheDataFolder)
{
    // A sandbox folder of its own: the test keys and catalogue, and a web folder.
    auto folder = base / "sandbox";
    auto source = TestSupport::sourceDir() / "sandbox";
    fs::create_directories(folder / "data");
    fs::copy(source / "testdata", folder / "testdata", fs::copy_options::recursive);
    for (auto& entry : fs::directory_iterator(source / "data")) {
        if (entry.path().extension() == ".sql")
            fs::copy_file(entry.path(), folder / "data" / entry.path().filename());
    }
    writeStaticFile(folder / "data" / "web" / "page" / "agreement.html", "<p>协议</p>");
    Sandbox::Server server;
    Sandbox::Server::Options options;
    options.folder = folder;
    auto ports = server.start(options);

    auto page = rawHttpRequest(ports.http, "GET", Sandbox::Hosts::web, "/page/agreement.html?from=app");
    EXPECT_EQ(page.status, 200) << page.head;
    EXPECT_NE(page.head.find("Content-Type: text/html; charset=utf-8"), std::string::npos) << page.head;
    EXPECT_EQ(page.body, "<p>协议</p>");

    auto head = rawHttpRequest(ports.http, "HEAD", Sandbox::Hosts::web, "/page/agreement.html");
    EXPECT_EQ(head.status, 200);
    EXPECT_NE(head.head.find("Content-Length: " + std::to_string(page.body.size())), std::string::npos) << head.head;
    EXPECT_EQ(head.body, "");

    const std::pair<std::string, std::string> missing[] = {
        { Sandbox::Hosts::web, "/page/../../data/10-accounts.sql" },
        { Sandbox::Hosts::web, "/%2e%2e/10-accounts.sql" },
        { Sandbox::Hosts::web, "/%2e%2e/%2e%2e/testdata/server.key" },
        { Sandbox::Hosts::web, "/page/missing.html" },
        { Sandbox::Hosts::api, "/page/agreement.html" }, // pages live on the web host only
    };
    for (auto& [host, target] : missing) {
        SCOPED_TRACE(host + target);
        auto refused = rawHttpRequest(ports.http, "GET", host, target);
        EXPECT_EQ(refused.status, 404);
        EXPECT_EQ(refused.body.find("PRIVATE KEY"), std::string::npos);
        EXPECT_EQ(refused.body.find("CREATE TABLE"), std::string::npos);
    }
    server.stop();
}

}
