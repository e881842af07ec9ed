/*
 * Builds a fixed-layout game tile once, when its frame is set, then fills it from a model. The
 * shared card, badge and pill builders create the views, and the cell keeps pointers to them so
 * that setGameModel can write into them later. The frame therefore has to be set before a model is
 * given.
 */
#include "channels/ZKWelfareCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void ZKWelfareCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    initSubview();
}

void ZKWelfareCell::initSubview()
{
    auto card = HomeCardParts::addSmallCard(*contentView());
    headImg = card.icon;
    headImg->setFrame(Gfx::Rect { 12.5, 15, 65, 65 });
    nameLab = card.name;
    nameLab->setFrame(Gfx::Rect { 5, 90, 80, 12 });
    genreLab = card.genre;
    genreLab->setFrame(Gfx::Rect { 5, 107, 80, 10 });

    auto flag = HomeCardParts::addDiscountFlag(*contentView(), Gfx::Point { 9, 13 });
    bgImg = flag.image;
    discountLab = flag.label;

    getBtn = HomeCardParts::pill(Gfx::Rect { 15, 124, 60, 25 }, Gfx::Font::system(13));
    contentView()->addSubview(getBtn);
}

void ZKWelfareCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null model is still stored, but the views keep what they showed before.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    // The name acts as a marker: exactly "more" takes fixed texts and a fixed picture, and returns
    // before the calls that read the other game fields.
    if (model.gamename.utf8() == "more") {
        headImg->setImage(UI::Image::named("bt_mob_sc"));
        nameLab->setText(HomeCardParts::homeText(20));
        getBtn->setText(HomeCardParts::homeText(21));
        genreLab->setText(HomeCardParts::homeText(22));
        bgImg->setHidden(true);
        discountLab->setHidden(true);
        return;
    }
    HomeCardParts::showGame(model, *headImg, *nameLab, *genreLab);
    getBtn->setText(ZMChineseConvert::languageAutoConvert(model.label_name));
    HomeCardParts::showDiscountFlag({ bgImg, discountLab }, model);
}
