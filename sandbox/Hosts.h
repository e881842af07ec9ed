#pragma once

#include <string>
#include <vector>

namespace Sandbox {

// The sandbox's host names, all under one test domain except the foreign host. The client
// maps every one of them to the loopback address; the test certificate covers them all.
struct Hosts {
    static constexpr const char* domain = "sandbox.test";
    static constexpr const char* api = "api.sandbox.test";
    static constexpr const char* web = "web.sandbox.test";
    static constexpr const char* ws = "ws.sandbox.test";
    static constexpr const char* h5 = "h5.sandbox.test";
    static constexpr const char* stats = "stats.sandbox.test";
    static constexpr const char* img = "img.sandbox.test";
    static constexpr const char* foreign = "foreign.example.test"; // outside the platform

    static constexpr const char* apiPath = "/index.php/App/index";
    static constexpr const char* statsPath = "/index.php/Etapi/";
    static constexpr const char* probePath = "/ok.txt";
    static constexpr const char* webSocketPath = "/ws/ping";

    // Backup domain 1 to 6: "b1.sandbox.test" ...
    static std::string backup(int number) { return "b" + std::to_string(number) + ".sandbox.test"; }
    // The domain word of backup domain 1 to 6, sent as "domain": "b1" ...
    static std::string backupWord(int number) { return "b" + std::to_string(number); }
    static std::vector<std::string> all()
    {
        std::vector<std::string> names { api, web, ws, h5, stats, img, foreign };
        for (int i = 1; i <= 6; ++i)
            names.push_back(backup(i));
        return names;
    }
    // True for the test domain's hosts and the loopback names; false for the foreign host.
    static bool isPlatform(const std::string& host)
    {
        auto endsWith = [&](const std::string& suffix) {
            return host.size() >= suffix.size() && host.compare(host.size() - suffix.size(), suffix.size(), suffix) == 0;
        };
        return host == domain || endsWith(std::string(".") + domain) || host == "localhost" || host == "127.0.0.1";
    }
};

}
