/*
 * Draws one good of the grid. The subviews are laid out once in initWithFrame, from the screen
 * width and not from the frame passed in; setPointModel then only swaps picture, title and price,
 * so a reused cell keeps its views. The two text builders are static and need no cell.
 */
#include "welfare/PointShopCell.h"

#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "welfare/PointModel.h"

#include <utility>

void PointShopCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
    // Has to match the item width of PointShopVC's layout. On a 375-point screen half is 187 and
    // the picture side 157, which puts the title at y 182 and the price at y 207.
    const double half = (UI::Screen::main().width() - 1) / 2;
    const double side = half - 30;
    UI::View& content = *contentView();
    auto square = UI::View::make({ 15, 15, side, side });
    square->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    content.addSubview(square);
    headImg = UI::ImageView::make({ 15, 15, side, side });
    headImg->setImage(UI::Image::named("qj_task_place"));
    content.addSubview(headImg);
    titleLab = UI::Label::make({ 15, headImg->frame().maxY() + 10, side, 15 });
    titleLab->setFont(Gfx::Font::system(13));
    titleLab->setTextColor(ToolClass::colorWithHex(0x333333));
    content.addSubview(titleLab);
    pointLab = UI::Label::make({ 15, titleLab->frame().maxY() + 10, side, 15 });
    pointLab->setFont(Gfx::Font::system(15));
    pointLab->setTextColor(ToolClass::colorWithHex(0xFF6600));
    content.addSubview(pointLab);
    auto decoration = UI::ImageView::make({ half - 37, titleLab->frame().maxY() + 16, 14, 3 });
    decoration->setImage(UI::Image::named("qoa_user_point"));
    content.addSubview(decoration);
}

void PointShopCell::setPointModel(std::shared_ptr<PointModel> model)
{
    // A null model is stored, but the views keep what they showed before.
    m_pointModel = std::move(model);
    if (!m_pointModel)
        return;
    headImg->setImageWithURL(m_pointModel->goods_pic.utf8(), UI::Image::named("qj_task_place"));
    titleLab->setText(titleText(*m_pointModel));
    pointLab->setAttributedText(priceText(*m_pointModel));
}

std::string PointShopCell::titleText(const PointModel& model)
{
    return DetailTexts::converted(model.isVip() ? Fnd::Str(Fnd::format("%d天PLUS会员", model.days)) : model.coupon_name);
}

Gfx::AttributedText PointShopCell::priceText(const PointModel& model)
{
    // The 1 and 0 are length and start of the range that gets the small font, so just the leading
    // "￥" shrinks and the number keeps the label's 15 points.
    return ToolClass::labelFont(
        Fnd::Str(Fnd::format("￥%d%@", model.integral, DetailTexts::userCenter(89))), Gfx::Font::system(10), 1, 0);
}
