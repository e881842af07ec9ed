/*
 * Checks what a bank card cell shows for a card's JSON: the label made of bank, kind and last four
 * digits, the icon's address, and the switch between a card row and the "add a card" row. The
 * label cases run as a parameterised test. The others set up a cell directly and change its state
 * in sequence, as a table does when it reuses cells.
 */
#include "payment/YiLianPayCell.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One label case; name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct LabelCase {
    const char* name;
    const char* card;
    const char* label;
};

class YiLianPayCellLabel : public testing::TestWithParam<LabelCase> { };

TEST_P(YiLianPayCellLabel, ReadsBankKindAndLastFour)
{
    // Created before the cell and kept until the test ends.
    UiTests::UiFixture fixture;
    auto cell = BaseTableViewCell::makeWithReuseIdentifier<YiLianPayCell>("card");
    cell->setBankCardData(Fnd::Json::parse(GetParam().card));
    EXPECT_EQ(cell->bankNameLab()->text().utf8(), GetParam().label);
}

// Numbers and strings are both accepted: acc_type "1" and 1 each give a debit card. A missing
// acc_type reads as credit, and an account number shorter than four digits, such as "42", is shown
// whole.
INSTANTIATE_TEST_SUITE_P(Cases, YiLianPayCellLabel,
    testing::Values(
        LabelCase { "debit", R"({"bank_id":3,"bank_name":"建设银行","acc_type":"1","account_number":"6217001234566429"})",
            "建设银行 储蓄卡 (6429)" },
        LabelCase { "debitNumber", R"({"bank_id":"3","bank_name":"建设银行","acc_type":1,"account_number":"6217001234566429"})",
            "建设银行 储蓄卡 (6429)" },
        LabelCase { "credit", R"({"bank_name":"招商银行","acc_type":"2","account_number":"4392261234568888"})",
            "招商银行 信用卡 (8888)" },
        LabelCase { "kindMissing", R"({"bank_name":"招商银行","account_number":"4392261234568888"})", "招商银行 信用卡 (8888)" },
        LabelCase { "shortNumber", R"({"bank_name":"工商银行","acc_type":"1","account_number":"42"})", "工商银行 储蓄卡 (42)" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(YiLianPayCell, AReusedCellTurnsIntoTheAddRowAndBack)
{
    UiTests::UiFixture fixture;
    auto cell = BaseTableViewCell::makeWithReuseIdentifier<YiLianPayCell>("card");
    cell->setBankCardData(Fnd::Json::parse(R"({"bank_id":3,"bank_name":"建设银行","acc_type":"1","account_number":"6429"})"));
    cell->isAddBankCard(false);
    cell->setChoseState(false);
    EXPECT_TRUE(cell->addBankCard()->isHidden());
    EXPECT_FALSE(cell->closeImg()->isHidden());
    // The icon sits centred in a round disc.
    auto disc = cell->bankIcon()->superview();
    ASSERT_TRUE(disc);
    EXPECT_DOUBLE_EQ(disc->frame().width(), disc->frame().height());
    // A radius of half the height makes the square disc a circle.
    EXPECT_DOUBLE_EQ(disc->layer().cornerRadius(), disc->frame().height() / 2);
    EXPECT_EQ(cell->bankIcon()->frame().center(), disc->bounds().center());

    cell->isAddBankCard(true);
    EXPECT_FALSE(cell->addBankCard()->isHidden());
    EXPECT_EQ(cell->addBankCard()->text().utf8(), "+ 添加新的银行卡");
    // The add row lies over the whole card row.
    EXPECT_TRUE(cell->addBankCard()->frame().contains(cell->backView()->frame().center()));

    // Both calls matter on reuse: the first hides the add row again, the second hides the closeImg
    // that setChoseState(false) had left visible.
    cell->isAddBankCard(false);
    cell->setChoseState(true);
    EXPECT_TRUE(cell->addBankCard()->isHidden());
    EXPECT_TRUE(cell->closeImg()->isHidden());
}

TEST(YiLianPayCell, TheIconComesFromTheImageHostsBankPath)
{
    UiTests::UiFixture fixture;
    const std::string url = YiLianPayCell::bankIconURL(Fnd::Json::parse(R"({"bank_id":105})"));
    // Only the path's end and the scheme are checked, so the image host itself may change. rfind
    // with position 0 matches just at the start.
    EXPECT_EQ(url.substr(url.size() - std::string("/banks/105.png").size()), "/banks/105.png");
    EXPECT_EQ(url.rfind("https://", 0), 0u);
}

}
