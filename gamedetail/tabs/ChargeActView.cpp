/*
 * Lays out a card of tappable 40-point rows from one of a game's two lists, with an optional fold
 * button below them. make fills in the game, type and delegate, then initSubview picks the list
 * and calls buildRows. expandAct replaces the rows and reports the height difference to the
 * delegate. The card does not change its own frame on folding; the listener gets the delta for
 * that.
 */
#include "gamedetail/tabs/ChargeActView.h"

#include "kernel/models/ActModel.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/CheckAllBtn.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/tabs/ChargeActViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

std::shared_ptr<ChargeActView> ChargeActView::make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game, std::int32_t type,
    const std::shared_ptr<ChargeActViewDelegate>& delegate)
{
    auto view = UI::alloc<ChargeActView>();
    // A default game replaces null, so the methods below use m_gameModel without a check.
    view->m_gameModel = game ? game : std::make_shared<GameModel>();
    view->m_type = type;
    view->delegate = delegate;
    view->initWithFrame(frame);
    // Comes last because it reads the game, the type and the frame's width, and because it needs
    // the view to be held by a shared pointer already.
    view->initSubview();
    return view;
}

void ChargeActView::initSubview()
{
    setBackgroundColor(Gfx::Color::whiteColor());
    const double width = frame().width();
    m_actAry = m_type == 2 ? m_gameModel->strategy : m_gameModel->activity;
    // Anything but an array becomes an empty list, so that the count is 0 and no rows are made.
    if (!m_actAry.isArray())
        m_actAry = Fnd::Json::array({});
    std::weak_ptr<ChargeActView> weakSelf = sharedAs<ChargeActView>();
    if (m_gameModel->game_type == 3 && Fnd::Json(m_gameModel->fl_shenqingtianshu).intValue() >= 1 && m_type == 1) {
        auto apply = DetailViews::button(this, { width - 95, 15, 75, 25 }, DetailTexts::converted(DetailTexts::gameDetail(35)),
            Gfx::Font::boldSystem(14), 0xFFFFFF, [weakSelf] {
                auto self = weakSelf.lock();
                if (auto listener = self ? self->delegate.lock() : nullptr)
                    listener->chargeActView_toH5ApplyPrize(*self);
            });
        apply->setBackgroundImage(UI::Image::named("qoa_home_btnbg"));
    }
    const std::size_t count = m_actAry.size();
    // Only type 2 folds, and only from four entries on. With five entries, three rows take y 10 to
    // 130 and the fold button 130 to 150; with three there is no button at all.
    const bool folded = m_type == 2 && count > 3;
    buildRows(folded ? 3 : count);
    if (folded) {
        m_moreBtn = CheckAllBtn::make({ 0, m_actView->frame().maxY(), width, 20 });
        m_moreBtn->addTarget(weakSelf, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->expandAct();
        }, UI::ControlEventTouchUpInside);
        DetailViews::setUnfolded(*m_moreBtn, false, DetailTexts::gameDetail(38));
        addSubview(m_moreBtn);
    }
}

// Replaces the whole row container, so row views from an earlier call must not be kept. The count
// must not exceed the size of m_actAry; expandAct can ask for 3 because the fold button exists
// only above three entries.
void ChargeActView::buildRows(std::size_t count)
{
    const double width = frame().width();
    if (m_actView)
        m_actView->removeFromSuperview();
    m_actView = UI::View::make({ 0, 10, width, 40.0 * static_cast<double>(count) });
    addSubview(m_actView);
    std::weak_ptr<ChargeActView> weakSelf = sharedAs<ChargeActView>();
    for (std::size_t i = 0; i < count; ++i) {
        auto act = ActModel::modelWithDict(m_actAry[i]);
        // The tag is the entry's index in m_actAry, which stays valid across rebuilds because the
        // array is not changed after initSubview.
        const auto tag = static_cast<std::int64_t>(i);
        auto row = DetailViews::button(m_actView.get(), { 0, 40.0 * static_cast<double>(i), width, 40 }, Fnd::Str(), Gfx::Font::system(13), 0,
            [weakSelf, tag] {
                if (auto self = weakSelf.lock())
                    self->rowTap(tag);
            });
        row->setTag(tag);
        auto pill = DetailViews::label(row.get(), { 10, 10, 60, 20 }, DetailTexts::converted(act->title2), Gfx::Font::system(11), 0xFFFFFF,
            Gfx::TextAlignment::Center);
        pill->setBackgroundColor(Gfx::Color::rgb(0xFF6D6D));
        DetailViews::round(*pill, 10);
        const std::string title = DetailTexts::converted(act->title);
        DetailViews::label(row.get(), { 80, 10, width - 130, 20 }, title, Gfx::Font::system(13), 0x333333);
        if (act->is_newest == "1") {
            // The title starts at x 80, so the badge goes right behind its measured text: a width
            // of 100 puts it at x 180.
            const double t = ToolClass::getSpaceLabelHeight(Fnd::Json(title), Gfx::Font::system(13), width - 120, 0.5, 0).width;
            DetailViews::picture(row.get(), { t + 80, 5, 25, 15 }, UI::Image::named("qoa_home_new"));
        }
        DetailViews::picture(row.get(), { width - 25, 13, 14, 14 }, UI::Image::named("bt_right"));
    }
}

void ChargeActView::rowTap(std::int64_t tag)
{
    // The method is public, so the tag is checked here. The size is cast to signed, which keeps a
    // negative tag from being compared as a huge unsigned number.
    if (tag < 0 || tag >= static_cast<std::int64_t>(m_actAry.size()))
        return;
    if (auto listener = delegate.lock())
        listener->chargeActView_to_actDetail(ActModel::modelWithDict(m_actAry[tag]), *this);
}

void ChargeActView::expandAct()
{
    if (m_type != 2 || !m_moreBtn)
        return;
    const std::size_t count = m_actAry.size();
    // The button's selected state is the card's only record of being unfolded, so it is read
    // before setUnfolded updates the button.
    const bool unfolding = !m_moreBtn->isSelected();
    buildRows(unfolding ? count : 3);
    // Has to follow buildRows, which has just made a new m_actView with another height.
    m_moreBtn->setFrame({ 0, m_actView->frame().maxY(), frame().width(), 20 });
    DetailViews::setUnfolded(*m_moreBtn, unfolding, DetailTexts::gameDetail(38));
    const double all = 40.0 * static_cast<double>(count);
    // 120 is the height of the three folded rows. With five entries all is 200, so unfolding
    // reports 80 and folding -80. The report comes last, when rows and button are already in
    // place.
    if (auto listener = delegate.lock())
        listener->chargeActView_showMore(unfolding ? all - 120 : 120 - all, "act", *this);
}
