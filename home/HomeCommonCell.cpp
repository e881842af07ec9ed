/*
 * Builds one white game card for a table row and refills it for each game. The views are made
 * once, when the style initialiser runs, and setGameModel then moves them and changes their
 * content from left to right: the measured name width places the discount badge, and the measured
 * genre text width places the tags. The model kept by the last setGameModel is also what the
 * download button acts on. Many layout numbers pass through the screen-fitting helper, so they are
 * design values and not final points.
 */
#include "home/HomeCommonCell.h"

#include "kernel/models/GameModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace {

double commonCellFit(double value)
{
    return UI::Screen::fitted(value);
}

// An exact match on two heights, so a screen of another height counts as not small even if it is
// shorter. A small screen gives the tags a fixed 8 point font in place of the fitted 10.
bool commonCellSmallScreen()
{
    double height = UI::Screen::main().height();
    return height == 480 || height == 568;
}

}

std::shared_ptr<HomeCommonCell> HomeCommonCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<HomeCommonCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void HomeCommonCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    contentView()->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    initSubview();
}

// The order matters: the text column starts at the icon's right edge, and the genre and summary
// lines take their tops from the line above them, so a view must have its frame before the next
// one reads it.
void HomeCommonCell::initSubview()
{
    double width = UI::Screen::main().width();
    card = UI::View::make(Gfx::Rect { commonCellFit(15), commonCellFit(11), width - commonCellFit(30), commonCellFit(278) });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(commonCellFit(10));
    card->setClipsToBounds(true);
    contentView()->addSubview(card);
    double cardWidth = card->frame().width();

    gameImg = UI::ImageView::make(Gfx::Rect { 0, 0, cardWidth, commonCellFit(197) });
    gameImg->setContentMode(Gfx::ContentMode::ScaleAspectFill);
    gameImg->setClipsToBounds(true);
    card->addSubview(gameImg);

    headImg = UI::ImageView::make(Gfx::Rect { commonCellFit(10), commonCellFit(207), commonCellFit(60), commonCellFit(60) });
    headImg->layer().setCornerRadius(commonCellFit(15));
    headImg->setClipsToBounds(true);
    card->addSubview(headImg);

    double textX = headImg->frame().maxX() + commonCellFit(5);
    // The width stays 0 until setGameModel measures a name; the badge beside it is placed again
    // then too.
    nameLab = UI::Label::make(Gfx::Rect { textX, commonCellFit(207), 0, commonCellFit(22) });
    nameLab->setFont(Gfx::Font::boldSystem(commonCellFit(16)));
    nameLab->setTextColor(ToolClass::colorWithHex(0x232323));
    card->addSubview(nameLab);

    disImg = UI::View::make(Gfx::Rect { textX, commonCellFit(210), commonCellFit(40), commonCellFit(16) });
    disImg->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    disImg->layer().setCornerRadius(commonCellFit(8));
    disImg->setClipsToBounds(true);
    card->addSubview(disImg);
    // The gradient lies over the badge's red background and under its text. Hiding just this layer
    // turns the badge plain red, which is how setGameModel shows an ordinary discount.
    disLayer = UI::GradientLayer::make();
    disLayer->setFrame(disImg->bounds());
    disLayer->setColors({ ToolClass::colorWithHex(0xC000FF), ToolClass::colorWithHex(0xF126D7) });
    disLayer->setStartPoint({ 0, 0 });
    disLayer->setEndPoint({ 1, 0 });
    disImg->layer().addSublayer(disLayer);
    disLab = UI::Label::make(disImg->bounds());
    disLab->setTextColor(Gfx::Color::whiteColor());
    disLab->setTextAlignment(Gfx::TextAlignment::Center);
    disLab->setFont(Gfx::Font::system(12));
    disImg->addSubview(disLab);

    typeLab = UI::Label::make(Gfx::Rect { textX, nameLab->frame().maxY() + commonCellFit(5), width - 130, commonCellFit(16) });
    typeLab->setFont(Gfx::Font::system(commonCellFit(12)));
    typeLab->setTextColor(ToolClass::colorWithHex(0x999999));
    card->addSubview(typeLab);

    // No field holds these three labels. Their tag numbers, 1 to 3, are how tagLabel finds them
    // again, so the numbers must stay in step with the loop in setGameModel.
    for (int tag = 1; tag <= 3; ++tag) {
        auto label = UI::Label::make();
        label->setTag(tag);
        label->setHidden(true);
        card->addSubview(label);
    }

    commentLab = UI::Label::make(Gfx::Rect { textX, typeLab->frame().maxY() + commonCellFit(5), width - 170, 12 });
    commentLab->setFont(Gfx::Font::system(commonCellFit(12)));
    commentLab->setTextColor(ToolClass::colorWithHex(0x999999));
    card->addSubview(commentLab);

    m_downBtn = UI::Button::make(Gfx::Rect { cardWidth - commonCellFit(70), commonCellFit(224), commonCellFit(58), commonCellFit(25) });
    m_downBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    m_downBtn->setTitleColor(Gfx::Color::whiteColor());
    m_downBtn->titleLabel()->setFont(Gfx::Font::system(commonCellFit(14)));
    m_downBtn->layer().setCornerRadius(commonCellFit(12.5));
    m_downBtn->setClipsToBounds(true);
    m_downBtn->setTitle(HomeCardParts::homeText(17));
    // The cell owns the button and the button owns its action, so a strong pointer here would keep
    // the cell alive for good.
    std::weak_ptr<HomeCommonCell> weak = sharedAs<HomeCommonCell>();
    m_downBtn->addAction([weak] {
        if (auto self = weak.lock())
            self->downClick();
    }, UI::ControlEventTouchUpInside);
    card->addSubview(m_downBtn);
}

std::shared_ptr<UI::Label> HomeCommonCell::tagLabel(int tag) const
{
    for (auto& view : card->subviews()) {
        if (view->tag() == tag)
            return std::dynamic_pointer_cast<UI::Label>(view);
    }
    return nullptr;
}

// A null game is stored but leaves the views as they were, so the card keeps its former content
// while downClick does nothing.
void HomeCommonCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    double width = UI::Screen::main().width();

    m_downBtn->setTitle(HomeCardParts::homeText(model.game_type == 3 ? 14 : 17));
    gameImg->setImageWithURL(model.pic.utf8(), UI::Image::named("bt_place_horizon"));
    headImg->setImageWithURL(model.gameicon.utf8(), UI::Image::named("bt_place_head"));

    std::string name = ZMChineseConvert::languageAutoConvert(model.gamename);
    nameLab->setText(name);
    // Measured in the same bold font the label draws with. The badge is placed at the label's
    // right edge, so this width has to be set before the badge moves.
    double nameWidth = ToolClass::getSpaceLabelHeight(Fnd::Str(name), Gfx::Font::boldSystem(commonCellFit(16)), width - 210, 0.5, 0).width;
    Gfx::Rect nameFrame = nameLab->frame();
    nameLab->setFrame({ nameFrame.x(), nameFrame.y(), nameWidth, nameFrame.height() });

    // The badge: BT games and hidden discounts show none; a flash discount is a gradient.
    Gfx::Rect badge = disImg->frame();
    disImg->setFrame({ nameLab->frame().maxX(), badge.y(), badge.width(), badge.height() });
    if (model.hide_discount_label == 1 || model.game_type == 1) {
        disImg->setHidden(true);
    } else {
        disImg->setHidden(false);
        const Fnd::Str& value = model.is_flash == 1 ? model.flash_discount : model.discount;
        disLab->setAttributedText(HomeCardParts::discountBadge(value, Gfx::Font::system(9)));
        disLayer->setHidden(model.is_flash != 1);
    }

    // The first label goes last in a local copy, so it gets a place when the list holds fewer than
    // three. With two labels it becomes the third tag; with three it is fourth and not drawn,
    // though it still counts in the size test below.
    Fnd::Json tags = model.game_labels.isArray() ? model.game_labels : Fnd::Json::array();
    if (Fnd::isValidText(Fnd::Str(ToolClass::dataChangeString(model.first_label))))
        tags.push_back(model.first_label);

    std::string typeText;
    double typeWidth = 0;
    // Three tags leave no room for the download size, so the line holds the genre alone. With up
    // to two tags, a size of 120 and genre RPG read "120M | RPG", and a size of 0 is left out.
    if (tags.size() > 2) {
        typeText = ZMChineseConvert::languageAutoConvert(Fnd::format("%@", model.genre_str));
        typeWidth = ToolClass::getSpaceLabelHeight(Fnd::Str(typeText), Gfx::Font::system(commonCellFit(12)), width - 170, 0.2, 0).width;
    } else {
        if (Fnd::Json(model.client_size).doubleValue() > 0)
            typeText = Fnd::format("%@M | %@", model.client_size, model.genre_str);
        else
            typeText = Fnd::format("%@", model.genre_str);
        typeText = ZMChineseConvert::languageAutoConvert(Fnd::Str(typeText));
        typeWidth = ToolClass::getSpaceLabelHeight(Fnd::Str(typeText), Gfx::Font::system(12), width - 170, 0.2, 0).width;
    }
    typeLab->setText(typeText);
    typeLab->setFrame({ headImg->frame().maxX() + commonCellFit(5), nameLab->frame().maxY() + commonCellFit(5), typeWidth,
        typeLab->frame().height() });

    // A running left edge: a tag with 20 points of text is 25 wide and moves the next one 32 to
    // the right, where fitting leaves numbers unchanged.
    double x = typeLab->frame().maxX() + 2;
    Gfx::Font tagFont = commonCellSmallScreen() ? Gfx::Font::system(8) : Gfx::Font::system(commonCellFit(10));
    for (int i = 0; i < 3; ++i) {
        auto label = tagLabel(i + 1);
        if (!label)
            continue;
        // Reused rows may still show tags of an earlier game, so unused labels must be hidden
        // here, not just skipped.
        if (i >= static_cast<int>(tags.size()) || model.game_type == 1) {
            label->setHidden(true);
            continue;
        }
        const Fnd::Json& entry = tags[static_cast<std::size_t>(i)];
        Fnd::Str labelName(ToolClass::dataChangeString(entry["label_name"]));
        double textWidth = ToolClass::getSpaceLabelHeight(labelName, tagFont, width, 0.5, 0).width;
        double tagWidth = textWidth + commonCellFit(5);
        label->setFrame({ x, nameLab->frame().maxY() + commonCellFit(5), tagWidth, commonCellFit(16) });
        label->setFont(tagFont);
        label->setText(ZMChineseConvert::languageAutoConvert(labelName));
        label->setTextAlignment(Gfx::TextAlignment::Center);
        label->setTextColor(Gfx::Color::whiteColor());
        label->setBackgroundColor(ToolClass::colorWithHexString(entry["bgcolor"]).value_or(Gfx::Color::clear()));
        label->layer().setCornerRadius(commonCellFit(3));
        label->setClipsToBounds(true);
        label->setHidden(false);
        x += tagWidth + commonCellFit(7);
    }

    commentLab->setText(ZMChineseConvert::languageAutoConvert(model.game_summary));
}

void HomeCommonCell::downClick()
{
    if (!m_gameModel)
        return;
    // The local copy keeps the game alive through the call even if the cell is given another one
    // meanwhile. The callback borrows this local by reference and is valid until downClick
    // returns.
    auto game = m_gameModel;
    HomeCardParts::downloadOrOpenDetail(game, [&game] { JumpToAppointVC::home_to_btGameDetail(game->gameid, ""); });
}
