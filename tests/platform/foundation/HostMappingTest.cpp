/*
 * Checks how HostMapping reads entries of the form host:port:addresses and which addresses it
 * gives for a host and port.
 */
#include "platform/foundation/HostMapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HostMappingTest, EntriesMapTheirHostAndPortOnly)
{
    Fnd::HostMapping mapping({ "api.sandbox.test:443:127.0.0.1", "+web.sandbox.test:80:[::1],127.0.0.2",
        "-h5.sandbox.test:443", "h5.sandbox.test:443:127.0.0.3", "api.sandbox.test:443:127.0.0.9", "bad:port:1.2.3.4",
        "[::1]:8080:127.0.0.4", "noaddress.test:80:" });
    struct Case {
        std::string host;
        std::uint16_t port;
        std::vector<std::string> addresses;
    };
    const Case cases[] {
        { "api.sandbox.test", 443, { "127.0.0.1" } },
        { "API.Sandbox.TEST", 443, { "127.0.0.1" } },
        { "api.sandbox.test", 80, {} },
        { "web.sandbox.test", 80, { "::1", "127.0.0.2" } },
        { "h5.sandbox.test", 443, { "127.0.0.3" } },
        { "bad", 0, {} },
        { "::1", 8080, { "127.0.0.4" } },
        { "noaddress.test", 80, {} },
        { "sandbox.test", 443, {} },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.host);
        EXPECT_EQ(mapping.addresses(item.host, item.port), item.addresses);
    }
}

}
