/*
 * Builds the genre view for a game type, with an empty array in place of any JSON that is not an
 * array.
 */
#include "catalogue/GenreView.h"

std::shared_ptr<GenreView> GenreView::initWithFrame(const Gfx::Rect& frame, const Fnd::Json& ary, std::int32_t game)
{
    auto view = UI::alloc<GenreView>();
    view->UI::View::initWithFrame(frame);
    view->genres = ary.isArray() ? ary : Fnd::Json::array();
    view->gameType = game;
    return view;
}
