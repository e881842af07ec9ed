/*
 * Builds a table row with an icon, a name, a line of text, a pill at the right and up to three
 * label chips, and fills it from a game. `initWithStyle` creates the views and the chip slots;
 * `setGameModel` splits the game's labels with `labelNames` and lays the chips out from the frames
 * of the icon and the name, so it depends on the views being built first.
 */
#include "channels/InsideGameCollectCell.h"

#include "screenparts/lists/GameRowParts.h"
#include "kernel/models/GameModel.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<InsideGameCollectCell> InsideGameCollectCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<InsideGameCollectCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void InsideGameCollectCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    initSubview();
}

void InsideGameCollectCell::initSubview()
{
    double width = UI::Screen::main().width();
    UI::View& content = *contentView();

    headImg = GameRowParts::addIcon(content, "bt_place_head");
    headImg->layer().setCornerRadius(12);

    nameLab = UI::Label::make(Gfx::Rect { 100, 20, width - 140, 20 });
    nameLab->setFont(Gfx::Font::system(14));
    nameLab->setTextColor(ToolClass::colorWithHex(0x232323));
    content.addSubview(nameLab);

    desLab = GameRowParts::addGreyLine(content, Gfx::Rect { 100, 70, width - 160, 20 });

    // The pill ends 12 from the right edge and spans 40 to 65, between the name, which ends at 40,
    // and the text line, which starts at 70.
    checkLab = HomeCardParts::pill(Gfx::Rect { width - 70, 40, 58, 25 }, Gfx::Font::system(13));
    checkLab->setText(HomeCardParts::homeText(18));
    content.addSubview(checkLab);
    // As large as the pill and on top of it, so a loaded picture covers the pill's text.
    checkImg = UI::ImageView::make(Gfx::Rect { 0, 0, 58, 25 });
    checkLab->addSubview(checkImg);

    GameRowParts::addChipSlots(content, 3);
}

// Splits at commas without trimming, and empty pieces are kept: "a,,b" gives "a", "" and "b", and
// "a," gives "a" and "". Nil gives no names, but an empty text gives one empty name.
std::vector<std::string> InsideGameCollectCell::labelNames(const Fnd::Str& labels)
{
    std::vector<std::string> names;
    if (labels.isNil())
        return names;
    const std::string& text = labels.utf8();
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        names.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return names;
}

void InsideGameCollectCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    double width = UI::Screen::main().width();

    headImg->setImageWithURL(model.pic.utf8(), UI::Image::named("bt_place_head"));
    nameLab->setText(ZMChineseConvert::languageAutoConvert(model.title));
    desLab->setText(ZMChineseConvert::languageAutoConvert(model.allDes));

    auto names = labelNames(model.labels);
    Gfx::Font font = Gfx::Font::system(GameRowParts::smallScreen() ? 8 : 10);
    double x = headImg->frame().maxX() + 10;
    // `x` is shared between the calls and moves on by each chip's width plus 5. With widths 30 and
    // 40 the chips start at `x`, `x` + 35 and `x` + 80.
    GameRowParts::eachChip(*contentView(), 3, names.size(), [&](std::size_t i, UI::Label& label) {
        double textWidth = GameRowParts::textWidth(Fnd::Json(names[i]), font, width, 0.5);
        label.setFont(font);
        label.setFrame({ x, nameLab->frame().maxY() + 10, textWidth, 15 });
        label.setTextColor(ToolClass::colorWithHex(0x288DFF));
        label.setBackgroundColor(ToolClass::colorWithHex(0xFFF4E9));
        label.setTextAlignment(Gfx::TextAlignment::Center);
        label.layer().setCornerRadius(3);
        label.setClipsToBounds(true);
        label.setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(names[i])));
        x += textWidth + 5;
    });

    // Read on every fill, so a changed icon reaches a row the next time it gets a game. Without a
    // valid address the picture is left as it is.
    const Fnd::Str& themeIcon = TempData::sharedview().container_icon;
    if (Fnd::isValidText(themeIcon))
        checkImg->setImageWithURL(themeIcon.utf8());
}
