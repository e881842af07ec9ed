/*
 * Builds a game's introduction card: a heading, a sideways strip of screenshots and the text,
 * folded behind a button when it is taller than foldedTextHeight. make() stores the game and sets
 * the frame before it builds, since the build reads both. The static height functions let an owner
 * size the card before it exists. A tap on the button resizes the text and tells the delegate by
 * how much; the card leaves its own frame alone, so the owner has to resize it and move what lies
 * below.
 */
#include "gamedetail/tabs/GameInfoView.h"

#include "kernel/models/GameModel.h"
#include "screenparts/views/CheckAllBtn.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/tabs/GameInfoViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<GameInfoView> GameInfoView::make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game)
{
    auto view = UI::alloc<GameInfoView>();
    // A null game becomes an empty one, so the later code can dereference m_gameModel unchecked.
    view->m_gameModel = game ? game : std::make_shared<GameModel>();
    view->initWithFrame(frame);
    view->initSubview();
    return view;
}

std::string GameInfoView::introText(const GameModel& game) { return "        " + DetailTexts::converted(game.game_description); }

double GameInfoView::introHeight(const GameModel& game, double width)
{
    // The font, kerning and line spacing must stay those initSubview gives m_introLab, or the fold
    // decision and label height no longer fit the drawn text.
    return ToolClass::getSpaceLabelHeight(Fnd::Json(introText(game)), Gfx::Font::system(13), width, 0.5, 1).height;
}

double GameInfoView::foldedCardHeight(const GameModel& game)
{
    const double width = DetailViews::screenWidth();
    const double strip = (width - 40) * 3 / 7 * 400 / 240;
    const double intro = introHeight(game, width - 40);
    // At a screen width of 390 the strip is 350 * 3 / 7 * 400 / 240 = 250. A text over 49 points
    // gives 409 in all, one of 40 points gives 370.
    return intro > foldedTextHeight ? strip + 159 : strip + intro + 80;
}

void GameInfoView::initSubview()
{
    setBackgroundColor(Gfx::Color::whiteColor());
    const double width = frame().width();
    DetailViews::box(this, { 0, 0, width, 0.5 }, 0xEEEEEE);
    DetailViews::label(this, { 10, 15, 150, 25 }, DetailTexts::converted(DetailTexts::gameDetail(32)), Gfx::Font::boldSystem(16), 0x232323)
        ->setAdjustsFontSizeToFitWidth(true);

    const double picture = (width - 30) * 3 / 7;
    const double stripHeight = picture * 400 / 240;
    m_imgView = UI::ScrollView::make({ 0, 45, width, stripHeight });
    m_imgView->setShowsHorizontalScrollIndicator(false);
    addSubview(m_imgView);
    const auto& shots = m_gameModel->screenshot;
    const std::size_t count = shots.isArray() ? shots.size() : 0;
    // The buttons belong to this view, so a strong capture in their actions would keep it alive
    // forever.
    std::weak_ptr<GameInfoView> weakSelf = sharedAs<GameInfoView>();
    for (std::size_t i = 0; i < count; ++i) {
        const double x = 10 + static_cast<double>(i) * (picture + 7);
        auto image = UI::ImageView::make({ x, 0, picture, stripHeight });
        DetailViews::round(*image, 5);
        image->setTag(static_cast<std::int64_t>(i));
        image->setImageWithURL(ToolClass::dataChangeString(shots[i]), UI::Image::named("bt_place_vertical"));
        m_imgView->addSubview(image);
        // Kept in screenshot order: the index a tap sends is the one placeholderImage() looks up
        // here.
        m_imgAry.push_back(image);
        const int index = static_cast<int>(i);
        auto tap = DetailViews::button(m_imgView.get(), image->frame(), Fnd::Str(), Gfx::Font::system(12), 0xFFFFFF, [weakSelf, index] {
            if (auto self = weakSelf.lock())
                self->openPhoto(index);
        });
        tap->setTag(static_cast<std::int64_t>(i));
    }
    const double n = static_cast<double>(count);
    // With three pictures of 150 this is 490, while the last one ends at 10 + 2 * 157 + 150 = 474.
    // The check for zero matters, as the formula alone would give 10 for an empty strip.
    m_imgView->setContentSize({ count ? n * picture + 10 * (n - 1) + 20 : 0, stripHeight });

    const double full = introHeight(*m_gameModel, width - 20);
    m_introLab = UI::Label::make({ 10, m_imgView->frame().maxY() + 20, width - 20, full > foldedTextHeight ? foldedTextHeight : full });
    m_introLab->setNumberOfLines(0);
    m_introLab->setTextColor(Gfx::Color::rgb(0x333333));
    m_introLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0.5, Gfx::Font::system(13), Fnd::Str(introText(*m_gameModel))));
    addSubview(m_introLab);
    if (full > foldedTextHeight) {
        m_moreBtn = CheckAllBtn::make({ 10, m_introLab->frame().maxY() + 20, width - 20, 20 });
        m_moreBtn->addTarget(weakSelf, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->toggle();
        }, UI::ControlEventTouchUpInside);
        DetailViews::setUnfolded(*m_moreBtn, false, DetailTexts::gameDetail(33));
        addSubview(m_moreBtn);
    }
}

void GameInfoView::toggle()
{
    // A text that fits has no button, so there is nothing to fold.
    if (!m_moreBtn)
        return;
    const double width = frame().width();
    const double full = introHeight(*m_gameModel, width - 20);
    const bool unfolding = !m_moreBtn->isSelected();
    auto label = m_introLab->frame();
    label.size.height = unfolding ? full : foldedTextHeight;
    m_introLab->setFrame(label);
    m_moreBtn->setFrame({ 0, label.maxY() + 20, width, 20 });
    DetailViews::setUnfolded(*m_moreBtn, unfolding, DetailTexts::gameDetail(33));
    if (auto listener = delegate.lock())
        listener->gameInfoView_showMore(unfolding ? full - foldedTextHeight : foldedTextHeight - full, "intro");
}

void GameInfoView::openPhoto(int index)
{
    Svc::PhotoBrowser::shared().show(index, static_cast<int>(m_imgAry.size()), m_imgView, sharedAs<GameInfoView>());
}

std::shared_ptr<const Gfx::Image> GameInfoView::placeholderImage(int index)
{
    // An index outside the strip gets null instead of reading past the array.
    if (index < 0 || index >= static_cast<int>(m_imgAry.size()))
        return nullptr;
    return m_imgAry[static_cast<std::size_t>(index)]->image();
}
