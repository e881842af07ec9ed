/*
 * Builds a table row of a wide picture with a tag and a title below it, and fills it from a game.
 * `initWithStyle` makes the views once; `setGameModel` then overwrites their contents each time
 * the row is given a game, so it relies on the views being there.
 */
#include "channels/ImageGameCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<ImageGameCell> ImageGameCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<ImageGameCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void ImageGameCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    initSubview();
}

void ImageGameCell::initSubview()
{
    double width = UI::Screen::main().width();
    backView = UI::View::make(Gfx::Rect { 0, 0, width, 140 });
    contentView()->addSubview(backView);

    // The height follows a 750 × 240 picture at full screen width: a screen 375 wide gives 120,
    // with the picture itself 345 wide.
    bgImg = UI::ImageView::make(Gfx::Rect { 15, 0, width - 30, width * 240 / 750 });
    bgImg->layer().setCornerRadius(10);
    bgImg->setClipsToBounds(true);
    backView->addSubview(bgImg);

    // Red holds only until `setGameModel` puts the game's own colour on text and border.
    Gfx::Color red = ToolClass::colorWithHex(0xFF0000);
    tipLab = UI::Label::make(Gfx::Rect { 20, bgImg->frame().maxY() + 10, 50, 20 });
    tipLab->setFont(Gfx::Font::system(10));
    tipLab->setTextAlignment(Gfx::TextAlignment::Center);
    tipLab->layer().setCornerRadius(3);
    tipLab->setClipsToBounds(true);
    tipLab->layer().setBorderWidth(1);
    tipLab->layer().setBorderColor(red);
    tipLab->setTextColor(red);
    backView->addSubview(tipLab);

    // The tag ends at 20 + 50 = 70, so 80 leaves a gap of 10, and the width leaves 10 at the right
    // edge.
    desLab = UI::Label::make(Gfx::Rect { 80, bgImg->frame().maxY() + 10, width - 90, 20 });
    desLab->setFont(Gfx::Font::system(13));
    desLab->setTextColor(ToolClass::colorWithHex(0x333333));
    backView->addSubview(desLab);
}

void ImageGameCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    bgImg->setImageWithURL(model.pic.utf8(), UI::Image::named("bt_place_horizon"));
    tipLab->setText(ZMChineseConvert::languageAutoConvert(model.title2));
    desLab->setText(ZMChineseConvert::languageAutoConvert(model.title));
    // A colour that can't be parsed becomes clear, which hides the tag's text and border instead
    // of keeping the colour of the row's previous game.
    Gfx::Color color = ToolClass::colorWithHexString(Fnd::Json(model.title2_color)).value_or(Gfx::Color::clear());
    tipLab->setTextColor(color);
    tipLab->layer().setBorderColor(color);
}
