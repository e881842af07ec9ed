#include "catalogue/GameClassifyView.h"

#include "catalogue/GenreModel.h"

std::shared_ptr<GameClassifyView> GameClassifyView::make(const Gfx::Rect& frame)
{
    auto view = UI::alloc<GameClassifyView>();
    view->initWithFrame(frame);
    return view;
}

void GameClassifyView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
}

void GameClassifyView::setGameType(std::int32_t value)
{
    gameType = value;
    type = value;
}

void GameClassifyView::setGenreAry(std::vector<std::shared_ptr<GenreModel>> genres)
{
    genreAry = std::move(genres);
    initSubview();
}

void GameClassifyView::initSubview()
{
    backAry = genreAry;
}
