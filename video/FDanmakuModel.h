/*
 * Carries one danmaku text with its start and flight times, which are fixed at construction.
 */
#pragma once

#include "platform/foundation/Str.h"
#include "video/FDanmakuModelProtocol.h"

// One comment text of a short-video page's danmaku.
class FDanmakuModel : public FDanmakuModelProtocol {
public:
    // Taking the text by value and moving it spares a copy for temporaries.
    FDanmakuModel(double begin, double live, Fnd::Str text)
        : m_beginTime(begin)
        , m_liveTime(live)
        , content(std::move(text))
    {
    }

    double beginTime() const override { return m_beginTime; }
    double liveTime() const override { return m_liveTime; }

private:
    double m_beginTime;
    double m_liveTime;

public:
    Fnd::Str content;
};
