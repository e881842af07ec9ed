/*
 * Puts single game rows on a test screen and checks what they draw and where their taps lead. Two
 * kinds of row are covered, the welfare row and the limit-time row. A test builds a JSON game,
 * show() turns it into a model, fills a cell and lets the screen settle, and the test then reads
 * the cell's labels by tag or taps its buttons. One recorder per test acts as delegate for both
 * kinds and collects the ids of opened games, so its content carries over between the cells of a
 * test. Remaining-time texts are checked against the current time.
 */
#include "account/LoginVC.h"
#include "account/MobileRegisterVC.h"
#include "kernel/models/GameModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/CommendWelfareZoneCollectionViewCell.h"
#include "screenparts/cards/ZKLimitTimeCollectionViewCell.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "tests/home/modules/ModulesFixture.h"

#include <string>
#include <vector>

namespace ModulesTests {

// Both delegate interfaces ask for game_toGameDetailVC with the same signature, so the single
// override below answers for either kind of cell.
class DetailRecorder : public CommendWelfareZoneCollectionViewCellDelegate, public ZKLimitTimeCollectionViewCellDelegate {
public:
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override { opened.push_back(game->gameid.utf8()); }
    std::vector<std::string> opened;
};

class GameRowCells : public ModulesFixture {
protected:
    // The frame is the same for each cell, and a cell stays on the screen until the caller removes
    // it. A second cell therefore lies over the first and takes the taps at that place.
    // withDelegate false leaves the delegate unset, for a row that has nobody to report to.
    template<class Cell>
    std::shared_ptr<Cell> show(const Fnd::Json& dict, bool withDelegate = true)
    {
        auto cell = Cell::make({ 15, 200, 345, 80 });
        if (withDelegate)
            cell->delegate = recorder;
        cell->setGameModel(GameModel::modelWithDict(dict));
        screen->view()->addSubview(cell);
        settle();
        return cell;
    }
    // The cast is unchecked, so the tag must be that of a label.
    static std::shared_ptr<UI::Label> label(UI::View& cell, std::int64_t tag)
    {
        return std::static_pointer_cast<UI::Label>(cell.viewWithTag(tag));
    }
    // Keeps the tags whose views are not hidden, in the order asked for. A tag must exist in the
    // cell even when its label is not in use, as the view found is dereferenced at once.
    static std::vector<std::int64_t> shownTags(UI::View& cell, std::initializer_list<std::int64_t> tags)
    {
        std::vector<std::int64_t> shown;
        for (auto tag : tags) {
            if (!cell.viewWithTag(tag)->isHidden())
                shown.push_back(tag);
        }
        return shown;
    }
    static Fnd::Json labels(int count)
    {
        // The second colour comes without the leading #, so a list of two or more labels feeds
        // both spellings to the cell. The index wraps after seven: label 7 would take the first
        // colour again.
        const char* colours[] = { "#FF8800", "00AAFF", "#33CC66", "#AA00FF", "#FF0044", "#888888", "#123456" };
        Fnd::Json list = Fnd::Json::array();
        for (int i = 0; i < count; ++i)
            list.push_back(Fnd::Json::object({ { "label_name", "标签" + std::to_string(i) }, { "bgcolor", colours[i % 7] } }));
        return list;
    }
    // The result of a download tap: the games opened, or "login" when the login flow opened.
    std::string downloadTap(const Fnd::Json& dict)
    {
        // The recorder is shared by the calls of one test. Without this, a game opened by an
        // earlier case would turn a later "nothing" into "detail".
        recorder->opened.clear();
        auto cell = show<CommendWelfareZoneCollectionViewCell>(dict);
        driver->tap(cell->m_downBtn);
        settle();
        std::string outcome = recorder->opened.empty() ? "nothing" : "detail";
        auto presented = screen->presentedViewController();
        // Checked last, so login wins over a recorded game. The login screen has to be gone before
        // the next call, which would otherwise find it still presented and report "login" again.
        if (presented) {
            outcome = "login";
            screen->dismissViewController(false);
            settle();
        }
        cell->removeFromSuperview();
        return outcome;
    }

    std::shared_ptr<DetailRecorder> recorder = std::make_shared<DetailRecorder>();
};

// With game_type 2 the row shows the summary and, unless hide_discount_label is 1, a badge. An
// empty discount still gives 3.3折, a filled one is shown as it is, and with is_flash 1 the
// flash_discount is used, here 2.8.
TEST_F(GameRowCells, WelfareRowOfAnotherTypeShowsItsDiscountBadgeAndSummary)
{
    struct Case {
        const char* name;
        Fnd::Json fields;
        const char* badge; // nullptr: hidden
    };
    const Case cases[] = {
        { "empty discount", Fnd::Json::object({ { "discount", "" } }), "3.3折" },
        { "plain discount", Fnd::Json::object({ { "discount", "4.5" } }), "4.5折" },
        { "flash sale", Fnd::Json::object({ { "is_flash", 1 }, { "flash_discount", "2.8" } }), "2.8折" },
        { "badge hidden", Fnd::Json::object({ { "hide_discount_label", 1 } }), nullptr },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Fnd::Json fields = test.fields;
        fields.set("game_type", 2);
        fields.set("game_summary", "上线送VIP10");
        auto cell = show<CommendWelfareZoneCollectionViewCell>(game(1, fields));
        EXPECT_TRUE(cell->m_disView->isHidden());
        EXPECT_FALSE(cell->infoLab->isHidden());
        EXPECT_EQ(cell->infoLab->text().utf8(), "上线送VIP10");
        EXPECT_EQ(cell->disBgView->isHidden(), test.badge == nullptr);
        if (test.badge) {
            const auto& text = *cell->disLab->attributedText();
            EXPECT_EQ(text.string(), test.badge);
            // Positions count characters, not bytes: 3.3折 has length 4, so index 3 is 折. That
            // suffix carries a font of its own, while the first digit has no font attribute.
            EXPECT_EQ(text.attributesAt(text.length() - 1).font->size, 9) << "折 one size smaller";
            EXPECT_FALSE(text.attributesAt(0).font.has_value());
            // The badge's x is summed from what stands left of it: the picture's right edge, a gap
            // of 5 and the width of the name label. A wider name label moves the badge to the
            // right.
            EXPECT_EQ(cell->disBgView->frame().minX(), cell->headImg->frame().maxX() + 5 + cell->nameLab->frame().width())
                << "after the name";
        }
        EXPECT_TRUE(cell->m_couponStateImg->isHidden());
        cell->removeFromSuperview();
    }
}

// No game_type is passed, so the game keeps the fixture's own. Such a row leaves out the discount
// badge and the summary, even though game_summary is filled.
TEST_F(GameRowCells, WelfareRowOfABTGameShowsFlashBadgeTagAndSmallLabels)
{
    auto plain = show<CommendWelfareZoneCollectionViewCell>(game(1, Fnd::Json::object({ { "game_labels", labels(4) },
        { "has_coupon", 1 }, { "game_summary", "x" } })));
    EXPECT_TRUE(plain->m_disView->isHidden());
    EXPECT_TRUE(plain->disBgView->isHidden());
    EXPECT_TRUE(plain->infoLab->isHidden());
    EXPECT_FALSE(plain->m_couponStateImg->isHidden());
    // The tag tells two groups of labels apart: 4000 to 4002 are the tag labels, 1 to 6 the small
    // labels under the genre line. Labels that are not needed stay in the cell, hidden.
    EXPECT_EQ(shownTags(*plain, { 4000, 4001, 4002 }), std::vector<std::int64_t> {}) << "no first_label, no tag label";
    EXPECT_EQ(shownTags(*plain, { 1, 2, 3, 4, 5, 6 }), (std::vector<std::int64_t> { 1, 2, 3, 4 }));
    // Label 3 still sits on the first row, 2 below the genre line. Label 4 goes 20 lower and back
    // to the left edge, 5 to the right of the picture.
    double firstRow = plain->genreLab->frame().maxY() + 2;
    EXPECT_EQ(label(*plain, 3)->frame().minY(), firstRow);
    EXPECT_EQ(label(*plain, 4)->frame().minY(), firstRow + 20) << "the fourth starts the second row";
    EXPECT_EQ(label(*plain, 4)->frame().minX(), plain->headImg->frame().maxX() + 5);
    EXPECT_DOUBLE_EQ(label(*plain, 2)->frame().minX(), label(*plain, 1)->frame().maxX() + 3);
    EXPECT_EQ(label(*plain, 1)->text().utf8(), "标签0");
    // One bgcolor serves twice, at full strength for the text and at alpha 0.1 for the fill.
    EXPECT_EQ(label(*plain, 1)->textColor(), Gfx::Color::rgb(0xFF8800));
    EXPECT_EQ(label(*plain, 1)->backgroundColor(), Gfx::Color::rgb(0xFF8800, 0.1));

    // Seven labels go in to reach the limit, and tags 1 to 6 come out. first_label takes 4000
    // alone: in a BT row the game_labels do not run on into 4001 and 4002.
    auto flash = show<CommendWelfareZoneCollectionViewCell>(game(2, Fnd::Json::object({ { "is_flash", 1 }, { "game_labels", labels(7) },
        { "first_label", Fnd::Json::object({ { "label_name", "独家" }, { "bgcolor", "#FF4400" } }) } })));
    EXPECT_FALSE(flash->m_disView->isHidden());
    EXPECT_EQ(flash->m_disView->frame().minX(), flash->genreLab->frame().maxX());
    EXPECT_EQ(shownTags(*flash, { 1, 2, 3, 4, 5, 6 }).size(), 6u) << "six small labels at most";
    EXPECT_EQ(shownTags(*flash, { 4000, 4001, 4002 }), std::vector<std::int64_t> { 4000 });
    auto tag = label(*flash, 4000);
    EXPECT_EQ(tag->text().utf8(), "独家");
    EXPECT_EQ(tag->frame().minX(), flash->genreLab->frame().maxX() + 1);
    EXPECT_EQ(tag->frame().minY(), flash->nameLab->frame().maxY() - 1);
    EXPECT_EQ(tag->layer().borderColor(), Gfx::Color::rgb(0xFF4400));
    EXPECT_EQ(tag->font().size, 10);
}

TEST_F(GameRowCells, WelfareRowOfAnotherTypeShowsThreeTagLabelsAtMost)
{
    // Five labels compete for three places here, first_label and four game_labels, so two of them
    // are left out.
    auto cell = show<CommendWelfareZoneCollectionViewCell>(game(1, Fnd::Json::object({ { "game_type", 2 }, { "game_labels", labels(4) },
        { "first_label", Fnd::Json::object({ { "label_name", "首发" }, { "bgcolor", "#FF4400" } }) } })));
    EXPECT_EQ(shownTags(*cell, { 4000, 4001, 4002 }), (std::vector<std::int64_t> { 4000, 4001, 4002 }));
    // For example, a text 20 wide makes a label 25 wide and puts the next one 27 further on, which
    // leaves a gap of 2 between them.
    EXPECT_EQ(label(*cell, 4001)->frame().minX(), label(*cell, 4000)->frame().minX() + label(*cell, 4000)->frame().width() + 2)
        << "x moves by the text width + 7, the label is the text width + 5";
    EXPECT_EQ(label(*cell, 4000)->frame().minY(), cell->headImg->frame().midY() - 8);
    EXPECT_EQ(shownTags(*cell, { 1, 2, 3, 4, 5, 6 }), std::vector<std::int64_t> {}) << "small labels are BT games' only";
}

TEST_F(GameRowCells, OnASmallScreenLabelsUseSmallerFonts)
{
    // The screen must be set before the cell is made and filled, because its font sizes depend on
    // the width. At 320 the tag label has size 8 instead of the 10 seen in the BT test, and the
    // small label's 7 shrinks to 7 * 320 / 375, about 5.97.
    Fnd::Environment::current().get<Fnd::DeviceProfile>().setScreen(320, 568, 2);
    auto cell = show<CommendWelfareZoneCollectionViewCell>(game(1, Fnd::Json::object({ { "game_labels", labels(2) },
        { "first_label", Fnd::Json::object({ { "label_name", "独家" }, { "bgcolor", "#FF4400" } }) } })));
    EXPECT_EQ(label(*cell, 4000)->font().size, 8);
    EXPECT_DOUBLE_EQ(label(*cell, 1)->font().size, 7 * 320.0 / 375);
}

// The download goes ahead only for a game that has a link, is not marked lost and has no error
// text. Otherwise the tap asks the delegate for the detail page. The literal text "(null)" counts
// as no error, so that case passes.
TEST_F(GameRowCells, DownloadTapInstallsOnlyWhatCanBeInstalled)
{
    const std::string url = "https://web.sandbox.test/dl/game.plist";
    struct Case {
        const char* name;
        Fnd::Json fields;
        const char* outcome;
    };
    const Case cases[] = {
        { "lost on iOS", Fnd::Json::object({ { "is_ios_lost", 1 }, { "game_download_url", url } }), "detail" },
        { "download error", Fnd::Json::object({ { "game_download_error", "已下架" }, { "game_download_url", url } }), "detail" },
        { "error \"(null)\"", Fnd::Json::object({ { "game_download_error", "(null)" }, { "game_download_url", url } }), "login" },
        { "no link", Fnd::Json::object({ { "game_download_url", "" } }), "detail" },
    };
    // Must be set before the first tap. Nobody is logged in, so with "0" a download that is let
    // through appears as "login", which sets it apart from a refused one, "detail".
    AppDelegate::shared().unlogin_download_open = "0";
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(downloadTap(game(1, test.fields)), test.outcome) << "logged out, the dispatch opens the login flow";
    }
}

TEST_F(GameRowCells, ARowTapGoesToTheDelegateWhenThereIsOne)
{
    auto cell = show<CommendWelfareZoneCollectionViewCell>(game(7));
    ASSERT_TRUE(driver->tap(cell->m_rowBtn));
    // The fixture's game ids are 100 plus the number, so game(7) is "107".
    EXPECT_EQ(recorder->opened, std::vector<std::string> { "107" });
    // Lies over the first row, which is still on the screen. The count staying at 1 shows both
    // that the orphan reports to nobody and that the covered row did not get the tap.
    auto orphan = show<ZKLimitTimeCollectionViewCell>(game(8), false);
    ASSERT_TRUE(driver->tap(orphan->m_rowBtn));
    EXPECT_EQ(recorder->opened.size(), 1u);
    // Set after the cell was filled and shown. The next tap already reports "108", so the delegate
    // is looked up when the tap comes.
    orphan->delegate = recorder;
    driver->advance(0.3); // past the button's repeated-tap guard
    ASSERT_TRUE(driver->tap(orphan->m_rowBtn));
    EXPECT_EQ(recorder->opened.back(), "108");
}

TEST_F(GameRowCells, RemainingTimeTexts)
{
    // getTimeNum gets only the end time and measures it against the current time itself. The
    // expected texts hold only while the clock stays at the value read here: one second later, the
    // 3601 case would stand exactly on the hour.
    auto now = static_cast<std::int32_t>(ToolClass::getCurrentTime());
    struct Case {
        std::int32_t end;
        const char* text;
    };
    // An end of 0, 999, now or earlier gives "0". Under an hour minutes round up: 59 s gives 1,
    // 3599 s gives 60. Under a day hours round up: 3601 s gives 2. Beyond a day, a rest of less
    // than an hour is dropped, so 1800 s extra still reads 1天, while a rest of 3661 s or 5400 s
    // rounds up to 2 hours.
    const Case cases[] = {
        { 0, "0" },
        { 999, "0" },
        { now, "0" },
        { now - 60, "0" },
        { now + 59, "1分钟" },
        { now + 50 * 60, "50分钟" },
        { now + 3599, "60分钟" },
        { now + 3601, "2小时" },
        { now + 90 * 60, "2小时" },
        { now + 86400 + 1800, "1天" },
        { now + 86400 + 3600 + 1800, "1天2小时" },
        { now + 90061, "1天2小时" },
        { now + 3 * 86400 + 5 * 3600, "3天5小时" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.end - now);
        EXPECT_EQ(ZKLimitTimeCollectionViewCell::getTimeNum(test.end), test.text);
    }
}

// An end for which getTimeNum answers "0" is worded 已结束 here, and a time still running follows
// 距结束剩. An empty end time is treated like "0".
TEST_F(GameRowCells, LimitTimeRowShowsTheCountDownWithARedTail)
{
    auto now = ToolClass::getCurrentTime();
    struct Case {
        Fnd::Json end;
        const char* line;
        // Index of the first red character. 优惠截止： fills 0 to 4, so 已结束 turns red at 5. 距结束剩 fills
        // 5 to 8, so a remaining time turns red at 9.
        std::size_t redFrom;
    };
    const Case cases[] = {
        { Fnd::Json(""), "优惠截止：已结束", 5 },
        { Fnd::Json("0"), "优惠截止：已结束", 5 },
        { Fnd::Json(std::to_string(now)), "优惠截止：已结束", 5 },
        { Fnd::Json(std::to_string(now + 7200)), "优惠截止：距结束剩2小时", 9 },
        { Fnd::Json(std::to_string(now + 86400 + 1800)), "优惠截止：距结束剩1天", 9 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line);
        auto cell = show<ZKLimitTimeCollectionViewCell>(game(1, Fnd::Json::object({ { "game_type", 2 }, { "is_flash", 1 },
            { "flash_discount", "1.5" }, { "flash_discount_endtime", test.end } })));
        const auto& text = *cell->infoLab->attributedText();
        EXPECT_EQ(text.string(), test.line);
        // Looks at both sides of the border and at the last character: the red must begin exactly
        // there and still hold at the end of the line.
        EXPECT_FALSE(text.attributesAt(test.redFrom - 1).color.has_value());
        EXPECT_EQ(text.attributesAt(test.redFrom).color, Gfx::Color::rgb(0xFF0000));
        EXPECT_EQ(text.attributesAt(text.length() - 1).color, Gfx::Color::rgb(0xFF0000));
        EXPECT_EQ(cell->disLab->text().utf8(), "1.5折");
        EXPECT_FALSE(cell->infoLab->isHidden());
        cell->removeFromSuperview();
    }
}

TEST_F(GameRowCells, LimitTimeRowShowsPackageSizeWithThreeLabelsAndHidesForBTGames)
{
    auto many = show<ZKLimitTimeCollectionViewCell>(game(1, Fnd::Json::object({ { "game_type", 2 }, { "client_size", "512" },
        { "game_labels", labels(2) }, { "first_label", Fnd::Json::object({ { "label_name", "独家" }, { "bgcolor", "#FF4400" } }) } })));
    // With three labels in the row the genre line gives way to the package size. The row with one
    // label below has the same client_size but keeps its genre text.
    EXPECT_EQ(many->genreLab->text().utf8(), "512M");
    EXPECT_EQ(shownTags(*many, { 1, 2, 3, 4, 5, 6 }), (std::vector<std::int64_t> { 1, 2, 3 }));
    // The game_labels come first and first_label last, so it lands on tag 3. The fill is the plain
    // bgcolor under white text, not the pale tint of the welfare row.
    EXPECT_EQ(label(*many, 3)->text().utf8(), "独家");
    EXPECT_EQ(label(*many, 3)->backgroundColor(), Gfx::Color::rgb(0xFF4400));
    EXPECT_EQ(label(*many, 1)->textColor(), Gfx::Color::whiteColor());
    EXPECT_EQ(label(*many, 1)->frame().minX(), many->genreLab->frame().maxX() + 2);

    auto one = show<ZKLimitTimeCollectionViewCell>(game(2, Fnd::Json::object({ { "game_type", 2 }, { "client_size", "512" },
        { "game_labels", labels(1) }, { "discount", "" } })));
    EXPECT_EQ(one->genreLab->text().utf8(), "角色·仙侠");
    EXPECT_EQ(shownTags(*one, { 1, 2, 3 }), std::vector<std::int64_t> { 1 });
    EXPECT_EQ(one->disLab->text().utf8(), "3.3折");

    // The end time is long past, which in another type of game would read 已结束. A BT row hides that
    // line and its badge, and marks the flash sale with m_disView alone.
    auto bt = show<ZKLimitTimeCollectionViewCell>(game(3, Fnd::Json::object({ { "is_flash", 1 }, { "flash_discount_endtime", "1" } })));
    EXPECT_TRUE(bt->infoLab->isHidden());
    EXPECT_TRUE(bt->disBgView->isHidden());
    EXPECT_FALSE(bt->m_disView->isHidden());
}

}
