/*
 * Lays out a discount game card in two stages. When the cell gets its frame, initSubview makes the
 * views, some with no width yet; setGameModel then measures the texts and places the row from left
 * to right, so the badge depends on the name's new frame and the tags on the genre's. A tap on the
 * card passes the current model to the delegate.
 */
#include "home/cards/CommendDiscountCollectionViewCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "home/cards/CommendDiscountCollectionViewCellDelegate.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

double discountCardFit(double value)
{
    return UI::Screen::fitted(value);
}

}

void CommendDiscountCollectionViewCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    initSubview();
}

void CommendDiscountCollectionViewCell::initSubview()
{
    double width = UI::Screen::main().width();
    headImg = UI::ImageView::make(Gfx::Rect { 15, discountCardFit(10), discountCardFit(70), discountCardFit(70) });
    headImg->layer().setCornerRadius(discountCardFit(15));
    headImg->setClipsToBounds(true);
    contentView()->addSubview(headImg);

    // The width is zero until setGameModel measures the name; the badge made next starts from this
    // label's right edge and is moved then as well.
    nameLab = UI::Label::make(Gfx::Rect { headImg->frame().maxX() + 5, headImg->frame().y() + discountCardFit(4), 0, discountCardFit(18) });
    nameLab->setFont(Gfx::Font::boldSystem(discountCardFit(16)));
    nameLab->setTextColor(ToolClass::colorWithHex(0x222222));
    contentView()->addSubview(nameLab);

    disBgView = UI::View::make(Gfx::Rect { nameLab->frame().maxX(), headImg->frame().y() + discountCardFit(5), 40, 16 });
    disBgView->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    disBgView->layer().setCornerRadius(discountCardFit(8));
    disBgView->setClipsToBounds(true);
    contentView()->addSubview(disBgView);
    disLab = UI::Label::make(Gfx::Rect { 0, 0, 40, 16 });
    disLab->setTextColor(Gfx::Color::whiteColor());
    disLab->setTextAlignment(Gfx::TextAlignment::Center);
    disLab->setFont(Gfx::Font::system(12));
    disBgView->addSubview(disLab);

    genreLab = UI::Label::make(Gfx::Rect { nameLab->frame().x(), headImg->frame().midY() - discountCardFit(7), 0, discountCardFit(14) });
    genreLab->setFont(Gfx::Font::system(discountCardFit(12)));
    genreLab->setTextColor(ToolClass::colorWithHex(0x808080));
    contentView()->addSubview(genreLab);

    // The three tag labels are made once and reused for each game; their numbers 1 to 3 are how
    // tagLabel finds them again.
    for (int tag = 1; tag <= 3; ++tag) {
        auto label = UI::Label::make();
        label->setTag(tag);
        label->setHidden(true);
        contentView()->addSubview(label);
    }

    // With a fitting factor of 1 on a 375-point screen this is x 90, y 60, width 246. It runs
    // beneath the pill, which ends at y 57.5, so the two don't overlap.
    infoLab = UI::Label::make(Gfx::Rect { nameLab->frame().x(), headImg->frame().maxY() - discountCardFit(20),
        width - 39 - nameLab->frame().x(), discountCardFit(16) });
    infoLab->setFont(Gfx::Font::system(discountCardFit(12)));
    infoLab->setTextColor(ToolClass::colorWithHex(0x808080));
    contentView()->addSubview(infoLab);

    auto downFace = HomeCardParts::pill(Gfx::Rect { width - 24 - discountCardFit(58), discountCardFit(32.5), discountCardFit(58), discountCardFit(25) },
        Gfx::Font::system(discountCardFit(13)));
    downFace->setText(ZMChineseConvert::languageAutoConvert("下载"));
    contentView()->addSubview(downFace);

    // The closure is handed to a child of this cell, so a strong pointer in it could keep the cell
    // alive. The area spans the pill as well, so a tap there opens the game's details too.
    std::weak_ptr<CommendDiscountCollectionViewCell> weak = sharedAs<CommendDiscountCollectionViewCell>();
    HomeCardParts::addTapArea(*contentView(), { 0, 0, width - 24, discountCardFit(90) }, [weak] {
        if (auto self = weak.lock())
            self->toGameDetailVC();
    });
}

std::shared_ptr<UI::Label> CommendDiscountCollectionViewCell::tagLabel(int tag) const
{
    // Looks only at direct children, and the first one with the number decides: the result is null
    // if that view is not a label.
    for (auto& view : contentView()->subviews()) {
        if (view->tag() == tag)
            return std::dynamic_pointer_cast<UI::Label>(view);
    }
    return nullptr;
}

void CommendDiscountCollectionViewCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    double width = UI::Screen::main().width();
    headImg->setImageWithURL(model.gameicon.utf8(), UI::Image::named("bt_place_head"));

    std::string name = ZMChineseConvert::languageAutoConvert(model.gamename);
    nameLab->setText(name);
    // The measuring limit is the screen width less 139, which is 236 points on a 375-point screen.
    double nameWidth = ToolClass::getSpaceLabelHeight(Fnd::Str(name), Gfx::Font::boldSystem(discountCardFit(16)), width - 39 - 100, 0.5, 0).width;
    Gfx::Rect nameFrame = nameLab->frame();
    nameLab->setFrame({ nameFrame.x(), nameFrame.y(), nameWidth, nameFrame.height() });

    Gfx::Rect badge = disBgView->frame();
    // Must follow the name's new frame, because the badge starts where the name ends.
    disBgView->setFrame({ nameLab->frame().maxX(), badge.y(), badge.width(), badge.height() });
    disBgView->setHidden(model.hide_discount_label == 1);
    // A flash sale shows flash_discount as it stands; the 3.3 fallback applies only to an ordinary
    // discount without valid text.
    Fnd::Str value = model.is_flash == 1 ? model.flash_discount : model.discount;
    if (model.is_flash != 1 && !Fnd::isValidText(model.discount))
        value = Fnd::Str("3.3");
    disLab->setAttributedText(HomeCardParts::discountBadge(value, Gfx::Font::system(9)));

    // Anything but an array counts as no labels. first_label goes last, so after three or more
    // game labels it gets no view, though it still counts towards the size test below.
    Fnd::Json tags = model.game_labels.isArray() ? model.game_labels : Fnd::Json::array();
    if (Fnd::isValidText(Fnd::Str(ToolClass::dataChangeString(model.first_label))))
        tags.push_back(model.first_label);
    // With three or more tags the genre gives way to the client size: two game labels plus a valid
    // first_label make three, so a client_size of 120 shows as 120M.
    std::string genre = tags.size() > 2 ? Fnd::format("%@M", model.client_size) : Fnd::format("%@", model.genre_str);
    genre = ZMChineseConvert::languageAutoConvert(Fnd::Str(genre));
    genreLab->setText(genre);
    double genreWidth = ToolClass::getSpaceLabelHeight(Fnd::Str(genre), Gfx::Font::boldSystem(discountCardFit(16)), width - 70, 0.2, 0).width;
    Gfx::Rect genreFrame = genreLab->frame();
    genreLab->setFrame({ nameLab->frame().x(), genreFrame.y(), genreWidth, genreFrame.height() });

    // Screens 480 or 568 points high use a fixed 8-point tag font instead of the fitted 10.
    bool small = UI::Screen::main().height() == 480 || UI::Screen::main().height() == 568;
    Gfx::Font tagFont = small ? Gfx::Font::system(8) : Gfx::Font::system(discountCardFit(10));
    double x = genreLab->frame().maxX() + 2;
    for (int i = 0; i < 3; ++i) {
        auto label = tagLabel(i + 1);
        if (!label)
            continue;
        // Hides labels left over from a previous game that had more tags.
        if (i >= static_cast<int>(tags.size())) {
            label->setHidden(true);
            continue;
        }
        const Fnd::Json& entry = tags[static_cast<std::size_t>(i)];
        Fnd::Str text(ToolClass::dataChangeString(entry["label_name"]));
        double textWidth = ToolClass::getSpaceLabelHeight(text, tagFont, width, 0.5, 0).width;
        // One colour serves both text and border, and black stands in when bgcolor gives none.
        auto colour = ToolClass::colorWithHexString(entry["bgcolor"]).value_or(Gfx::Color::black());
        label->setFrame({ x, headImg->frame().midY() - discountCardFit(8), textWidth + 5, discountCardFit(16) });
        label->setFont(tagFont);
        label->setText(ZMChineseConvert::languageAutoConvert(text));
        label->setTextAlignment(Gfx::TextAlignment::Center);
        label->setTextColor(colour);
        label->setBackgroundColor(Gfx::Color::whiteColor());
        label->layer().setBorderColor(colour);
        label->layer().setBorderWidth(0.5);
        label->layer().setCornerRadius(3);
        label->setClipsToBounds(true);
        label->setHidden(false);
        // The label is 5 wider than its text and the step is 10, which leaves a gap of 5: from x
        // 200, a 30-point text fills 200 to 235 and the next tag starts at 240.
        x += textWidth + 10;
    }
    infoLab->setText(ZMChineseConvert::languageAutoConvert(model.game_summary));
}

void CommendDiscountCollectionViewCell::toGameDetailVC()
{
    // The delegate is held weakly, so a tap after it has gone does nothing.
    if (auto target = delegate.lock())
        target->game_toGameDetailVC(m_gameModel);
}
