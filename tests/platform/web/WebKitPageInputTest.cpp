#include "tests/platform/web/WebKitPageFixture.h"

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/InputRouter.h"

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
    desktop->pushText("ab");
    desktop->pushKey(Desk::DesktopWindow::Key::Left);
    desktop->pushKey(Desk::DesktopWindow::Key::Left);
    desktop->pushKey(Desk::DesktopWindow::Key::Right);
    desktop->pushComposition("zh", 2);
    desktop->pumpEvents();
    ASSERT_TRUE(waitFor([&] { return value() == "azhb"; })) << value();
    desktop->pushText("中");
    desktop->pushComposition("", 0);
    desktop->pushKey(Desk::DesktopWindow::Key::Home);
    desktop->pushText("<");
    desktop->pumpEvents();
    EXPECT_TRUE(waitFor([&] { return value() == "<a中b"; })) << value();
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
