#pragma once

namespace Fnd {
class Environment;
}

namespace Web {

// Installs the web engine (WebKitPageEngine) for an environment's web views: its pages keep
// their cookies and storage in the environment's data folder, its requests go through the
// environment's HostMappingProxy when the HTTP client's resolver overrides map a host (else
// through no proxy), and a server certificate the system's store refuses is trusted when the
// HTTP client's CA file vouches for it.
class WebEngineInstaller {
public:
    static void install(Fnd::Environment&, bool allowUnsandboxed);
};

}
