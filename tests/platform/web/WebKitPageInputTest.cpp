#include "tests/platform/web/WebKitPageFixture.h"

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/InputRouter.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DesktopInput.h"

#include <functional>

namespace WebKitPageEngineTests {

class WebKitPageInputTest : public WebKitPageEngineTest {
protected:
    // Loads the page, taps (100, 30) and waits until the element `id` has the page's focus.
    void loadAndFocus(const std::string& html, const std::string& id)
    {
        ASSERT_TRUE(webView->loadRequest(writePage("input.html", html)));
        ASSERT_TRUE(finished());
        fixture.tap({ 100, 30 });
        ASSERT_TRUE(waitFor([&] { return evaluate("document.activeElement.id").text() == id; }));
    }

    std::string value(const std::string& script = "f.value") { return evaluate(script).text(); }

    Desk::InputRouter router { fixture.window };
};

constexpr const char* twoFields = "<body style='margin:0'>"
                                  "<input id='f' style='width:300px;height:60px;font-size:30px'>"
                                  "<input id='g' style='width:300px;height:60px'>"
                                  "<a id='link' href='#' style='display:block;height:100px'>link</a></body>";

// An input method's composition shows in the field while it is open and is replaced by the
// committed text; the page hears the composition's events.
TEST_F(WebKitPageInputTest, ACompositionEndsWithTheCommittedTextInTheField)
{
    loadAndFocus(std::string(twoFields)
            + "<script>var seen = [], keys = []; f.addEventListener('keydown', function (e) { if (e.key !== 'Unidentified') keys.push(e.key); });"
              " ['compositionstart', 'compositionend'].forEach(function (name) {"
              " f.addEventListener(name, function (e) { seen.push(name + ':' + e.data); }); });</script>",
        "f");
    EXPECT_TRUE(router.insertText("a"));
    EXPECT_TRUE(router.setMarkedText("zh", 2));
    ASSERT_TRUE(waitFor([&] { return value() == "azh"; })) << value();
    EXPECT_TRUE(router.setMarkedText("中", 1));
    ASSERT_TRUE(waitFor([&] { return value() == "a中"; })) << value();
    EXPECT_TRUE(router.insertText("中文"));
    EXPECT_TRUE(router.setMarkedText("", 0));
    EXPECT_TRUE(router.insertText("!"));
    ASSERT_TRUE(waitFor([&] { return value() == "a中文!"; })) << value();
    EXPECT_EQ(value("seen.join(',')"), "compositionstart:,compositionend:中文");

    // A composition left with "" takes back what it showed.
    EXPECT_TRUE(router.setMarkedText("pin", 3));
    ASSERT_TRUE(waitFor([&] { return value() == "a中文!pin"; })) << value();
    EXPECT_TRUE(router.setMarkedText("", 0));
    EXPECT_TRUE(waitFor([&] { return value() == "a中文!"; })) << value();
    // Typing after it is typing again: the page hears its keys (a composition's are "Unidentified").
    EXPECT_TRUE(router.insertText("x"));
    EXPECT_TRUE(waitFor([&] { return value("keys.join()") == "a,!,x"; })) << value("keys.join()");
}

// The arrows, Home and End move the caret; Tab moves the focus; Escape reaches the page and
// takes the keyboard from it.
TEST_F(WebKitPageInputTest, KeysMoveTheCaretAndTheFocus)
{
    loadAndFocus(std::string(twoFields) + "<script>var keys = [];"
                                          " document.addEventListener('keydown', function (e) { keys.push(e.key); });</script>",
        "f");
    EXPECT_TRUE(router.insertText("abc"));
    EXPECT_TRUE(router.pressPageKey(Desk::InputRouter::PageKey::Left));
    EXPECT_TRUE(router.pressPageKey(Desk::InputRouter::PageKey::Left));
    EXPECT_TRUE(router.insertText("1"));
    EXPECT_TRUE(router.pressPageKey(Desk::InputRouter::PageKey::Right));
    EXPECT_TRUE(router.insertText("2"));
    EXPECT_TRUE(router.pressPageKey(Desk::InputRouter::PageKey::Home));
    EXPECT_TRUE(router.insertText("<"));
    EXPECT_TRUE(router.pressPageKey(Desk::InputRouter::PageKey::End));
    EXPECT_TRUE(router.insertText(">"));
    ASSERT_TRUE(waitFor([&] { return value() == "<a1b2c>"; })) << value();

    EXPECT_TRUE(router.pressPageKey(Desk::InputRouter::PageKey::Tab));
    EXPECT_TRUE(router.insertText("g"));
    ASSERT_TRUE(waitFor([&] { return value("g.value") == "g"; })) << value("g.value");
    EXPECT_EQ(value("document.activeElement.id"), "g");

    EXPECT_TRUE(router.pressPageKey(Desk::InputRouter::PageKey::Escape));
    EXPECT_TRUE(waitFor([&] { return value("keys[keys.length - 1]") == "Escape"; })) << value("keys.join()");
    EXPECT_NE(fixture.window->firstResponder(), webView);
    EXPECT_FALSE(router.pressPageKey(Desk::InputRouter::PageKey::Left)) << "the keyboard left the page";
}

// The desktop window hands its text, compositions and page keys to the page.
TEST_F(WebKitPageInputTest, TheDesktopWindowHandsCompositionsAndKeysToThePage)
{
    loadAndFocus(twoFields, "f");
    std::string error;
    auto desktop = Desk::DesktopWindow::open(fixture.window, { .scale = 1, .hidden = true }, &error);
    ASSERT_TRUE(desktop) << error;
    TestSupport::pushText(*desktop, "ab");
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::Left);
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::Left);
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::Right);
    TestSupport::pushComposition(*desktop, "zh", 2);
    desktop->pumpEvents();
    ASSERT_TRUE(waitFor([&] { return value() == "azhb"; })) << value();
    TestSupport::pushText(*desktop, "中");
    TestSupport::pushComposition(*desktop, "", 0);
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::Home);
    TestSupport::pushText(*desktop, "<");
    desktop->pumpEvents();
    EXPECT_TRUE(waitFor([&] { return value() == "<a中b"; })) << value();
}

namespace {

    // A listener on the document that notes each key's keydown and keyup in `log`; with `take`
    // it takes them (preventDefault), else it lets them go on as most pages do.
    std::string keyLogger(bool take)
    {
        return std::string("<script>var log = []; ['keydown', 'keyup'].forEach(function (type) {"
                           " document.addEventListener(type, function (e) {")
            + (take ? " e.preventDefault();" : "")
            + " log.push(type.slice(3) + ' ' + (e.key === ' ' ? 'Space' : e.key)); }); });</script>";
    }

}

// Keys pressed one at a time in the desktop window reach a page listening on its document,
// every keydown and keyup in order, whether the page takes them or lets them go on, in the page
// itself or in a frame of it; also once the pages were drawn at another scale since the tap
// (each moved to a new window of the engine's).
TEST_F(WebKitPageInputTest, EveryKeyReachesAPageWhetherItTakesItOrNot)
{
    std::string error;
    auto desktop = Desk::DesktopWindow::open(fixture.window, { .scale = 1, .hidden = true }, &error);
    ASSERT_TRUE(desktop) << error;
    using Key = TestSupport::DesktopKey;
    const struct {
        std::function<void()> press;
        const char* key;
    } keys[] = { { [&] { TestSupport::pushKey(*desktop, Key::Return); }, "Enter" },
        { [&] { TestSupport::pushKey(*desktop, Key::Up); }, "ArrowUp" },
        { [&] { TestSupport::pushText(*desktop, "a"); }, "a" },
        { [&] { TestSupport::pushKey(*desktop, Key::Down); }, "ArrowDown" },
        { [&] { TestSupport::pushText(*desktop, " "); }, "Space" },
        { [&] { TestSupport::pushKey(*desktop, Key::Left); }, "ArrowLeft" },
        { [&] { TestSupport::pushText(*desktop, "b"); }, "b" },
        { [&] { TestSupport::pushKey(*desktop, Key::Right); }, "ArrowRight" } };
    const std::string body = "<body style='margin:0;height:480px'>";
    const std::string frame = "<body style='margin:0'><iframe style='border:0;width:320px;height:480px' srcdoc=\""
        + keyLogger(false) + "\"></iframe>";
    const struct {
        const char* name;
        std::string html;
        // The page's log, and where the tap put the page's focus.
        const char* log;
        const char* focused;
        bool rescaled;
    } pages[] = {
        { "lets its keys go", body + keyLogger(false), "log", "document.activeElement === document.body", false },
        { "lets its keys go, drawn at another scale", body + keyLogger(false), "log",
            "document.activeElement === document.body", true },
        { "takes its keys, drawn at another scale", body + keyLogger(true), "log",
            "document.activeElement === document.body", true },
        { "lets its keys go in a frame, drawn at another scale", frame, "frames[0].log",
            "document.activeElement.tagName === 'IFRAME'", true },
    };
    int loads = 0;
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(webView->loadRequest(writePage("keys.html", page.html)));
        ASSERT_TRUE(finished(++loads));
        ASSERT_TRUE(waitFor([&] { return evaluate(std::string("typeof ") + page.log).text() == "object"; }));
        TestSupport::pushMouseClick(*desktop, 100, 100);
        desktop->pumpEvents();
        ASSERT_TRUE(waitFor([&] { return evaluate(page.focused).boolValue(); }));
        ASSERT_EQ(fixture.window->firstResponder(), webView);
        if (page.rescaled) {
            UI::ViewRenderer::render(*fixture.window, 2);
            desktop->present(true);
        }
        std::string expected;
        for (const auto& key : keys) {
            key.press();
            desktop->pumpEvents();
            // The next key goes once the page has heard this one go up, as a person types.
            std::string up = std::string("up ") + key.key;
            EXPECT_TRUE(waitFor([&] { return evaluate(std::string(page.log) + ".indexOf('" + up + "') >= 0").boolValue(); }))
                << up;
            expected += std::string(expected.empty() ? "" : ",") + "down " + key.key + "," + up;
        }
        EXPECT_EQ(evaluate(std::string(page.log) + ".join()").text(), expected);
    }
}

// The cursor over the page follows what the page shows under the pointer.
TEST_F(WebKitPageInputTest, TheCursorFollowsThePage)
{
    loadAndFocus(twoFields, "f");
    struct Case {
        Gfx::Point point;
        Desk::InputRouter::Cursor cursor;
    };
    for (const Case& row : { Case { { 100, 30 }, Desk::InputRouter::Cursor::Text },
             Case { { 100, 180 }, Desk::InputRouter::Cursor::Hand }, Case { { 100, 400 }, Desk::InputRouter::Cursor::Arrow },
             Case { { 100, 90 }, Desk::InputRouter::Cursor::Text } }) {
        router.hover(row.point);
        EXPECT_TRUE(waitFor([&] { return router.cursor() == row.cursor; })) << row.point.y;
    }
}

}
