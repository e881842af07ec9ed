/*
 * Checks how a bundle lists its folder, finds and reads resources, and reports its versions. The
 * fixture builds a small application folder on disk and points the environment's bundle at it, and
 * the tests then go through Bundle::main(), so both must be the same object. The last test leaves
 * out the fixture to see the bundle's defaults.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Config.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Creates the missing parent folders first, since an ofstream does not make them and would write
// nothing.
void bundleTestWrite(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class BundleTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_app = m_test.root() / "Zentho cid_77.app";
        // Made in an order unlike the listing's, so the listing cannot lean on creation order.
        bundleTestWrite(m_app / "z.txt", "z");
        bundleTestWrite(m_app / "_CodeSignature" / "cid_12", "");
        bundleTestWrite(m_app / "a-b.txt", "dash");
        bundleTestWrite(m_app / "a" / "b" / "udid1_00008030abc", "");
        bundleTestWrite(m_app / "a" / "c.txt", "c");
        bundleTestWrite(m_app / "A.txt", "upper");
        m_test.env().get<Fnd::Bundle>().setBundlePath(m_app);
    }

    TestSupport::TestEnvironment m_test;
    std::filesystem::path m_app;
};

// A folder is followed at once by its contents, and names are compared level by level. Sorting the
// full paths as plain text would put "a-b.txt" before "a/b", because "-" (2D) comes before "/"
// (2F). Capitals come first in byte order, then "_", then small letters.
TEST_F(BundleTest, ListsRelativePathsFoldersFirstInByteOrder)
{
    auto& bundle = Fnd::Bundle::main();
    EXPECT_EQ(bundle.bundleName(), "Zentho cid_77.app");
    EXPECT_EQ(bundle.contentsOfFolder(), (std::vector<std::string> {
                                             "A.txt",
                                             "_CodeSignature",
                                             "_CodeSignature/cid_12",
                                             "a",
                                             "a/b",
                                             "a/b/udid1_00008030abc",
                                             "a/c.txt",
                                             "a-b.txt",
                                             "z.txt",
                                         }));
    // Paths are relative to the folder asked for, so the "_CodeSignature/" prefix is gone.
    EXPECT_EQ(bundle.contentsOfFolder("_CodeSignature"), (std::vector<std::string> { "cid_12" }));
    EXPECT_TRUE(bundle.contentsOfFolder("missing").empty());

    // Another bundle path lists that folder, not what was listed of the first.
    const auto other = m_test.root() / "Other.app";
    bundleTestWrite(other / "_CodeSignature" / "cid_34", "");
    bundle.setBundlePath(other);
    EXPECT_EQ(bundle.contentsOfFolder(), (std::vector<std::string> { "_CodeSignature", "_CodeSignature/cid_34" }));
    EXPECT_EQ(bundle.contentsOfFolder("_CodeSignature"), (std::vector<std::string> { "cid_34" }));
}

TEST_F(BundleTest, FindsAndReadsResources)
{
    auto& bundle = Fnd::Bundle::main();
    EXPECT_EQ(bundle.pathForResource("c", "txt", "a"), Fnd::Str((m_app / "a" / "c.txt").string()));
    EXPECT_TRUE(bundle.pathForResource("c", "png", "a").isNil());
    // An empty name finds nothing; it does not resolve to the bundle folder itself.
    EXPECT_TRUE(bundle.pathForResource("").isNil());
    EXPECT_EQ(bundle.readFile("a-b.txt"), "dash");
    EXPECT_EQ(bundle.readFile("nothing.txt"), std::nullopt);
}

TEST(Bundle, DefaultsToTheResourceFolderAndReadsItsVersions)
{
    TestSupport::TestEnvironment test;
    auto& bundle = test.env().get<Fnd::Bundle>();
    EXPECT_EQ(bundle.bundlePath(), test.env().resourceDir());
    EXPECT_FALSE(bundle.shortVersion().empty());
    EXPECT_FALSE(bundle.buildVersion().empty());
    // The build version has to agree with the configuration's "app.version".
    EXPECT_EQ(bundle.buildVersion(), test.env().get<Fnd::Config>().text("app.version"));
    // The built-in configuration is itself a resource, readable through the bundle while it points
    // at the resource folder.
    EXPECT_EQ(bundle.readFile(Fnd::Config::builtInPath).has_value(), true);
}

}
