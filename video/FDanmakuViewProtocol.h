#pragma once

#include "platform/render/Geometry.h"

#include <memory>

class FDanmakuModelProtocol;

namespace UI {
class View;
}

// Clock and view factory of the danmaku lanes.
class FDanmakuViewProtocol {
public:
    virtual ~FDanmakuViewProtocol() = default;
    // A new view for the text, already sized to it.
    virtual std::shared_ptr<UI::View> danmakuViewWithModel(const FDanmakuModelProtocol& model) = 0;
    // A flying text was tapped at `point` (the lanes' coordinates).
    virtual void danmuViewDidClick(const std::shared_ptr<UI::View>& view, Gfx::Point point) = 0;
    // The clock against which the records' begin times are compared.
    virtual double currentTime() = 0;
};
