#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "tests/support/TestEnvironment.h"
#include "vip/VipRecordCell.h"

#include <gtest/gtest.h>

namespace {

// One row, reused for every record: the date and time of "addtime" in the device's zone, the
// remark and the days as given, those two as tall as the row; nothing of an earlier record stays.
TEST(VipRecordCellTest, RowShowsEachRecordWhole)
{
    TestSupport::TestEnvironment environment;
    auto cell = BaseTableViewCell::makeWithReuseIdentifier<VipRecordCell>("VipRecordCell");
    EXPECT_EQ(cell->m_lab1->text().utf8(), "2020/06/29");
    // The remark and the days fill the row down to its separator.
    std::shared_ptr<UI::View> separator;
    for (const auto& child : cell->contentView()->subviews())
        if (child->backgroundColor() == Gfx::Color::rgb(0xDDDDDD))
            separator = child;
    ASSERT_TRUE(separator);
    for (const auto& label : { cell->m_lab2, cell->m_lab3 }) {
        EXPECT_EQ(label->frame().y(), 0);
        EXPECT_EQ(label->frame().maxY(), separator->frame().y() + 1);
    }
    struct Case {
        const char* record;
        const char* date;
        const char* time;
        const char* remarks;
        const char* days;
    };
    const Case cases[] = {
        { R"({"addtime":0,"remarks":"PLUS会员月卡","expiry_time":"30天"})", "1970/01/01", "08:00:00", "PLUS会员月卡", "30天" },
        // 2024-12-30 is in the week that counts to 2025.
        { R"({"addtime":"1735574399","remarks":"季卡","expiry_time":90})", "2024/12/30", "23:59:59", "季卡", "90" },
        { R"({"addtime":1703980800,"remarks":""})", "2023/12/31", "08:00:00", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        cell->prepareForReuse();
        cell->setShowDate(Fnd::Json::parse(c.record));
        EXPECT_EQ(cell->m_lab1->text().utf8(), c.date);
        EXPECT_EQ(cell->m_lab12->text().utf8(), c.time);
        EXPECT_EQ(cell->m_lab2->text().utf8(), c.remarks);
        EXPECT_EQ(cell->m_lab3->text().utf8(), c.days);
    }
}

}
