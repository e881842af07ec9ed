#include "platform/web/WebKitPageEngine.h"

#include "platform/web/WebKitLibrary.h"
#include "platform/web/WebKitPageSound.h"
#include "platform/web/WebKitPageWindow.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/GLibMainContext.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Url.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Painter.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebAddress.h"
#include "platform/ui/WebPageEngineClient.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewConfiguration.h"

#include <cairo.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <set>

extern char** environ;

namespace Web {

namespace {

// The isolated world that carries script messages, and its one handler.
constexpr const char* webBridgeWorld = "zentho-bridge";
constexpr const char* webBridgeHandler = "zenthoBridge";
constexpr const char* webBridgeEvent = "zentho-bridge-post";

// Whether the frame may post: the main frame, or a sub-frame of the main frame's origin.
constexpr const char* webFrameMayPost = R"JS(
var main = window === window.top;
var mayPost = main;
if (!main) { try { mayPost = window.top.location.origin === location.origin; } catch (e) { mayPost = false; } }
)JS";

// The page's world: window.webkit.messageHandlers.<name>.postMessage(body) for the names given.
std::string webPageBridgeScript(const std::vector<std::string>& names)
{
    Fnd::Json list = Fnd::Json::array();
    for (const auto& name : names)
        list.push_back(Fnd::Json(name));
    return std::string("(function(){") + webFrameMayPost + "if (!mayPost) return;\nvar names = " + list.dump()
        + ";\nvar handlers = {};\nnames.forEach(function(name){ handlers[name] = { postMessage: function(body){"
          " window.dispatchEvent(new CustomEvent('"
        + webBridgeEvent
        + "', { detail: JSON.stringify({ name: name, body: body === undefined ? null : body }) })); } }; });\n"
          "Object.defineProperty(window, 'webkit', { value: { messageHandlers: handlers }, configurable: false });\n})();";
}

// The bridge's world: forwards the page's posts with the frame's address and main-frame flag.
std::string webWorldBridgeScript()
{
    return std::string("(function(){") + webFrameMayPost + "if (!mayPost) return;\nwindow.addEventListener('"
        + webBridgeEvent + "', function(event){ if (typeof event.detail !== 'string') return;"
        + " window.webkit.messageHandlers." + webBridgeHandler
        + ".postMessage(JSON.stringify({ post: event.detail, url: location.href, main: main })); }, true);\n})();";
}

// Turns on one of WebKit's features by its identifier; nothing when this WebKit has none by that name.
void webEnableFeature(const WebKitLibrary& lib, WebKitSettings* settings, const char* identifier)
{
    WebKitFeatureList* features = lib.webkit_settings_get_all_features();
    for (gsize i = 0; i < lib.webkit_feature_list_get_length(features); ++i) {
        WebKitFeature* feature = lib.webkit_feature_list_get(features, i);
        if (std::strcmp(lib.webkit_feature_get_identifier(feature), identifier) == 0)
            lib.webkit_settings_set_feature_enabled(settings, feature, TRUE);
    }
    lib.webkit_feature_list_unref(features);
}

// Whether the engine's process sandbox can start here (bubblewrap with user namespaces).
bool webSandboxCanStart()
{
    const char* bwrap = "/usr/bin/bwrap";
    if (::access(bwrap, X_OK) != 0)
        return false;
    char* const argv[] = { const_cast<char*>(bwrap), const_cast<char*>("--ro-bind"), const_cast<char*>("/"),
        const_cast<char*>("/"), const_cast<char*>("--unshare-user"), const_cast<char*>("--unshare-pid"),
        const_cast<char*>("/bin/true"), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = ::posix_spawn(&pid, bwrap, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}

// The process-wide engine: the library, the web context and its data manager.
struct WebKitShared {
    const WebKitLibrary* lib { nullptr };
    // The engines' states, and the pixels per point their windows are drawn at.
    std::set<WebKitPageEngine::State*> live;
    int windowScale { 1 };
    WebKitWebContext* context { nullptr };
    WebKitWebsiteDataManager* manager { nullptr };
    std::optional<std::string> proxyURL;
    WebKitPageEngine::Options options;

    // Sends the engine's requests through the proxy the options name now; none named: through
    // no proxy at all (not the desktop's). Plain HTTP goes to the same proxy over SOCKS 5, whose
    // login carries the credentials from the first byte (an HTTP proxy's are asked for by a 407,
    // whose retry the engine sends to the proxy's own address).
    void useProxy()
    {
        std::string url = options.proxyURL ? options.proxyURL() : std::string();
        if (url == proxyURL)
            return;
        proxyURL = url;
        if (url.empty()) {
            lib->webkit_website_data_manager_set_network_proxy_settings(manager, WEBKIT_NETWORK_PROXY_MODE_NO_PROXY, nullptr);
            return;
        }
        WebKitNetworkProxySettings* proxy = lib->webkit_network_proxy_settings_new(url.c_str(), nullptr);
        constexpr std::string_view http = "http://";
        if (url.starts_with(http))
            lib->webkit_network_proxy_settings_add_proxy_for_scheme(proxy, "http", ("socks5://" + url.substr(http.size())).c_str());
        lib->webkit_website_data_manager_set_network_proxy_settings(manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy);
        lib->webkit_network_proxy_settings_free(proxy);
    }
};

namespace {

// The client has no download screen: a download the engine starts (a link with "download", a
// page served as an attachment) is cancelled before anything is written.
void webRefuseDownload(WebKitWebContext*, WebKitDownload* download, gpointer data)
{
    const auto* lib = static_cast<const WebKitLibrary*>(data);
    WebKitURIRequest* request = lib->webkit_download_get_request(download);
    const char* uri = request ? lib->webkit_uri_request_get_uri(request) : nullptr;
    std::string url = uri ? uri : "";
    // Its query may carry a session token: it is never logged.
    Fnd::log("Web engine: a download was refused: " + url.substr(0, url.find_first_of("?#")).substr(0, 200));
    lib->webkit_download_cancel(download);
}

WebKitShared* webShared(const WebKitPageEngine::Options& options)
{
    static WebKitShared shared;
    static bool tried = false;
    if (tried) {
        // The context keeps its first data folder and sandbox; proxy and trust follow the latest.
        if (!shared.lib || !shared.context)
            return nullptr;
        shared.options.trustCertificate = options.trustCertificate;
        shared.options.proxyURL = options.proxyURL;
        shared.useProxy();
        return &shared;
    }
    tried = true;
    std::string error;
    const WebKitLibrary* lib = WebKitLibrary::load(&error);
    if (!lib) {
        Fnd::logWarning("Web engine: " + error);
        return nullptr;
    }
    if (!lib->gtk_init_check(nullptr, nullptr)) {
        Fnd::logWarning("Web engine: GTK cannot reach the display");
        return nullptr;
    }
    // The offscreen windows take the display's scale (GDK_SCALE may have set it).
    shared.windowScale = lib->gdk_window_get_scale_factor(lib->gdk_get_default_root_window());
    bool sandboxed = options.sandboxAvailable ? options.sandboxAvailable() : webSandboxCanStart();
    if (!sandboxed && !options.allowUnsandboxed) {
        Fnd::logWarning("Web engine: the web process sandbox cannot start here; web pages are not shown");
        return nullptr;
    }
    if (!sandboxed)
        Fnd::log("Web engine: the web process sandbox cannot start here; running web pages without it");

    std::error_code ignored;
    std::filesystem::path base = options.dataDir / "web";
    std::filesystem::create_directories(base / "cache", ignored);
    std::filesystem::permissions(base, std::filesystem::perms::owner_all, ignored);
    auto* manager = static_cast<WebKitWebsiteDataManager*>(lib->g_object_new(lib->webkit_website_data_manager_get_type(),
        "base-data-directory", (base / "data").c_str(), "base-cache-directory", (base / "cache").c_str(), nullptr));
    lib->webkit_cookie_manager_set_persistent_storage(lib->webkit_website_data_manager_get_cookie_manager(manager),
        (base / "cookies.sqlite").c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    shared.lib = lib;
    shared.options = options;
    shared.manager = manager;
    shared.useProxy();
    shared.context = lib->webkit_web_context_new_with_website_data_manager(manager);
    lib->webkit_web_context_set_sandbox_enabled(shared.context, sandboxed);
    // An HTTP cache on disk below the data folder ("cache"), as a browser of documents has it:
    // WebKit bounds it by the disk's free space (20 MB below 4 GB free, at most 75 MB), and its
    // memory caches stay as small as a document viewer's.
    lib->webkit_web_context_set_cache_model(shared.context, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
    (lib->g_signal_connect_data)(shared.context, "download-started", reinterpret_cast<GCallback>(&webRefuseDownload),
        const_cast<WebKitLibrary*>(lib), nullptr, GConnectFlags(0));
    return &shared;
}

UI::WebError webError(const WebKitLibrary& lib, const GError* error, bool tlsFailure)
{
    std::string message = error ? error->message : "failed";
    if (tlsFailure)
        return UI::WebError::make(UI::WebError::urlDomain, UI::WebError::serverCertificateUntrusted, message);
    int code = error ? error->code : -1;
    std::string domain = error ? lib.g_quark_to_string(error->domain) : "";
    if (domain == "WebKitPolicyError")
        return UI::WebError::make(UI::WebError::webKitDomain, code, message);
    if (domain == "WebKitNetworkError") {
        switch (code) {
        case WEBKIT_NETWORK_ERROR_CANCELLED:
            return UI::WebError::make(UI::WebError::urlDomain, UI::WebError::cancelled, message);
        case WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST:
            return UI::WebError::make(UI::WebError::urlDomain, UI::WebError::fileDoesNotExist, message);
        case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL:
            return UI::WebError::make(UI::WebError::urlDomain, UI::WebError::unsupportedURL, message);
        case WEBKIT_NETWORK_ERROR_TRANSPORT:
            return UI::WebError::make(UI::WebError::urlDomain, UI::WebError::cannotConnectToHost, message);
        default:
            break;
        }
    }
    return UI::WebError::make(UI::WebError::urlDomain, UI::WebError::unknown, message);
}

UI::NavigationType webNavigationType(WebKitNavigationType type)
{
    switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
        return UI::NavigationType::LinkActivated;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
        return UI::NavigationType::FormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
        return UI::NavigationType::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD:
        return UI::NavigationType::Reload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
        return UI::NavigationType::FormResubmitted;
    default:
        return UI::NavigationType::Other;
    }
}

// The address and header fields of the request. Its timeout is the engine's own deadline
// (startDeadline). WebKitGTK takes no cache policy with a request: the web context's HTTP cache
// answers as the response's caching headers allow (UseProtocolCachePolicy), so
// ReturnCacheDataElseLoad gets a cached page only while it is fresh; ReloadIgnoringLocalCacheData
// asks the cache, through the request's "Cache-Control: no-cache", to go to the server.
// The method cannot be set either: a load is a GET.
WebKitURIRequest* webURIRequest(const WebKitLibrary& lib, const UI::WebRequest& request)
{
    WebKitURIRequest* uriRequest = lib.webkit_uri_request_new(request.url.c_str());
    if (SoupMessageHeaders* headers = lib.webkit_uri_request_get_http_headers(uriRequest)) {
        for (const auto& field : request.headers)
            lib.soup_message_headers_replace(headers, field.name.c_str(), field.value.c_str());
        if (request.cachePolicy == UI::WebRequest::CachePolicy::ReloadIgnoringLocalCacheData)
            lib.soup_message_headers_replace(headers, "Cache-Control", "no-cache");
    }
    return uriRequest;
}

UI::WebRequest webRequest(const WebKitLibrary& lib, WebKitURIRequest* request)
{
    UI::WebRequest result(lib.webkit_uri_request_get_uri(request));
    if (const char* method = lib.webkit_uri_request_get_http_method(request))
        result.method = method;
    if (SoupMessageHeaders* headers = lib.webkit_uri_request_get_http_headers(request)) {
        if (const char* referrer = lib.soup_message_headers_get_one(headers, "Referer"))
            result.setHeader("Referer", referrer);
    }
    return result;
}

// The web view's input method context: it has no input method of its own; the window's
// compositions are handed to it (setMarkedText) and it shows them as the page's preedit.
struct WebInputContext {
    WebKitInputMethodContext parent;
    std::string* preedit;
    unsigned* cursor;
};

void webInputGetPreedit(WebKitInputMethodContext* context, gchar** text, GList** underlines, guint* cursorOffset)
{
    auto* self = reinterpret_cast<WebInputContext*>(context);
    const WebKitLibrary* lib = WebKitLibrary::load(nullptr);
    if (text)
        *text = lib->g_strdup(self->preedit ? self->preedit->c_str() : "");
    if (underlines)
        *underlines = nullptr;
    if (cursorOffset)
        *cursorOffset = self->cursor ? *self->cursor : 0;
}

gboolean webInputFilterKey(WebKitInputMethodContext*, GdkEventKey*) { return FALSE; }

void webInputReset(WebKitInputMethodContext* context)
{
    auto* self = reinterpret_cast<WebInputContext*>(context);
    if (self->preedit)
        self->preedit->clear();
}

void webInputClassInit(gpointer klass, gpointer)
{
    auto* methods = static_cast<WebKitInputMethodContextClass*>(klass);
    methods->get_preedit = &webInputGetPreedit;
    methods->filter_key_event = &webInputFilterKey;
    methods->reset = &webInputReset;
}

GType webInputContextType(const WebKitLibrary& lib)
{
    static GType type = lib.g_type_register_static_simple(lib.webkit_input_method_context_get_type(),
        "ZenthoInputContext", sizeof(WebKitInputMethodContextClass), &webInputClassInit, sizeof(WebInputContext),
        nullptr, GTypeFlags(0));
    return type;
}

}

struct WebKitPageEngine::State {
    const WebKitLibrary& lib;
    WebKitShared& shared;
    UI::WebPageEngineClient& client;
    std::shared_ptr<UI::UserContentController> controller;
    GtkWidget* window { nullptr };
    WebKitWebView* view { nullptr };
    WebKitUserContentManager* content { nullptr };
    // The navigation the web view asked for (already allowed).
    bool ownNavigation { false };
    // The timeout of the request given to load(), for the navigation it starts; a navigation
    // of the page has the default one.
    std::optional<double> requestTimeout;
    // A main-frame navigation waiting for its response: stopped when this timer (on the run
    // loop's clock) fires, and reported as timed out.
    std::shared_ptr<Fnd::Timer> deadline;
    bool timedOut { false };
    bool committed { false };
    bool failed { false };
    bool tlsFailure { false };
    // The main frame's latest navigation, sent again as it was (its Referer too) once its
    // server's certificate is trusted, or when the network layer cancelled it before its commit
    // unasked (up to maxCancelRetries times); the failed attempt's end and the retry's start are
    // not reported.
    std::optional<UI::WebRequest> lastNavigation;
    std::string tlsRetryURL;
    bool stopAsked { false };
    static constexpr int maxCancelRetries = 3;
    int cancelRetries { 0 };
    // The last picture of a window the view left (a scale change), shown until the page draws
    // in its new one; empty otherwise.
    Gfx::Bitmap heldFrame;
    Gfx::Size heldSize;
    bool scaleChanged { false };
    // The page has drawn into the window since it opened.
    bool drawn { false };
    bool nudged { false };
    int width { 320 };
    int height { 480 };
    Gfx::Point pointer;
    // The input method context, and the composition it shows.
    WebKitInputMethodContext* input { nullptr };
    std::string preedit;
    unsigned preeditCursor { 0 };
    bool composing { false };
    // Frame addresses loaded again after their certificate was allowed.
    std::set<std::string> reloadedFrames;
    // A touch or a key has reached the page: from then on the view's pages may start sound
    // without one (WebKitGTK's own rule lets a page start sound only from an input event).
    bool soundUnlocked { false };

    // Notes that a touch or a key reached the page; from then on its frames may start sound
    // too, as the page may (a game in a frame that loads again on Enter).
    void unlockSound()
    {
        if (soundUnlocked)
            return;
        soundUnlocked = true;
        webEnableFeature(lib, lib.webkit_web_view_get_settings(view), "MediaUserGestureInheritsFromDocument");
    }
    std::shared_ptr<bool> alive { std::make_shared<bool>(true) };

    State(const WebKitLibrary& library, WebKitShared& engine, UI::WebPageEngineClient& engineClient)
        : lib(library)
        , shared(engine)
        , client(engineClient)
    {
    }

    // The offscreen window that shows the view.
    void openWindow()
    {
        window = WebKitPageWindow::make(lib);
        drawn = false;
        lib.gtk_container_add(reinterpret_cast<GtkContainer*>(window), reinterpret_cast<GtkWidget*>(view));
        lib.gtk_widget_set_size_request(reinterpret_cast<GtkWidget*>(view), width, height);
        lib.gtk_widget_show_all(window);
        connect(window, "damage-event", &State::onDamage);
    }

    void closeWindow()
    {
        lib.g_signal_handlers_disconnect_matched(window, GSignalMatchType(G_SIGNAL_MATCH_DATA), 0, 0, nullptr, nullptr, this);
        if (GdkWindow* drawn = lib.gtk_widget_get_window(window))
            lib.g_signal_handlers_disconnect_matched(drawn, GSignalMatchType(G_SIGNAL_MATCH_DATA), 0, 0, nullptr, nullptr, this);
        lib.gtk_widget_destroy(window);
        window = nullptr;
    }

    // Draws every page at `scale` pixels per point: GTK's offscreen windows take the display's
    // scale, which may only change while none is open, so each view moves to a new window.
    void useScale(int scale)
    {
        GdkDisplay* display = lib.gdk_display_get_default();
        if (scale == shared.windowScale || std::string(lib.g_type_name(G_TYPE_FROM_INSTANCE(display))) != "GdkX11Display")
            return;
        for (State* state : shared.live) {
            state->holdFrame();
            (lib.g_object_ref)(state->view);
            lib.gtk_container_remove(reinterpret_cast<GtkContainer*>(state->window), reinterpret_cast<GtkWidget*>(state->view));
            state->closeWindow();
        }
        lib.gdk_x11_display_set_window_scale(display, scale);
        shared.windowScale = scale;
        for (State* state : shared.live) {
            state->openWindow();
            lib.g_object_unref(state->view);
            // Told once its new window has drawn, the page draws again at the new scale.
            state->scaleChanged = true;
        }
    }

    // Draws the page's window into `cr` once the page has drawn; nothing before (the view's
    // background shows).
    bool drawPicture(cairo_t* cr) const { return drawn && WebKitPageWindow::draw(lib, window, cr); }

    // Keeps a picture of the page as its window shows it, which goes with the window.
    void holdFrame()
    {
        if (!drawn)
            return;
        int scale = shared.windowScale;
        Gfx::Bitmap frame(width * scale, height * scale);
        cairo_surface_t* target = cairo_image_surface_create_for_data(
            frame.data(), CAIRO_FORMAT_ARGB32, frame.width(), frame.height(), frame.stride());
        cairo_surface_set_device_scale(target, scale, scale);
        cairo_t* cr = cairo_create(target);
        bool held = drawPicture(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(target);
        if (!held)
            return;
        heldFrame = std::move(frame);
        heldSize = { double(width), double(height) };
    }

    template<class Handler>
    void connect(gpointer instance, const char* signal, Handler handler)
    {
        (lib.g_signal_connect_data)(instance, signal, reinterpret_cast<GCallback>(handler), this, nullptr, GConnectFlags(0));
    }

    void startDeadline()
    {
        responseArrived();
        timedOut = false;
        double seconds = requestTimeout.value_or(UI::WebRequest::defaultTimeout);
        requestTimeout.reset();
        if (seconds <= 0)
            return;
        std::weak_ptr<bool> weak = alive;
        deadline = Fnd::Timer::make(seconds, false, [weak, this](Fnd::Timer&) {
            if (weak.expired())
                return;
            Fnd::log("Web engine: no response in time; the page load is stopped");
            timedOut = true;
            lib.webkit_web_view_stop_loading(view);
        });
        Fnd::RunLoop::main().addTimer(deadline, Fnd::RunLoopMode::Common);
    }

    void responseArrived()
    {
        if (deadline)
            deadline->invalidate();
        deadline.reset();
    }

    void installBridge()
    {
        lib.webkit_user_content_manager_remove_all_scripts(content);
        std::vector<std::string> names = controller ? controller->handlerNames() : std::vector<std::string>();
        WebKitUserScript* page = lib.webkit_user_script_new(webPageBridgeScript(names).c_str(),
            WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        WebKitUserScript* world = lib.webkit_user_script_new_for_world(webWorldBridgeScript().c_str(),
            WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, webBridgeWorld, nullptr,
            nullptr);
        WebKitUserScript* sound = lib.webkit_user_script_new(WebKitPageSound::userScript(),
            WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        for (WebKitUserScript* script : { page, world, sound }) {
            lib.webkit_user_content_manager_add_script(content, script);
            lib.webkit_user_script_unref(script);
        }
    }

    void ask(UI::NavigationAction action, WebKitPolicyDecision* decision, std::function<bool(bool)> allowed = {})
    {
        (lib.g_object_ref)(decision);
        std::weak_ptr<bool> weak = alive;
        const WebKitLibrary* library = &lib;
        client.engineDecidePolicy(action, [weak, library, decision, allowed, this](UI::NavigationActionPolicy policy) {
            bool allow = policy == UI::NavigationActionPolicy::Allow;
            if (!weak.expired() && allowed)
                allow = allowed(allow);
            if (allow && !weak.expired())
                navigate(decision);
            else if (allow)
                library->webkit_policy_decision_use(decision);
            else
                library->webkit_policy_decision_ignore(decision);
            library->g_object_unref(decision);
        });
    }

    // Lets an allowed navigation go; once the page had a touch or a key, its new page may start
    // sound at once, as a reload after a key press expects.
    void navigate(WebKitPolicyDecision* decision)
    {
        if (!soundUnlocked) {
            lib.webkit_policy_decision_use(decision);
            return;
        }
        auto* policies = static_cast<WebKitWebsitePolicies*>(
            lib.g_object_new(lib.webkit_website_policies_get_type(), "autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
        lib.webkit_policy_decision_use_with_policies(decision, policies);
        lib.g_object_unref(policies);
    }

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, State* self)
    {
        const WebKitLibrary& lib = self->lib;
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            auto* response = reinterpret_cast<WebKitResponsePolicyDecision*>(decision);
            if (lib.webkit_response_policy_decision_is_main_frame_main_resource(response))
                self->responseArrived();
            // Every navigation, a sub-frame's too, was asked before its request left (a refused
            // one sent nothing), so its page is shown as it came: asking again here, where
            // WebKitGTK names the frame, would run the screen's rule (and its toasts) twice.
            lib.webkit_policy_decision_use(decision);
            return TRUE;
        }
        auto* navigation = reinterpret_cast<WebKitNavigationPolicyDecision*>(decision);
        WebKitNavigationAction* action = lib.webkit_navigation_policy_decision_get_navigation_action(navigation);
        UI::WebRequest request = webRequest(lib, lib.webkit_navigation_action_get_request(action));
        UI::NavigationType navigationType = webNavigationType(lib.webkit_navigation_action_get_navigation_type(action));
        bool redirect = lib.webkit_navigation_action_is_redirect(action);
        if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
            self->lastNavigation = request;
            if (request.url != self->tlsRetryURL)
                self->tlsRetryURL.clear();
        }
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            lib.webkit_policy_decision_ignore(decision);
            self->client.engineOpenWindow({ request, navigationType, false, false });
            return TRUE;
        }
        if (self->ownNavigation && !redirect) {
            self->ownNavigation = false;
            self->navigate(decision);
            return TRUE;
        }
        std::string scheme = UI::WebAddress::scheme(request.url);
        bool shown = scheme == "http" || scheme == "https" || scheme == "file" || scheme == "data"
            || scheme == "about" || scheme == "blob";
        // Asked before the request leaves, whatever started it (a link, a script, a meta
        // refresh, a form, a frame's address); WebKitGTK does not say here which frame it is
        // for, so it is asked as the main frame's.
        std::string url = request.url;
        UI::WebPageEngineClient* client = &self->client;
        self->ask({ request, navigationType, true, redirect }, decision, [shown, url, client](bool allow) {
            if (allow && !shown) {
                // No engine shows it: an install link goes to the system.
                if (UI::WebAddress::scheme(url) == "itms-services")
                    client->engineHandToApplication(url);
                return false;
            }
            return allow;
        });
        return TRUE;
    }

    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, State* self)
    {
        const char* uri = self->lib.webkit_web_view_get_uri(view);
        std::string url = uri ? uri : "";
        switch (event) {
        case WEBKIT_LOAD_STARTED:
            // The navigation asked for has been decided by now (or had no question).
            self->ownNavigation = false;
            if (!self->tlsRetryURL.empty() && url == self->tlsRetryURL) {
                self->tlsRetryURL.clear();
                break;
            }
            self->tlsRetryURL.clear();
            self->committed = false;
            self->failed = false;
            self->tlsFailure = false;
            self->stopAsked = false;
            self->cancelRetries = 0;
            self->startDeadline();
            self->client.engineDidStart(url);
            break;
        case WEBKIT_LOAD_REDIRECTED:
            self->client.engineDidRedirect(url);
            break;
        case WEBKIT_LOAD_COMMITTED:
            self->tlsRetryURL.clear();
            self->responseArrived();
            self->committed = true;
            self->client.engineDidCommit(url);
            break;
        case WEBKIT_LOAD_FINISHED:
            if (!self->failed && self->tlsRetryURL.empty())
                self->client.engineDidFinish();
            break;
        }
    }

    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, char* failingURI, GError* error, State* self)
    {
        // A provisional load that neither the client nor the deadline stopped can be cancelled
        // by the network layer when it follows a refused certificate's load closely, and so can
        // the load sent again after it: it is sent again, a few times.
        std::string url = failingURI ? failingURI : "";
        if (error && error->code == G_IO_ERROR_CANCELLED
            && std::string_view(self->lib.g_quark_to_string(error->domain)) == "g-io-error-quark" && !self->committed
            && !self->timedOut && !self->stopAsked && self->cancelRetries < maxCancelRetries && !url.empty()) {
            ++self->cancelRetries;
            self->retry(url);
            return TRUE;
        }
        self->tlsRetryURL.clear();
        self->failed = true;
        self->responseArrived();
        UI::WebError failure = webError(self->lib, error, self->tlsFailure);
        if (self->timedOut) {
            self->timedOut = false;
            failure = UI::WebError::make(UI::WebError::urlDomain, UI::WebError::timedOut, "The request timed out.");
        }
        self->client.engineDidFail(failure, !self->committed);
        return TRUE;
    }

    // Allows the server's certificate for its host when the client's trust accepts its chain
    // there (the engine verifies it against the system's CAs only); false when refused.
    bool allowCertificate(GTlsCertificate* certificate, const std::string& host)
    {
        std::string chain;
        for (GTlsCertificate* item = certificate; item;) {
            char* pem = nullptr;
            GTlsCertificate* issuer = nullptr;
            lib.g_object_get(item, "certificate-pem", &pem, "issuer", &issuer, nullptr);
            if (pem)
                chain += pem;
            lib.g_free(pem);
            if (item != certificate)
                lib.g_object_unref(item);
            item = issuer;
        }
        auto& trust = shared.options.trustCertificate;
        if (host.empty() || !trust || !trust(chain, host))
            return false;
        lib.webkit_web_context_allow_tls_certificate_for_host(shared.context, certificate, host.c_str());
        return true;
    }

    static gboolean onTlsErrors(WebKitWebView*, char* failingURI, GTlsCertificate* certificate, GTlsCertificateFlags,
        State* self)
    {
        if (self->allowCertificate(certificate, Fnd::Url::parse(failingURI ? failingURI : "").host())) {
            self->retry(failingURI);
            return TRUE;
        }
        self->tlsFailure = true;
        return FALSE;
    }

    // Loads the main frame's failed address again, as its latest navigation asked for it.
    void retry(const std::string& url)
    {
        ownNavigation = true;
        tlsRetryURL = url;
        UI::WebRequest request(url);
        if (lastNavigation && lastNavigation->url == url)
            request = *lastNavigation;
        WebKitURIRequest* uriRequest = webURIRequest(lib, request);
        lib.webkit_web_view_load_request(view, uriRequest);
        lib.g_object_unref(uriRequest);
    }

    // A frame's page or a resource from another host fails its TLS check without telling the
    // view: each resource is watched, and frames showing a refused address that the client
    // trusts are loaded again once its certificate is allowed (once per address), in place, so
    // that the page's history gains no entry. Audio and video of that address load again too,
    // and go on playing if they were asked to.
    struct ResourceWatch {
        std::weak_ptr<bool> alive;
        State* state;
    };

    static void onResourceStarted(WebKitWebView*, WebKitWebResource* resource, WebKitURIRequest*, State* self)
    {
        auto* watch = new ResourceWatch { self->alive, self };
        (self->lib.g_signal_connect_data)(resource, "failed-with-tls-errors", reinterpret_cast<GCallback>(&onResourceTlsErrors),
            watch, [](gpointer data, GClosure*) { delete static_cast<ResourceWatch*>(data); }, GConnectFlags(0));
    }

    static void onResourceTlsErrors(WebKitWebResource* resource, GTlsCertificate* certificate, GTlsCertificateFlags,
        ResourceWatch* watch)
    {
        if (watch->alive.expired())
            return;
        State* self = watch->state;
        // The main frame's page is told of by the view (onTlsErrors).
        if (resource == self->lib.webkit_web_view_get_main_resource(self->view))
            return;
        const char* uri = self->lib.webkit_web_resource_get_uri(resource);
        std::string url = uri ? uri : "";
        if (!self->reloadedFrames.insert(url).second
            || !self->allowCertificate(certificate, Fnd::Url::parse(url).host()))
            return;
        Fnd::Json address(url);
        std::string script = "(function (url) { function walk(doc) { var frames = doc.querySelectorAll('iframe, frame');"
                             " for (var i = 0; i < frames.length; ++i) { if (frames[i].src === url) { try { frames[i].contentWindow.location.replace(url); } catch (e) { frames[i].src = url; } }"
                             " try { walk(frames[i].contentDocument); } catch (e) {} }"
                             " var media = doc.querySelectorAll('audio, video');"
                             " for (var k = 0; k < media.length; ++k) { var m = media[k]; if (m.currentSrc !== url) continue;"
                             " var play = !m.paused || m.autoplay; m.load(); if (play) { var p = m.play(); if (p) p.catch(function () {}); } } }"
                             " walk(document); })("
            + address.dump() + ")";
        self->lib.webkit_web_view_evaluate_javascript(self->view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    static void onTitle(WebKitWebView* view, GParamSpec*, State* self)
    {
        const char* title = self->lib.webkit_web_view_get_title(view);
        self->client.engineTitleChanged(title ? title : "");
    }

    static void onProgress(WebKitWebView* view, GParamSpec*, State* self)
    {
        double progress = self->lib.webkit_web_view_get_estimated_load_progress(view);
        // A load that ends before its commit (a failure, or a certificate to be trusted and
        // retried) reports no completion: the web view sets 1.0 when it hears how it ended.
        if (!self->tlsRetryURL.empty() || (progress >= 1.0 && !self->committed))
            return;
        self->client.engineProgressChanged(progress);
    }

    static void onMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, State* self)
    {
        JSCValue* value = self->lib.webkit_javascript_result_get_js_value(result);
        char* text = self->lib.jsc_value_to_string(value);
        Fnd::Json envelope = Fnd::Json::parse(text ? text : "");
        self->lib.g_free(text);
        Fnd::Json post = Fnd::Json::parse(envelope["post"].text());
        UI::ScriptMessage message { post["name"].text(), post["body"], envelope["url"].text(),
            envelope["main"].boolValue() };
        if (!message.name.empty())
            self->client.engineScriptMessage(message);
    }

    static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, State* self)
    {
        const WebKitLibrary& lib = self->lib;
        if (lib.webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_ALERT)
            return TRUE;
        // Answered within the signal: nothing more to do. Later: the dialog is kept until then.
        struct Answer {
            bool inSignal { true };
            bool done { false };
        };
        auto answer = std::make_shared<Answer>();
        const WebKitLibrary* library = &lib;
        auto complete = [library, dialog, answer] {
            if (answer->done)
                return;
            answer->done = true;
            if (answer->inSignal)
                return;
            library->webkit_script_dialog_close(dialog);
            library->webkit_script_dialog_unref(dialog);
        };
        self->client.engineAlert(lib.webkit_script_dialog_get_message(dialog), complete);
        answer->inSignal = false;
        if (!answer->done)
            lib.webkit_script_dialog_ref(dialog);
        return TRUE;
    }

    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction* action, State* self)
    {
        const WebKitLibrary& lib = self->lib;
        UI::WebRequest request = webRequest(lib, lib.webkit_navigation_action_get_request(action));
        self->client.engineOpenWindow(
            { request, webNavigationType(lib.webkit_navigation_action_get_navigation_type(action)), false, false });
        return nullptr;
    }

    static void onTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, State* self)
    {
        // The load ended with its process.
        self->responseArrived();
        self->client.engineProcessTerminated();
    }

    static gboolean onDamage(GtkWidget*, GdkEvent* event, State* self)
    {
        // A first picture, or one that replaces a held one, changes all of the view.
        Gfx::Rect area { 0, 0, double(self->width), double(self->height) };
        if (self->drawn && self->heldFrame.isEmpty() && event->type == GDK_DAMAGE) {
            const GdkRectangle& damaged = event->expose.area;
            area = { double(damaged.x), double(damaged.y), double(damaged.width), double(damaged.height) };
        }
        self->heldFrame = Gfx::Bitmap();
        self->drawn = true;
        if (self->scaleChanged) {
            self->scaleChanged = false;
            // GTK tells a widget of its new scale only when its window is configured; the page
            // draws itself again at that scale when its size changes (one point, for one frame).
            self->lib.g_object_notify(reinterpret_cast<GObject*>(self->view), "scale-factor");
            self->lib.gtk_widget_set_size_request(reinterpret_cast<GtkWidget*>(self->view), self->width, self->height + 1);
            self->nudged = true;
        } else if (self->nudged) {
            self->nudged = false;
            self->lib.gtk_widget_set_size_request(reinterpret_cast<GtkWidget*>(self->view), self->width, self->height);
        }
        self->client.engineNeedsDisplay(area);
        return FALSE;
    }
};

void WebKitPageEngine::prepareProcess()
{
    ::setenv("GDK_GL", "disable", 0);
    ::setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
    // WebKit asks EGL for the display's render device when it starts a web process unless it is
    // named; none is used without the DMA-BUF renderer, and a device that is not there is none.
    ::setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/dri/renderD128", 0);
}

void WebKitPageEngine::install(Options options)
{
    UI::WebPageEngine::setFactory([options](UI::WebPageEngineClient& client, const UI::WebViewConfiguration& configuration)
                                      -> std::unique_ptr<UI::WebPageEngine> {
        return make(client, configuration, options);
    });
}

std::unique_ptr<WebKitPageEngine> WebKitPageEngine::make(
    UI::WebPageEngineClient& client, const UI::WebViewConfiguration& configuration, const Options& options)
{
    std::string error;
    if (!Fnd::GLibMainContext::attach(Fnd::RunLoop::main(), &error)) {
        Fnd::logWarning("Web engine: " + error);
        return nullptr;
    }
    WebKitShared* shared = webShared(options);
    if (!shared)
        return nullptr;
    const WebKitLibrary& lib = *shared->lib;
    auto state = std::make_unique<State>(lib, *shared, client);
    state->controller = configuration.userContentController;

    WebKitSettings* settings = lib.webkit_settings_new();
    lib.webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    lib.webkit_settings_set_minimum_font_size(settings, static_cast<guint32>(configuration.preferences.minimumFontSize));
    lib.webkit_settings_set_javascript_can_open_windows_automatically(
        settings, configuration.preferences.javaScriptCanOpenWindowsAutomatically);
    lib.webkit_settings_set_enable_javascript(settings, configuration.preferences.javaScriptEnabled);
    // History moves load their page again: no page is kept alive in memory for them.
    lib.webkit_settings_set_enable_page_cache(settings, FALSE);
    state->content = lib.webkit_user_content_manager_new();
    lib.webkit_user_content_manager_register_script_message_handler_in_world(state->content, webBridgeHandler, webBridgeWorld);
    state->view = static_cast<WebKitWebView*>(lib.g_object_new(lib.webkit_web_view_get_type(), "web-context",
        shared->context, "settings", settings, "user-content-manager", state->content, nullptr));
    lib.g_object_unref(settings);
    state->input = static_cast<WebKitInputMethodContext*>(lib.g_object_new(webInputContextType(lib), nullptr));
    reinterpret_cast<WebInputContext*>(state->input)->preedit = &state->preedit;
    reinterpret_cast<WebInputContext*>(state->input)->cursor = &state->preeditCursor;
    lib.webkit_web_view_set_input_method_context(state->view, state->input);
    state->openWindow();
    shared->live.insert(state.get());

    State* self = state.get();
    self->connect(state->view, "decide-policy", &State::onDecidePolicy);
    self->connect(state->view, "load-changed", &State::onLoadChanged);
    self->connect(state->view, "load-failed", &State::onLoadFailed);
    self->connect(state->view, "load-failed-with-tls-errors", &State::onTlsErrors);
    self->connect(state->view, "resource-load-started", &State::onResourceStarted);
    self->connect(state->view, "notify::title", &State::onTitle);
    self->connect(state->view, "notify::estimated-progress", &State::onProgress);
    self->connect(state->view, "script-dialog", &State::onScriptDialog);
    self->connect(state->view, "create", &State::onCreate);
    self->connect(state->view, "web-process-terminated", &State::onTerminated);
    std::string signal = std::string("script-message-received::") + webBridgeHandler;
    self->connect(state->content, signal.c_str(), &State::onMessage);
    return std::unique_ptr<WebKitPageEngine>(new WebKitPageEngine(std::move(state)));
}

WebKitPageEngine::WebKitPageEngine(std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

WebKitPageEngine::~WebKitPageEngine()
{
    const WebKitLibrary& lib = m_state->lib;
    *m_state->alive = false;
    m_state->responseArrived();
    auto match = GSignalMatchType(G_SIGNAL_MATCH_DATA);
    lib.g_signal_handlers_disconnect_matched(m_state->view, match, 0, 0, nullptr, nullptr, m_state.get());
    lib.g_signal_handlers_disconnect_matched(m_state->content, match, 0, 0, nullptr, nullptr, m_state.get());
    lib.webkit_web_view_stop_loading(m_state->view);
    m_state->shared.live.erase(m_state.get());
    m_state->closeWindow();
    reinterpret_cast<WebInputContext*>(m_state->input)->preedit = nullptr;
    reinterpret_cast<WebInputContext*>(m_state->input)->cursor = nullptr;
    lib.g_object_unref(m_state->input);
    lib.g_object_unref(m_state->content);
    // What the page's view, window and caches freed goes back to the system now, so that the
    // screens after it start from a lower floor.
    ::malloc_trim(0);
}

void WebKitPageEngine::load(const UI::WebRequest& request)
{
    const WebKitLibrary& lib = m_state->lib;
    m_state->installBridge();
    m_state->ownNavigation = true;
    m_state->tlsRetryURL.clear();
    m_state->requestTimeout = request.timeout;
    WebKitURIRequest* uriRequest = webURIRequest(lib, request);
    lib.webkit_web_view_load_request(m_state->view, uriRequest);
    lib.g_object_unref(uriRequest);
}

void WebKitPageEngine::loadHTML(const std::string& html, const std::string& baseURL)
{
    m_state->tlsRetryURL.clear();
    m_state->installBridge();
    m_state->ownNavigation = true;
    m_state->lib.webkit_web_view_load_html(m_state->view, html.c_str(), baseURL.empty() ? nullptr : baseURL.c_str());
}

void WebKitPageEngine::reload()
{
    m_state->tlsRetryURL.clear();
    m_state->installBridge();
    m_state->ownNavigation = true;
    m_state->lib.webkit_web_view_reload(m_state->view);
}

void WebKitPageEngine::stop()
{
    m_state->stopAsked = true;
    m_state->lib.webkit_web_view_stop_loading(m_state->view);
}

bool WebKitPageEngine::goBack()
{
    if (backList().empty())
        return false;
    m_state->ownNavigation = true;
    m_state->tlsRetryURL.clear();
    m_state->lib.webkit_web_view_go_back(m_state->view);
    return true;
}

bool WebKitPageEngine::goForward()
{
    if (forwardList().empty())
        return false;
    m_state->ownNavigation = true;
    m_state->tlsRetryURL.clear();
    m_state->lib.webkit_web_view_go_forward(m_state->view);
    return true;
}

namespace {

UI::BackForwardItem webItem(const WebKitLibrary& lib, WebKitBackForwardListItem* item)
{
    const char* uri = lib.webkit_back_forward_list_item_get_uri(item);
    const char* original = lib.webkit_back_forward_list_item_get_original_uri(item);
    const char* title = lib.webkit_back_forward_list_item_get_title(item);
    return { uri ? uri : "", original ? original : "", Fnd::Str(title ? title : "") };
}

std::vector<UI::BackForwardItem> webItems(const WebKitLibrary& lib, GList* list, bool reverse)
{
    std::vector<UI::BackForwardItem> items;
    for (GList* entry = list; entry; entry = entry->next)
        items.push_back(webItem(lib, static_cast<WebKitBackForwardListItem*>(entry->data)));
    lib.g_list_free(list);
    if (reverse)
        std::reverse(items.begin(), items.end());
    return items;
}

}

std::vector<UI::BackForwardItem> WebKitPageEngine::backList() const
{
    const WebKitLibrary& lib = m_state->lib;
    // WebKit lists the back items nearest first; the web view lists them oldest first.
    return webItems(lib, lib.webkit_back_forward_list_get_back_list(lib.webkit_web_view_get_back_forward_list(m_state->view)), true);
}

std::vector<UI::BackForwardItem> WebKitPageEngine::forwardList() const
{
    const WebKitLibrary& lib = m_state->lib;
    return webItems(
        lib, lib.webkit_back_forward_list_get_forward_list(lib.webkit_web_view_get_back_forward_list(m_state->view)), false);
}

std::optional<UI::BackForwardItem> WebKitPageEngine::currentItem() const
{
    const WebKitLibrary& lib = m_state->lib;
    auto* item = lib.webkit_back_forward_list_get_current_item(lib.webkit_web_view_get_back_forward_list(m_state->view));
    if (!item)
        return std::nullopt;
    return webItem(lib, item);
}

namespace {

struct WebScriptCall {
    const WebKitLibrary* lib;
    WebKitPageEngine::ScriptCompletion completion;
};

void webScriptFinished(GObject* object, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<WebScriptCall> call(static_cast<WebScriptCall*>(data));
    const WebKitLibrary& lib = *call->lib;
    GError* error = nullptr;
    JSCValue* value = lib.webkit_web_view_evaluate_javascript_finish(reinterpret_cast<WebKitWebView*>(object), result, &error);
    Fnd::Json json;
    std::optional<UI::WebError> failure;
    if (error) {
        failure = UI::WebError::make(UI::WebError::webKitDomain, UI::WebError::javaScriptError, error->message);
        lib.g_error_free(error);
    } else if (value) {
        if (!lib.jsc_value_is_undefined(value)) {
            char* text = lib.jsc_value_to_json(value, 0);
            if (text)
                json = Fnd::Json::parse(text, nullptr, Fnd::Json::Fragments::Allow);
            lib.g_free(text);
        }
        lib.g_object_unref(value);
    }
    if (call->completion)
        call->completion(json, failure);
}

}

void WebKitPageEngine::evaluateJavaScript(const std::string& script, ScriptCompletion completion)
{
    auto* call = new WebScriptCall { &m_state->lib, std::move(completion) };
    m_state->lib.webkit_web_view_evaluate_javascript(
        m_state->view, script.c_str(), -1, nullptr, nullptr, nullptr, &webScriptFinished, call);
}

void WebKitPageEngine::setSize(Gfx::Size size)
{
    int width = m_state->width = std::max(1, static_cast<int>(std::lround(size.width)));
    int height = m_state->height = std::max(1, static_cast<int>(std::lround(size.height)));
    m_state->lib.gtk_widget_set_size_request(reinterpret_cast<GtkWidget*>(m_state->view), width, height);
    m_state->lib.gtk_window_resize(reinterpret_cast<GtkWindow*>(m_state->window), width, height);
}

void WebKitPageEngine::draw(Gfx::Painter& painter, const Gfx::Rect& bounds)
{
    State& state = *m_state;
    // The page is drawn at the painter's pixels per point, a fractional one rounded up (drawn
    // smaller, not larger), from its next frame once the scale changed.
    int scale = std::clamp(static_cast<int>(std::ceil(painter.scale() - 1e-9)), 1, 4);
    state.useScale(scale);
    if (!state.heldFrame.isEmpty()) {
        painter.save();
        painter.clipToRect(bounds);
        painter.drawBitmap(state.heldFrame, { bounds.origin, state.heldSize });
        painter.restore();
        return;
    }
    // Drawn straight from WebKit's picture of the page (GTK draws the window on this thread, so
    // that picture is whole here), at the painter's scale; what lies outside the view's bounds
    // is not shown.
    cairo_t* cr = static_cast<cairo_t*>(painter.nativeContext());
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, bounds.x(), bounds.y(), bounds.width(), bounds.height());
    cairo_clip(cr);
    cairo_translate(cr, bounds.x(), bounds.y());
    state.drawPicture(cr);
    cairo_restore(cr);
}

bool WebKitPageEngine::coversOpaque(Gfx::Size size) const
{
    const State& state = *m_state;
    if (!state.heldFrame.isEmpty())
        return state.heldSize.width >= size.width && state.heldSize.height >= size.height;
    if (!state.drawn)
        return false;
    // The window's background is opaque and the view paints its page over it.
    GtkAllocation shown {};
    state.lib.gtk_widget_get_allocation(state.window, &shown);
    return shown.width >= size.width && shown.height >= size.height;
}

namespace {

void webSendButton(const WebKitLibrary& lib, GtkWidget* widget, GdkEventType type, Gfx::Point point, bool pressed = true)
{
    GdkWindow* window = lib.gtk_widget_get_window(widget);
    if (!window)
        return;
    GdkEvent* event = lib.gdk_event_new(type);
    event->any.window = static_cast<GdkWindow*>((lib.g_object_ref)(window));
    GdkDevice* device = lib.gdk_seat_get_pointer(lib.gdk_display_get_default_seat(lib.gdk_display_get_default()));
    lib.gdk_event_set_device(event, device);
    if (type == GDK_MOTION_NOTIFY) {
        event->motion.x = point.x;
        event->motion.y = point.y;
        event->motion.x_root = point.x;
        event->motion.y_root = point.y;
        event->motion.state = pressed ? GDK_BUTTON1_MASK : 0;
    } else {
        event->button.x = point.x;
        event->button.y = point.y;
        event->button.x_root = point.x;
        event->button.y_root = point.y;
        event->button.button = 1;
        event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
    }
    lib.gtk_widget_event(widget, event);
    lib.gdk_event_free(event);
}

}

void WebKitPageEngine::pointerDown(Gfx::Point point)
{
    m_state->pointer = point;
    m_state->unlockSound();
    m_state->lib.gtk_widget_grab_focus(reinterpret_cast<GtkWidget*>(m_state->view));
    webSendButton(m_state->lib, reinterpret_cast<GtkWidget*>(m_state->view), GDK_BUTTON_PRESS, point);
}

void WebKitPageEngine::pointerMove(Gfx::Point point)
{
    m_state->pointer = point;
    webSendButton(m_state->lib, reinterpret_cast<GtkWidget*>(m_state->view), GDK_MOTION_NOTIFY, point);
}

void WebKitPageEngine::pointerHover(Gfx::Point point)
{
    webSendButton(m_state->lib, reinterpret_cast<GtkWidget*>(m_state->view), GDK_MOTION_NOTIFY, point, false);
}

WebKitPageEngine::Cursor WebKitPageEngine::cursor() const
{
    const WebKitLibrary& lib = m_state->lib;
    GdkWindow* window = lib.gtk_widget_get_window(reinterpret_cast<GtkWidget*>(m_state->view));
    GdkCursor* current = window ? lib.gdk_window_get_cursor(window) : nullptr;
    if (!current)
        return Cursor::Arrow;
    // The display keeps one cursor per name: the page's is one of these when it is a hand or a beam.
    static GdkCursor* hand = lib.gdk_cursor_new_from_name(lib.gdk_display_get_default(), "pointer");
    static GdkCursor* text = lib.gdk_cursor_new_from_name(lib.gdk_display_get_default(), "text");
    if (current == hand)
        return Cursor::Hand;
    if (current == text)
        return Cursor::Text;
    return Cursor::Arrow;
}

void WebKitPageEngine::pointerUp(Gfx::Point point)
{
    webSendButton(m_state->lib, reinterpret_cast<GtkWidget*>(m_state->view), GDK_BUTTON_RELEASE, point);
}

void WebKitPageEngine::wheel(Gfx::Point point, double dx, double dy)
{
    const WebKitLibrary& lib = m_state->lib;
    auto* widget = reinterpret_cast<GtkWidget*>(m_state->view);
    GdkWindow* window = lib.gtk_widget_get_window(widget);
    if (!window)
        return;
    GdkEvent* event = lib.gdk_event_new(GDK_SCROLL);
    event->any.window = static_cast<GdkWindow*>((lib.g_object_ref)(window));
    lib.gdk_event_set_device(event, lib.gdk_seat_get_pointer(lib.gdk_display_get_default_seat(lib.gdk_display_get_default())));
    event->scroll.x = point.x;
    event->scroll.y = point.y;
    event->scroll.direction = GDK_SCROLL_SMOOTH;
    event->scroll.delta_x = dx / 40;
    event->scroll.delta_y = dy / 40;
    lib.gtk_widget_event(widget, event);
    lib.gdk_event_free(event);
}

namespace {

void webSendKey(const WebKitLibrary& lib, GtkWidget* widget, unsigned keyval, const std::string& text)
{
    GdkWindow* window = lib.gtk_widget_get_window(widget);
    if (!window)
        return;
    // WebKit gives a key the page let go back to GTK, which passes it through the window to its
    // focus widget; the view lets that second pass through. Were the view not the focus widget
    // (it moved to a new window since its last tap), the pass would not reach it and the view
    // would let the next key through instead: the page would lose it.
    lib.gtk_widget_grab_focus(widget);
    for (GdkEventType type : { GDK_KEY_PRESS, GDK_KEY_RELEASE }) {
        GdkEvent* event = lib.gdk_event_new(type);
        event->any.window = static_cast<GdkWindow*>((lib.g_object_ref)(window));
        lib.gdk_event_set_device(
            event, lib.gdk_seat_get_keyboard(lib.gdk_display_get_default_seat(lib.gdk_display_get_default())));
        event->key.keyval = keyval;
        // GTK's key bindings (backspace deletes) look the key up by its hardware code.
        GdkKeymapKey* keys = nullptr;
        gint count = 0;
        if (lib.gdk_keymap_get_entries_for_keyval(lib.gdk_keymap_get_for_display(lib.gdk_display_get_default()), keyval, &keys, &count)
            && count > 0) {
            event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
            event->key.group = static_cast<guint8>(keys[0].group);
        }
        lib.g_free(keys);
        event->key.string = static_cast<char*>(lib.g_malloc0(text.size() + 1));
        std::memcpy(event->key.string, text.data(), text.size());
        event->key.length = static_cast<int>(text.size());
        lib.gtk_widget_event(widget, event);
        lib.gdk_event_free(event);
    }
}

}

void WebKitPageEngine::insertText(const std::string& text)
{
    State& state = *m_state;
    state.unlockSound();
    if (state.composing) {
        state.composing = false;
        state.preedit.clear();
        state.lib.g_signal_emit_by_name(state.input, "committed", text.c_str());
        state.lib.g_signal_emit_by_name(state.input, "preedit-finished");
        return;
    }
    auto* widget = reinterpret_cast<GtkWidget*>(m_state->view);
    std::u32string characters;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        webSendKey(m_state->lib, widget, m_state->lib.gdk_unicode_to_keyval(code), text.substr(i, length));
        i += length;
    }
}

void WebKitPageEngine::pressKey(unsigned keySymbol)
{
    m_state->unlockSound();
    webSendKey(m_state->lib, reinterpret_cast<GtkWidget*>(m_state->view), keySymbol, "");
}

void WebKitPageEngine::setMarkedText(const std::string& text, int cursor)
{
    State& state = *m_state;
    if (text.empty() && !state.composing)
        return;
    if (!state.composing) {
        state.composing = true;
        state.lib.g_signal_emit_by_name(state.input, "preedit-started");
    }
    state.preedit = text;
    state.preeditCursor = static_cast<unsigned>(std::max(0, cursor));
    state.lib.g_signal_emit_by_name(state.input, "preedit-changed");
    if (text.empty()) {
        state.composing = false;
        state.lib.g_signal_emit_by_name(state.input, "preedit-finished");
    }
}

void WebKitPageEngine::terminateProcess() { m_state->lib.webkit_web_view_terminate_web_process(m_state->view); }

}
