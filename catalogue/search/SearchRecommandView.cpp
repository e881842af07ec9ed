/*
 * Builds and redraws a scrolling page of stacked blocks: cards and a picture from server data,
 * then chips for the stored search words, with a notice that can push both down. initWithFrame
 * makes hotView first, because the first history draw at the end of addHisView already reads its
 * frame. Server data enters through setData; setHistoryData rereads the database after a deletion
 * or a change of mode. setData stores m_hotHeight, and the history and placement code use it for
 * frames and content size. is_delete decides whether a chip tap removes the word or reports it to
 * scrollDelegate, while card and picture taps go to the router.
 */
#include "catalogue/search/SearchRecommandView.h"

#include "api/store/DBHelper.h"
#include "catalogue/search/SearchRecommandViewDelegate.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/QJGradientView.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace {

std::shared_ptr<UI::Label> recommandTitle(UI::View& parent, const std::string& text)
{
    auto title = UI::Label::make(Gfx::Rect { 15, 20, 100, 20 });
    title->setText(text);
    title->setFont(Gfx::Font::boldSystem(18));
    title->setTextColor(ToolClass::colorWithHex(0x232323));
    parent.addSubview(title);
    return title;
}

}

void SearchRecommandView::initWithFrame(const Gfx::Rect& frame)
{
    UI::ScrollView::initWithFrame(frame);
    is_delete = 0;
    setBackgroundColor(Gfx::Color::whiteColor());
    initSubview();
    addHisView();
    addNoneView();
}

void SearchRecommandView::initSubview()
{
    hotView = UI::View::make(Gfx::Rect { 0, 0, bounds().width(), 0 });
    hotView->setBackgroundColor(Gfx::Color::whiteColor());
    // The block starts 0 high although its heading already sits at y 20; clipping keeps the
    // heading out of sight until setData gives the block a height.
    hotView->setClipsToBounds(true);
    recommandTitle(*hotView, DetailTexts::search(0));
    addSubview(hotView);
}

void SearchRecommandView::addNoneView()
{
    double width = bounds().width();
    // The 90 has to match the offset that setRecommandNoneView passes to placeBlocks. The grey
    // strip fills the last 7 points, 83 to 90, and parts the notice from the block below.
    noneView = UI::View::make(Gfx::Rect { 0, 0, width, 90 });
    noneView->setBackgroundColor(Gfx::Color::whiteColor());
    auto image = UI::ImageView::make(Gfx::Rect { (width - 60) / 2, 10, 60, 36 });
    image->setImage(UI::Image::named("qj_home_none"));
    noneView->addSubview(image);
    auto text = UI::Label::make(Gfx::Rect { 0, 54, width, 16 });
    text->setText(DetailTexts::search(4));
    text->setFont(Gfx::Font::boldSystem(14));
    text->setTextColor(ToolClass::colorWithHex(0x999999));
    text->setTextAlignment(Gfx::TextAlignment::Center);
    noneView->addSubview(text);
    auto strip = UI::View::make(Gfx::Rect { 0, 83, width, 7 });
    strip->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    noneView->addSubview(strip);
    noneView->setHidden(true);
    addSubview(noneView);
}

void SearchRecommandView::addHisView()
{
    double width = bounds().width();
    // This view owns the buttons through hisView, so a strong pointer in their actions would form
    // a cycle and keep the view alive. The weak one makes a late action do nothing.
    std::weak_ptr<SearchRecommandView> weak = sharedAs<SearchRecommandView>();
    auto run = [weak](void (SearchRecommandView::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };
    hisView = UI::View::make(Gfx::Rect { 0, 0, width, 92 });
    hisView->setBackgroundColor(Gfx::Color::whiteColor());
    recommandTitle(*hisView, DetailTexts::search(1));

    deleteBtn = UI::Button::make(Gfx::Rect { width - 35, 20, 20, 20 });
    deleteBtn->setImage(UI::Image::named("qj_home_delete"));
    deleteBtn->addAction(run(&SearchRecommandView::startDelete), UI::ControlEventTouchUpInside);
    hisView->addSubview(deleteBtn);

    // Shares its place with deleteBtn: both end 15 from the right edge, and startDelete and
    // finishDelete show one while hiding the other.
    btnView = UI::View::make(Gfx::Rect { width - 125, 20, 110, 20 });
    btnView->setHidden(true);
    hisView->addSubview(btnView);
    deleteAllBtn = UI::Button::make(Gfx::Rect { 0, 0, 60, 20 });
    deleteAllBtn->setTitle(DetailTexts::search(2));
    deleteAllBtn->setTitleColor(ToolClass::colorWithHex(0x999999));
    deleteAllBtn->titleLabel()->setFont(Gfx::Font::system(14));
    deleteAllBtn->addAction(run(&SearchRecommandView::deleteAllRecord), UI::ControlEventTouchUpInside);
    btnView->addSubview(deleteAllBtn);
    auto divider = UI::View::make(Gfx::Rect { 70, 5, 1, 10 });
    divider->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    btnView->addSubview(divider);
    finishBtn = UI::Button::make(Gfx::Rect { 80, 0, 30, 20 });
    finishBtn->setTitle(DetailTexts::search(3));
    finishBtn->setTitleColor(ToolClass::colorWithHex(0x288DFF));
    finishBtn->titleLabel()->setFont(Gfx::Font::system(14));
    finishBtn->addAction(run(&SearchRecommandView::finishDelete), UI::ControlEventTouchUpInside);
    btnView->addSubview(finishBtn);

    addSubview(hisView);
    setHistoryData(0);
}

double SearchRecommandView::chipWidth(const std::string& word)
{
    // A word shorter than the limit is measured whole. The 34 added below is the room createBtn2
    // leaves beside the label, so the two values must change together.
    std::string measured = Fnd::Text16::substring(word, 0, std::min(chipCharacters, Fnd::Text16::length(word)));
    return ToolClass::getSpaceLabelHeight(Fnd::Json(measured), Gfx::Font::system(14), 200, 0, 0).width + 34;
}

// Makes a chip at the origin; setHistoryData then places, tags and wires it. The converted text is
// for display: hisAry keeps the stored spelling, which deletion and the tap report use.
std::shared_ptr<UI::Button> SearchRecommandView::createBtn2(const std::string& word, double width, int mode)
{
    auto chip = UI::Button::make(Gfx::Rect { 0, 0, width, 32 });
    chip->layer().setCornerRadius(16);
    chip->setClipsToBounds(true);
    chip->layer().setBorderWidth(1);
    chip->layer().setBorderColor(ToolClass::colorWithHex(0xF2F2F2));
    // In a chip 94 wide the label is 60 wide. A plain chip has it at 17 to 77; mode 1 shifts it to
    // 10 to 70, and the close icon takes 74 to 88. The chip's width is the same in both modes, so
    // switching does not reflow the rows.
    auto label = UI::Label::make(Gfx::Rect { mode == 1 ? 10.0 : 17.0, 0, width - 34, 32 });
    label->setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(word)));
    label->setFont(Gfx::Font::system(14));
    label->setTextColor(ToolClass::colorWithHex(0x333333));
    label->setTextAlignment(Gfx::TextAlignment::Center);
    label->setLineBreakMode(Gfx::LineBreakMode::TruncateTail);
    chip->addSubview(label);
    if (mode == 1) {
        auto close = UI::ImageView::make(Gfx::Rect { width - 20, 9, 14, 14 });
        close->setImage(UI::Image::named("qj_home_close1"));
        chip->addSubview(close);
    }
    return chip;
}

// The mode sets how the chips look, while a tap follows is_delete, so callers have to pass the
// mode that matches it.
void SearchRecommandView::setHistoryData(int mode)
{
    // The old chips are found by tag through the old hisAry, so this has to run before the clear;
    // otherwise they would stay under the new ones.
    for (std::size_t k = 0; k < hisAry.size(); ++k)
        if (auto chip = hisView->viewWithTag(chipTag + static_cast<std::int64_t>(k)))
            chip->removeFromSuperview();
    hisAry.clear();

    DBHelper db;
    DBResultSet rows = db.getAllSearchRecord();
    // An empty history takes the whole block off the page and skips the layout. The member keeps
    // hisView alive, and the addSubview below brings it back once there are words again.
    if (rows.count() == 0) {
        hisView->removeFromSuperview();
        db.close();
        return;
    }
    double width = bounds().width();
    double x = 15;
    int r = 0;
    std::weak_ptr<SearchRecommandView> weak = sharedAs<SearchRecommandView>();
    for (std::int64_t k = 0; rows.next(); ++k) {
        Fnd::Str name = rows.stringForColumn("name");
        std::string word = name.isNil() ? std::string() : name.utf8();
        hisAry.push_back(word);
        double w = chipWidth(word);
        auto chip = createBtn2(word, w, mode);
        // On a view 375 wide, chips of 94 land at x 15, 119 and 223. For the fourth, 375 - 327 =
        // 48 is too little, so it opens row 1 at x 15, y 92. The room is measured to the view's
        // edge, with no right margin.
        if (width - x > w) {
            chip->setFrame({ x, 50 + 42.0 * r, w, 32 });
            x += w + 10;
        } else {
            // The rest of the row is too short: the chip opens the next row.
            ++r;
            chip->setFrame({ 15, 50 + 42.0 * r, w, 32 });
            x = 15 + w + 10;
        }
        chip->setTag(chipTag + k);
        chip->addAction(
            [weak, k] {
                if (auto self = weak.lock())
                    self->btnClick2(chipTag + k);
            },
            UI::ControlEventTouchUpInside);
        hisView->addSubview(chip);
    }
    // r is the index of the last row. One row needs 50 above the chip, 32 for it and 10 below,
    // which is 92; a second row makes it 134.
    hisView->setFrame({ 0, hotView->frame().maxY(), width, 92 + 42.0 * r });
    if (!hisView->superview())
        addSubview(hisView);
    setContentSize({ width, m_hotHeight + hisView->frame().height() });
    db.close();
}

void SearchRecommandView::btnClick2(std::int64_t tag)
{
    std::int64_t index = tag - chipTag;
    if (index < 0 || static_cast<std::size_t>(index) >= hisAry.size())
        return;
    std::string word = hisAry[static_cast<std::size_t>(index)];
    if (is_delete == 1) {
        int left = 0;
        {
            // The inner block closes and destroys this helper before setHistoryData opens its own.
            DBHelper db;
            db.deleteOneSearchRecord(Fnd::Str(word));
            left = db.getSearchRecordCount();
            db.close();
        }
        // While words remain, the chips are redrawn with their close icons. After the last one,
        // finishDelete also resets is_delete and the buttons, so a later history starts with plain
        // chips.
        if (left > 0)
            setHistoryData(1);
        else
            finishDelete();
        return;
    }
    if (auto listener = scrollDelegate())
        listener->searchRecommandView_recordClick(Fnd::Str(word));
}

void SearchRecommandView::startDelete()
{
    btnView->setHidden(false);
    deleteBtn->setHidden(true);
    is_delete = 1;
    setHistoryData(1);
}

void SearchRecommandView::finishDelete()
{
    btnView->setHidden(true);
    deleteBtn->setHidden(false);
    is_delete = 0;
    setHistoryData(0);
}

void SearchRecommandView::deleteAllRecord()
{
    {
        DBHelper db;
        // The records go first because finishDelete redraws from the database; in the other order
        // it would bring the old chips back.
        db.deleteAllSearchRecord();
        db.close();
    }
    finishDelete();
    hisView->removeFromSuperview();
}

// Places the card by index in two columns. At width 375 a card is (375 - 42) / 2 = 166.5 wide, the
// 42 being two margins of 15 and a gap of 12. Index 3 is column 1, row 1: x 193.5, y 128. Rows are
// 78 apart, 68 of card and 10 of gap.
std::shared_ptr<UI::Button> SearchRecommandView::createBtn1(const Fnd::Json& entry, std::size_t index)
{
    double width = bounds().width();
    double cardWidth = (width - 42) / 2;
    auto card = UI::Button::make(Gfx::Rect { 15 + static_cast<double>(index % 2) * (cardWidth + 12), 50 + 78.0 * static_cast<double>(index / 2),
        cardWidth, 68 });
    card->layer().setCornerRadius(5);
    card->layer().setBorderWidth(1);
    card->layer().setBorderColor(ToolClass::colorWithHex(0xF2F2F2));

    std::string title = ZMChineseConvert::languageAutoConvert(Fnd::Str(entry["title"].isText() ? entry["title"].text() : std::string()));
    // The 40 keeps room for the badge: in a card 166.5 wide, a title at its limit of 126.5 ends at
    // 141.5 and the badge runs from 146.5 to 162.5.
    double titleWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(title), Gfx::Font::system(16), cardWidth - 40, 0.5, 0).width;
    auto titleLab = UI::Label::make(Gfx::Rect { 15, 11, titleWidth, 18 });
    titleLab->setText(title);
    titleLab->setFont(Gfx::Font::system(16));
    titleLab->setTextColor(ToolClass::colorWithHex(0x333333));
    card->addSubview(titleLab);

    int type = entry["t_type"].intValue();
    // Types 1 to 3 take texts 5 to 7; another value gets no badge. Type 1 keeps the gradient,
    // while 2 and 3 hide it so that the flat background shows.
    if (type >= 1 && type <= 3) {
        auto badge = QJGradientView::make(Gfx::Rect { titleLab->frame().maxX() + 5, 11, 16, 16 });
        badge->titleLab->setFont(Gfx::Font::system(10));
        badge->titleLab->setText(DetailTexts::search(static_cast<std::size_t>(4 + type)));
        if (type != 1) {
            badge->gradient->setHidden(true);
            badge->setBackgroundColor(ToolClass::colorWithHex(type == 2 ? 0x3478F6 : 0xFF3787));
        }
        card->addSubview(badge);
    }

    auto second = UI::Label::make(Gfx::Rect { 15, 39, cardWidth - 30, 16 });
    second->setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(entry["title2"].isText() ? entry["title2"].text() : std::string())));
    second->setFont(Gfx::Font::system(14));
    second->setTextColor(ToolClass::colorWithHex(0x999999));
    card->addSubview(second);

    card->setTag(cardTag + static_cast<std::int64_t>(index));
    // The action keeps the index, not the entry, and btnClick1 looks it up in gameAry at the tap.
    // Cards and gameAry therefore have to be replaced together, as setData does.
    std::weak_ptr<SearchRecommandView> weak = sharedAs<SearchRecommandView>();
    card->addAction(
        [weak, index] {
            if (auto self = weak.lock())
                self->btnClick1(index);
        },
        UI::ControlEventTouchUpInside);
    return card;
}

void SearchRecommandView::setData(const Fnd::Json& dict)
{
    double width = bounds().width();
    // m_hotParts lists what the last call added to hotView. The block's heading is not in it and
    // so survives the rebuild.
    for (auto& part : m_hotParts)
        part->removeFromSuperview();
    m_hotParts.clear();
    gameAry.clear();
    picDict = Fnd::Json::missing();

    double top = 50;
    if (dict["s_best"].isArray()) {
        for (const auto& entry : dict["s_best"].items())
            gameAry.push_back(entry);
        for (std::size_t i = 0; i < gameAry.size(); ++i) {
            auto card = createBtn1(gameAry[i], i);
            hotView->addSubview(card);
            m_hotParts.push_back(card);
        }
        // Three cards fill two rows: (3 - 1) / 2 = 1 gives 216, which is the second row's end at
        // 196 plus 20. The empty check also guards the unsigned size() - 1, which would wrap at 0.
        if (!gameAry.empty())
            top = 138 + 78.0 * static_cast<double>((gameAry.size() - 1) / 2);
    }
    double height = top;
    if (dict["s_best_pic"].isObject()) {
        picDict = dict["s_best_pic"];
        double pictureHeight = (width - 30) * 240 / 750;
        auto picture = UI::ImageView::make(Gfx::Rect { 15, top, width - 30, pictureHeight });
        picture->setImageWithURL(picDict["pic"].isText() ? picDict["pic"].text() : std::string(), UI::Image::named("bt_place_horizon"));
        picture->setContentMode(Gfx::ContentMode::ScaleAspectFill);
        picture->layer().setCornerRadius(5);
        picture->setClipsToBounds(true);
        hotView->addSubview(picture);
        m_hotParts.push_back(picture);
        // An empty button with the picture's frame takes the tap; it is added after the picture so
        // that it lies on top.
        auto tap = UI::Button::make(picture->frame());
        std::weak_ptr<SearchRecommandView> weak = sharedAs<SearchRecommandView>();
        tap->addAction(
            [weak] {
                if (auto self = weak.lock())
                    self->picClick();
            },
            UI::ControlEventTouchUpInside);
        hotView->addSubview(tap);
        m_hotParts.push_back(tap);
        height = top + pictureHeight;
    } else if (gameAry.empty()) {
        // With neither cards nor picture the block collapses, and the history moves up to y 0.
        height = 0;
    }
    hotView->setHidden(height == 0);
    m_hotHeight = height;
    hotView->setFrame({ 0, 0, width, height });
    Gfx::Rect history = hisView->frame();
    hisView->setFrame({ 0, hotView->frame().maxY(), width, history.height() });
    setContentSize({ width, m_hotHeight + history.height() });
}

void SearchRecommandView::btnClick1(std::size_t index)
{
    if (index >= gameAry.size())
        return;
    const Fnd::Json& entry = gameAry[index];
    JumpToAppointVC::jumpToAppointVC(Fnd::Str(entry["page_type"].isText() ? entry["page_type"].text() : std::string()), entry["param"], Fnd::Str(""));
}

void SearchRecommandView::picClick()
{
    JumpToAppointVC::jumpToAppointVC(Fnd::Str(picDict["page_type"].isText() ? picDict["page_type"].text() : std::string()), picDict["param"], Fnd::Str(""));
}

// Moves both blocks without rebuilding them. With a hot block of 216 and a history of 134, top 90
// and extra 90 put the history at y 306 and make the content 440 high, exactly its end. With top 0
// the same extra leaves 90 free below.
void SearchRecommandView::placeBlocks(double top, double extra)
{
    double width = bounds().width();
    hotView->setFrame({ 0, top, width, m_hotHeight });
    Gfx::Rect history = hisView->frame();
    hisView->setFrame({ 0, hotView->frame().maxY(), width, history.height() });
    setContentSize({ width, m_hotHeight + history.height() + extra });
}

void SearchRecommandView::resetRecommandView()
{
    // Redrawn first, because placeBlocks reads the history's height and sets the final content
    // size. Passing is_delete keeps a running delete mode.
    setHistoryData(is_delete);
    noneView->setHidden(true);
    placeBlocks(0, 90);
}

void SearchRecommandView::setRecommandNoneView()
{
    noneView->setHidden(false);
    noneView->setFrame({ 0, 0, bounds().width(), 90 });
    placeBlocks(90, 90);
}
