#include "tests/platform/web/WebKitPageFixture.h"

#include "platform/ui/WebPageEngineClient.h"
#include "platform/ui/WebViewConfiguration.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace WebKitPageEngineTests {
namespace {

    // The network layer's part, played by a scheme of the test's own on the engine's web context:
    // each request fails with GIO's cancel (what the network layer reports when it cancels a load
    // by itself) while `cancels` lasts, then gets a page.
    struct CancellingScheme {
        static constexpr const char* name = "zentho-cancel";
        int cancels { 0 };
        int requests { 0 };
    };

    // The GLib, GTK and WebKit calls it takes, from the libraries the engine loaded.
    struct CancelGLibError {
        std::uint32_t domain;
        int code;
        char* message;
    };
    struct CancelGList {
        void* data;
        CancelGList* next;
        CancelGList* prev;
    };
    struct CancelCalls {
        CancelGList* (*listToplevels)() = nullptr;
        void (*listFree)(CancelGList*) = nullptr;
        void* (*binChild)(void*) = nullptr;
        int (*isA)(void*, unsigned long) = nullptr;
        unsigned long (*viewType)() = nullptr;
        void* (*viewContext)(void*) = nullptr;
        void (*registerScheme)(void*, const char*, void (*)(void*, void*), void*, void (*)(void*)) = nullptr;
        std::uint32_t (*ioErrorQuark)() = nullptr;
        CancelGLibError* (*errorNew)(std::uint32_t, int, const char*) = nullptr;
        void (*errorFree)(CancelGLibError*) = nullptr;
        void (*finishError)(void*, CancelGLibError*) = nullptr;
        void* (*memoryStream)(const void*, long, void (*)(void*)) = nullptr;
        void (*finish)(void*, void*, std::int64_t, const char*) = nullptr;
        void (*unref)(void*) = nullptr;

        CancelCalls()
        {
            void* library = ::dlopen("libwebkit2gtk-4.1.so.0", RTLD_NOW | RTLD_NOLOAD);
            if (!library)
                return;
            auto get = [&](auto& call, const char* symbol) { call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(library, symbol)); };
            get(listToplevels, "gtk_window_list_toplevels");
            get(listFree, "g_list_free");
            get(binChild, "gtk_bin_get_child");
            get(isA, "g_type_check_instance_is_a");
            get(viewType, "webkit_web_view_get_type");
            get(viewContext, "webkit_web_view_get_context");
            get(registerScheme, "webkit_web_context_register_uri_scheme");
            get(ioErrorQuark, "g_io_error_quark");
            get(errorNew, "g_error_new_literal");
            get(errorFree, "g_error_free");
            get(finishError, "webkit_uri_scheme_request_finish_error");
            get(memoryStream, "g_memory_input_stream_new_from_data");
            get(finish, "webkit_uri_scheme_request_finish");
            get(unref, "g_object_unref");
        }
        bool loaded() const
        {
            return listToplevels && listFree && binChild && isA && viewType && viewContext && registerScheme && ioErrorQuark && errorNew
                && errorFree && finishError && memoryStream && finish && unref;
        }
    };

    CancelCalls& cancelCalls()
    {
        static CancelCalls calls;
        return calls;
    }

    // The scheme's requests of the running test; registered once per process (a web context keeps
    // its schemes).
    CancellingScheme* cancellingScheme = nullptr;

    void cancellingSchemeRequest(void* request, void*)
    {
        auto& calls = cancelCalls();
        auto* scheme = cancellingScheme;
        if (scheme && ++scheme->requests <= scheme->cancels) {
            constexpr int cancelled = 19; // G_IO_ERROR_CANCELLED
            CancelGLibError* error = calls.errorNew(calls.ioErrorQuark(), cancelled, "Operation was cancelled");
            calls.finishError(request, error);
            calls.errorFree(error);
            return;
        }
        static const char page[] = "<title>Sent again</title>";
        void* stream = calls.memoryStream(page, -1, nullptr);
        calls.finish(request, stream, static_cast<std::int64_t>(std::strlen(page)), "text/html");
        calls.unref(stream);
    }

    // Registers the scheme on the web context of the engine's views; false when none is found.
    bool registerCancellingScheme()
    {
        static bool registered = false;
        if (registered)
            return true;
        auto& calls = cancelCalls();
        if (!calls.loaded())
            return false;
        CancelGList* windows = calls.listToplevels();
        for (CancelGList* item = windows; item && !registered; item = item->next) {
            void* child = calls.binChild(item->data);
            if (child && calls.isA(child, calls.viewType())) {
                calls.registerScheme(calls.viewContext(child), CancellingScheme::name, &cancellingSchemeRequest, nullptr, nullptr);
                registered = true;
            }
        }
        calls.listFree(windows);
        return registered;
    }

    // The engine's own reports, as its web view gets them (a web view shows no address of this
    // scheme, so the test drives the engine itself).
    class CancelEngineRecorder : public UI::WebPageEngineClient {
    public:
        std::vector<std::string> events;
        std::string title;

        void engineDecidePolicy(const UI::NavigationAction&, std::function<void(UI::NavigationActionPolicy)> handler) override
        {
            handler(UI::NavigationActionPolicy::Allow);
        }
        void engineHandToApplication(const std::string&) override { }
        void engineDidStart(const std::string&) override { events.push_back("start"); }
        void engineDidRedirect(const std::string&) override { }
        void engineDidCommit(const std::string&) override { events.push_back("commit"); }
        void engineDidFinish() override { events.push_back("finish"); }
        void engineDidFail(const UI::WebError& error, bool) override { events.push_back("fail " + std::to_string(error.code)); }
        void engineTitleChanged(const std::string& text) override { title = text; }
        void engineProgressChanged(double) override { }
        void engineScriptMessage(const UI::ScriptMessage&) override { }
        bool engineAlert(const std::string&, std::function<void()> completion) override
        {
            completion();
            return false;
        }
        void engineOpenWindow(const UI::NavigationAction&) override { }
        void engineProcessTerminated() override { }
        void engineNeedsDisplay(const Gfx::Rect&) override { }
    };

}

// A main-frame load that the network layer cancels before its commit, unasked, is sent again, up
// to three times, and neither a cancel nor a later start is reported; a fourth such cancel of the
// same load is reported as its failure, and the load is not sent a fifth time.
TEST_F(WebKitPageEngineTest, ALoadTheNetworkCancelsIsSentAgainUpToThreeTimes)
{
    // A first page makes the web context, which takes the scheme; views made from then on (a
    // view takes the context's schemes when it is made) serve it.
    ASSERT_TRUE(webView->loadRequest(writePage("first.html", "<title>First</title>")));
    ASSERT_TRUE(finished());
    ASSERT_TRUE(registerCancellingScheme());
    CancelEngineRecorder client;
    auto engine = Web::WebKitPageEngine::make(client, UI::WebViewConfiguration {}, { fixture.environment.root(), true, {}, {}, {} });
    ASSERT_TRUE(engine);
    CancellingScheme scheme;
    cancellingScheme = &scheme;
    struct Case {
        int cancels;
        std::vector<std::string> events;
        int requests;
    };
    const Case cases[] {
        { 1, { "start", "commit", "finish" }, 2 },
        { 3, { "start", "commit", "finish" }, 4 },
        { 4, { "start", "fail " + std::to_string(UI::WebError::unknown) }, 4 },
    };
    int page = 0;
    for (const auto& item : cases) {
        SCOPED_TRACE(item.cancels);
        client.events.clear();
        scheme = CancellingScheme { item.cancels, 0 };
        engine->load(UI::WebRequest(std::string(CancellingScheme::name) + "://page/" + std::to_string(++page)));
        ASSERT_TRUE(waitFor([&] {
            return !client.events.empty() && (client.events.back() == "finish" || client.events.back().starts_with("fail"));
        }));
        EXPECT_EQ(client.events, item.events);
        EXPECT_EQ(scheme.requests, item.requests);
    }
    EXPECT_EQ(client.title, "Sent again") << "the failed load left the page shown";
    cancellingScheme = nullptr;
}

}
