#include "platform/render/Bitmap.h"
#include "platform/render/Font.h"
#include "platform/render/FontConfig.h"
#include "platform/render/Painter.h"
#include "platform/render/StreamedFontFace.h"
#include "platform/render/TextLayout.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// How many mappings of the file the process holds other than the shaper's (HarfBuzz maps a
// font file without reserving swap: "nr" among the mapping's flags).
int reservedMappingsOf(const std::filesystem::path& file)
{
    std::ifstream smaps("/proc/self/smaps");
    int count = 0;
    bool ofFile = false;
    for (std::string line; std::getline(smaps, line);) {
        if (line.ends_with(" " + file.string()))
            ofFile = true;
        else if (line.rfind("VmFlags:", 0) == 0) {
            if (ofFile && (line + " ").find(" nr ") == std::string::npos)
                ++count;
            ofFile = false;
        }
    }
    return count;
}

// The CJK faces' glyphs are read through a stream: drawing bold and regular Chinese text draws
// it, and no CJK file is mapped for its glyphs (only the shaper maps it, for its tables).
TEST(StreamedFontFaceTest, ChineseTextIsDrawnWithoutMappingTheFaceForItsGlyphs)
{
    TestSupport::TestEnvironment environment;
    Gfx::FontConfig fonts(environment.root() / "fonts");
    ASSERT_TRUE(fonts.isComplete());
    Gfx::Painter painter({ 200, 60 }, 2);
    double y = 0;
    for (auto& font : { Gfx::Font::boldSystem(18), Gfx::Font::system(18) }) {
        Gfx::TextLayout layout(&fonts);
        layout.setText("充值成功，请稍后查看");
        layout.setFont(font);
        layout.setMaxSize({ 200, 0 });
        layout.draw(painter, { 0, y, 200, 30 });
        y += 30;
    }
    Gfx::Bitmap drawn = painter.takeBitmap();
    // Both lines carry ink.
    for (int line = 0; line < 2; ++line) {
        int inked = 0;
        for (int py = line * 60; py < line * 60 + 60; ++py)
            for (int px = 0; px < drawn.width(); ++px)
                inked += drawn.rgba(px, py).a > 128;
        EXPECT_GT(inked, 200) << "line " << line;
    }
    for (const auto& face : Gfx::FontConfig::faces()) {
        if (std::string(face.family) == "Noto Sans CJK SC") {
            EXPECT_EQ(reservedMappingsOf(face.file), 0) << face.file;
        }
    }
}

// The shared instance made ahead, its fonts ahead sorted and warmed on its thread (or by the
// warm-up steps when the main thread takes it first), then Chinese text drawn in each: still no
// CJK face is mapped. In a process of its own: the shared instance is made once a process.
int cjkFacesMappedAfterTheFontsAhead(bool threadFinishes)
{
    TestSupport::TestEnvironment environment;
    Gfx::FontConfig::makeSharedAhead();
    if (threadFinishes)
        Gfx::FontConfig::letAheadFinish();
    auto& fonts = Gfx::FontConfig::shared();
    while (Gfx::FontConfig::warmUpStep()) { }
    Gfx::Painter painter({ 200, 30 }, 2);
    for (const auto& font : fonts.fontsAhead()) {
        Gfx::TextLayout layout(&fonts);
        layout.setText("充值成功 Zentho");
        layout.setFont(font);
        layout.draw(painter, { 0, 0, 200, 30 });
    }
    int mapped = 0;
    for (const auto& face : Gfx::FontConfig::faces()) {
        if (std::string(face.family) == "Noto Sans CJK SC")
            mapped += reservedMappingsOf(face.file);
    }
    std::fprintf(stderr, "%zu fonts ahead, %d CJK mappings\n", fonts.fontsAhead().size(), mapped);
    return fonts.fontsAhead().empty() ? -1 : mapped;
}

TEST(StreamedFontFaceTest, TheFontsMadeAheadMapNoCjkFace)
{
    for (bool threadFinishes : { true, false }) {
        SCOPED_TRACE(threadFinishes ? "the thread finishes" : "taken at once");
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(std::exit(cjkFacesMappedAfterTheFontsAhead(threadFinishes)), testing::ExitedWithCode(0), "");
    }
}

// A face opened ahead on another thread is the one face() hands out later, once, whoever asks
// first: its own thread, a second opening ahead, or face() while it is still being read.
TEST(StreamedFontFaceTest, AFaceOpenedAheadIsTheFaceLaterAskedFor)
{
    const auto& faces = Gfx::FontConfig::faces();
    auto cjk = std::find_if(faces.begin(), faces.end(),
        [](const Gfx::FontConfig::Face& face) { return std::string(face.family) == "Noto Sans CJK SC"; });
    ASSERT_NE(cjk, faces.end());
    // Indexes of the collection no other test opens.
    Gfx::StreamedFontFace::openAhead(cjk->file, 5);
    Gfx::StreamedFontFace::openAhead(cjk->file, 5);
    Gfx::StreamedFontFace::openAhead(cjk->file, 6);
    std::vector<void*> seen(4);
    std::vector<std::thread> askers;
    for (size_t i = 0; i < seen.size(); ++i)
        askers.emplace_back([&, i] { seen[i] = Gfx::StreamedFontFace::face(cjk->file, i % 2 ? 6 : 5); });
    for (auto& asker : askers)
        asker.join();
    ASSERT_NE(seen[0], nullptr);
    ASSERT_NE(seen[1], nullptr);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(seen[2], seen[0]);
    EXPECT_EQ(seen[3], seen[1]);
    EXPECT_EQ(Gfx::StreamedFontFace::face(cjk->file, 5), seen[0]);

    // A file that is no face: null, ahead or not.
    Gfx::StreamedFontFace::openAhead("/dev/null", 0);
    EXPECT_EQ(Gfx::StreamedFontFace::face("/dev/null", 0), nullptr);
    EXPECT_EQ(Gfx::StreamedFontFace::face("/nonexistent/font.ttc", 0), nullptr);
}

// Opening the faces ahead starts the CJK faces, and only those: the Liberation faces are mapped
// by FreeType as usual.
TEST(StreamedFontFaceTest, OpeningTheFacesAheadStartsTheCjkFacesOnly)
{
    Gfx::FontConfig::openFacesAhead();
    for (const auto& face : Gfx::FontConfig::faces()) {
        bool cjk = std::string(face.family) == "Noto Sans CJK SC";
        EXPECT_EQ(Gfx::StreamedFontFace::isKnown(face.file, face.index), cjk) << face.file;
        if (cjk) {
            EXPECT_NE(Gfx::StreamedFontFace::face(face.file, face.index), nullptr) << face.file;
        }
    }
}

}
