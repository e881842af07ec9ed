#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>

// The game classification page. The page itself is still to be built; the router opens it.
class GameTypeClassifyVC : public BaseVC {
public:
    UI_OBJECT(GameTypeClassifyVC, BaseVC)

    // The game type of the list shown.
    int gameType { 0 };
    // 1 opens the genre panel.
    int classifyShow { 0 };
    int input { 0 };
    // The genre shown first, by id.
    Fnd::Str classifyIndex;
    bool isShowFullScreen { false };

    void setInput(int value) { input = value; }
    void setGameType(int type) { gameType = type; }
    void setClassifyIndex(const Fnd::Str& genreId) { classifyIndex = genreId; }
};
