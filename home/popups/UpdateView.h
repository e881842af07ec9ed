#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UI {
class Label;
}

// The new-version prompt: a veil with a white box listing the change notes (entries 2 and
// later), two info lines (entries 0 and 1) and an update button, plus a cancel button when
// the update is optional (force other than 1).
class UpdateView : public UI::View {
public:
    UI_OBJECT_IDENTITY(UpdateView, UI::View)

    static std::shared_ptr<UpdateView> make(const Gfx::Rect& frame, std::vector<std::string> strAry, std::int32_t isForce);

    std::int32_t force { 0 };
    std::function<void()> updateRightNow;
    void setUpdateRightNow(std::function<void()> block) { updateRightNow = std::move(block); }

    // The white box holding the prompt's content.
    const std::shared_ptr<UI::View>& box() const { return m_box; }

    void updateNow();
    void close();
    std::shared_ptr<UI::Label> createNum(const Fnd::Str& text);

private:
    void initSubview(const std::vector<std::string>& strAry);

    std::shared_ptr<UI::View> m_box;
};
