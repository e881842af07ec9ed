/*
 * Checks the sheet that lists the payment rows of one family and leads on to the amount sheet.
 * openEject fills the lists, builds the rows and puts the sheet in the fixture's window; the tests
 * then pick a row or keep the default, press confirm and look for a RechargeChoseAmountView among
 * the subviews. The chosen row sets a sub-code and a molpay variant, which together with the
 * family decide the channel that opens. The last test checks that mapping by itself, without any
 * views.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "screenparts/payment/PayChannelCode.h"
#include "recharge/RechargeChoseAmountView.h"
#include "recharge/RechargeEjectView.h"
#include "recharge/RechargeEjectViewDelegate.h"
#include "recharge/RechargeVCNewChannel.h"
#include "tests/recharge/RechargeVCFixture.h"
#include "tests/support/LogCapture.h"

#include <cstdlib>
#include <map>

namespace RechargeTests {

namespace {

// Stands in for the recharge page and keeps each address in order of arrival, so a test sees both
// the value and how often it was passed on.
class RecordingPageDelegate : public RechargeEjectViewDelegate {
public:
    void toPaydoVC(const Fnd::Str& payURL) override { addresses.push_back(payURL.utf8()); }
    std::vector<std::string> addresses;
};

std::shared_ptr<RechargeEjectView> openEject(UI::Window& window, std::int32_t type, std::int32_t p99pay_show)
{
    auto sheet = RechargeEjectView::make(window.bounds());
    // A reference, so the assignments land in the sheet's own lists. The lists and the GASH switch
    // are filled in before updateData, which builds the rows for the given type.
    auto& lists = sheet->lists;
    lists.twdData = Fnd::Json::array({ 150, 300 });
    lists.usdData = Fnd::Json::array({ 5, 10 });
    lists.cnyData = Fnd::Json::array({ 10, 30 });
    sheet->p99pay_show = p99pay_show;
    sheet->updateData(type);
    window.addSubview(sheet);
    return sheet;
}

// Confirm adds the amount sheet as a direct child, so one level is enough to search. A null result
// means that confirm opened nothing.
std::shared_ptr<RechargeChoseAmountView> amountSheetIn(const RechargeEjectView& sheet)
{
    for (const auto& child : sheet.subviews())
        if (auto amount = std::dynamic_pointer_cast<RechargeChoseAmountView>(child))
            return amount;
    return nullptr;
}

}

// Rows per family: tags, shown rows by the GASH switch, the title, the tip box, the rows'
// pictures all bundled, and the sub-code that confirm hands on without touching a row, with the
// real pay channel it opens.
TEST_F(RechargeVCFixture, EjectSheetRowsPerFamily)
{
    struct Case {
        std::int32_t type;
        std::int32_t p99;
        std::vector<int> tags;
        std::vector<bool> shown;
        const char* title;
        bool tip;
        const char* subCode;
        std::int32_t molpay;
        const char* channel;
    };
    // Switched-off rows are hidden, not removed: type 2 with switch 0 still has three tags but
    // shows one row. Type 9 shows all its rows even with the switch at 0.
    const Case cases[] = {
        { 2, 1, { 2001, 2002, 2003 }, { true, true, true }, "点数卡", false, "1", 0, PayChannelCode::myCard },
        { 2, 0, { 2001, 2002, 2003 }, { true, false, false }, "点数卡", false, "1", 0, PayChannelCode::myCard },
        { 3, 0, { 3001, 3002 }, { true, false }, "信用卡", true, "28", 0, PayChannelCode::myCard },
        { 4, 0, { 4001, 4002, 4003, 4004 }, { true, true, false, false }, "电子钱包/会员点", false, "2", 0, PayChannelCode::myCard },
        { 9, 0, { 9001, 9002, 9003 }, { true, true, true }, "Razer Gold", false, "", 1, PayChannelCode::razerGold },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.p99);
        // Created before the sheet so that it also catches messages logged while the rows and
        // their pictures are built.
        TestSupport::LogCapture log;
        auto sheet = openEject(*window, c.type, c.p99);
        driver->advance(0.25);
        EXPECT_EQ(sheet->titleLabel()->text().utf8(), c.title);
        EXPECT_EQ(!sheet->tipView()->isHidden(), c.tip);
        // The tip box moves the heading from 49 to 112, so the rows start 63 points lower in the
        // credit card family.
        EXPECT_EQ(sheet->choseRechargeLabel()->frame().minY(), c.tip ? 112 : 49);
        std::vector<int> tags;
        std::vector<bool> shown;
        for (const auto& row : sheet->rowButtons()) {
            tags.push_back(static_cast<int>(row->tag()));
            shown.push_back(!row->isHidden());
            // The check mark: centred on the row's height, at the row's width less 35.
            std::shared_ptr<UI::View> check;
            for (const auto& child : row->subviews())
                if (auto picture = std::dynamic_pointer_cast<UI::ImageView>(child); picture && picture->image() == UI::Image::named("recharge_chose_img.png"))
                    check = picture;
            ASSERT_NE(check, nullptr);
            EXPECT_DOUBLE_EQ(check->frame().midY(), row->bounds().height() / 2);
            EXPECT_DOUBLE_EQ(check->frame().x(), row->bounds().width() - 35);
        }
        EXPECT_EQ(tags, c.tags);
        EXPECT_EQ(shown, c.shown);
        // The Razer Gold PIN row's label is 4 points smaller than its family's other rows.
        std::map<int, double> sizes;
        // Keyed by row tag, so the sizes can be compared whatever the order of the rows.
        for (const auto& row : sheet->rowButtons())
            for (const auto& child : row->subviews())
                if (auto label = std::dynamic_pointer_cast<UI::Label>(child))
                    sizes[static_cast<int>(row->tag())] = label->font().size;
        if (c.type == 9)
            EXPECT_DOUBLE_EQ(sizes[9002], sizes[9001] - 4);
        EXPECT_FALSE(log.contains("no picture named")) << testing::PrintToString(log.lines());

        // No row has been touched, so the sub-code and variant checked below are the family's
        // defaults.
        ASSERT_TRUE(driver->tap(sheet->confirmButton()));
        auto amount = amountSheetIn(*sheet);
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->paytype_code_id.utf8(), c.subCode);
        EXPECT_EQ(amount->molpayType, c.molpay);
        // The channel codes are text while payType is a number, hence the conversion.
        EXPECT_EQ(amount->payType, std::atoi(c.channel));
        sheet->removeFromSuperview();
    }
}

// Choosing a row: its sub-code (GASH rows open GASH), the Razer Gold variant, the selected look;
// the PIN row closes the sheet on confirm and opens nothing.
TEST_F(RechargeVCFixture, EjectSheetSelectionAndClosing)
{
    auto sheet = openEject(*window, 4, 1);
    // Position 3 is the fourth row, and currentChoice counts from 1, so it reads 4. The switch is
    // on here because this row is hidden without it.
    ASSERT_TRUE(driver->tap(sheet->rowButtons()[3]));
    EXPECT_EQ(sheet->currentChoice(), 4);
    EXPECT_EQ(sheet->paytypeCodeId().utf8(), "59");
    EXPECT_EQ(sheet->rowButtons()[3]->layer().borderColor(), Gfx::Color::rgb(0x288DFF));
    // The first row has to be back in grey, so that just one row looks selected.
    EXPECT_EQ(sheet->rowButtons()[0]->layer().borderColor(), Gfx::Color::rgb(0xE1E1E1));
    ASSERT_TRUE(driver->tap(sheet->confirmButton()));
    auto amount = amountSheetIn(*sheet);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->payType, std::atoi(PayChannelCode::gash));

    // The amount sheet's order address goes on to the page, then the sheet closes.
    auto page = std::make_shared<RecordingPageDelegate>();
    sheet->setDelegate(page);
    // Called directly in place of the amount sheet, which reports its order address to this sheet.
    // The address must reach the page before the sheet goes away.
    sheet->toPaydoVC(Fnd::Str("https://pay.example/order"));
    EXPECT_EQ(page->addresses, std::vector<std::string> { "https://pay.example/order" });
    driver->advance(0.25);
    EXPECT_FALSE(sheet->superview());

    auto razer = openEject(*window, 9, 0);
    ASSERT_TRUE(driver->tap(razer->rowButtons()[1]));
    EXPECT_EQ(razer->molpayType, 2);
    // The PIN row is told apart by its variant, 2, and leaves the sub-code nil.
    EXPECT_TRUE(razer->paytypeCodeId().isNil());
    ASSERT_TRUE(driver->tap(razer->confirmButton()));
    EXPECT_EQ(amountSheetIn(*razer), nullptr);
    driver->advance(0.25);
    EXPECT_FALSE(razer->superview());

    // The dimmed area closes the sheet after the slide.
    auto plain = openEject(*window, 2, 0);
    // The opening slide is finished first, so the tap at the corner lands on the dimmed area above
    // a panel that has come to rest.
    driver->advance(0.25);
    driver->tapAt({ 5, 5 });
    // Still attached right after the tap: removal waits for the end of the slide.
    EXPECT_TRUE(plain->superview());
    driver->advance(0.25);
    EXPECT_FALSE(plain->superview());
}

// The page's own numbering and the GASH sub-codes become real pay channels.
TEST(RechargeVCNewChannelTest, PageTypesBecomePayChannels)
{
    struct Case {
        std::int32_t type;
        const char* subCode;
        const char* channel;
    };
    // The sub-code can override the family: type 2 with "1" is MyCard, but with "42" it is GASH.
    // Type 9 stays Razer Gold for both sub-codes tried.
    const Case cases[] = { { 1, "0", PayChannelCode::payPal }, { 2, "1", PayChannelCode::myCard }, { 2, "42", PayChannelCode::gash },
        { 2, "58", PayChannelCode::gash }, { 3, "44", PayChannelCode::gash }, { 4, "6", PayChannelCode::myCard },
        { 4, "43", PayChannelCode::gash }, { 5, "0", PayChannelCode::myCard }, { 6, "0", PayChannelCode::gash },
        { 7, "0", PayChannelCode::weChat }, { 9, "40", PayChannelCode::razerGold }, { 9, "60", PayChannelCode::razerGold } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.subCode);
        EXPECT_EQ(RechargeVCNewChannel::payChannel(c.type, c.subCode), std::atoi(c.channel));
    }
    // A page type outside the numbering gives 0, not one of the real channels.
    EXPECT_EQ(RechargeVCNewChannel::payChannel(0, "0"), 0);
}

}
