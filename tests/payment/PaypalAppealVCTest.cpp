#include "kernel/base/BaseNavVC.h"
#include "screenparts/pictures/QuillImagesCell.h"
#include "screenparts/pictures/QuillImagesView.h"
#include "kernel/util/ToolClass.h"
#include "payment/PaypalAppealSuccessVC.h"
#include "payment/PaypalAppealVC.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "platform/services/BusyIndicatorStandIn.h"
#include "platform/services/PhotoPickerStandIn.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "recharge/PaypalTipView.h"
#include "recharge/RechargeVC.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"

#include <string>
#include <vector>

namespace LedgerTests {

class PaypalAppealVCTest : public LedgerFixture {
protected:
    PaypalAppealVCTest()
    {
        std::vector<Svc::PhotoAsset> library;
        // Eight photos are more than the six the grid accepts, so a test can choose seven and
        // still name existing ones.
        for (int i = 0; i < 8; ++i)
            library.push_back({ "doc-" + std::to_string(i), Gfx::Image::make(Gfx::Bitmap(8, 6)), false });
        Svc::PhotoPickerStandIn::shared().setLibrary(library);
    }

    std::shared_ptr<PaypalAppealVC> openForm()
    {
        auto form = PaypalAppealVC::make();
        push(form);
        return form;
    }
    // Picks `count` more photos through the grid's add cell.
    void pickPhotos(const PaypalAppealVC& form, int count)
    {
        // The choice starts at "doc-0" on every call, so a second call on the same form names the
        // same photos again. The picker's answer must be set before the tap that opens it.
        const auto& grid = form.pickerView();
        std::vector<std::string> choice;
        for (int i = 0; i < count; ++i)
            choice.push_back("doc-" + std::to_string(i));
        Svc::PhotoPickerStandIn::shared().setChoice(choice);
        grid->collectionView->layoutIfNeeded();
        // The add cell is the last item while fewer than six photos are selected: with two photos
        // there are three items and index 2 is tapped. At six photos the add cell is gone, so this
        // helper needs a form with room left.
        const auto items = grid->collectionView->numberOfItemsInSection(0);
        auto add = std::dynamic_pointer_cast<QuillImagesCell>(grid->collectionView->cellForItemAtIndexPath(UI::IndexPath::forItem(items - 1, 0)));
        ASSERT_TRUE(add);
        ASSERT_TRUE(driver->tap(add->imageView()));
        settle();
    }
    void fill(const PaypalAppealVC& form, const std::string& name, const std::string& email)
    {
        // An empty string leaves the field untouched instead of typing nothing into it.
        if (!name.empty()) {
            ASSERT_TRUE(driver->typeText(form.nameText(), name));
        }
        if (!email.empty()) {
            ASSERT_TRUE(driver->typeText(form.emailText(), email));
        }
    }
    int appealCount()
    {
        // Counts stored rows rather than requests, so an appeal that was sent but not accepted
        // does not show up here.
        int count = 0;
        server.withDatabase([&](Sandbox::Database& database) {
            count = static_cast<int>(database.query("SELECT id FROM paypal_appeals WHERE uid = 10001").size());
        });
        return count;
    }
};

TEST_F(PaypalAppealVCTest, ChecksRunInOrderAndStopAtTheFirstFailure)
{
    struct Case {
        const char* name;
        const char* email;
        int photos;
        bool untick;
        const char* toast;
    };
    // Each row passes the checks before the one it targets, which pins the order name, email,
    // photo, tick. A single space passes the name check, so { " ", "" } gets as far as the email
    // toast, while "(null)" counts as no name. "amy@example" lacks a dot after the @ and
    // "amy.example.com" lacks the @; both are malformed rather than missing.
    const Case cases[] = {
        { "", "amy@example.com", 1, false, "请输入姓名" },
        { "(null)", "amy@example.com", 1, false, "请输入姓名" },
        { " ", "", 1, false, "请输入Email" },
        { " ", "amy@example", 1, false, "请输入正确的Email" },
        { " ", "amy.example.com", 1, false, "请输入正确的Email" },
        { "Amy", "amy@example.com", 0, false, "请上传有效证件照" },
        { "Amy", "amy@example.com", 1, true, "请勾选，确认内容真实有效" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.email);
        auto form = openForm();
        fill(*form, c.name, c.email);
        if (c.photos > 0)
            pickPhotos(*form, c.photos);
        // The tick is on when the form opens, so one tap takes it off.
        if (c.untick) {
            ASSERT_TRUE(driver->tap(form->selectButton()));
        }
        ASSERT_TRUE(driver->tap(form->submitButton()));
        settle();
        EXPECT_EQ(toasts(), std::vector<std::string> { c.toast });
        // The checks run before the upload: a refused form sends nothing.
        EXPECT_TRUE(requests("paypal_verify").empty());
        navigation->popViewController(false);
        // The toast has to expire before the next case, because toasts() is compared with a list
        // of exactly one text. settle() alone does not move the clock.
        driver->advance(5);
        settle();
    }
}

// Two limits of the form's state: the tick starts on and flips with each tap, its image and border
// colour following isContentSuccess(), and the grid stops at six photos.
TEST_F(PaypalAppealVCTest, TheTickTogglesAndTheGridTakesSixPhotosAtMost)
{
    auto form = openForm();
    EXPECT_TRUE(form->isContentSuccess());
    EXPECT_FALSE(form->selectStateImageView()->isHidden());
    ASSERT_TRUE(driver->tap(form->selectButton()));
    EXPECT_FALSE(form->isContentSuccess());
    EXPECT_TRUE(form->selectStateImageView()->isHidden());
    EXPECT_EQ(form->selectStateView()->layer().borderColor(), Gfx::Color::rgb(0x8A9099));
    driver->advance(0.3);
    ASSERT_TRUE(driver->tap(form->selectButton()));
    EXPECT_TRUE(form->isContentSuccess());
    EXPECT_EQ(form->selectStateView()->layer().borderColor(), Gfx::Color::rgb(0xFFFFFF));

    // Seven are chosen from the picker in one go and six are kept. The item count then equals the
    // photo count, where a grid with room would have one item more.
    pickPhotos(*form, 7);
    EXPECT_EQ(form->pickerView()->selectedPhotos.size(), 6u);
    EXPECT_EQ(form->pickerView()->collectionView->numberOfItemsInSection(0), 6) << "no add cell past six";
}

// Walks the whole path: recharge page, tip, form, upload, result page and back. The steps depend
// on each other, since the stack depth and the request and row counts carry over from one to the
// next.
TEST_F(PaypalAppealVCTest, AnAppealFromTheRiskTipReachesTheSandboxAndLeadsBackToTheRechargePage)
{
    auto recharge = RechargeVC::make();
    push(recharge);
    // As the recharge page shows its PayPal tip with "paypal_show" 0: over the current
    // screen's navigation controller.
    auto current = ToolClass::getCurrentViewController();
    ASSERT_EQ(current, recharge);
    auto tip = PaypalTipView::make(current->view()->bounds());
    current->navigationController()->view()->addSubview(tip);
    settle();

    // The point lies in the dimmed area outside the tip's panel; a tap there must leave the tip
    // open, so that the user has to pick one of its buttons.
    driver->tapAt({ 5, 5 });
    settle();
    EXPECT_TRUE(tip->superview()) << "the dimmed area does not close the tip";
    ASSERT_TRUE(driver->tap(tip->confirmButton()));
    settle();
    EXPECT_FALSE(tip->superview());
    auto form = std::dynamic_pointer_cast<PaypalAppealVC>(driver->topViewController());
    ASSERT_TRUE(form);
    // The stack is now the fixture's root, the recharge page and the form.
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_EQ(form->title().utf8(), "PayPal风险申诉");

    fill(*form, "Amy Lee", "amy@example.com");
    pickPhotos(*form, 3);
    ASSERT_TRUE(driver->tap(form->submitButton()));
    // Read before settle(), because settling completes the upload and the indicator is hidden
    // again by then.
    EXPECT_EQ(Svc::BusyIndicatorStandIn::shared().text().utf8(), "上传中...");
    settle();

    auto sent = requests("paypal_verify");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(sent[0].decoded);
    EXPECT_EQ(sent[0].decoded->value("realname"), "Amy Lee");
    EXPECT_EQ(sent[0].decoded->value("email"), "amy@example.com");
    // The multipart names are numbered from 1 in the order of the files, so three photos give
    // upload_pic1 to upload_pic3.
    std::vector<std::string> parts;
    for (const auto& file : sent[0].files)
        parts.push_back(file.name);
    EXPECT_EQ(parts, (std::vector<std::string> { "upload_pic1", "upload_pic2", "upload_pic3" }));
    EXPECT_EQ(appealCount(), 1);
    server.withDatabase([](Sandbox::Database& database) {
        // Sorting by part name makes index 2 the third picture, whatever order the rows were
        // inserted in.
        auto pictures = database.query("SELECT part_name, file_name FROM paypal_appeal_pictures ORDER BY part_name");
        ASSERT_EQ(pictures.size(), 3u);
        EXPECT_EQ(Sandbox::Database::text(pictures[2], "file_name"), "upload_pic3.jpg");
    });
    EXPECT_FALSE(Svc::BusyIndicatorStandIn::shared().isVisible());
    EXPECT_EQ(toasts(), std::vector<std::string> { "提交成功，请耐心等待审核~" });
    auto result = std::dynamic_pointer_cast<PaypalAppealSuccessVC>(driver->topViewController());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->title().utf8(), "申诉成功");

    // Back on the form, a second accepted appeal only toasts.
    navigation->popViewController(false);
    settle();
    // Lets the first success toast expire; the second one has the same text and would otherwise be
    // listed beside it. The form still holds its name, email and photos, so it can be submitted
    // again as it is.
    driver->advance(5);
    ASSERT_TRUE(driver->tap(form->submitButton()));
    settle();
    EXPECT_EQ(requests("paypal_verify").size(), 2u);
    EXPECT_EQ(appealCount(), 2);
    EXPECT_EQ(driver->topViewController(), form);
    EXPECT_EQ(toasts(), std::vector<std::string> { "提交成功，请耐心等待审核~" });

    // The bar's back button of the pushed result page pops one screen, to the form.
    auto pushed = PaypalAppealSuccessVC::make();
    navigation->pushViewController(pushed, false);
    settle();
    auto barBack = pushed->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(barBack && barBack->customView());
    ASSERT_TRUE(driver->tap(barBack->customView()));
    settle();
    EXPECT_EQ(driver->topViewController(), form);

    // The result page's button returns past the form to the recharge page.
    navigation->pushViewController(PaypalAppealSuccessVC::make(), false);
    settle();
    ASSERT_TRUE(driver->tap(std::dynamic_pointer_cast<PaypalAppealSuccessVC>(driver->topViewController())->bottomBtn()));
    settle();
    EXPECT_EQ(driver->topViewController(), recharge);
    // From four screens (root, recharge, form, result) the button goes down to two, whereas the
    // bar's back button above removed just one.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    TestSupport::expectRealFlow(server);
}

// A server refusal shows the reply's own msg, while a closed connection has no message and shows
// the fixed upload text. In both cases the form stays on top with its input, ready for another
// try.
TEST_F(PaypalAppealVCTest, ARefusalOrAFailedUploadShowsTheIndicatorsErrorAndKeepsTheForm)
{
    struct Case {
        TestSupport::Reply reply;
        const char* shown;
    };
    for (const Case& c : { Case { R"({"state":"error","msg":"图片太大"})", "图片太大" }, Case { TestSupport::ReplyKind::Closed, "上传失败" } }) {
        SCOPED_TRACE(c.shown);
        server.clearFaults();
        TestSupport::putReply(server, "paypal_verify", c.reply, -1);
        auto form = openForm();
        fill(*form, "Amy", "amy@example.com");
        pickPhotos(*form, 1);
        ASSERT_TRUE(driver->tap(form->submitButton()));
        settle();
        auto& busy = Svc::BusyIndicatorStandIn::shared();
        EXPECT_TRUE(busy.isVisible());
        EXPECT_EQ(busy.text().utf8(), c.shown);
        // The error goes by itself: visible right after the reply, gone once 1.5 seconds have
        // passed.
        driver->advance(1.5);
        EXPECT_FALSE(busy.isVisible());
        EXPECT_EQ(driver->topViewController(), form);
        EXPECT_EQ(form->nameText()->text().utf8(), "Amy");
        navigation->popViewController(false);
        driver->advance(5);
        settle();
    }
}

// The result page sits directly on the root here, so there is no recharge page to return to and
// its button leaves the stack alone.
TEST_F(PaypalAppealVCTest, TheResultPageStaysWithoutARechargePageAndItsHelpPresentsTheServiceHub)
{
    auto result = PaypalAppealSuccessVC::make();
    push(result);
    ASSERT_TRUE(driver->tap(result->bottomBtn()));
    settle();
    EXPECT_EQ(driver->topViewController(), result);

    result->back();
    settle();
    EXPECT_EQ(driver->topViewController(), result) << "back does what the button does";

    ASSERT_TRUE(driver->tap(result->helpBtn()));
    settle();
    // The help page is presented modally in a navigation controller of its own, so it is found
    // through presentedViewController() and not on the fixture's stack.
    auto presented = std::dynamic_pointer_cast<BaseNavVC>(result->presentedViewController());
    ASSERT_TRUE(presented);
    ASSERT_FALSE(presented->viewControllers().empty());
    EXPECT_EQ(presented->viewControllers().front()->className(), std::string("ServiceVC"));
    EXPECT_EQ(presented->modalPresentationStyle(), UI::ModalPresentationStyle::FullScreen);
}

TEST_F(PaypalAppealVCTest, TheRiskTipsIgnoreButtonOnlyCloses)
{
    auto tip = PaypalTipView::make(navigation->view()->bounds());
    navigation->view()->addSubview(tip);
    settle();
    EXPECT_EQ(tip->ignoreButton()->currentTitle().utf8(), "忽略");
    EXPECT_EQ(tip->confirmButton()->currentTitle().utf8(), "确认");
    ASSERT_TRUE(driver->tap(tip->ignoreButton()));
    settle();
    EXPECT_FALSE(tip->superview());
    // Still just the root: unlike the confirm button, ignoring pushes no form.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST(PaypalAppealThumbnail, FitsTheLimitKeepingTheAspectRatio)
{
    struct Case {
        int width, height;
        Gfx::Size limit;
        Gfx::Size expected;
    };
    // The smaller of the two ratios limit/size sets the scale: 400x100 in 200x200 gives min(0.5,
    // 2) = 0.5 and so 200x50. An image that already fits, such as 100x50, is not enlarged.
    for (const Case& c : { Case { 100, 50, { 200, 200 }, { 100, 50 } }, Case { 400, 100, { 200, 200 }, { 200, 50 } },
             Case { 100, 400, { 200, 200 }, { 50, 200 } } }) {
        auto image = Gfx::Image::make(Gfx::Bitmap(c.width, c.height));
        auto thumb = PaypalAppealVC::thumbImageWithImage(image, c.limit);
        EXPECT_EQ(thumb->size(), c.expected);
        if (c.expected == Gfx::Size { static_cast<double>(c.width), static_cast<double>(c.height) }) {
            // Compares the pointers, so a copy of equal size would fail.
            EXPECT_EQ(thumb, image) << "fits: the same image";
        }
    }
}

}
