/*
 * Lays out one row for a user's own comment and fills it again when the list hands over another
 * one. initSubview builds the views with placeholder positions; setCommentModel then measures the
 * text and moves what lies below it. rowHeight uses the same measurement without needing a cell,
 * so the two have to change together. Taps on the head, the name, the like button and the refusal
 * link go to the delegate, while the points badge opens its rule view directly.
 */
#include "community/MyCommentCell.h"

#include "kernel/models/CommentModel.h"
#include "screenparts/comments/CommentPhotoView.h"
#include "screenparts/comments/CommentRuleView.h"
#include "community/MyCommentCellDelegate.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace {

// Measures at W - 90, the width contentLab gets in setCommentModel (70 on the left, 20 on the
// right). With a different width the lines would break elsewhere and the row height would no
// longer fit.
double myCommentTextHeight(const CommentModel& comment)
{
    return ToolClass::getSpaceLabelHeight(Fnd::Json(comment.content), Gfx::Font::system(15), UI::Screen::main().width() - 90, 0.5, 1).height;
}

bool myCommentHasPictures(const CommentModel& comment) { return comment.pics.isArray() && !comment.pics.empty(); }

}

double MyCommentCell::rowHeight(const CommentModel& comment)
{
    // With a text height of 40 and pictures this is 40 + 20 + 90 + 120 = 270. setCommentModel puts
    // the bottom bar at 225 to 250 for the same comment, which leaves 20 below it.
    return myCommentTextHeight(comment) + 20 + (myCommentHasPictures(comment) ? 90 : 0) + 120;
}

void MyCommentCell::initSubview()
{
    const double W = UI::Screen::main().width();
    auto content = contentView();
    content->setBackgroundColor(Gfx::Color::whiteColor());
    // The cell owns the views that hold these closures; a strong pointer would form a cycle and
    // the cell would not be freed.
    std::weak_ptr<MyCommentCell> weak = weakAs<MyCommentCell>();
    auto tap = [weak](void (MyCommentCell::*method)()) {
        return UI::TapGestureRecognizer::make([weak, method](UI::GestureRecognizer&) {
            if (auto self = weak.lock())
                ((*self).*method)();
        });
    };

    auto headBg = UI::View::make({ 20, 20, 40, 40 });
    content->addSubview(headBg);
    headImg = UI::ImageView::make({ 0, 0, 40, 40 });
    headImg->layer().setCornerRadius(5);
    headImg->setClipsToBounds(true);
    headImg->setUserInteractionEnabled(true);
    headImg->addGestureRecognizer(tap(&MyCommentCell::to_head));
    headBg->addSubview(headImg);

    nameLab = DetailViews::label(content.get(), { 70, 20, W - 170, 20 }, Fnd::Str(), Gfx::Font::boldSystem(14), 0x232323);
    nameLab->setUserInteractionEnabled(true);
    nameLab->addGestureRecognizer(tap(&MyCommentCell::to_head));
    timeLab = DetailViews::label(content.get(), { 70, 40, W - 170, 20 }, Fnd::Str(), Gfx::Font::system(12), 0x999999);

    pointLab = DetailViews::label(content.get(), { W - 90, 27.5, 70, 25 }, Fnd::Str(), Gfx::Font::system(12), 0x288DFF);
    pointLab->layer().setCornerRadius(3);
    pointLab->layer().setBorderWidth(1);
    pointLab->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
    pointLab->setTextAlignment(Gfx::TextAlignment::Center);
    pointLab->setUserInteractionEnabled(true);
    pointLab->addGestureRecognizer(tap(&MyCommentCell::to_commentRule));
    // Centred on the badge's height, since 31.5 + 8.5 and 27.5 + 12.5 both give 40. It starts 8
    // left of the badge and overlaps its left edge by 9.
    youLab = DetailViews::label(content.get(), { pointLab->frame().x() - 8, 31.5, 17, 17 }, Fnd::Str(), Gfx::Font::system(13), 0xFFFFFF);
    youLab->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    youLab->setTextAlignment(Gfx::TextAlignment::Center);
    youLab->setText(Fnd::Str(DetailTexts::userCenter(418)));
    youLab->layer().setCornerRadius(8.5);
    youLab->setClipsToBounds(true);

    contentLab = DetailViews::label(content.get(), {}, Fnd::Str(), Gfx::Font::system(15), 0x232323);
    // 0 lifts the line limit, so the label can fill the measured height.
    contentLab->setNumberOfLines(0);

    photoView = CommentPhotoView::make();
    photoView->setType(2);
    content->addSubview(photoView);

    zanView = UI::View::make({ 20, 0, W - 40, 25 });
    content->addSubview(zanView);
    auto msgBtn = UI::ImageView::make({ W - 165, 2.5, 20, 20 });
    msgBtn->setImage(UI::Image::named("qoa_home_msg"));
    zanView->addSubview(msgBtn);
    msgLab = DetailViews::label(zanView.get(), { msgBtn->frame().maxX() + 5, 0, 40, 25 }, Fnd::Str(), Gfx::Font::system(12), 0x333333);
    auto likeButton = UI::Button::make({ msgLab->frame().maxX() + 5, 0, 65, 25 });
    likeButton->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->giveZan();
    }, UI::ControlEventTouchUpInside);
    zanView->addSubview(likeButton);
    zanBtn = UI::ImageView::make({ 0, 2.5, 20, 20 });
    zanBtn->setImage(UI::Image::named("qoa_home_zan"));
    likeButton->addSubview(zanBtn);
    zanLab2 = DetailViews::label(likeButton.get(), { zanBtn->frame().maxX() + 5, 0, 40, 25 }, Fnd::Str(), Gfx::Font::system(12), 0x333333);

    // Added after the text, pictures and counts so that it lies over them; the stamp and the link
    // follow it and stay undimmed. It begins at x = 65, past the head picture, which ends at 60.
    mask = UI::View::make({ 65, 0, W - 65, 0 });
    mask->setBackgroundColor(Gfx::Color::white(1, 0.6));
    content->addSubview(mask);
    notImg = UI::ImageView::make({ W - 104, 20, 84, 50 });
    notImg->setImage(UI::Image::named("qoa_user_not"));
    content->addSubview(notImg);
    desBtn = UI::Button::make({ W - 120, 0, 100, 25 });
    desBtn->setTitle(Fnd::Str(DetailTexts::userCenter(459)));
    desBtn->setTitleColor(ToolClass::colorWithHex(0x3478F6));
    desBtn->titleLabel()->setFont(Gfx::Font::system(13));
    desBtn->setTitleEdgeInsets({ 0, 0, 0, 20 });
    auto help = UI::ImageView::make({ 80, 5, 15, 15 });
    help->setImage(UI::Image::named("qoa_mine_help"));
    desBtn->addSubview(help);
    desBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->addDesView();
    }, UI::ControlEventTouchUpInside);
    content->addSubview(desBtn);
}

void MyCommentCell::setCommentModel(const std::shared_ptr<CommentModel>& comment)
{
    // Stored even when null, which turns off giveZan and to_head, though the views keep their
    // former contents.
    m_commentModel = comment;
    if (!comment)
        return;
    const double W = UI::Screen::main().width();
    const double C = myCommentTextHeight(*comment);
    // Distance shared by the lower parts. A text of 40 without pictures gives L = 60: bar from 135
    // to 160, veil 160 high, row height 180.
    const double L = C + 20 + (myCommentHasPictures(*comment) ? 90 : 0);

    headImg->setImageWithURL(comment->gameicon.utf8(), UI::Image::named("bt_head"));
    nameLab->setText(Fnd::Str(DetailTexts::converted(comment->gamename)));
    timeLab->setText(Fnd::Str(DetailTexts::converted(comment->genre_str)));
    contentLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0.5, Gfx::Font::system(15),
        Fnd::Str(DetailTexts::converted(comment->content))));
    contentLab->setFrame({ 70, 75, W - 90, C });
    // Passing an empty array when pics is no array replaces the pictures of the row this cell
    // showed before.
    photoView->setPhotoItemArray(comment->pics.isArray() ? comment->pics : Fnd::Json::array());
    if (myCommentHasPictures(*comment))
        photoView->setFrame({ 70, contentLab->frame().maxY() + 10, W - 90, 180 });

    zanView->setFrame({ 20, L + 75, W - 40, 25 });
    mask->setFrame({ 65, 0, W - 65, L + 100 });
    desBtn->setFrame({ W - 120, L + 75, 100, 25 });
    zanLab2->setText(Fnd::Str(Fnd::format("%d", comment->like_count)));
    msgLab->setText(Fnd::Str(Fnd::format("%d", comment->reply_count)));
    const bool liked = comment->me_like == 1;
    zanBtn->setImage(UI::Image::named(liked ? "qoa_home_zanColor" : "qoa_home_zan"));
    zanLab2->setTextColor(ToolClass::colorWithHex(liked ? 0x288DFF : 0x999999));

    // -1 swaps the count bar for the veil, the stamp and the link, which uses the bar's place.
    // Both directions are set on each call because cells are reused.
    const bool refused = comment->verify_status == -1;
    mask->setHidden(!refused);
    desBtn->setHidden(!refused);
    notImg->setHidden(!refused);
    zanView->setHidden(refused);
    // A refused comment shows no points, whatever reward_integral holds. With 5 points the badge
    // text ends in +5.
    const bool rewarded = !refused && comment->reward_integral != 0;
    if (rewarded)
        pointLab->setText(Fnd::Str(Fnd::format("  %@+%d", DetailTexts::userCenter(89), comment->reward_integral)));
    pointLab->setHidden(!rewarded);
    youLab->setHidden(!rewarded);
}

// Changes nothing itself: the list raises the count after the server has agreed, then reloads the
// row, and that brings the new colour here.
void MyCommentCell::giveZan()
{
    if (!m_commentModel || m_commentModel->me_like != 0)
        return;
    if (auto listener = delegate.lock())
        listener->commentIncomeCell_zan(m_commentModel, m_indexPath);
}

void MyCommentCell::to_head()
{
    if (auto listener = delegate.lock(); listener && m_commentModel)
        listener->to_gameDetail(m_commentModel);
}

void MyCommentCell::to_commentRule()
{
    auto top = ToolClass::getCurrentVC();
    if (!top)
        return;
    top->view()->addSubview(CommentRuleView::make(top->view()->bounds()));
}

void MyCommentCell::addDesView()
{
    if (auto listener = delegate.lock())
        listener->to_refuseCommentReason();
}
