#include "tests/support/PulseSoundServer.h"
#include "tests/platform/web/WebKitPageFixture.h"

#include "platform/desktop/InputRouter.h"
#include "tests/support/TestHttpsServer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <unistd.h>

namespace WebKitPageEngineTests {

using TestSupport::PulseSoundServer;

namespace {

    // `seconds` of a loud 440 Hz tone, as a 16-bit mono WAV file.
    std::string toneWav(double seconds = 0.5)
    {
        constexpr int rate = 48000;
        const int count = static_cast<int>(rate * seconds);
        std::string samples;
        for (int i = 0; i < count; ++i) {
            auto sample = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 440 * i / rate));
            samples += static_cast<char>(sample & 0xFF);
            samples += static_cast<char>((sample >> 8) & 0xFF);
        }
        auto word = [](std::uint32_t value, int bytes) {
            std::string text;
            for (int i = 0; i < bytes; ++i)
                text += static_cast<char>((value >> (8 * i)) & 0xFF);
            return text;
        };
        return "RIFF" + word(36 + samples.size(), 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2) + word(rate, 4)
            + word(rate * 2, 4) + word(2, 2) + word(16, 2) + "data" + word(samples.size(), 4) + samples;
    }

    // A page with the tone in an audio element that loads as the page opens, in the document or
    // made by the page's script; `events` lists what the element told the page. `start()` plays it.
    std::string tonePage(bool madeByScript = false)
    {
        return std::string("<title>Tone</title><body style='margin:0'><div style='width:300px;height:300px'>game</div>")
            + (madeByScript ? "<script>var tone = new Audio('tone.wav');"
                            : "<audio id='tone' src='tone.wav' preload='auto'></audio><script>"
                              "var tone = document.getElementById('tone');")
            + "window.events = [];"
              "['emptied', 'loadstart', 'canplaythrough', 'seeking', 'seeked', 'play', 'playing', 'ended'].forEach("
              "function (name) { tone.addEventListener(name, function () { events.push(name); }); });"
              "function start() { var started = tone.play(); if (started) started.catch(function (error) {"
              " events.push('refused ' + error.name); }); }";
    }
}

// Pages' sound through a real sound server: a PulseAudio null sink of the suite's own, whose
// monitor the test listens to. Real time passes: a page's stream plays at the sink's pace.
class WebKitPageSoundServerTest : public WebKitPageEngineTest {
protected:
    static void SetUpTestSuite()
    {
        folder = std::filesystem::temp_directory_path() / ("zentho-sound-" + std::to_string(::getpid()));
        sound = std::make_unique<PulseSoundServer>(folder);
        // Read by the web processes the engine starts from now on.
        ::setenv("PULSE_SERVER", sound->address().c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        sound.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    WebKitPageSoundServerTest()
    {
        server.setHandler([this](const TestSupport::TestHttpsServer::Request& request) {
            // An address that answers once.
            if (request.path() == "/once.wav")
                return TestSupport::TestHttpsServer::Reply { fetches("/once.wav") == 1 ? 200 : 404, "audio/wav",
                    fetches("/once.wav") == 1 ? tone : "", {} };
            // Five seconds of tone whose download stalls after its first tenth of a second.
            if (request.path() == "/stall.wav")
                return TestSupport::TestHttpsServer::Reply { 200, "audio/wav", longTone, {}, 44 + 9600 };
            if (request.path().starts_with("/short") && request.path().ends_with(".wav"))
                return TestSupport::TestHttpsServer::Reply { 200, "audio/wav", shortTone, {} };
            // The tone under any name, so that pages open together count their fetches apart.
            if (request.path().ends_with(".wav"))
                return TestSupport::TestHttpsServer::Reply { 200, "audio/wav", tone, {} };
            auto page = pages.find(request.path());
            return TestSupport::TestHttpsServer::Reply { page == pages.end() ? 404 : 200, "text/html; charset=utf-8",
                page == pages.end() ? "" : page->second, {} };
        });
        Web::WebKitPageEngine::install(
            { fixture.environment.root(), true, {}, [](const std::string&, const std::string&) { return true; }, {} });
    }

    // Lets `seconds` of real time pass with the loop turning: its wait ends at the limit, where a
    // condition on the time would be asked only when the engine next wakes the loop.
    void pass(double seconds)
    {
        fixture.loop().runUntil([] { return false; }, seconds);
    }

    // Web views of the pages, in the window one over another, loading together; empty unless each
    // came to hold `loaded`.
    std::vector<std::shared_ptr<UI::WebView>> openTogether(
        const std::vector<std::string>& paths, const std::function<bool(UI::WebView&)>& loaded)
    {
        std::vector<std::shared_ptr<UI::WebView>> views;
        for (const auto& path : paths) {
            auto view = UI::WebView::make({ 0, 0, 320, 480 });
            fixture.window->addSubview(view);
            EXPECT_TRUE(view->loadRequest(server.url("localhost", path))) << path;
            views.push_back(view);
        }
        for (size_t i = 0; i < views.size(); ++i) {
            if (!waitFor([&] { return loaded(*views[i]); }, "the tone to load")) {
                ADD_FAILURE() << paths[i] << " did not load its tone";
                return {};
            }
        }
        return views;
    }

    // Seconds from `since` to the first sound at the sink, or a large value when none came.
    double secondsToSound(PulseSoundServer::Clock::time_point since)
    {
        waitFor([&] { return sound->firstSoundAfter(since).has_value(); }, "the sound at the sink");
        auto heard = sound->firstSoundAfter(since);
        return heard ? std::chrono::duration<double>(*heard - since).count() : 1e9;
    }

    // How many requests of `path` the server has had.
    long fetches(const std::string& path)
    {
        auto requests = server.requests();
        return std::count_if(requests.begin(), requests.end(), [&](const auto& request) { return request.path() == path; });
    }

    std::string events(UI::WebView& view)
    {
        return evaluate(view, "typeof events === 'object' ? events.join(',') : ''").text();
    }

    static inline std::filesystem::path folder;
    static inline std::unique_ptr<PulseSoundServer> sound;
    TestSupport::TestHttpsServer server;
    std::string tone { toneWav() };
    // Shorter than a start can take, under "/short…".
    std::string shortTone { toneWav(0.03) };
    std::string longTone { toneWav(5) };
    std::map<std::string, std::string> pages;
};

// A page's first sound starts soon after the key or touch that plays it, however long the page
// has been open: its audio element's stream (an element of the document, or one the page's script
// made), made when the page loaded it, does not first play the silence of the time it waited. The
// page sees each of its element's events once.
TEST_F(WebKitPageSoundServerTest, FirstSoundStartsSoonAfterTheInputHoweverLongThePageWasOpen)
{
    ASSERT_TRUE(sound->ready()) << sound->error();
    pages["/key.html"]
        = tonePage() + "document.onkeydown = function (event) { if (event.key === 'Enter') start(); };</script></body>";
    pages["/tap.html"] = tonePage(true) + "document.onclick = start;</script></body>";
    enum class Input { Key, Tap };
    struct Case {
        std::string page;
        Input input;
    };
    // Both pages open together, the tapped one on top.
    const Case cases[] = { Case { "/key.html", Input::Key }, Case { "/tap.html", Input::Tap } };
    auto views = openTogether({ cases[0].page, cases[1].page },
        [&](UI::WebView& view) { return evaluate(view, "window.tone ? tone.readyState : 0").doubleValue() == 4; });
    ASSERT_EQ(views.size(), std::size(cases));
    // The pages stay open a while before the player's first input.
    pass(3.5);
    for (size_t i = 0; i < views.size(); ++i) {
        const Case& row = cases[i];
        auto& view = views[i];
        SCOPED_TRACE(row.page);
        auto inputAt = PulseSoundServer::Clock::now();
        if (row.input == Input::Key) {
            view->becomeFirstResponder();
            Desk::InputRouter router(fixture.window);
            EXPECT_TRUE(router.pressReturn());
        } else {
            fixture.tap({ 100, 100 });
        }
        // Within half a second on a quiet machine; the silence of the 3.5 s open was 3.5 s and more.
        EXPECT_LT(secondsToSound(inputAt), 2.0);
        EXPECT_TRUE(waitFor([&] { return events(*view).find("ended") != std::string::npos; }, "the tone's end"))
            << evaluate(*view, "[tone.currentTime, tone.paused, tone.readyState, tone.networkState, tone.muted].join()").text();
        EXPECT_EQ(events(*view), "loadstart,canplaythrough,play,playing,ended");
        if (row.input == Input::Tap) {
            // The element's next play keeps its stream: nothing is fetched again.
            auto fetched = fetches("/tone.wav");
            auto againAt = PulseSoundServer::Clock::now();
            fixture.tap({ 100, 100 });
            EXPECT_LT(secondsToSound(againAt), 2.0);
            EXPECT_TRUE(waitFor([&] { return events(*view).rfind("ended") > events(*view).find("ended"); }, "the second end"))
                << events(*view) << " / "
                << evaluate(*view, "[tone.currentTime, tone.paused, tone.ended, tone.readyState, tone.muted].join()").text();
            EXPECT_EQ(fetches("/tone.wav"), fetched);
        }
        view->removeFromSuperview();
    }
}

// A page's first sound plays soon after the key wherever it would play without the client's help,
// and nothing is fetched for it again: a page whose timer tries to play it before any input (each
// try refused), a sound at an address that answers once, one whose blob: address the page revoked
// once it had loaded, one the page moved to another time before playing it, one the page loaded
// again as it loaded. The page sees each of the element's events once, its own seek's timeupdate
// too, and none of the client's. The pages open together
// and wait together; each sound has an address of its own.
TEST_F(WebKitPageSoundServerTest, FirstSoundPlaysWithoutFetchingAgain)
{
    ASSERT_TRUE(sound->ready()) << sound->error();
    const std::string element = "<audio id='tone' preload='auto'></audio><script>var tone = document.getElementById('tone');";
    const std::string names = "'emptied', 'loadstart', 'canplay', 'seeking', 'seeked', 'timeupdate', 'play', 'pause', 'ended', 'error'";
    auto page = [&](const std::string& source, const std::string& script, const std::string& more = ", 'playing'") {
        return "<title>Tone</title><body style='margin:0'>" + element
            + "window.events = []; window.refused = 0;"
              "[" + names + more + "].forEach(function (name) { tone.addEventListener(name, function () {"
              "  if (name !== 'timeupdate' || !window.keyed) events.push(name); }); });"
              "function start() { tone.play().catch(function (error) { events.push('refused ' + error.name); }); }"
              "document.onkeydown = function (event) { if (event.key === 'Enter') { window.keyed = true; start(); } };"
            + source + script + "</script></body>";
    };
    struct Case {
        std::string name;
        std::string page;
        std::string fetched;
        std::string events;
        long fetches { 1 };
    };
    const Case cases[] = {
        Case { "timer",
            page("tone.src = 'timer.wav';",
                "setInterval(function () { if (!window.keyed) tone.play().catch(function () { ++refused; }); }, 100);"),
            "/timer.wav", "loadstart,canplay,play,playing,pause,ended" },
        Case { "once", page("tone.src = 'once.wav';", ""), "/once.wav", "loadstart,canplay,play,playing,pause,ended" },
        Case { "blob",
            page("fetch('blob.wav').then(function (reply) { return reply.blob(); }).then(function (blob) {"
                 " var url = URL.createObjectURL(blob); tone.src = url;"
                 " tone.addEventListener('canplay', function () { URL.revokeObjectURL(url); }, { once: true }); });",
                ""),
            "/blob.wav", "loadstart,canplay,play,playing,pause,ended" },
        Case { "seek",
            page("tone.src = 'seek.wav';",
                "tone.addEventListener('canplay', function () { tone.currentTime = 0.1; }, { once: true });"),
            "/seek.wav", "loadstart,canplay,seeking,timeupdate,seeked,play,playing,pause,ended" },
        Case { "later",
            page("tone.src = 'later.wav';",
                "tone.addEventListener('canplay', function () { setTimeout(function () { tone.currentTime = 0.1; }, 1500); },"
                " { once: true });",
                ""),
            "/later.wav", "loadstart,canplay,seeking,timeupdate,seeked,play,pause,ended" },
        Case { "reload",
            page("tone.src = 'reload.wav';", "tone.addEventListener('canplay', function () { tone.load(); }, { once: true });"),
            "/reload.wav", "loadstart,canplay,emptied,loadstart,canplay,play,playing,pause,ended", 2 },
    };
    std::vector<std::string> paths;
    for (const Case& row : cases) {
        pages["/" + row.name + ".html"] = row.page;
        paths.push_back("/" + row.name + ".html");
    }
    auto views = openTogether(paths, [&](UI::WebView& view) { return events(view).find("canplay") != std::string::npos; });
    ASSERT_EQ(views.size(), std::size(cases));
    pass(3);
    for (size_t i = 0; i < views.size(); ++i) {
        const Case& row = cases[i];
        auto& view = views[i];
        SCOPED_TRACE(row.name);
        auto inputAt = PulseSoundServer::Clock::now();
        view->becomeFirstResponder();
        Desk::InputRouter router(fixture.window);
        EXPECT_TRUE(router.pressReturn());
        EXPECT_LT(secondsToSound(inputAt), 2.0);
        EXPECT_TRUE(waitFor([&] { return events(*view).find("ended") != std::string::npos
                                      || events(*view).find("error") != std::string::npos; },
            "the tone's end"));
        EXPECT_EQ(events(*view), row.events)
            << evaluate(*view, "[tone.currentTime, tone.paused, tone.readyState, tone.networkState, tone.muted].join()").text();
        EXPECT_EQ(fetches(row.fetched), row.fetches);
        if (row.name == "timer") {
            EXPECT_GT(evaluate(*view, "refused").doubleValue(), 10);
        }
        view->removeFromSuperview();
    }
}

// Short sounds the page never plays tell it nothing of their playing, even where one reached its
// end while its stream was made, and the page's later play of each plays it without a seek the
// page never made: pages open together, each with many sounds shorter than a start takes. The
// events a page dispatches itself reach it.
TEST_F(WebKitPageSoundServerTest, SoundsThePageNeverPlayedTellItNothingOfTheirPlaying)
{
    ASSERT_TRUE(sound->ready()) << sound->error();
    constexpr int count = 12;
    constexpr int pageCount = 4;
    auto page = [&](int number) {
        return "<title>Short</title><body style='margin:0'><script>window.events = []; window.sounds = [];"
               "for (var i = 0; i < "
            + std::to_string(count) + "; ++i) { var sound = document.createElement('audio'); sound.preload = 'auto';"
              " sound.src = 'short" + std::to_string(number) + "-' + i + '.wav'; document.body.appendChild(sound); sounds.push(sound);"
              " ['seeking', 'seeked', 'play', 'playing', 'waiting', 'timeupdate', 'pause', 'ended'].forEach(function (name) {"
              "  sound.addEventListener(name, (function (i) { return function () { events.push(i + ' ' + name); }; })(i)); }); }"
              "</script></body>";
    };
    std::vector<std::string> paths;
    for (int number = 0; number < pageCount; ++number) {
        pages["/short" + std::to_string(number) + ".html"] = page(number);
        paths.push_back("/short" + std::to_string(number) + ".html");
    }
    auto views = openTogether(paths, [&](UI::WebView& view) {
        return evaluate(view, "window.sounds && sounds.every(function (s) { return s.readyState >= 2; })").boolValue();
    });
    ASSERT_EQ(views.size(), paths.size());
    // Every start over.
    pass(3.5);
    for (size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        auto& view = views[i];
        EXPECT_EQ(events(*view), "");
        if (i == 0) {
            // Its own play, paused at once (the play's promise refused as aborted), is the page's.
            evaluate(*view, "sounds[0].play().catch(function () {}); sounds[0].pause(); 0");
            EXPECT_TRUE(waitFor([&] { return events(*view).find("0 pause") != std::string::npos; }, "the page's pause"))
                << events(*view);
            EXPECT_EQ(events(*view).rfind("0 play", 0), 0u) << events(*view);
        } else if (i == 1) {
            // The page's own events are the page's, on a sound the engine started too.
            evaluate(*view, "sounds[0].dispatchEvent(new Event('playing')); sounds[1].dispatchEvent(new Event('pause')); 0");
            EXPECT_EQ(events(*view), "0 playing,1 pause");
        }
        // The page's play of each plays it from its start to its end, and the page sees no seek.
        evaluate(*view, "events = []; sounds.forEach(function (s) { s.play().catch(function (e) { events.push('refused ' + e.name); }); }); 0");
        // Each is playing or has ended; by the last one's playing, the others' seeks after theirs
        // have come. (Now and then one never reaches its end after a start that reached it.)
        EXPECT_TRUE(waitFor([&] { return evaluate(*view, "sounds.every(function (s, i) { return events.indexOf(i + ' playing') >= 0"
                                                         " || events.indexOf(i + ' ended') >= 0; }) ? 1 : 0").doubleValue() == 1; },
            "every sound to play"))
            << events(*view);
        std::string played;
        for (int sound = 0; sound < count; ++sound)
            played += "play;";
        EXPECT_EQ(evaluate(*view, "sounds.map(function (s, i) { var mine = events.filter(function (e) {"
                                  " return e.split(' ')[0] === String(i); }).map(function (e) { return e.split(' ')[1]; });"
                                  " return mine[0] + (mine.indexOf('seeking') < 0 && mine.indexOf('seeked') < 0 ? '' : ' seek') + ';';"
                                  " }).join('')")
                      .text(),
            played)
            << events(*view);
        view->removeFromSuperview();
    }
}

// A sound whose download stalls after its first moment, the engine's start of it then never
// settling: the page's play still reaches the element, as the page left it (not muted).
TEST_F(WebKitPageSoundServerTest, ThePagesPlayReachesASoundWhoseDownloadStalled)
{
    ASSERT_TRUE(sound->ready()) << sound->error();
    pages["/stall.html"] = "<title>Tone</title><body style='margin:0'><audio id='tone' preload='auto' src='stall.wav'></audio>"
                           "<script>var tone = document.getElementById('tone'); window.events = [];"
                           "['loadeddata', 'play', 'error'].forEach(function (name) {"
                           " tone.addEventListener(name, function () { events.push(name); }); });"
                           "document.onkeydown = function (event) { if (event.key === 'Enter')"
                           " tone.play().catch(function (error) { events.push('refused ' + error.name); }); };"
                           "</script></body>";
    auto views = openTogether({ "/stall.html" }, [&](UI::WebView& view) { return events(view).find("loadeddata") != std::string::npos; });
    ASSERT_EQ(views.size(), 1u);
    auto& view = *views[0];
    view.becomeFirstResponder();
    Desk::InputRouter router(fixture.window);
    EXPECT_TRUE(router.pressReturn());
    EXPECT_TRUE(waitFor([&] { return events(view).find("play") != std::string::npos; }, "the page's play")) << events(view);
    EXPECT_EQ(evaluate(view, "tone.muted ? 1 : 0").doubleValue(), 0) << events(view);
    view.removeFromSuperview();
}

// A game held in a same-origin frame, scaled to fit the page: a key on the page, which the page
// hands to the frame, plays the frame's sound to its end.
TEST_F(WebKitPageSoundServerTest, AKeyOnThePagePlaysItsFramesSound)
{
    ASSERT_TRUE(sound->ready()) << sound->error();
    // The game plays on a message, or loads again on one and plays as it loads.
    pages["/game.html"] = tonePage() + "window.addEventListener('message', start);</script></body>";
    pages["/reloading.html"] = tonePage()
        + "if (performance.getEntriesByType('navigation')[0].type === 'reload') start();"
          "window.addEventListener('message', function () { location.reload(); });</script></body>";
    struct Case {
        std::string name;
        std::string game;
        std::string handOver;
    };
    const Case cases[] = {
        Case { "message", "game.html", "frame.contentWindow.postMessage('start', '*');" },
        Case { "later", "game.html", "setTimeout(function () { frame.contentWindow.start(); }, 100);" },
        Case { "call", "game.html", "frame.contentWindow.start();" },
        Case { "reload", "reloading.html", "frame.contentWindow.postMessage('start', '*');" },
    };
    std::vector<std::string> paths;
    for (const Case& row : cases) {
        pages["/" + row.name + ".html"]
            = "<title>Frame</title><body style='margin:0'><iframe id='game' src='" + row.game + "' style='border:0;"
              "width:640px;height:960px;transform:scale(0.5);transform-origin:0 0'></iframe><script>"
              "var frame = document.getElementById('game');"
              "document.onkeydown = function (event) { if (event.key === 'Enter') { "
            + row.handOver + " } };</script></body>";
        paths.push_back("/" + row.name + ".html");
    }
    // The pages open and load their games together; each has the keyboard at its turn.
    auto views = openTogether(paths, [&](UI::WebView& view) {
        return evaluate(view, "frames[0] && frames[0].tone ? frames[0].tone.readyState : 0").doubleValue() == 4;
    });
    ASSERT_EQ(views.size(), std::size(cases));
    for (size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        auto& view = views[i];
        auto frameEvents = [&] {
            return evaluate(*view, "frames[0] && frames[0].events ? frames[0].events.join(',') : ''").text();
        };
        view->becomeFirstResponder();
        Desk::InputRouter router(fixture.window);
        EXPECT_TRUE(router.pressReturn());
        EXPECT_TRUE(waitFor([&] { return frameEvents().find("ended") != std::string::npos
                                      || frameEvents().find("refused") != std::string::npos; },
            "the frame's tone to end"));
        EXPECT_THAT(frameEvents(), testing::AllOf(testing::EndsWith(",ended"), testing::Not(testing::HasSubstr("refused"))));
        view->removeFromSuperview();
    }
}

}
