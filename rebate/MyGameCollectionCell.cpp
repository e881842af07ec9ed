/*
 * Builds a cell of fixed-position views once in initWithFrame, then refills them for each model it
 * is given. setMoveGameModel writes straight into iconImg, nameLab and timeLab, so initWithFrame
 * must have run first.
 */
#include "rebate/MyGameCollectionCell.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "rebate/MoveGameModel.h"

#include <utility>

void MyGameCollectionCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
    DetailViews::round(*this, 5);
    DetailViews::border(*this, 1, 0xCCCCCC);
    UI::View& content = *contentView();
    iconImg = DetailViews::picture(&content, { 10, 10, 55, 55 }, UI::Image::named("bt_place_head"));
    DetailViews::round(*iconImg, 5);
    nameLab = DetailViews::label(&content, { 75, 10, 165, 30 }, Fnd::Str(), Gfx::Font::system(14), 0x333333);
    timeLab = DetailViews::label(&content, { 75, 40, 165, 25 }, Fnd::Str(), Gfx::Font::system(11), 0x333333);
}

// Joins the prefix and the formatted time before converting, so the fixed words go through the
// same conversion as the game name.
std::string MyGameCollectionCell::endText(const MoveGameModel& model)
{
    return DetailTexts::converted(Fnd::Str("结束时间：" + ToolClass::getDateFromTimestamp(model.endtime, Fnd::Str("yyyy-MM-dd HH:mm"))));
}

void MyGameCollectionCell::setMoveGameModel(std::shared_ptr<MoveGameModel> model)
{
    m_moveGameModel = std::move(model);
    // A null model is stored, yet the views go on showing the icon and texts of the model before
    // it.
    if (!m_moveGameModel)
        return;
    iconImg->setImageWithURL(m_moveGameModel->gameicon.utf8(), UI::Image::named("bt_place_head"));
    nameLab->setText(Fnd::Str(DetailTexts::converted(m_moveGameModel->gamename)));
    timeLab->setText(Fnd::Str(endText(*m_moveGameModel)));
}
