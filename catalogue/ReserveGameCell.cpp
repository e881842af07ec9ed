/*
 * Builds the timeline, the card with its button and the screenshot strip once in initSubview, then
 * refills them through setGameModel. The strip is a fixed pool of image views which showPictures
 * places or hides; the tag each one gets at creation is the picture index that tapHandle passes to
 * the photo browser. The browser in turn asks placeholderImage for the picture already loaded in
 * the strip.
 */
#include "catalogue/ReserveGameCell.h"

#include "kernel/util/ToolClass.h"
#include "platform/foundation/Str.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

// A 375 wide screen gives 283, a 414 wide one 39 / 375 · 169 + 283, about 300.6. The card in
// initSubview grows by the same slope from 273, so it stays 10 shorter than the row at any width.
double ReserveGameCell::rowHeight() { return (UI::Screen::main().width() / 375 - 1) * 169 + 283; }

void ReserveGameCell::initSubview()
{
    const double W = UI::Screen::main().width();
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    m_rowHeight = rowHeight();
    m_imgw = fit(100);
    m_imgh = m_imgw * 170 / 100;
    std::weak_ptr<ReserveGameCell> weak = sharedAs<ReserveGameCell>();

    UI::View& content = *contentView();
    content.setBackgroundColor(Gfx::Color::whiteColor());
    // Longer than the row on purpose of continuity: it has the x and colour of the line in the
    // list's section headers, so the two join without a gap.
    auto timeline = UI::View::make({ fit(12), 0, 0.5, m_rowHeight + fit(20) });
    timeline->setBackgroundColor(ToolClass::colorWithHex(0xFE4200));
    content.addSubview(timeline);
    auto card = UI::View::make({ 15, 0, W - 30, (W / 375 - 1) * 169 + 273 });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    content.addSubview(card);

    ReserveRowParts::addTexts(parts, *card, { 10, 10, 64, 64 }, W - 170);
    ReserveRowParts::addButton(parts, *card, { card->frame().width() - 50, parts.headImg->frame().y() + 3, 50, 50 }, { 1, 1 },
        { 0, 0, 50, 50 }, 13, "预约\n领券", [weak] {
            if (auto self = weak.lock())
                self->addAttend();
        });

    imgView = UI::ScrollView::make({ 0, parts.headImg->frame().maxY() + 18, W, m_imgh });
    imgView->setShowsHorizontalScrollIndicator(false);
    card->addSubview(imgView);
    for (std::size_t i = 0; i < thumbnailCount; ++i) {
        auto thumbnail = UI::ImageView::make();
        thumbnail->layer().setCornerRadius(5);
        thumbnail->setClipsToBounds(true);
        thumbnail->setUserInteractionEnabled(true);
        thumbnail->setTag(static_cast<std::int64_t>(i));
        thumbnail->setHidden(true);
        std::weak_ptr<UI::ImageView> weakThumbnail = thumbnail;
        // Both captures are weak because the thumbnail holds the recognizer and with it this
        // closure; a strong one would keep the thumbnail alive through itself.
        thumbnail->addGestureRecognizer(UI::TapGestureRecognizer::make([weak, weakThumbnail](UI::GestureRecognizer&) {
            auto self = weak.lock();
            auto tapped = weakThumbnail.lock();
            if (self && tapped)
                self->tapHandle(tapped->tag());
        }));
        imgView->addSubview(thumbnail);
        imgAry[i] = thumbnail;
    }

    auto separator = UI::View::make({ fit(18), m_rowHeight - 1, W - fit(28), 1 });
    separator->setBackgroundColor(ToolClass::colorWithHex(0xF4F4F4));
    content.addSubview(separator);
}

void ReserveGameCell::setGameModel(const Fnd::Json& game)
{
    ReserveRowParts::showGame(parts, game, 2, 20);
    ReserveRowParts::showStatus(parts, game["status"], "预约\n领券");
    // The same game set again (a reload after its reservation changed) keeps its strip.
    if (!m_showsGame || ToolClass::dataChangeString(game["gameid"]) != ToolClass::dataChangeString(m_gameModel["gameid"]))
        showPictures(game["pic_arr"]);
    // Both are stored only after the comparison above, which needs the former game. The flag
    // forces the strip to be laid out for the first game, even if its id reads the same as that of
    // the still empty m_gameModel.
    m_showsGame = true;
    m_gameModel = game;
}

void ReserveGameCell::showPictures(const Fnd::Json& pictures)
{
    // Anything but an array counts as no pictures, which hides all thumbnails.
    m_pictureCount = pictures.isArray() ? pictures.size() : 0;
    double contentWidth = 40;
    for (std::size_t i = 0; i < thumbnailCount; ++i) {
        UI::ImageView& thumbnail = *imgAry[i];
        if (i >= m_pictureCount) {
            thumbnail.setHidden(true);
            thumbnail.setFrame({});
            continue;
        }
        thumbnail.setHidden(false);
        thumbnail.setFrame({ 10 + static_cast<double>(i) * (m_imgw + UI::Screen::fitted(7)), 0, m_imgw, imgView->frame().height() });
        thumbnail.setImageWithURL(ToolClass::dataChangeString(pictures[i]), UI::Image::named("bt_place_vertical"));
        // With m_imgw 100 and a gap of 7, the third picture starts at 10 + 2 · 107 = 224 and the
        // content then ends at 224 + 100 + 40 = 364.
        contentWidth = thumbnail.frame().maxX() + 40;
    }
    imgView->setContentSize({ contentWidth, m_imgh });
}

void ReserveGameCell::addAttend()
{
    // The button is built once but reads the game at tap time, so a reused cell reports the game
    // it shows now.
    if (m_attendClick)
        m_attendClick(m_gameModel, m_indexPath);
}

void ReserveGameCell::tapHandle(std::int64_t tag)
{
    // Every picture of the game counts, also those past the fifth thumbnail.
    Svc::PhotoBrowser::shared().show(static_cast<int>(tag), static_cast<int>(m_pictureCount), imgView, sharedAs<ReserveGameCell>());
}

std::shared_ptr<const Gfx::Image> ReserveGameCell::placeholderImage(int index)
{
    // The browser counts all pictures, so an index past the last thumbnail can arrive and gets no
    // placeholder. The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= thumbnailCount)
        return nullptr;
    return imgAry[static_cast<std::size_t>(index)]->image();
}
