/*
 * Draws one discount card and reports a tap on it with its game. The views are placed once, when
 * the cell is created, from the screen width and not from the frame passed in. Setting a game then
 * fills the texts and moves only the price, which shares its line with the regular discount in a
 * flash sale and has it alone otherwise.
 */
#include "screenparts/cards/CommendGameTypeView_3_cell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

UI_REGISTER_CLASS(CommendGameTypeView_3_cell)

void CommendGameTypeView_3_cell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    auto& screen = UI::Screen::main();
    // The same width the strip gives its items; if the two differ, the icon is no longer centred
    // and the tap area no longer fits the card.
    double cellWidth = screen.width() / 3.65;
    double icon = screen.fit(80);
    auto* content = contentView().get();

    headImg = UI::ImageView::make({ (cellWidth - icon) / 2, 10, icon, icon });
    headImg->layer().setCornerRadius(screen.fit(15));
    headImg->setClipsToBounds(true);
    headImg->setImage(UI::Image::named("bt_place_head"));
    content->addSubview(headImg);

    Gfx::Rect head = headImg->frame();
    nameLab = UI::Label::make({ head.minX(), head.maxY() + screen.fit(5), icon, screen.fit(18) });
    nameLab->setFont(Gfx::Font::system(screen.fit(13)));
    nameLab->setTextAlignment(Gfx::TextAlignment::Center);
    nameLab->setTextColor(Gfx::Color::rgb(0x333333));
    content->addSubview(nameLab);

    double line = nameLab->frame().maxY();
    genreLab = UI::Label::make({ head.minX(), line, icon, screen.fit(18) });
    genreLab->setFont(Gfx::Font::boldSystem(screen.fit(15)));
    genreLab->setTextColor(Gfx::Color::rgb(0xFF2626));
    content->addSubview(genreLab);

    // The right end of the flash price, which starts a tenth of the icon left of it and is 0.6
    // wide. On a 375-point screen that is 11.37 - 8 + 48 = 51.37, and the regular discount follows
    // from there.
    double priceX = head.minX() - 0.1 * icon + 0.6 * icon;
    discountLab = UI::Label::make({ priceX + screen.fit(4), line, 0.4 * icon, screen.fit(18) });
    discountLab->setFont(Gfx::Font::system(screen.fit(10)));
    discountLab->setTextAlignment(Gfx::TextAlignment::Left);
    discountLab->setTextColor(Gfx::Color::rgb(0x999999));
    content->addSubview(discountLab);

    // Added after the label so that the line runs across its text, at half its height.
    discountLineView = UI::View::make({ priceX + 3, discountLab->frame().midY(), 0.5 * icon - 11, 0.5 });
    discountLineView->setBackgroundColor(Gfx::Color::rgb(0x999999));
    content->addSubview(discountLineView);

    // Added last, so it lies over all the other views and takes the tap wherever the card is
    // touched.
    m_tapBtn = UI::Button::make({ 0, 0, cellWidth, 137 });
    m_tapBtn->setBackgroundColor(Gfx::Color::clear());
    std::weak_ptr<CommendGameTypeView_3_cell> weakSelf = sharedAs<CommendGameTypeView_3_cell>();
    m_tapBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->toGameDetailVC();
    }, UI::ControlEventTouchUpInside);
    content->addSubview(m_tapBtn);
}

void CommendGameTypeView_3_cell::setGameModel(const std::shared_ptr<GameModel>& model)
{
    // A null game leaves the cell as it was, including the game it would report.
    if (!model)
        return;
    m_gameModel = model;
    headImg->setImageWithURL(model->gameicon.utf8(), UI::Image::named("bt_place_head"));
    nameLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(model->gamename)));
    auto discountText = [](const Fnd::Str& value) {
        return Fnd::Str(Fnd::format("%@折", ToolClass::dataChangeString(Fnd::Json(value))));
    };
    Gfx::Rect head = headImg->frame();
    Gfx::Rect price = genreLab->frame();
    // Both branches set the price's frame and alignment, because a reused cell may come from a
    // game of the other kind.
    bool flash = model->is_flash == 1;
    if (flash) {
        genreLab->setText(discountText(model->flash_discount));
        discountLab->setText(discountText(model->discount));
        genreLab->setFrame({ head.minX() - 0.1 * head.width(), price.minY(), 0.6 * head.width(), price.height() });
        genreLab->setTextAlignment(Gfx::TextAlignment::Right);
    } else {
        genreLab->setText(discountText(model->discount));
        genreLab->setFrame({ head.minX(), price.minY(), head.width(), price.height() });
        genreLab->setTextAlignment(Gfx::TextAlignment::Center);
    }
    // Outside a flash sale the old text stays in the label, so hiding it together with its line is
    // what keeps it from showing.
    discountLab->setHidden(!flash);
    discountLineView->setHidden(!flash);
}

void CommendGameTypeView_3_cell::toGameDetailVC()
{
    // The delegate is held weakly, so a tap after its end does nothing.
    if (auto listener = delegate.lock())
        listener->game_toGameDetailVC(m_gameModel);
}
