#pragma once

#include "screenparts/cards/CommendGameActView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/Driver.h"

#include <memory>
#include <string>
#include <vector>

namespace ActViewProbe {

// The row of an announcement strip in the shown position (0, 5, strip width, 44); null when none.
inline std::shared_ptr<UI::Button> shownRow(const CommendGameActView& strip)
{
    Gfx::Rect shown { 0, 5, strip.frame().width(), 44 };
    for (auto& row : { strip.m_actView_1, strip.m_actView_2 }) {
        if (row->frame() == shown)
            return row;
    }
    return nullptr;
}

// The title the shown row shows.
inline std::string shownTitle(const CommendGameActView& strip)
{
    auto row = shownRow(strip);
    if (!row)
        return "(no row shown)";
    auto& label = row == strip.m_actView_1 ? strip.m_actTitleLabel_1 : strip.m_actTitleLabel_2;
    return label->text().utf8();
}

// The shown title now and after each of `ticks` ticks and their slides.
inline std::vector<std::string> titlesOverTicks(TestSupport::Driver& driver, const CommendGameActView& strip, int ticks)
{
    std::vector<std::string> titles { shownTitle(strip) };
    for (int i = 0; i < ticks; ++i) {
        driver.advance(CommendGameActView::tickInterval);
        driver.advance(CommendGameActView::slideDuration);
        titles.push_back(shownTitle(strip));
    }
    return titles;
}

}
