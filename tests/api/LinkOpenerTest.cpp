/*
 * Checks which links may leave the client for the system's browser and how the browser program is
 * started. The fixture gives LinkOpener the real host rule, PlatformHosts::opensInBrowser, but a
 * spawn function that only records its arguments, so no browser runs and a refused link shows as
 * an empty record. The second test goes through Application::openURL, which also answers for
 * schemes that never reach the opener. The last test starts a real child process with
 * spawnDetached and reads back what that child saw of its arguments and descriptors.
 */
#include "platform/foundation/LinkOpener.h"
#include "api/transport/PlatformHosts.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

struct LinkOpenerFixture : ::testing::Test {
    void SetUp() override
    {
        auto& config = Fnd::Config::shared();
        // Suffixes match at a dot only: m.zentho.test passes, while evilplatform.host, which
        // merely ends in the same letters, does not.
        config.set("net.platformHostSuffixes", Fnd::Json::array({ "platform.host", "zentho.test" }));
        // The servers whose pages the screens open with the system, off the platform's hosts.
        config.set("install.repairServer", "https://Repair.Outside.test");
        // Only the host of a configured server counts. The table opens verify.outside.test without
        // port 8443 and outside /base, and the repair server over http although it is configured
        // with https.
        config.set("install.verifyServer", "https://verify.outside.test:8443/base");
        // Returning true plays a program that started, so open() gives false only when the link
        // itself was refused.
        opener = std::make_shared<Fnd::LinkOpener>(&PlatformHosts::opensInBrowser, [this](const std::vector<std::string>& arguments) {
            spawned.push_back(arguments);
            return true;
        });
    }

    // Declared first, so it is built before the other members and destroyed after them.
    TestSupport::TestEnvironment environment;
    std::vector<std::vector<std::string>> spawned;
    std::shared_ptr<Fnd::LinkOpener> opener;
};

TEST_F(LinkOpenerFixture, OpensOnlyWebLinksOnPlatformHostsAndTheNamedServers)
{
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        { "https://platform.host/page?a=1&b=2", true },
        { "http://www.platform.host/", true },
        { "HTTPS://WWW.PLATFORM.HOST/Path", true },
        { "https://m.zentho.test:8443/x", true },
        { "https://evil-platform.host/", false },
        { "https://evilplatform.host/", false },
        { "https://platform.host.evil.com/", false },
        { "https://platform.host@evil.com/", false },
        { "https://user:pw@platform.host/", false },
        { "https://evil.com\\@platform.host/", false },
        { "https://evil.com\\.platform.host/", false },
        { "https://evil.com/?next=https://platform.host/", false },
        { "javascript:alert(1)//platform.host", false },
        { "file:///etc/passwd", false },
        { "ftp://platform.host/", false },
        { "https:platform.host/x", false },
        { "https:///", false },
        { "https://platform.host/a b", false },
        { "", false },
        { "https://repair.outside.test/Wxiufu/Tpl/Public/images/zentho.mobileprovision", true },
        { "http://REPAIR.outside.test./x", true },
        { "https://verify.outside.test/index.php/ios/verify", true },
        { "https://outside.test/", false },
        { "https://www.repair.outside.test/", false },
        { "https://repair.outside.test.evil.com/", false },
        { "https://repair.outside.test@evil.com/", false },
        { "https://evil.com/?r=https://repair.outside.test/", false },
    };
    for (const auto& item : cases) {
        spawned.clear();
        EXPECT_EQ(opener->open(item.url), item.opens) << item.url;
        // The result alone isn't enough: a refused link must not have started anything either.
        EXPECT_EQ(spawned.size(), item.opens ? 1u : 0u) << item.url;
    }
}

TEST_F(LinkOpenerFixture, TheLinkIsTheOpenersOneArgumentAndOtherSchemesStayWithTheirHandlers)
{
    auto& application = Fnd::Application::shared();
    application.setLinkOpener(opener);
    // Full of characters a shell would act on; the link must reach xdg-open unchanged, as a single
    // argument.
    const std::string link = "https://platform.host/share?x=1&y=$(id);rm%20-rf%20~%20'q'";
    EXPECT_TRUE(application.openURL(link));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string> { "xdg-open", link }));

    // Refused web links are not opened elsewhere; other apps' schemes answer as before.
    EXPECT_FALSE(application.openURL("https://evil.com/"));
    EXPECT_FALSE(application.openURL("alipay://pay"));
    EXPECT_TRUE(application.openURL("itms-services://?action=download-manifest&url=https://platform.host/m.plist"));
    EXPECT_EQ(spawned.size(), 1u);
    // All four calls are recorded, refused ones included, while just the first one reached the
    // opener.
    EXPECT_EQ(application.openedURLs().size(), 4u);
}

TEST(LinkOpenerSpawn, RunsTheProgramWithoutAShellOrTheClientsDescriptors)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("link-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // A descriptor the client holds open without close-on-exec.
    int leaked = ::open("/dev/null", O_RDONLY);
    // Numbers 0 to 2 belong to the standard streams; only a higher one can show up as an extra
    // entry in the child's list.
    ASSERT_GE(leaked, 3);
    const std::string link = "https://platform.host/a b;$(touch x)";
    // Output goes to out.tmp and is renamed at the end, so once "out" exists it is complete.
    // "reads" appears only if cat meets the end of input without an error, and ls lists the
    // descriptors of the shell itself, $$.
    std::string script = "exec > '" + (folder / "out.tmp").string() + "'; echo $#; printf '%s\\n' \"$1\"; cat >/dev/null && echo reads; (echo x >&2) && echo writes; ls /proc/$$/fd; mv '" + (folder / "out.tmp").string() + "' '" + (folder / "out").string() + "'";
    // After -c and its script, sh takes "opener" as $0 and the link as $1, so $# is 1 unless the
    // link was split at its space.
    ASSERT_TRUE(Fnd::LinkOpener::spawnDetached({ "sh", "-c", script, "opener", link }));
    // The child writes its answer and ends; wait for it with a deadline.
    auto deadline = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
    while (!std::filesystem::exists(folder / "out") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ::close(leaked);
    std::ifstream in(folder / "out");
    std::string count, argument, fd;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, link);
    // Its standard input reads (nothing) and its error output writes.
    std::string readable, writable;
    std::getline(in, readable);
    std::getline(in, writable);
    EXPECT_EQ(readable, "reads");
    EXPECT_EQ(writable, "writes");
    std::vector<std::string> fds;
    while (std::getline(in, fd))
        fds.push_back(fd);
    EXPECT_EQ(fds, (std::vector<std::string> { "0", "1", "2" }));
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));
    // A program that can't be found has to be reported to the caller, not lost in the detached
    // child.
    EXPECT_FALSE(Fnd::LinkOpener::spawnDetached({ "no-such-program-here" }));
    std::filesystem::remove_all(folder);
}

}
