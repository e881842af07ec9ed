/*
 * Ties the page engine to one Environment by filling its options. The proxy address and the
 * certificate check are callbacks, so both services are looked up when a page needs them, not at
 * install.
 */
#include "platform/web/WebEngineInstaller.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/web/CertificateTrust.h"
#include "platform/web/HostMappingProxy.h"
#include "platform/web/WebKitPageEngine.h"

namespace Web {

// The callbacks keep a bare pointer to `environment`, which must outlive the pages made with these
// options. The data folder and sandbox choice count only for the process's first page.
void WebEngineInstaller::install(Fnd::Environment& environment, bool allowUnsandboxed)
{
    WebKitPageEngine::Options options;
    options.dataDir = environment.dataDir();
    options.allowUnsandboxed = allowUnsandboxed;
    // The proxy starts with the first web page.
    Fnd::Environment* env = &environment;
    options.proxyURL = [env] { return env->get<Web::HostMappingProxy>().url(); };
    options.trustCertificate = [env](const std::string& pemChain, const std::string& host) {
        auto verdict = Web::CertificateTrust(env->get<Fnd::HttpClient>().caFile()).evaluate(pemChain, host);
        if (!verdict.trusted)
            Fnd::logWarning("Web engine: certificate of " + host + " refused: " + verdict.reason);
        return verdict.trusted;
    };
    WebKitPageEngine::install(std::move(options));
}

}
