#pragma once

#include "platform/ui/WebPageEngine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace UI {
class WebPageEngineClient;
}

namespace Web {

// UI::WebPageEngine over WebKitGTK: a WebKitWebView in an offscreen window (WebKitPageWindow; hardware
// acceleration off) whose frames are copied into the web view's drawing on damage, drawn at
// the pixels per point of the painter the view is drawn into (on X11). WebKit,
// GTK and GLib are loaded (dlopen) when the first engine is made; GLib's main context is then
// driven by the main run loop (Fnd::GLibMainContext).
//
// Script messages: the page's `window.webkit.messageHandlers.<name>.postMessage(body)` is
// defined in the main frame and in sub-frames of the main frame's origin; a cross-origin
// sub-frame has none, and its own events reach no handler. The bridge forwards through an
// isolated script world, which adds the sending frame's address and main-frame flag.
//
// Text input: typed text reaches the page as key presses; a composition (setMarkedText) goes
// through the web view's input method context, which commits it with the next insertText.
//
// Policy: every navigation (a link, a script's, a meta refresh, a form, a frame's address) is
// asked once, before its request leaves, as the main frame's, since WebKitGTK does not tell the
// frame then; a refused one sends nothing, and an allowed one is shown as its response came.
//
// A main-frame navigation whose response has not arrived within its request's timeout (a
// timer on the run loop's clock) is stopped and fails as timed out. Downloads are refused.
class WebKitPageEngine final : public UI::WebPageEngine {
public:
    struct Options {
        // Cookies and storage live below it (made owner-only).
        std::filesystem::path dataDir;
        // Run the web process without the engine's sandbox where the sandbox cannot start.
        bool allowUnsandboxed { false };
        // Asked when an engine is made: a proxy address ("http://user:password@127.0.0.1:<port>"),
        // every request of the engine then goes through that proxy; empty: through none.
        std::function<std::string()> proxyURL;
        // Whether a server certificate chain (PEM, leaf first) is trusted for the host; a
        // refused one fails the load with its TLS error. A frame's page on another host is
        // checked for its own host, and loaded again once allowed.
        std::function<bool(const std::string& pemChain, const std::string& host)> trustCertificate;
        // Whether the engine's process sandbox can start here; unset: whether bubblewrap can
        // make its namespaces.
        std::function<bool()> sandboxAvailable;
    };

    // Sets what the engine reads from the environment, a user's own setting kept; call while
    // the process has one thread. The engine draws in software: GDK's GL set-up, WebKit's DMA-BUF
    // renderer and its look for a render device would each set up GL (Mesa and LLVM, about 45 MB)
    // in this process for nothing.
    static void prepareProcess();

    // Sets the environment's page engine factory (UI::WebPageEngine::setFactory). One web
    // context serves the process: the first engine's data folder and sandbox stay; the proxy
    // and the certificate check follow the latest options an engine was made with.
    static void install(Options options);

    // Null (the reason logged) when WebKit cannot be loaded, the display cannot be reached or
    // the web process cannot run as the options allow.
    static std::unique_ptr<WebKitPageEngine> make(
        UI::WebPageEngineClient& client, const UI::WebViewConfiguration& configuration, const Options& options);
    ~WebKitPageEngine() override;

    void load(const UI::WebRequest& request) override;
    void loadHTML(const std::string& html, const std::string& baseURL) override;
    void reload() override;
    void stop() override;
    bool goBack() override;
    bool goForward() override;
    std::vector<UI::BackForwardItem> backList() const override;
    std::vector<UI::BackForwardItem> forwardList() const override;
    std::optional<UI::BackForwardItem> currentItem() const override;
    void evaluateJavaScript(const std::string& script, ScriptCompletion completion) override;
    void setSize(Gfx::Size size) override;
    void draw(Gfx::Painter& painter, const Gfx::Rect& bounds) override;
    bool coversOpaque(Gfx::Size size) const override;
    void pointerDown(Gfx::Point point) override;
    void pointerMove(Gfx::Point point) override;
    void pointerUp(Gfx::Point point) override;
    void wheel(Gfx::Point point, double dx, double dy) override;
    void insertText(const std::string& text) override;
    void pressKey(unsigned keySymbol) override;
    void setMarkedText(const std::string& text, int cursor) override;
    void pointerHover(Gfx::Point point) override;
    Cursor cursor() const override;
    void terminateProcess() override;

    struct State;

private:
    WebKitPageEngine(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}
