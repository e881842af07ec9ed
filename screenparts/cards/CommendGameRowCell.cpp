/*
 * Builds the views the game rows have in common, fills them from a game and places them. The views
 * are created first with provisional frames and sample texts; giving the row a game then stores it
 * and measures its name and genre, and the two placing methods lay the head out again from those
 * stored widths. So the head must exist before a game is set, and a game must be set before a
 * placing method or the discount text is used. Taps on the two buttons come back to the cell
 * through weak references.
 */
#include "screenparts/cards/CommendGameRowCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <cmath>
#include <limits>


double CommendGameRowCell::fit(double designValue) { return UI::Screen::fitted(designValue); }

bool CommendGameRowCell::isPresent(const Fnd::Json& value)
{
    std::string text = ToolClass::dataChangeString(value);
    // "(null)" is what Foundation formatting prints for a nil object, so it counts as absent just
    // like the empty text.
    return !text.empty() && text != "(null)";
}

bool CommendGameRowCell::isSmallScreen()
{
    double height = UI::Screen::main().height();
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    // Doubles near 480 lie much further apart than epsilon, so this is an exact match: 480 and 568
    // pass, 480.5 does not.
    return std::fabs(height - 480) < epsilon || std::fabs(height - 568) < epsilon;
}

double CommendGameRowCell::textWidth(const Fnd::Str& text, const Gfx::Font& font, double maxWidth, double kern)
{
    return ToolClass::getSpaceLabelHeight(Fnd::Json(text), font, maxWidth, kern, 0).width;
}

Fnd::Str CommendGameRowCell::labelName(const Fnd::Json& entry)
{
    return Fnd::Str(ToolClass::dataChangeString(entry["label_name"]));
}

void CommendGameRowCell::addRowHead()
{
    double s = UI::Screen::main().width();
    auto* content = contentView().get();

    // The left margin of 15 is in points and does not scale, while the icon does. On a 375-point
    // screen the icon ends at 15 + 70 = 85 and the texts start at 90.
    headImg = UI::ImageView::make({ 15, fit(10), fit(70), fit(70) });
    headImg->layer().setCornerRadius(fit(15));
    headImg->setClipsToBounds(true);
    headImg->setImage(UI::Image::named("bt_place_head"));
    content->addSubview(headImg);

    Gfx::Rect head = headImg->frame();
    // This width is provisional: setRowHead replaces it with the measured one.
    nameLab = UI::Label::make({ head.maxX() + 5, head.minY() - fit(2), s - 44 - head.maxX(), fit(18) });
    nameLab->setFont(Gfx::Font::boldSystem(fit(16)));
    nameLab->setTextColor(Gfx::Color::rgb(0x222222));
    nameLab->setTextAlignment(Gfx::TextAlignment::Left);
    nameLab->setText("少年群侠传");
    content->addSubview(nameLab);

    genreLab = UI::Label::make({ nameLab->frame().minX(), nameLab->frame().maxY(), fit(80), fit(14) });
    genreLab->setFont(Gfx::Font::system(fit(12)));
    genreLab->setTextColor(Gfx::Color::rgb(0x808080));
    genreLab->setTextAlignment(Gfx::TextAlignment::Left);
    genreLab->setText("动漫·养成");
    content->addSubview(genreLab);

    // The badge starts hidden and setRowHead only moves it, so the code that fills the row has to
    // show it.
    m_disView = UI::View::make({ genreLab->frame().maxX(), nameLab->frame().maxY() + fit(1), fit(44), fit(12) });
    m_disView->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    m_disView->layer().setCornerRadius(fit(2));
    m_disView->setClipsToBounds(true);
    m_disView->setHidden(true);
    m_disLayer = UI::GradientLayer::make();
    m_disLayer->setFrame({ 0, 0, fit(44), fit(12) });
    m_disLayer->setColors({ Gfx::Color::rgb(0xFF9600), Gfx::Color::rgb(0xFF5543) });
    m_disLayer->setStartPoint({ 0, 0 });
    m_disLayer->setEndPoint({ 1, 0 });
    // The gradient goes in before the label so that the text is drawn over it; it covers the plain
    // red background completely.
    m_disView->layer().addSublayer(m_disLayer);
    m_disLab = UI::Label::make({ 0, 0, fit(44), fit(12) });
    m_disLab->setFont(Gfx::Font::system(fit(10)));
    m_disLab->setTextColor(Gfx::Color::whiteColor());
    m_disLab->setTextAlignment(Gfx::TextAlignment::Center);
    m_disLab->setText("限时折扣");
    m_disView->addSubview(m_disLab);
    content->addSubview(m_disView);

    // These labels have no members, so the tag is what tells them apart. They stay hidden and
    // without a frame until the code that fills the row sets them up.
    for (int tag = 1; tag <= 6; ++tag) {
        auto label = UI::Label::make();
        label->setTag(tag);
        label->setHidden(true);
        content->addSubview(label);
    }
}

void CommendGameRowCell::addRowButtons(double downY)
{
    double s = UI::Screen::main().width();
    // The cell owns its buttons, so a strong reference in their actions would form a cycle and the
    // cell would not be released.
    std::weak_ptr<CommendGameRowCell> weakSelf = sharedAs<CommendGameRowCell>();

    // The clear button has to be added after the head views to lie over them, and before the
    // download button, which would otherwise be covered and lose its taps.
    m_rowBtn = UI::Button::make({ 0, 0, s - 24, fit(90) });
    m_rowBtn->setBackgroundColor(Gfx::Color::clear());
    m_rowBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->toGameDetailVC();
    }, UI::ControlEventTouchUpInside);
    contentView()->addSubview(m_rowBtn);

    m_downBtn = UI::Button::make({ s - fit(102), fit(downY), fit(58), fit(25) });
    m_downBtn->titleLabel()->setFont(Gfx::Font::system(fit(13)));
    m_downBtn->setTitleColor(Gfx::Color::whiteColor());
    m_downBtn->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    // Half the height of 25, which gives the button round ends.
    m_downBtn->layer().setCornerRadius(fit(12.5));
    m_downBtn->setClipsToBounds(true);
    m_downBtn->setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("下载")));
    m_downBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->downClick();
    }, UI::ControlEventTouchUpInside);
    contentView()->addSubview(m_downBtn);
}

void CommendGameRowCell::downClick()
{
    // The local pointer keeps the game alive through the call even if the cell is given another
    // one meanwhile. Before the first setRowHead there is no game and the tap does nothing.
    auto game = m_gameModel;
    if (!game)
        return;
    HomeCardParts::downloadOrOpenDetail(game, [this] { toGameDetailVC(); });
}

void CommendGameRowCell::setRowHead(const std::shared_ptr<GameModel>& model, const Gfx::Font& genreFont)
{
    m_gameModel = model;
    // The model must not be null, as it is dereferenced here at once.
    const GameModel& game = *model;
    double s = UI::Screen::main().width();
    headImg->setImageWithURL(game.gameicon.utf8(), UI::Image::named("bt_place_head"));
    nameLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(game.gamename)));
    genreLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(game.genre_str)));

    m_nameWidth = textWidth(game.gamename, Gfx::Font::boldSystem(fit(16)), s - fit(190), 0.5);
    // genreFont serves the measuring alone and is not set on the label. A caller that passes
    // anything but the label's own font must set that font on genreLab too, or text and width will
    // not match.
    m_genreWidth = textWidth(game.genre_str, genreFont, s - fit(100), 0.5);
    Gfx::Rect name = nameLab->frame();
    nameLab->setFrame({ name.minX(), name.minY(), m_nameWidth, fit(18) });
    Gfx::Rect genre = genreLab->frame();
    genreLab->setFrame({ genre.minX(), genre.minY(), m_genreWidth, genre.height() });
    Gfx::Rect badge = m_disView->frame();
    // Read from the genre label after its new width is set, so the badge starts where the genre
    // ends.
    m_disView->setFrame({ genreLab->frame().maxX(), badge.minY(), badge.width(), badge.height() });
}

void CommendGameRowCell::placeTypeOneHead()
{
    // Every frame is set again because a reused cell may still carry those of placeOtherHead. The
    // genre returns to the spot setRowHead measured from, so the badge beside it still fits.
    headImg->setFrame({ 15, fit(10), fit(70), fit(70) });
    Gfx::Rect head = headImg->frame();
    nameLab->setFrame({ head.maxX() + 5, head.minY() - fit(2), m_nameWidth, fit(18) });
    genreLab->setFrame({ nameLab->frame().minX(), nameLab->frame().maxY(), m_genreWidth, genreLab->frame().height() });
}

void CommendGameRowCell::placeOtherHead(bool genreSize)
{
    headImg->setFrame({ 15, fit(10), fit(70), fit(70) });
    Gfx::Rect head = headImg->frame();
    nameLab->setFrame({ head.maxX() + 5, head.minY() + fit(4), m_nameWidth, fit(18) });
    double genreWidth = genreSize ? fit(80) : m_genreWidth;
    double genreHeight = genreSize ? fit(14) : genreLab->frame().height();
    // Centres a line of 14 on the icon: with the icon from 10 to 80 the middle is 45, so the genre
    // runs from 38 to 52, below the name at 14 to 32.
    genreLab->setFrame({ nameLab->frame().minX(), head.midY() - fit(7), genreWidth, genreHeight });
}

Fnd::Str CommendGameRowCell::discountValue() const
{
    // Needs a game set by setRowHead. The flash discount is returned as it is; the "3.3" fallback
    // applies to the regular discount alone.
    if (m_gameModel->is_flash == 1)
        return m_gameModel->flash_discount;
    return Fnd::isValidText(m_gameModel->discount) ? m_gameModel->discount : Fnd::Str("3.3");
}
