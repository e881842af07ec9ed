/*
 * Lays out one guide card with fixed frames and fills it from a guide record. initWithFrame builds
 * the subviews once, placing most of them from the edge of an earlier one, so a changed height
 * shifts what lies below. setGameData replaces only the picture and texts, which lets a reused
 * cell take another guide. It also stores the record, and a tap reads the article id from there.
 */
#include "home/sections/CommendGameTypeView_6Cell.h"

#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

UI_REGISTER_CLASS(CommendGameTypeView_6Cell)

void CommendGameTypeView_6Cell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::clear());
    auto& screen = UI::Screen::main();

    // The left inset of 15 plus the width of 290 fill the 305 of an item; that inset is the
    // visible gap between neighbouring cards.
    card = UI::View::make({ screen.fit(15), 0, screen.fit(290), screen.fit(294) });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(screen.fit(10));
    card->setClipsToBounds(true);
    contentView()->addSubview(card);
    const double cardWidth = card->frame().width();

    // Down the card in design units: picture 10 to 175, title 184 to 204, summary 213 to 249,
    // editor row 259 to 284. That leaves 10 of the 294 free, so a taller part needs a taller card.
    headImg = UI::ImageView::make(Gfx::Rect { screen.fit(10), screen.fit(10), cardWidth - screen.fit(20), screen.fit(165) });
    headImg->setImage(UI::Image::named("bt_place_horizon"));
    headImg->layer().setCornerRadius(screen.fit(5));
    headImg->setClipsToBounds(true);
    card->addSubview(headImg);
    const double pictureBottom = headImg->frame().maxY();

    auto tag = UI::Label::make({ screen.fit(10), pictureBottom + screen.fit(10), screen.fit(34), screen.fit(18) });
    tag->setFont(Gfx::Font::system(screen.fit(12)));
    tag->setTextColor(Gfx::Color::whiteColor());
    tag->setBackgroundColor(Gfx::Color::rgb(0xFF4349));
    tag->setText(ZMChineseConvert::languageAutoConvert("推荐"));
    tag->layer().setCornerRadius(screen.fit(2));
    tag->setClipsToBounds(true);
    tag->setTextAlignment(Gfx::TextAlignment::Center);
    card->addSubview(tag);

    const double tagRight = tag->frame().maxX();
    // The tag ends at 44, so the title starts at 49 and is 290 - 44 - 10 = 236 wide, ending 5
    // short of the card's edge.
    nameLab = UI::Label::make({ tagRight + screen.fit(5), pictureBottom + screen.fit(9), cardWidth - tagRight - screen.fit(10), screen.fit(20) });
    nameLab->setFont(Gfx::Font::boldSystem(screen.fit(14)));
    nameLab->setTextColor(Gfx::Color::rgb(0x222222));
    nameLab->setText("攻略标题");
    card->addSubview(nameLab);

    contentLab = UI::Label::make({ screen.fit(10), nameLab->frame().maxY() + screen.fit(9), cardWidth - screen.fit(20), screen.fit(36) });
    contentLab->setFont(Gfx::Font::system(screen.fit(12)));
    // Zero lifts the limit on lines; the frame's height of 36 is then what bounds the summary.
    contentLab->setNumberOfLines(0);
    contentLab->setTextColor(Gfx::Color::rgb(0x666666));
    contentLab->setText("攻略简介");
    card->addSubview(contentLab);

    const double summaryBottom = contentLab->frame().maxY();
    iconImg = UI::ImageView::make(Gfx::Rect { screen.fit(10), summaryBottom + screen.fit(10), screen.fit(25), screen.fit(25) });
    iconImg->setImage(UI::Image::named("mine_editor_icon"));
    // Half the height, 12.5 for 25, turns the square picture into a circle.
    iconImg->layer().setCornerRadius(iconImg->frame().height() / 2);
    iconImg->setClipsToBounds(true);
    card->addSubview(iconImg);

    editorNameLab = UI::Label::make({ iconImg->frame().maxX() + screen.fit(5), summaryBottom + screen.fit(10), screen.fit(140), screen.fit(25) });
    editorNameLab->setFont(Gfx::Font::boldSystem(screen.fit(12)));
    editorNameLab->setTextColor(Gfx::Color::rgb(0x222222));
    editorNameLab->setText("小编");
    card->addSubview(editorNameLab);

    // Covers the whole card and is added last, so it lies above the other views and takes the tap
    // wherever the card is touched. A view added after it could block part of that area.
    tapButton = UI::Button::buttonWithType(UI::ButtonType::Custom);
    tapButton->setFrame({ 0, 0, cardWidth, card->frame().height() });
    tapButton->setBackgroundColor(Gfx::Color::clear());
    std::weak_ptr<CommendGameTypeView_6Cell> weak = sharedAs<CommendGameTypeView_6Cell>();
    tapButton->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->toGameDetailVC();
    }, UI::ControlEventTouchUpInside);
    card->addSubview(tapButton);
}

// A guide that is not an object is stored as an empty one, so the lookups find no keys. The
// picture and the three texts are set on each call, so a reused cell does not keep those of its
// previous guide; the editor's icon stays the same for all guides.
void CommendGameTypeView_6Cell::setGameData(const Fnd::Json& guide)
{
    m_gameData = guide.isObject() ? guide : Fnd::Json::object();
    headImg->setImageWithURL(ToolClass::dataChangeString(m_gameData["pic"]), UI::Image::named("bt_place_head"));
    nameLab->setText(ZMChineseConvert::languageAutoConvert(m_gameData["title"].str()));
    contentLab->setText(ZMChineseConvert::languageAutoConvert(m_gameData["title2"].str()));
    editorNameLab->setText(ZMChineseConvert::languageAutoConvert(m_gameData["xiaobian"].str()));
}

// m_gameData starts as an empty object, so a tap before setGameData counts as a missing id.
void CommendGameTypeView_6Cell::toGameDetailVC()
{
    // The id as text, so a numeric id opens its article; a missing one opens the guide list.
    JumpToAppointVC::to_activityInfo(Fnd::Json(ToolClass::dataChangeString(m_gameData["news_id"])), "");
}
