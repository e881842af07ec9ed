#include "platform/desktop/DesktopPhotoPicker.h"
#include "platform/desktop/PortalFileChooser.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "platform/render/ImageEncoder.h"
#include "tests/app/FakePortal.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

// The portal's chooser over a real D-Bus round trip: the client on one connection, the fake
// portal on another, a bus of the test's own between them.
class PortalFileChooserTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!portal.running())
            GTEST_SKIP() << "no dbus-daemon";
    }

    // Answers with the chooser the fallback stands for; counts its uses.
    Desk::PortalFileChooser::Fallback fallback()
    {
        return [this](Desk::FileChoiceCompletion completion) {
            ++fallbacks;
            completion({ true, { "from the fallback" }, {} });
        };
    }

    Desk::FileChoiceCompletion answering()
    {
        return [this](Desk::FileChoice choice) { answer = std::move(choice); };
    }

    // Runs the loop until the chooser answered; the answer.
    Desk::FileChoice answered()
    {
        EXPECT_TRUE(loop.runUntil([&] { return answer.has_value(); }, TestSupport::realWait())) << "the chooser answers";
        Desk::FileChoice choice = answer.value_or(Desk::FileChoice {});
        answer.reset();
        return choice;
    }

    std::string picture(const std::string& name, int width)
    {
        Gfx::Bitmap bitmap(width, 3);
        bitmap.fill(Gfx::Color::rgb(0x30A050));
        auto path = (environment.root() / name).string();
        EXPECT_TRUE(Gfx::ImageEncoder::writePng(bitmap, path));
        return path;
    }

    TestSupport::TestEnvironment environment;
    Fnd::RunLoop& loop { environment.env().get<Fnd::RunLoop>() };
    TestDesk::FakePortal portal { environment.root() };
    std::optional<Desk::FileChoice> answer;
    int fallbacks { 0 };
};

// The portal's Response gives the chosen files' paths (file URIs only, their escapes decoded);
// the request asks for pictures, several only when more than one may be chosen; a cancel
// gives nothing; saving suggests the name.
TEST_F(PortalFileChooserTest, ThePortalsAnswerGivesTheChosenFiles)
{
    ASSERT_TRUE(portal.serve());
    auto root = environment.root().string();
    portal.answerWith(0, { "file://" + root + "/one.png", "file://" + root + "/with%20space.png", "https://elsewhere.test/two.png" });
    Desk::PortalFileChooser::choosePictures(portal.address(), 3, answering(), fallback());
    EXPECT_FALSE(answer) << "answers on a later turn";
    auto choice = answered();
    EXPECT_TRUE(choice.available);
    EXPECT_EQ(choice.paths, (std::vector<std::string> { root + "/one.png", root + "/with space.png" }));
    ASSERT_EQ(portal.calls().size(), 1u);
    auto call = portal.calls().back();
    EXPECT_EQ(call.method, "OpenFile");
    EXPECT_EQ(call.title, "Choose pictures");
    EXPECT_TRUE(call.multiple);
    EXPECT_TRUE(call.modal);
    EXPECT_NE(call.filters.find("'Pictures'"), std::string::npos) << call.filters;
    for (const char* type : { "image/png", "image/jpeg", "image/gif", "image/webp" })
        EXPECT_NE(call.filters.find(type), std::string::npos) << type;

    // One at most: a single file.
    Desk::PortalFileChooser::choosePictures(portal.address(), 1, answering(), fallback());
    answered();
    EXPECT_FALSE(portal.calls().back().multiple);

    // Cancelled: nothing chosen, and no other chooser.
    portal.answerWith(1, {});
    Desk::PortalFileChooser::choosePictures(portal.address(), 2, answering(), fallback());
    choice = answered();
    EXPECT_TRUE(choice.available);
    EXPECT_TRUE(choice.paths.empty());

    portal.answerWith(0, { "file://" + root + "/qr%20code.png" });
    Desk::PortalFileChooser::chooseSaveFile(portal.address(), "qr code.png", answering(), fallback());
    EXPECT_EQ(answered().paths, std::vector<std::string> { root + "/qr code.png" });
    EXPECT_EQ(portal.calls().back().method, "SaveFile");
    EXPECT_EQ(portal.calls().back().title, "Save picture");
    EXPECT_EQ(portal.calls().back().currentName, "qr code.png");
    EXPECT_EQ(fallbacks, 0);
}

// Where the session has no bus, or its bus no portal, the other chooser answers.
TEST_F(PortalFileChooserTest, WithoutAPortalTheOtherChooserAnswers)
{
    const std::string addresses[] = {
        portal.address(), // a bus without the portal
        "unix:path=" + (environment.root() / "no-bus-here").string(),
        "",
    };
    for (const auto& address : addresses) {
        fallbacks = 0;
        Desk::PortalFileChooser::choosePictures(address, 2, answering(), fallback());
        EXPECT_EQ(answered().paths, std::vector<std::string> { "from the fallback" }) << address;
        EXPECT_EQ(fallbacks, 1) << address;
        Desk::PortalFileChooser::chooseSaveFile(address, "a.png", answering(), fallback());
        EXPECT_EQ(answered().paths, std::vector<std::string> { "from the fallback" }) << address;
        EXPECT_EQ(fallbacks, 2) << address;
    }
}

// The photo picker over the portal: the chosen pictures become assets up to the maximum; asked
// again while the chooser is open, it opens no second one and answers that request as
// cancelled, and the open one still gives its pictures.
TEST_F(PortalFileChooserTest, ThePickerTakesPicturesFromThePortalOneChooserAtATime)
{
    ASSERT_TRUE(portal.serve());
    portal.holdAnswers();
    auto first = picture("first.png", 7);
    auto second = picture("second.png", 9);
    auto third = picture("third.png", 11);
    portal.answerWith(0, { "file://" + first, "file://" + second, "file://" + third });
    std::string address = portal.address();
    Desk::DesktopPhotoPicker picker(
        [&](int maxCount, Desk::FileChoiceCompletion completion) {
            Desk::PortalFileChooser::choosePictures(address, maxCount, std::move(completion), fallback());
        },
        [&](const std::string& name, Desk::FileChoiceCompletion completion) {
            Desk::PortalFileChooser::chooseSaveFile(address, name, std::move(completion), fallback());
        });
    Svc::PhotoPickerOptions options;
    options.maxImagesCount = 2;
    std::optional<Svc::PhotoPickResult> picked;
    picker.present(options, [&](const Svc::PhotoPickResult& result) { picked = result; }, [] { ADD_FAILURE() << "the first is not cancelled"; });
    ASSERT_TRUE(loop.runUntil([&] { return portal.calls().size() == 1; }, TestSupport::realWait())) << "the portal's chooser opens";

    bool secondCancelled = false;
    picker.present(options, [](const Svc::PhotoPickResult&) { ADD_FAILURE() << "the second picks nothing"; }, [&] { secondCancelled = true; });
    Fnd::Str saveError;
    picker.savePhoto(Gfx::Image::make(Gfx::Bitmap(2, 2)), [&](const Fnd::Str& error) { saveError = error; });
    ASSERT_TRUE(loop.runUntil([&] { return secondCancelled && !saveError.isNil(); }, TestSupport::realWait()));
    EXPECT_EQ(saveError.utf8(), "cancelled");
    EXPECT_EQ(portal.calls().size(), 1u) << "no second chooser";
    EXPECT_FALSE(picked);

    EXPECT_EQ(portal.respond(), 1u);
    ASSERT_TRUE(loop.runUntil([&] { return picked.has_value(); }, TestSupport::realWait()));
    EXPECT_EQ(picked->assets, (std::vector<std::string> { first, second }));
    ASSERT_EQ(picked->photos.size(), 2u);
    EXPECT_EQ(picked->photos[1]->bitmap().width(), 9);

    // Answered, the picker opens a chooser again.
    picked.reset();
    picker.present(options, [&](const Svc::PhotoPickResult& result) { picked = result; }, [] { ADD_FAILURE(); });
    ASSERT_TRUE(loop.runUntil([&] { return portal.calls().size() == 2; }, TestSupport::realWait()));
    portal.respond();
    ASSERT_TRUE(loop.runUntil([&] { return picked.has_value(); }, TestSupport::realWait()));
    EXPECT_EQ(fallbacks, 0);
}
