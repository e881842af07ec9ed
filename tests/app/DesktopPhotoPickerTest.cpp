#include "platform/desktop/DesktopPhotoPicker.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "platform/render/ImageEncoder.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AppDesktopPhotoPickerTests {

struct DesktopPhotoPickerTest : ::testing::Test {
    // Answers `choice` on a later turn, as a chooser does.
    static void answerLater(Desk::FileChoice choice, Desk::FileChoiceCompletion completion)
    {
        // Both are captured by value because the block runs after this function has returned.
        Fnd::RunLoop::main().dispatchAsync([choice, completion] { completion(choice); });
    }
    // A chooser that answers `paths` and records the maximum it was given.
    Desk::DesktopPhotoPicker::OpenChooser answering(std::vector<std::string> paths)
    {
        // The paths are copied into the chooser, but askedMax is reached through the fixture, so a
        // picker holding this chooser must not call it after the test ends. An empty list of paths
        // stands for a dialog closed without a choice.
        return [this, paths](int maxCount, Desk::FileChoiceCompletion completion) {
            askedMax.push_back(maxCount);
            answerLater({ true, paths, {} }, std::move(completion));
        };
    }
    // Writes a one-colour PNG of the given size and returns its path. A failed write is recorded
    // as a test failure, but the path is still returned.
    std::string picture(const std::string& name, int width, int height)
    {
        Gfx::Bitmap bitmap(width, height);
        bitmap.fill(Gfx::Color::rgb(0xC82828));
        auto path = (environment.root() / name).string();
        EXPECT_TRUE(Gfx::ImageEncoder::writePng(bitmap, path));
        return path;
    }
    // The leading false says that no chooser could be shown, which differs from true with no
    // paths, a cancel. The text is the reason the picker passes on. It has the save chooser's
    // signature; the open chooser is adapted to it where needed.
    static void unavailable(const std::string&, Desk::FileChoiceCompletion completion)
    {
        answerLater({ false, {}, "No file chooser is available on this desktop (libgtk-3.so.0: not found)." }, std::move(completion));
    }

    TestSupport::TestEnvironment environment;
    std::vector<int> askedMax;
};

TEST_F(DesktopPhotoPickerTest, ChosenFilesBecomeDecodedAssetsUpToTheMaximum)
{
    auto first = picture("first.png", 30, 20);
    auto notPicture = (environment.root() / "notes.png").string();
    std::ofstream(notPicture) << "not a picture";
    auto second = picture("second.png", 8, 12);
    auto third = picture("third.png", 5, 5);
    // With a maximum of 2, the unreadable notes.png takes up no place: first.png and second.png
    // are picked, and third.png falls beyond the limit.
    Desk::DesktopPhotoPicker picker(answering({ first, notPicture, second, third }), unavailable);
    Svc::PhotoPickerOptions options;
    options.maxImagesCount = 2;
    std::optional<Svc::PhotoPickResult> picked;
    picker.present(options, [&](const Svc::PhotoPickResult& result) { picked = result; }, [] { FAIL(); });
    EXPECT_FALSE(picked) << "answers on a later loop turn";
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    ASSERT_TRUE(picked);
    EXPECT_EQ(askedMax, std::vector<int> { 2 });
    EXPECT_EQ(picked->assets, (std::vector<std::string> { first, second }));
    ASSERT_EQ(picked->photos.size(), 2u);
    EXPECT_EQ(picked->photos[0]->bitmap().width(), 30);
    EXPECT_EQ(picked->photos[1]->bitmap().height(), 12);
    // A file left out of a successful pick does not set the message.
    EXPECT_TRUE(picker.message().empty());

    // Nothing chosen is a cancel.
    Desk::DesktopPhotoPicker cancelled(answering({}), unavailable);
    bool didCancel = false;
    cancelled.present(options, [](const Svc::PhotoPickResult&) { FAIL(); }, [&] { didCancel = true; });
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    EXPECT_TRUE(didCancel);

    // The loop runs on while the person chooses; the answer arrives when they do.
    Desk::FileChoiceCompletion person;
    // This chooser only keeps the completion, so the test decides when the answer comes.
    Desk::DesktopPhotoPicker waiting([&](int, Desk::FileChoiceCompletion completion) { person = std::move(completion); }, unavailable);
    // Cleared so that the checks below speak of this pick and not of the first one.
    picked.reset();
    waiting.present(options, [&](const Svc::PhotoPickResult& result) { picked = result; }, [] { FAIL(); });
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    EXPECT_FALSE(picked);
    ASSERT_TRUE(person);
    person({ true, { third }, {} });
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->assets, std::vector<std::string> { third });

    // With no room for a picture no chooser opens, and none is missing.
    askedMax.clear();
    didCancel = false;
    // askedMax was emptied above because the two earlier pickers each recorded a 2; if it is still
    // empty afterwards, the chooser was never called.
    options.maxImagesCount = 0;
    std::vector<std::string> shown;
    picker.setNotice([&](const std::string& text) { shown.push_back(text); });
    picker.present(options, [](const Svc::PhotoPickResult&) { FAIL(); }, [&] { didCancel = true; });
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    EXPECT_TRUE(didCancel);
    EXPECT_TRUE(askedMax.empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(DesktopPhotoPickerTest, WithoutAChooserItSaysSoAndPicksNothing)
{
    // The open chooser receives a count where the save chooser receives a name, so this wrapper
    // drops the count and passes an empty name.
    Desk::DesktopPhotoPicker picker([](int, Desk::FileChoiceCompletion completion) { unavailable("", std::move(completion)); }, unavailable);
    std::vector<std::string> shown;
    picker.setNotice([&](const std::string& text) { shown.push_back(text); });
    bool didCancel = false;
    Svc::PhotoPickerOptions options;
    options.maxImagesCount = 1;
    picker.present(options, [](const Svc::PhotoPickResult&) { FAIL(); }, [&] { didCancel = true; });
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    EXPECT_TRUE(didCancel);
    EXPECT_NE(picker.message().find("No file chooser is available"), std::string::npos);
    EXPECT_EQ(shown, std::vector<std::string> { Desk::DesktopPhotoPicker::noChooserNotice }) << "told on screen";

    Fnd::Str error;
    // savePhoto answers with an error text, or with a nil string when the picture was written.
    picker.savePhoto(Gfx::Image::make(Gfx::Bitmap(4, 4)), [&](const Fnd::Str& answer) { error = answer; });
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    EXPECT_NE(error.utf8().find("No file chooser is available"), std::string::npos);
    // One notice came from present and one from savePhoto: each failed attempt tells the person
    // again.
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(DesktopPhotoPickerTest, SavingWritesThePictureToTheChosenFile)
{
    auto target = (environment.root() / "qr code.png").string();
    std::vector<std::string> suggested;
    Desk::DesktopPhotoPicker picker(answering({}), [&](const std::string& name, Desk::FileChoiceCompletion completion) {
        suggested.push_back(name);
        answerLater({ true, { target }, {} }, std::move(completion));
    });
    Gfx::Bitmap bitmap(16, 9);
    bitmap.fill(Gfx::Color::rgb(0x000000));
    // Starts as a non-nil text, so the nil check below passes only if the completion really ran
    // and reported success.
    Fnd::Str error = "unanswered";
    picker.savePhoto(Gfx::Image::make(bitmap), [&](const Fnd::Str& answer) { error = answer; });
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    EXPECT_TRUE(error.isNil()) << error.utf8();
    EXPECT_EQ(suggested.size(), 1u);
    // Loaded back from disk, which shows that the file holds a decodable picture of the same size,
    // 16 by 9.
    auto saved = Gfx::Image::load(target);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->bitmap().width(), 16);
    EXPECT_EQ(saved->bitmap().height(), 9);
}

// Only regular files up to the limit are read: a device, a pipe without a writer, a file over
// the limit and a text file named as a picture are left out, the person told which and why in
// one notice, and the pictures among them are picked.
TEST_F(DesktopPhotoPickerTest, TakesOnlyRegularPictureFilesWithinTheLimitAndSaysWhatItRefused)
{
    auto small = picture("small.png", 6, 4);
    // Read whole: a WebP one byte short does not decode.
    auto webp = (environment.root() / "still.webp").string();
    std::filesystem::copy_file(TestSupport::sourceDir() / "tests/platform/render/fixtures/still.webp", webp);
    // A picture padded to exactly the limit (the decoder stops at its end), and one byte past it.
    auto atLimit = picture("at limit.png", 7, 3);
    // Growing a file this way appends zero bytes after the PNG data.
    std::filesystem::resize_file(atLimit, Desk::DesktopPhotoPicker::maxFileBytes);
    auto overLimit = picture("over limit.png", 7, 3);
    std::filesystem::resize_file(overLimit, Desk::DesktopPhotoPicker::maxFileBytes + 1);
    auto fifo = (environment.root() / "pipe.png").string();
    // Opening a pipe for reading normally blocks until a writer appears, so a picker that simply
    // opened it would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto text = (environment.root() / "notes.png").string();
    std::ofstream(text) << "not a picture";

    // Refused and good files are interleaved, so the checks below also show that both the picks
    // and the refusals keep the chosen order.
    Desk::DesktopPhotoPicker picker(answering({ "/dev/zero", small, fifo, overLimit, text, atLimit, webp }), unavailable);
    std::vector<std::string> shown;
    picker.setNotice([&](const std::string& notice) { shown.push_back(notice); });
    Svc::PhotoPickerOptions options;
    // Above the seven files offered, so a file is missing from the result only because it was
    // refused.
    options.maxImagesCount = 9;
    std::optional<Svc::PhotoPickResult> picked;
    picker.present(options, [&](const Svc::PhotoPickResult& result) { picked = result; }, [] { FAIL(); });
    // Expects rather than asserts, so that a failure here still reaches the step below that frees
    // a stuck reader.
    EXPECT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    // A reader stuck opening the pipe would be let go here.
    if (int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0)
        ::close(writer);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->assets, (std::vector<std::string> { small, atLimit, webp }));
    ASSERT_EQ(picked->photos.size(), 3u);
    EXPECT_EQ(picked->photos[1]->bitmap().width(), 7);
    // One notice lists all four refusals by file name without the directory, each with its own
    // reason.
    EXPECT_EQ(shown,
        std::vector<std::string> { "Not added: zero (not a file), pipe.png (not a file), over limit.png (larger than 20 MB), "
                                   "notes.png (not a picture)." });

    // Nothing left: a cancel, still with the notice.
    Desk::DesktopPhotoPicker refusing(answering({ "/dev/zero" }), unavailable);
    // Appends to the same list as the first picker, so back() below is this picker's notice.
    refusing.setNotice([&](const std::string& notice) { shown.push_back(notice); });
    bool didCancel = false;
    refusing.present(options, [](const Svc::PhotoPickResult&) { FAIL(); }, [&] { didCancel = true; });
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    EXPECT_TRUE(didCancel);
    EXPECT_EQ(shown.back(), "Not added: zero (not a file).");
}

// The chosen files are read and decoded off the main thread: while the work queue is held, the
// loop turns and the answer waits; once it is let go, the pictures arrive.
TEST_F(DesktopPhotoPickerTest, ReadsTheChosenFilesWhileTheRunLoopTurns)
{
    auto chosen = picture("chosen.png", 5, 5);
    std::promise<void> release;
    // A shared future can be copied into the job, which a plain future cannot. If the test returns
    // early, destroying the promise also ends the wait, so the job is not held forever.
    std::shared_future<void> released = release.get_future().share();
    // Occupies the queue before the picker hands over its reading. The empty function it returns
    // leaves nothing to run afterwards.
    Fnd::WorkQueue::shared().submit("held by the test", [released] {
        released.wait();
        return std::function<void()> {};
    });
    Desk::DesktopPhotoPicker picker(answering({ chosen }), unavailable);
    Svc::PhotoPickerOptions options;
    options.maxImagesCount = 1;
    std::optional<Svc::PhotoPickResult> picked;
    picker.present(options, [&](const Svc::PhotoPickResult& result) { picked = result; }, [] { FAIL(); });
    int turns = 0;
    // Posts itself again until the count reaches 5: turns 1 to 4 repost and the fifth does not. It
    // captures itself by reference, so it must outlive the turns it has queued.
    std::function<void()> turn = [&] {
        if (++turns < 5)
            Fnd::RunLoop::main().dispatchAsync(turn);
    };
    Fnd::RunLoop::main().dispatchAsync(turn);
    // Waits for the count and not for idleness, since the held job keeps the pick unfinished.
    ASSERT_TRUE(Fnd::RunLoop::main().runUntil([&] { return turns == 5; }, TestSupport::realWait()))
        << "the loop did not turn five times within " << TestSupport::realWait() << " s";
    // Shows that the pick had already got past the chooser, so the missing result below is due to
    // the held reading.
    EXPECT_EQ(askedMax, std::vector<int> { 1 }) << "the chooser answered";
    EXPECT_FALSE(picked) << "not read on the main thread";
    release.set_value();
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->assets, std::vector<std::string> { chosen });
}

}
