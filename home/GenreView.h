#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GenreModel;

namespace UI {
class Button;
class Label;
}

// The footer of the recommend page's game list: "我是有底线的" between two short lines on a grey
// band, with the game-age advisory under it. It keeps the genre list of its game type (the four
// fixed entries, then the given genres) and can make genre buttons that report their genre,
// though the recommend page shows none.
class GenreView : public UI::View {
public:
    UI_OBJECT_IDENTITY(GenreView, UI::View)

    // The frame, genre dictionaries and game type; a white view with the band, heading and note.
    static std::shared_ptr<GenreView> initWithFrame(const Gfx::Rect& frame, const Fnd::Json& ary, std::int32_t game);
    // The height the advisory note needs at the screen's width less 40; the owner sizes the
    // footer to it plus 80. Changes nothing.
    double setGenreViewHeight() const;

    // A genre button at 0, 0 of btnw x btnh with the tag.
    std::shared_ptr<UI::Button> createBtn1(const std::string& title, std::int64_t tag);
    // Runs classifyClick with the genre at the button's tag - 10000 and that position; nothing
    // for a tag that names no genre.
    void btnClick(UI::Button& button);
    void to_gameCenter();
    void setToGameCenter(std::function<void()> block) { toGameCenter = std::move(block); }
    void setClassifyClick(std::function<void(const std::shared_ptr<GenreModel>&, std::int32_t)> block)
    {
        classifyClick = std::move(block);
    }

    std::vector<std::shared_ptr<GenreModel>> genreAry;
    std::int32_t gameType { 0 };
    double btnw { 0 };
    double btnh { 0 };
    std::function<void()> toGameCenter;
    std::function<void(const std::shared_ptr<GenreModel>&, std::int32_t)> classifyClick;

    std::shared_ptr<UI::View> bandView;
    std::shared_ptr<UI::Label> headingLab;
    std::shared_ptr<UI::View> leftLine;
    std::shared_ptr<UI::View> rightLine;
    std::shared_ptr<UI::Label> noteLab;

private:
    void initSubview();
};
