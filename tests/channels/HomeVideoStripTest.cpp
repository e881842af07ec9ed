#include "channels/BTGameVC.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/channels/ChannelFrameFixture.h"
#include "channels/HomeVideoListView.h"
#include "channels/HomeVideoListViewCell.h"
#include "channels/HomeVideoListViewLayout.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using ChannelFrameTests::ChannelFrameFixture;

// The BT page's video strip with its cards laid out, the strip scrolled into view.
class HomeVideoStripTest : public ChannelFrameFixture {
protected:
    std::shared_ptr<HomeVideoListView> stripInView()
    {
        page = BTGameVC::make();
        show(page);
        auto strip = page->m_homeVideoListView;
        if (!strip)
            return nullptr;
        page->gameTable->setContentOffset({ 0, strip->frame().y() - 100 });
        settle();
        strip->collectionView()->layoutIfNeeded();
        return strip;
    }
    std::shared_ptr<HomeVideoListViewCell> card(const HomeVideoListView& strip, std::int64_t item)
    {
        return std::dynamic_pointer_cast<HomeVideoListViewCell>(
            strip.collectionView()->cellForItemAtIndexPath(UI::IndexPath::forItem(item, 0)));
    }
    // "play" or "stop" (the picture over the video) or "paused" (the video frame kept) per card.
    static std::string state(const HomeVideoListViewCell& cell)
    {
        if (cell.isPlay)
            return "play";
        return cell.m_headImg->isHidden() ? "paused" : "stop";
    }
    static void post(const char* playState, int index, const char* home)
    {
        HomeVideoListView::postPlayState(playState, index, Fnd::Str(home));
    }

    std::shared_ptr<BTGameVC> page;
};

TEST_F(HomeVideoStripTest, OnlyTheNamedCardOfItsHomePlaysAndTheBackgroundPausesIt)
{
    auto strip = stripInView();
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->videoCount(), 3);
    auto first = card(*strip, 0);
    auto second = card(*strip, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->m_gameData->gameid, "101");
    EXPECT_EQ(first->homeIndexStr, "bt");
    EXPECT_EQ(second->videoIndexStr, "1");
    ASSERT_TRUE(first->avplayer);
    EXPECT_EQ(first->avplayer->url(), first->m_gameData->video_url);
    // Scrolled into view: the page announced "play 0 bt".
    EXPECT_EQ(state(*first), "play");
    EXPECT_EQ(state(*second), "stop");
    EXPECT_EQ(first->avplayer->state() == Svc::VideoPlayer::State::Loading
            || first->avplayer->state() == Svc::VideoPlayer::State::Playing, true);

    // The H5 page's notifications change nothing on the BT strip.
    post("play", 1, "h5");
    post("pause", 0, "h5");
    EXPECT_EQ(state(*first), "play");
    EXPECT_EQ(state(*second), "stop");

    // The background pauses the playing card (the picture back), the foreground plays it again.
    auto& center = Fnd::NotificationCenter::defaultCenter();
    center.post(Fnd::Application::didEnterBackgroundNotification);
    EXPECT_EQ(state(*first), "stop");
    EXPECT_EQ(first->avplayer->state(), Svc::VideoPlayer::State::Paused);
    center.post(Fnd::Application::willEnterForegroundNotification);
    EXPECT_EQ(state(*first), "play");

    // Another card becomes current: it plays and the first stops.
    strip->collectionViewPageChange(1);
    EXPECT_EQ(state(*first), "stop");
    EXPECT_EQ(state(*second), "play");
}

// The playing card lets go of its clip when its page goes (its place kept) and loads it again
// on the way back, going on from there; a card that stops being the current one lets go too.
TEST_F(HomeVideoStripTest, ACardLetsGoOfItsClipOffShowAndGoesOnWhereItWas)
{
    auto strip = stripInView();
    ASSERT_TRUE(strip);
    auto first = card(*strip, 0);
    ASSERT_TRUE(first && first->avplayer);
    settle();
    ASSERT_EQ(first->avplayer->state(), Svc::VideoPlayer::State::Playing);
    driver->advance(2);
    const double place = first->avplayer->currentTime();
    ASSERT_GT(place, 1.5);

    navigation->pushViewController(BaseVC::make(), false);
    settle();
    EXPECT_FALSE(first->avplayer->holdsDecoder());
    EXPECT_EQ(first->avplayer->state(), Svc::VideoPlayer::State::Paused);
    driver->advance(4);
    navigation->popViewController(false);
    settle();
    EXPECT_TRUE(first->avplayer->holdsDecoder());
    EXPECT_EQ(first->avplayer->state(), Svc::VideoPlayer::State::Playing);
    EXPECT_DOUBLE_EQ(first->avplayer->currentTime(), place);

    strip->collectionViewPageChange(1);
    settle();
    EXPECT_FALSE(first->avplayer->holdsDecoder());
    auto second = card(*strip, 1);
    ASSERT_TRUE(second && second->avplayer);
    EXPECT_TRUE(second->avplayer->holdsDecoder());
}

TEST_F(HomeVideoStripTest, ATapTogglesAQuarterSecondLaterAndResumesOnlyTheCurrentCard)
{
    auto strip = stripInView();
    ASSERT_TRUE(strip);
    auto first = card(*strip, 0);
    auto second = card(*strip, 1);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(state(*first), "play");

    // Two touches within 0.25 s toggle once, 0.25 s after the first.
    ASSERT_TRUE(driver->tap(first->m_playerView));
    driver->advance(0.1);
    ASSERT_TRUE(driver->tap(first->m_playerView));
    EXPECT_EQ(state(*first), "play");
    driver->advance(0.16);
    EXPECT_EQ(state(*first), "paused") << "a tap pauses on the video frame";
    driver->advance(1);
    EXPECT_EQ(state(*first), "paused");
    // Another home's "play" leaves the tapped card paused, but a tap is judged by its index.
    post("play", 1, "h5");
    ASSERT_TRUE(driver->tap(first->m_playerView));
    driver->advance(0.3);
    EXPECT_EQ(state(*first), "paused") << "not the current card any more";
    post("play", 0, "h5");
    ASSERT_TRUE(driver->tap(first->m_playerView));
    driver->advance(0.3);
    EXPECT_EQ(state(*first), "play");

    // The lower part opens the game's detail page (the clear button over the texts).
    const Gfx::Rect texts = first->m_typeLab->convertRectTo(first->m_typeLab->bounds(), window.get());
    driver->tapAt({ texts.x() + texts.width() / 2, texts.y() + texts.height() / 2 });
    settle();
    EXPECT_STREQ(navigation->topViewController()->className(), "BTGameDetailVC");
}

TEST_F(HomeVideoStripTest, AVideoAtItsEndLoopsFromTheFirstSecond)
{
    auto strip = stripInView();
    ASSERT_TRUE(strip);
    auto first = card(*strip, 0);
    ASSERT_TRUE(first && first->avplayer);
    driver->advance(1);
    const double duration = first->avplayer->duration();
    ASSERT_GT(duration, 0);
    first->avplayer->seek(duration);
    first->progressTick();
    settle();
    EXPECT_DOUBLE_EQ(first->avplayer->currentTime(), 1);
    EXPECT_EQ(first->avplayer->state(), Svc::VideoPlayer::State::Playing);
}

// The strip's geometry: 186/375 of the width high, cards 295/375 apart and 24 points of room
// after the last; the icon name falls back for an empty or "(null)" one.
TEST_F(HomeVideoStripTest, StripGeometryAndSnapTargets)
{
    auto strip = stripInView();
    ASSERT_TRUE(strip);
    const double W = UI::Screen::main().width();
    EXPECT_FLOAT_EQ(strip->viewH, static_cast<float>(W * 186 / 375));
    auto& layout = *strip->layout();
    EXPECT_DOUBLE_EQ(layout.collectionViewContentSize().width, std::trunc(W * 295 / 375) * 3 + 24);
    EXPECT_EQ(HomeVideoListView::make(nullptr, Fnd::Str(""))->iconImgName(), "qj_home_suspend2");
    EXPECT_EQ(HomeVideoListView::make(nullptr, Fnd::Str("(null)"))->iconImgName(), "qj_home_suspend2");
    EXPECT_EQ(HomeVideoListView::make(nullptr, Fnd::Str("commendTitleIcon"))->iconImgName(), "commendTitleIcon");
    EXPECT_EQ(HomeVideoListView::make(nullptr, Fnd::Str("x"))->viewH, 0.0f);

    // The card's hairline, under the picture: one point of 0xFAFAFA along its edge, white inside.
    auto first = card(*strip, 0);
    ASSERT_TRUE(first);
    const auto drawn = UI::ViewRenderer::render(*first->m_bgView, 2);
    const int y = static_cast<int>((first->m_headImg->frame().maxY() + 2) * 2);
    EXPECT_EQ(drawn.pixel(1, y) & 0xFFFFFFu, 0xFAFAFAu);
    EXPECT_EQ(drawn.pixel(3, y) & 0xFFFFFFu, 0xFFFFFFu);

    const double step = W * 295 / 375;
    const auto pw = static_cast<double>(static_cast<long>(step));
    struct Case {
        const char* name;
        std::int64_t dragStart;
        double proposed;
        double velocity;
        std::int64_t index;
    } cases[] = {
        { "slow release: the card under the left edge", 1, pw * 1 + 50, 0.2, 1 },
        { "slow release back", 1, pw * 1 - 5, -0.2, 0 },
        { "fling right more than 10 points in", 0, pw * 0 + 11, 0.5, 1 },
        { "fling right 10 points in stays", 0, 10, 0.5, 0 },
        { "fling left goes one back", 1, pw * 1 + 5, -0.5, 0 },
        { "fling left at card 0 stays", 0, 3, -0.5, 0 },
        { "a long fling moves one card at most", 0, pw * 2 + 40, 2.0, 1 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        layout.currentIndex = test.dragStart;
        auto target = layout.targetContentOffsetForProposedContentOffset({ test.proposed, 0 }, { test.velocity, 0 });
        EXPECT_DOUBLE_EQ(target.x, test.index < 1 ? 0 : test.index * step);
        EXPECT_EQ(strip->page(), test.index) << "the strip follows the layout's card";
    }
}

// The discount badge: hidden by the game, the flash discount first, a discount below 10, else
// hidden with the name 185 wide.
TEST_F(HomeVideoStripTest, DiscountBadgeRules)
{
    auto cell = HomeVideoListViewCell::make();
    struct Case {
        const char* name;
        Fnd::Json record;
        const char* badge;
    } cases[] = {
        { "hidden by the game", Fnd::Json::object({ { "hide_discount_label", 1 }, { "is_flash", 1 }, { "flash_discount", "3" } }), nullptr },
        { "flash over a high discount", Fnd::Json::object({ { "is_flash", 1 }, { "flash_discount", "2.5" }, { "discount", "12" } }), "2.5折" },
        { "discount below 10", Fnd::Json::object({ { "discount", "4.8" } }), "4.8折" },
        { "discount of 10", Fnd::Json::object({ { "discount", "10" } }), nullptr },
        { "empty discount", Fnd::Json::object({ { "discount", "" } }), nullptr },
        { "\"(null)\" discount", Fnd::Json::object({ { "discount", "(null)" } }), nullptr },
        { "no discount", Fnd::Json::object({}), nullptr },
    };
    const double W = UI::Screen::main().width();
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        test.record.set("gameid", "101");
        test.record.set("gamename", "星河战纪");
        auto game = GameModel::modelWithDict(test.record);
        const Fnd::Str badge = HomeVideoListViewCell::discountText(*game);
        if (!test.badge) {
            EXPECT_TRUE(badge.isNil());
        } else {
            EXPECT_EQ(badge, test.badge);
        }
        cell->setGameData(game);
        EXPECT_EQ(cell->m_discountLab->isHidden(), test.badge == nullptr);
        if (test.badge) {
            EXPECT_EQ(cell->m_discountLab->attributedText()->string(), test.badge);
            EXPECT_DOUBLE_EQ(cell->m_discountLab->frame().x(), cell->m_nameLab->frame().maxX() + W * 5 / 375);
        } else {
            EXPECT_DOUBLE_EQ(cell->m_nameLab->frame().width(), W * 185 / 375);
        }
    }
}

}
