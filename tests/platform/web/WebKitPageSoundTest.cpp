#include "tests/platform/web/WebKitPageFixture.h"

#include "platform/desktop/InputRouter.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestHttpsServer.h"

#include <fstream>
#include <iterator>

namespace WebKitPageEngineTests {

namespace {

    // A short sound, and what the page saw of it in `events`: "reload" first when the page was
    // loaded again, then "play", "ended" or "refused <error>".
    constexpr const char* soundPageScript
        = "var music = document.getElementById('music'); window.events = [];"
          "if (performance.getEntriesByType('navigation')[0].type === 'reload') events.push('reload');"
          "['play', 'ended'].forEach(function (name) { music.addEventListener(name, function () { events.push(name); "
          "}); });"
          "function start() { var started = music.play(); if (started) started.catch(function (error) { "
          "events.push('refused ' + error.name); }); }";

}

// A page's sound plays through to its end when a key or a touch started it, or when it starts
// as its page loads again after a key or a touch (a game that reloads on Enter and then waits
// for its music's end). Before any input a page cannot start sound. No sound server runs:
// GStreamer's automatic audio sink falls back to one that discards the sound, at its own pace.
TEST_F(WebKitPageEngineTest, ASoundStartedByAKeyReachesItsEnd)
{
    using Server = TestSupport::TestHttpsServer;
    Server server;
    std::ifstream file(TestSupport::sourceDir() / "sandbox/data/h5/play/301/move.wav", std::ios::binary);
    std::string sound((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    server.setHandler([&](const Server::Request& request) {
        if (request.path() == "/move.wav")
            return Server::Reply { 200, "audio/wav", sound, {} };
        // "/key.html" starts the sound from a key or a tap; "/reload.html" starts it as it loads,
        // and loads again on a key or a tap.
        bool onLoad = request.path() == "/reload.html";
        std::string input = onLoad ? "location.reload()" : "start()";
        return Server::Reply { 200, "text/html; charset=utf-8",
            "<title>Sound</title><body style='margin:0'><div style='width:300px;height:300px'>game</div>"
            "<audio id='music' src='move.wav' preload='auto'></audio><script>"
                + std::string(soundPageScript)
                + "document.onkeydown = function (event) { if (event.key === 'Enter' || event.key === 'g') " + input
                + "; };" + "document.onclick = function () { " + input + "; };" + (onLoad ? "start();" : "")
                + "</script></body>",
            {} };
    });
    // The process's one web context keeps the certificate allowed for the host.
    Web::WebKitPageEngine::install(
        { fixture.environment.root(), true, {}, [](const std::string&, const std::string&) { return true; }, {} });

    enum class Input { None, Key, Typed, Tap };
    struct Case {
        std::string page;
        Input input;
        std::string events;
    };
    for (const Case& row : {
             Case { "/key.html", Input::Key, "play,ended" },
             Case { "/key.html", Input::Tap, "play,ended" },
             Case { "/reload.html", Input::None, "refused NotAllowedError" },
             Case { "/reload.html", Input::Key, "reload,play,ended" },
             Case { "/reload.html", Input::Typed, "reload,play,ended" },
             Case { "/reload.html", Input::Tap, "reload,play,ended" },
         }) {
        auto view = UI::WebView::make({ 0, 0, 320, 480 });
        fixture.window->addSubview(view);
        auto events = [&] { return evaluate(*view, "typeof events === 'object' ? events.join(',') : ''").text(); };
        ASSERT_TRUE(view->loadRequest(server.url("localhost", row.page)));
        ASSERT_TRUE(waitFor(
            [&] {
                return evaluate(*view, "document.getElementById('music') ? music.readyState : 0").doubleValue() == 4;
            },
            "the sound to load"));
        if (row.input == Input::Key || row.input == Input::Typed) {
            // The page has the keyboard without a touch: Return, or a typed "g".
            view->becomeFirstResponder();
            Desk::InputRouter router(fixture.window);
            EXPECT_TRUE(row.input == Input::Key ? router.pressReturn() : router.insertText("g"));
        } else if (row.input == Input::Tap) {
            fixture.tap({ 100, 100 });
        }
        EXPECT_TRUE(
            waitFor([&] { return events().find(row.events.substr(row.events.rfind(',') + 1)) != std::string::npos; },
                "the sound's end"));
        EXPECT_EQ(events(), row.events) << row.page;
        view->removeFromSuperview();
    }
}

}
