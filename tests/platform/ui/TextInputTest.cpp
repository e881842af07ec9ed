#include "platform/foundation/Json.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextInput, AFieldsTextIsNeverNil)
{
    UiTests::UiFixture fixture;
    auto field = UI::TextField::make({ 0, 0, 200, 40 });
    EXPECT_FALSE(field->text().isNil());
    EXPECT_EQ(field->text(), "");
    field->setText("abc");
    field->setText(Fnd::Str());
    EXPECT_FALSE(field->text().isNil());
    EXPECT_EQ(field->text(), "");
}

// An input method composes in place: the marked part changes, shrinks and is committed, each
// change reported, and any other change of the text ends the composition.
TEST(TextInput, ACompositionIsMarkedUntilCommitted)
{
    UiTests::UiFixture fixture;
    auto field = UI::TextField::make({ 0, 0, 200, 40 });
    std::vector<std::string> changes;
    field->addAction([&] { changes.push_back(field->text().utf8() + (field->hasMarkedText() ? "*" : "")); },
        UI::ControlEventEditingChanged);
    field->setText("ab");
    EXPECT_TRUE(field->setMarkedText("x"));
    EXPECT_TRUE(field->setMarkedText("xi"));
    EXPECT_EQ(field->markedTextRange(), (Gfx::TextRange { 2, 2 }));
    field->deleteBackward();
    EXPECT_TRUE(field->insertText("喜"));
    EXPECT_EQ(changes, (std::vector<std::string> { "abx*", "abxi*", "abx*", "ab喜" }));
    EXPECT_FALSE(field->hasMarkedText());

    EXPECT_TRUE(field->setMarkedText("z"));
    EXPECT_TRUE(field->setMarkedText(""));
    EXPECT_FALSE(field->hasMarkedText()) << "an emptied composition ends";
    EXPECT_EQ(field->text(), "ab喜");
    EXPECT_TRUE(field->setMarkedText("z"));
    field->setText("c");
    EXPECT_FALSE(field->hasMarkedText());
    EXPECT_TRUE(field->insertText("d"));
    EXPECT_EQ(field->text(), "cd") << "typed at the end once the composition is gone";

    // The length hook is asked for marked text too.
    field->shouldChangeCharacters = [](UI::TextField&, Gfx::TextRange, const std::string& replacement) { return replacement != "no"; };
    EXPECT_FALSE(field->setMarkedText("no"));
    EXPECT_FALSE(field->hasMarkedText());
}

TEST(TextInput, EditingEventsKeyboardNotificationsAndLengthCap)
{
    UiTests::UiFixture fixture;
    auto field = UI::TextField::make({ 0, 0, 200, 40 });
    fixture.window->addSubview(field);
    std::vector<std::string> events;
    field->addAction([&] { events.push_back("begin"); }, UI::ControlEventEditingDidBegin);
    field->addAction([&] { events.push_back("changed"); }, UI::ControlEventEditingChanged);
    field->addAction([&] { events.push_back("end"); }, UI::ControlEventEditingDidEnd);
    // The delegate caps the text at 4 UTF-16 units, as screens do for codes.
    field->shouldChangeCharacters = [](UI::TextField& f, Gfx::TextRange range, const std::string& replacement) {
        return Fnd::Text16::length(f.text().utf8()) - range.length + Fnd::Text16::length(replacement) <= 4;
    };

    std::vector<std::pair<std::string, double>> posted;
    auto& center = Fnd::NotificationCenter::defaultCenter();
    auto token = center.addObserver("", nullptr, [&](const Fnd::Notification& n) {
        if (n.name.rfind("UIKeyboard", 0) == 0)
            posted.emplace_back(n.name, n.userInfo[UI::Keyboard::durationKey].doubleValue());
    });

    fixture.tap({ 10, 10 });
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(UI::Keyboard::shared().isVisible());
    EXPECT_TRUE(field->insertText("12"));
    EXPECT_TRUE(field->insertText("中文"));
    EXPECT_FALSE(field->insertText("5"));
    EXPECT_EQ(field->text(), "12中文");
    field->deleteBackward();
    EXPECT_EQ(field->text(), "12中");

    field->setSecureTextEntry(true);
    EXPECT_EQ(field->displayText(), "\u2022\u2022\u2022");

    // A taller keyboard while shown moves its frame; the same height posts nothing.
    std::vector<double> changedTops;
    auto changes = center.addObserver(UI::Keyboard::willChangeFrameNotification, nullptr, [&](const Fnd::Notification& n) {
        EXPECT_EQ(n.userInfo[UI::Keyboard::curveKey].intValue(), UI::Keyboard::systemCurve);
        changedTops.push_back(n.userInfo[UI::Keyboard::frameEndKey][1].doubleValue());
    });
    double height = UI::Keyboard::shared().height();
    UI::Keyboard::shared().setHeight(height + 40);
    UI::Keyboard::shared().setHeight(height + 40);
    UI::Keyboard::shared().setHeight(height);
    center.removeObserver(changes);
    double screenHeight = UI::Keyboard::shared().hiddenFrame().y();
    EXPECT_EQ(changedTops, (std::vector<double> { screenHeight - height - 40, screenHeight - height }));

    field->resignFirstResponder();
    fixture.loop().advance(0.3);
    EXPECT_EQ(events, (std::vector<std::string> { "begin", "changed", "changed", "changed", "end" }));
    // Each frame change comes first; hidden before its show finished: no did-show.
    std::vector<std::string> names;
    for (auto& [name, duration] : posted)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string> { UI::Keyboard::willChangeFrameNotification, UI::Keyboard::willShowNotification,
                         UI::Keyboard::willChangeFrameNotification, UI::Keyboard::willChangeFrameNotification,
                         UI::Keyboard::willChangeFrameNotification, UI::Keyboard::willHideNotification,
                         UI::Keyboard::didHideNotification }));
    EXPECT_EQ(posted[1].second, 0.25);
    center.removeObserver(token);
}

}
