#include "sandbox/Server.h"

#include "platform/foundation/Json.h"
#include "sandbox/Hosts.h"
#include "sandbox/actions/PaymentNotices.h"

namespace Sandbox {

Fnd::Json Server::clientSettings() const
{
    Ports bound = ports();
    Fnd::Json resolve = Fnd::Json::array();
    for (const auto& host : Hosts::all()) {
        resolve.push_back(host + ":" + std::to_string(bound.tls) + ":127.0.0.1");
        resolve.push_back(host + ":" + std::to_string(bound.http) + ":127.0.0.1");
    }
    auto tlsRoot = [&](const char* host) { return "https://" + std::string(host) + ":" + std::to_string(bound.tls); };
    // The fail-over probes https on backup domains 1 and 2, plain http on 3 to 6.
    Fnd::Json backups = Fnd::Json::array();
    Fnd::Json words = Fnd::Json::array();
    for (int number = 1; number <= 6; ++number) {
        backups.push_back(Hosts::backup(number) + ":" + std::to_string(number <= 2 ? bound.tls : bound.http));
        words.push_back(Hosts::backupWord(number));
    }
    return Fnd::Json::object({
        { "api.endpoint", tlsRoot(Hosts::api) + Hosts::apiPath },
        { "api.statsEndpoint", tlsRoot(Hosts::stats) + Hosts::statsPath },
        { "api.backupHosts", backups },
        { "api.backupDomainWords", words },
        { "api.rsaPublicKey", publicKeyBase64() },
        { "api.salt", salt() },
        { "ws.url", "wss://" + std::string(Hosts::ws) + ":" + std::to_string(bound.tls) + Hosts::webSocketPath },
        { "web.host", std::string(Hosts::web) + ":" + std::to_string(bound.tls) },
        // The demo runs where user namespaces may be missing (containers, CI).
        { "web.allowUnsandboxed", true },
        // The video frames ("/frame/<gameid>.jpeg") are the web host's files.
        { "video.host", std::string(Hosts::web) + ":" + std::to_string(bound.tls) },
        // The placeholder video ("/sp/7004.mp4") comes over plain http.
        { "video.plainHost", std::string(Hosts::web) + ":" + std::to_string(bound.http) },
        // The repair and device-verification pages are the web host's files.
        // The bank icons ("/banks/<bank_id>.png").
        { "pay.imageHost", tlsRoot(Hosts::img) },
        { "install.repairServer", tlsRoot(Hosts::web) },
        { "install.verifyServer", tlsRoot(Hosts::web) },
        { "net.platformHostSuffixes", Fnd::Json::array({ Hosts::domain }) },
        { "net.caFile", caFile().string() },
        // The stand-in payment apps tell the server of a paid order here, as the payment
        // companies' notices do.
        { "pay.noticeURL", tlsRoot(Hosts::api) + PaymentNotices::path },
        { "pay.noticeKey", paymentNoticeKey() },
        { "net.resolve", resolve },
    });
}

}
