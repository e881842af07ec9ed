/*
 * Checks the HomeCommonCell row: what it shows for different kinds of game, how it changes when it
 * is reused, and where its button leads. A single row takes one model after another and is read
 * directly. The button test shows a real page first, so that the action has a navigation stack to
 * push onto and a tab controller to present from, and it clears the screen again after each case.
 */
#include "kernel/models/GameModel.h"
#include "gamedetail/BTGameDetailVC.h"
#include "home/HomeCommonCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/home/common/HomeCommonFixture.h"
#include "tests/support/RealFlow.h"

namespace HomeCommonTests {

using Fnd::Json;

class HomeCommonRow : public HomeCommonFixture {
protected:
    // The base is a discount game with a size and no labels, so without extra fields the row has a
    // badge and both parts of the type text but no tags. Given fields overwrite the base by key.
    static std::shared_ptr<GameModel> game(Json::ObjectType fields)
    {
        Json::ObjectType base { { "gameid", Json("208") }, { "gamename", Json("赤壁烽火") }, { "genre_str", Json("策略 三国") },
            { "client_size", Json("1210.8") }, { "game_type", Json(2) }, { "discount", Json("1") } };
        for (auto& [key, value] : fields)
            base[key] = value;
        return GameModel::modelWithDict(Json(std::move(base)));
    }
    static Json labels(int count)
    {
        Json list = Json::array();
        for (int i = 0; i < count; ++i)
            list.push_back(Json::object({ { "label_name", Json("标签" + std::to_string(i)) }, { "bgcolor", Json("#FF5543") } }));
        return list;
    }
    // Tags are recognised by view tags 1 to 3 among the card's subviews; hidden ones left from an
    // earlier model are skipped. The result follows the subview order, and the position check
    // relies on that running from left to right.
    static std::vector<std::shared_ptr<UI::Label>> shownTags(HomeCommonCell& cell)
    {
        std::vector<std::shared_ptr<UI::Label>> tags;
        for (auto& view : cell.card->subviews()) {
            auto label = std::dynamic_pointer_cast<UI::Label>(view);
            if (label && view->tag() >= 1 && view->tag() <= 3 && !view->isHidden())
                tags.push_back(label);
        }
        return tags;
    }
    // GoogleTest makes a new fixture for each test, so a test starts with a fresh row and then
    // reuses it for all its cases.
    std::shared_ptr<HomeCommonCell> cell { HomeCommonCell::initWithReuseIdentifier("HomeCommonCell") };
};

TEST_F(HomeCommonRow, ShowsTheTypeTextBadgeTagsAndButtonOfEachKindOfGame)
{
    struct Case {
        const char* name;
        Json::ObjectType fields;
        const char* typeText;
        bool badge;
        size_t tags;
        const char* button;
    };
    // The size stands before the genre unless it is "0" or empty, or the labels and first label
    // together reach three. Tags stop at three, so three labels and a first label still give 3.
    // Game type 1 or hide_discount_label 1 removes the badge, while a flag of 2 does not. Only
    // type 3 gets 开始 on its button.
    const Case cases[] = {
        { "discount game with a size", { { "game_labels", labels(2) } }, "1210.8M | 策略 三国", true, 2, "下载" },
        { "no size", { { "client_size", Json("0") }, { "game_labels", labels(2) } }, "策略 三国", true, 2, "下载" },
        { "three labels and a first label: the genre alone, three tags",
            { { "game_labels", labels(3) }, { "first_label", Json::object({ { "label_name", Json("首") }, { "bgcolor", Json("288DFF") } }) } },
            "策略 三国", true, 3, "下载" },
        { "three labels: the genre alone", { { "game_labels", labels(3) } }, "策略 三国", true, 3, "下载" },
        { "two labels and a first label: the genre alone",
            { { "game_labels", labels(2) }, { "first_label", Json::object({ { "label_name", Json("首") }, { "bgcolor", Json("288DFF") } }) } },
            "策略 三国", true, 3, "下载" },
        { "BT game: no badge, no tags", { { "game_type", Json(1) }, { "game_labels", labels(2) } }, "1210.8M | 策略 三国", false, 0, "下载" },
        { "hidden discount", { { "hide_discount_label", Json(1) } }, "1210.8M | 策略 三国", false, 0, "下载" },
        { "H5 game starts", { { "game_type", Json(3) }, { "client_size", Json("") } }, "策略 三国", true, 0, "开始" },
        { "another type downloads", { { "game_type", Json(4) }, { "game_labels", labels(1) } }, "1210.8M | 策略 三国", true, 1, "下载" },
        { "BT game with a hidden discount", { { "game_type", Json(1) }, { "hide_discount_label", Json(1) } }, "1210.8M | 策略 三国", false, 0,
            "下载" },
        { "hide flag other than 1", { { "hide_discount_label", Json(2) } }, "1210.8M | 策略 三国", true, 0, "下载" },
        { "H5 game with tags", { { "game_type", Json(3) }, { "game_labels", labels(2) } }, "1210.8M | 策略 三国", true, 2, "开始" },
    };
    // The order of the cases matters for reuse: the BT game follows a row with three tags, so it
    // also shows that old tags get hidden.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        cell->setGameModel(game(test.fields));
        EXPECT_EQ(cell->typeLab->text().utf8(), test.typeText);
        EXPECT_EQ(!cell->disImg->isHidden(), test.badge);
        EXPECT_EQ(shownTags(*cell).size(), test.tags);
        EXPECT_EQ(cell->m_downBtn->currentTitle().utf8(), test.button);
        EXPECT_EQ(cell->nameLab->text().utf8(), "赤壁烽火");
        EXPECT_DOUBLE_EQ(cell->disImg->frame().x(), cell->nameLab->frame().maxX()) << "the badge follows the name";
        // Tags start just after the type text, one after another.
        double x = cell->typeLab->frame().maxX() + 2;
        // If the type text ends at 100 and the first tag is 30 wide, that tag starts at 102 and
        // the next one at 132 plus fitted(7).
        for (auto& tag : shownTags(*cell)) {
            EXPECT_DOUBLE_EQ(tag->frame().x(), x);
            x = tag->frame().maxX() + UI::Screen::fitted(7);
        }
    }
}

TEST_F(HomeCommonRow, AReusedRowSwitchesBetweenTheFlashGradientAndThePlainBadge)
{
    // The base discount is 1, so 0.5折 shows that the flash value was taken.
    auto flash = game({ { "is_flash", Json(1) }, { "flash_discount", Json("0.5") } });
    auto plain = game({ { "discount", Json("3") } });
    cell->setGameModel(flash);
    EXPECT_FALSE(cell->disLayer->isHidden());
    ASSERT_TRUE(cell->disLab->attributedText());
    EXPECT_EQ(cell->disLab->attributedText()->string(), "0.5折");
    cell->setGameModel(plain);
    EXPECT_TRUE(cell->disLayer->isHidden());
    EXPECT_EQ(cell->disLab->attributedText()->string(), "3折");
    // Back to flash, as the layer hidden for the plain game must be able to return.
    cell->setGameModel(flash);
    EXPECT_FALSE(cell->disLayer->isHidden());
}

TEST_F(HomeCommonRow, TheButtonOpensTheDetailPageOfAGameWithNothingToInstall)
{
    showPage(11, 21);
    struct Case {
        const char* name;
        Json::ObjectType fields;
        bool detail;
    };
    // An error text or is_ios_lost opens the detail page even when there is a link, and the text
    // "(null)" counts as no link. Only a link with neither of them goes on to the download.
    const Case cases[] = {
        { "download error beats the link", { { "game_download_error", Json("暂不支持") }, { "game_download_url", Json("https://web.sandbox.test/dl/208.ipa") } }, true },
        { "no package for iOS", { { "is_ios_lost", Json(1) }, { "game_download_url", Json("https://web.sandbox.test/dl/208.ipa") } }, true },
        { "no link", { { "game_download_url", Json("(null)") } }, true },
        { "a link downloads", { { "game_download_url", Json("https://web.sandbox.test/dl/208.ipa") } }, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        cell->setGameModel(game(test.fields));
        // Calls the button's action directly, as this row is not placed in the page that is
        // showing.
        cell->downClick();
        settle();
        // The cast gives null for any other controller on top, so one comparison covers both
        // outcomes.
        auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
        EXPECT_EQ(detail != nullptr, test.detail);
        if (detail) {
            EXPECT_EQ(detail->gameid.utf8(), "208");
            // Back to the page before the next case; a detail page left on top would be taken for
            // that case's result.
            navigation->popViewController(false);
        } else {
            // Nobody is logged in: the download action asks for a login first.
            EXPECT_TRUE(tabs->presentedViewController());
            tabs->dismissViewController(false);
        }
        settle();
    }
    TestSupport::expectRealFlow(peer.server);
}

}
