#include "screenparts/lists/BTGameCell.h"

#include "screenparts/lists/GameRowParts.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <algorithm>

std::shared_ptr<BTGameCell> BTGameCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<BTGameCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void BTGameCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    initSubview();
}

void BTGameCell::initSubview()
{
    double width = UI::Screen::main().width();
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    UI::View& content = *contentView();

    headImg = GameRowParts::addIcon(content, "bt_place_head");

    nameLab = UI::Label::make(Gfx::Rect { 100, 15, width - fit(150), 20 });
    nameLab->setFont(Gfx::Font::boldSystem(fit(14)));
    nameLab->setTextColor(ToolClass::colorWithHex(0x232323));
    content.addSubview(nameLab);

    genreLab = GameRowParts::addGreyLine(content, Gfx::Rect { 100, 35, 80, 15 });

    auto badge = GameRowParts::addFlashBadge(content, Gfx::Rect { 180, 35 + fit(1), fit(44), fit(12) });
    m_disView = badge.view;
    m_disLayer = badge.layer;
    m_disLab = badge.label;
    m_disLab->setText("限时折扣");

    sfLab = GameRowParts::addLeadingLabelBadge(content, Gfx::Rect { 100, 17, 50, 16 }, 10);

    auto parts = GameRowParts::addButtonAndChips(content, ZMChineseConvert::languageAutoConvert("下载"), 6, GameRowParts::downAction(sharedAs<BTGameCell>()));
    m_downBtn = parts.button;
    m_couponStateImg = parts.couponMark;
}

void BTGameCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    double width = UI::Screen::main().width();

    std::string name = GameRowParts::showIconAndName(model, *headImg, *m_couponStateImg, *nameLab);
    double measured = GameRowParts::nameWidth(name, width - 220);
    // An empty dictionary names no label: no empty leading label is drawn.
    if (model.first_label.isObject() && !model.first_label.empty()) {
        sfLab->setHidden(false);
        sfLab->setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(model.first_label["label_name"]))));
        nameLab->setFrame({ 100, 15, std::min(measured, width - 220), 20 });
        sfLab->setFrame({ nameLab->frame().maxX(), 17, 50, 16 });
    } else {
        sfLab->setHidden(true);
        nameLab->setFrame({ 100, 15, width - 160, 20 });
    }

    genreLab->setText(ZMChineseConvert::languageAutoConvert(model.genre_str));

    Gfx::Rect badge = m_disView->frame();
    m_disView->setFrame({ genreLab->frame().maxX(), nameLab->frame().maxY() + UI::Screen::fitted(1), badge.width(), badge.height() });
    m_disView->setHidden(model.is_flash != 1);

    layoutChips();
}

void BTGameCell::layoutChips()
{
    GameRowParts::showTintedChips(*contentView(), *m_gameModel, 6, 3, headImg->frame().maxX() + 8, genreLab->frame().maxY() + 2);
}

void BTGameCell::downClick()
{
    GameRowParts::downClick(m_gameModel);
}
