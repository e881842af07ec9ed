/*
 * Loads one guide article and lays it out as a single tall header view of an otherwise empty
 * table, which supplies the scrolling. Setting the id sends the request; handleReply stores the
 * fields and then calls initSubview, which reads them all. The layout runs downwards with a y
 * value that passes from the headline through the optional code block and the body items to the
 * optional game bar. The game bar hangs on the page's own view instead of the header, so it stays
 * in place while the article scrolls.
 */
#include "discover/GameStrategyDetailVC.h"

#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Font.h"
#include "platform/services/Pasteboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/router/ScreenOpeners.h"

#include <cmath>
#include <string>

namespace {

// Scales a design length to the screen, so lengths and font sizes on the page grow together.
double articleFit(double value) { return UI::Screen::fitted(value); }

// The width of the article's text and pictures: the header's less 26.
double articleTextWidth() { return UI::Screen::main().width() - articleFit(26); }

// A reply value as stored text: nil when missing, else its "%@" text.
Fnd::Str articleText(const Fnd::Json& value)
{
    if (value.isMissing())
        return Fnd::Str();
    return Fnd::Str(ToolClass::dataChangeString(value));
}

std::shared_ptr<UI::Label> articleLabel(UI::View& parent, const Gfx::Rect& frame, const Gfx::Font& font, std::uint32_t color)
{
    auto label = UI::Label::make(frame);
    label->setFont(font);
    label->setTextColor(ToolClass::colorWithHex(color));
    parent.addSubview(label);
    return label;
}

std::shared_ptr<UI::View> articleRule(UI::View& parent, const Gfx::Rect& frame, std::uint32_t color)
{
    auto rule = UI::View::make(frame);
    rule->setBackgroundColor(ToolClass::colorWithHex(color));
    parent.addSubview(rule);
    return rule;
}

// White text on 0x288DFF with round ends.
std::shared_ptr<UI::Button> articlePillButton(const Gfx::Rect& frame, const char* title, const Gfx::Font& font)
{
    auto button = UI::Button::make(frame);
    button->setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert(title)));
    button->setTitleColor(Gfx::Color::whiteColor());
    button->titleLabel()->setFont(font);
    button->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    button->layer().setCornerRadius(frame.height() / 2);
    return button;
}

// The notched phones on which the game bar stands above the home indicator.
bool articleBarRaised()
{
    auto& device = Fnd::DeviceProfile::current();
    // Rounding comes first because the sizes are compared with == on doubles, where a tiny
    // fraction would make the match fail.
    double width = std::round(device.screenModeWidth());
    double height = std::round(device.screenModeHeight());
    // The width and height have to match as a pair, and in portrait order: 1125 by 2436 matches,
    // 2436 by 1125 does not. The status bar height is a second condition on top of the size.
    bool notched = (width == 1125 && height == 2436) || (width == 828 && height == 1792) || (width == 1242 && height == 2688);
    return notched && device.statusBarHeight() > 20;
}

}

void GameStrategyDetailVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("攻略详情")));
}

// The request starts here, before the page is pushed by its callers. The page has to be owned by a
// shared_ptr already, since getStrategyInfo takes one from it.
void GameStrategyDetailVC::setNewsId(Fnd::Str newsId)
{
    m_newsId = std::move(newsId);
    m_contentArray.clear();
    getStrategyInfo();
}

void GameStrategyDetailVC::getStrategyInfo()
{
    // The success handler holds the page strongly, so the page lives at least as long as that
    // handler and can take the reply. The login handler holds it weakly and does nothing once the
    // page is gone. On a transport error nothing is built.
    auto self = sharedAs<GameStrategyDetailVC>();
    std::weak_ptr<GameStrategyDetailVC> weak = self;
    TaskApi::getStrategyInfo(
        m_newsId, [self](Fnd::Json&& reply) { self->handleReply(reply); },
        [weak](Fnd::Json&&) {
            if (auto page = weak.lock())
                page->to_login();
        },
        [](const HTTPError&) { });
}

void GameStrategyDetailVC::handleReply(const Fnd::Json& reply)
{
    // The type is checked before the text is read, so a reply without a textual state ends in the
    // message branch too. That branch returns before any field is touched.
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        return;
    }
    const Fnd::Json& data = reply["data"];
    const Fnd::Json& info = data["info"];
    m_titleStr = articleText(info["title"]);
    m_editorNameStr = articleText(info["xiaobian"]);
    m_editorTimeStr = articleText(info["fabutime"]);
    m_seeNumberStr = articleText(info["hits"]);
    m_extend_1 = articleText(info["extend_1"]);
    m_gameInfoData = data["gameinfo"];
    // A body that is not text becomes an empty list, and the page is still built with its headline
    // and the other parts.
    const Fnd::Json& content = info["content"];
    m_contentArray = content.isText() ? GameStrategyContent::convert(content.text()) : std::vector<GameStrategyContent::Item> {};
    // Has to come last: the layout measures the title and decides on the code block and game bar
    // from the fields stored above.
    initSubview();
}

// Makes a holder as wide as the screen with the picture or label inset by 16. The caller then
// moves the holder down, so the inner frames stay relative to y 0. A type other than "img" is
// treated as text.
std::shared_ptr<UI::View> GameStrategyDetailVC::createContnt(const GameStrategyContent::Item& item)
{
    double width = UI::Screen::main().width();
    double textWidth = articleTextWidth();
    if (item.contentType == "img") {
        // Pictures get a fixed height whatever their own shape, so the layout needs no wait for
        // the download.
        double height = articleFit(165);
        auto holder = UI::View::make(Gfx::Rect { 0, 0, width, height });
        holder->setBackgroundColor(Gfx::Color::clear());
        auto picture = UI::ImageView::make(Gfx::Rect { articleFit(16), 0, textWidth, height });
        picture->layer().setCornerRadius(articleFit(5));
        picture->setClipsToBounds(true);
        picture->setImageWithURL(item.contentStr, UI::Image::named("bt_place_head"));
        holder->addSubview(picture);
        return holder;
    }
    // The same font is used for measuring and for the label; if the two differed, the measured
    // height would not fit the text.
    Gfx::Font font = Gfx::Font::system(articleFit(14));
    // Measured on the raw text; the measure stops at 1000 points.
    double height = ToolClass::getSpaceLabelHeight(Fnd::Str(item.contentStr), font, textWidth, 0.5, 0).height;
    auto holder = UI::View::make(Gfx::Rect { 0, 0, width, height });
    auto label = articleLabel(*holder, { articleFit(16), 0, textWidth, height }, font, 0x666666);
    label->setNumberOfLines(0);
    label->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(item.contentStr))));
    return holder;
}

void GameStrategyDetailVC::initSubview()
{
    auto& screen = UI::Screen::main();
    auto s = articleFit;
    double width = screen.width();
    double textWidth = articleTextWidth();
    double top = screen.statusBarHeight() + 44;
    // Used for the table's delegate and data source, so the page owns the table without the table
    // owning the page.
    std::weak_ptr<GameStrategyDetailVC> weak = sharedAs<GameStrategyDetailVC>();

    m_gameTable = UI::TableView::make(Gfx::Rect { 0, top, view()->frame().width(), screen.height() - top }, UI::TableViewStyle::Grouped);
    m_gameTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    m_gameTable->setBackgroundColor(Gfx::Color::whiteColor());
    m_gameTable->setDelegate(weak);
    m_gameTable->setDataSource(weak);
    view()->addSubview(m_gameTable);

    // Starts with height 0 because the height is known only after the last item is placed; the end
    // of this method or addGameBar sets it.
    m_headView = UI::View::make(Gfx::Rect { 0, 0, width, 0 });
    m_headView->setBackgroundColor(Gfx::Color::whiteColor());
    UI::View& head = *m_headView;

    Gfx::Font titleFont = Gfx::Font::boldSystem(s(18));
    // The headline is the one part of the top block with a variable height, so everything after it
    // is placed from its lower edge.
    double titleHeight = ToolClass::getSpaceLabelHeight(m_titleStr, titleFont, textWidth, 0, 0).height;
    auto headline = articleLabel(head, { s(16), s(15), textWidth, titleHeight }, titleFont, 0x222222);
    headline->setNumberOfLines(0);
    headline->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(m_titleStr)));
    double below = headline->frame().maxY();

    auto icon = UI::ImageView::make(Gfx::Rect { s(16), below + s(11), s(25), s(25) });
    icon->setImage(UI::Image::named("mine_editor_icon"));
    icon->layer().setCornerRadius(icon->frame().height() / 2);
    icon->setClipsToBounds(true);
    head.addSubview(icon);
    // The editor's name and the date are stacked beside the icon: in design units they cover 8 to
    // 24 and 24 to 40 below the headline, while the icon covers 11 to 36.
    auto editor = articleLabel(head, { icon->frame().maxX() + s(2), below + s(8), s(180), s(16) }, Gfx::Font::boldSystem(s(12)), 0x222222);
    editor->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(m_editorNameStr)));
    auto date = articleLabel(head, { icon->frame().maxX() + s(2), editor->frame().maxY(), s(180), s(16) }, Gfx::Font::system(s(10)), 0x666666);
    // The stored text is turned back into a number, since the date formatter takes a timestamp.
    std::int64_t published = Fnd::Json(ToolClass::dataChangeString(Fnd::Json(m_editorTimeStr))).int64Value();
    date->setText(Fnd::Str(ToolClass::getDateFromTimestamp(published, Fnd::Str("MM-dd"))));

    auto eye = UI::ImageView::make(Gfx::Rect { s(235), below + s(18), s(12), s(12) });
    eye->setImage(UI::Image::named("bt_login_eye_open"));
    head.addSubview(eye);
    auto views = articleLabel(head, { eye->frame().maxX() + s(5), below + s(15), s(80), s(16) }, Gfx::Font::system(s(12)), 0x666666);
    views->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(Fnd::format("%@ 次浏览", m_seeNumberStr)))));
    auto tag = articleLabel(head, { eye->frame().maxX() + s(84), below + s(14), s(34), s(18) }, Gfx::Font::system(s(12)), 0xFFFFFF);
    tag->setBackgroundColor(ToolClass::colorWithHex(0xFF4349));
    tag->setTextAlignment(Gfx::TextAlignment::Center);
    tag->layer().setCornerRadius(s(2));
    tag->setClipsToBounds(true);
    tag->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert("推荐")));

    // The top block ends with the date at 40 below the headline, so starting at 56 leaves a gap of
    // 16. With a code, the block is put in here and moves the start further down.
    double y = below + s(56);
    if (Fnd::isValidText(m_extend_1))
        y = addCodeBlock(y);

    m_contentViews.clear();
    for (const auto& item : m_contentArray) {
        auto itemView = createContnt(item);
        Gfx::Rect frame = itemView->frame();
        // Only y changes. A picture of design height 165 placed at y 200 puts the next item at
        // 375, as a gap of 10 follows every item.
        itemView->setFrame({ frame.x(), y, frame.width(), frame.height() });
        head.addSubview(itemView);
        m_contentViews.push_back(itemView);
        y += frame.height() + s(10);
    }

    // Both branches give the header its final height before it is handed to the table below:
    // addGameBar leaves room for the bar, the other branch a margin of 20.
    if (hasGameInfo()) {
        addGameBar(y);
    } else {
        m_headView->setFrame({ 0, 0, width, y + s(20) });
    }
    m_gameTable->setTableHeaderView(m_headView);
}

double GameStrategyDetailVC::addCodeBlock(double y)
{
    auto s = articleFit;
    double width = UI::Screen::main().width();
    double textWidth = articleTextWidth();
    UI::View& head = *m_headView;
    std::weak_ptr<GameStrategyDetailVC> weak = sharedAs<GameStrategyDetailVC>();

    articleRule(head, { s(16), y, width - s(32), 0.5 }, 0xEEEEEE);
    m_codeLab = articleLabel(head, { s(16), y + s(6), textWidth, s(20) }, Gfx::Font::system(s(13)), 0x333333);
    // The prefix is six characters long, and the colouring below starts at that offset, so a
    // change to the prefix needs the same change to the 6. The offset also relies on the
    // conversion keeping the number of characters.
    Fnd::Str line(ZMChineseConvert::languageAutoConvert(Fnd::Str(Fnd::format("礼包激活码：%@", m_extend_1))));
    // The code stands out after the six characters in front of it.
    m_codeLab->setAttributedText(ToolClass::labelColor(line, ToolClass::colorWithHex(0x288DFF), Fnd::Text16::length(m_extend_1.utf8()), 6));

    m_copyBtn = articlePillButton({ s(294), y + s(11), s(70), s(30) }, "复制激活码", Gfx::Font::boldSystem(s(11)));
    // The page owns the button and the button owns this action, so a strong capture would form a
    // cycle and keep the page alive.
    m_copyBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->clickCode();
        },
        UI::ControlEventTouchUpInside);
    head.addSubview(m_copyBtn);

    auto steps = articleLabel(head, { s(16), m_codeLab->frame().maxY(), textWidth, s(20) }, Gfx::Font::system(s(13)), 0x333333);
    steps->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert("领取步骤：打开APP---我的---激活码兑换")));
    articleRule(head, { s(16), steps->frame().maxY() + s(6), width - s(32), 0.5 }, 0xEEEEEE);
    return steps->frame().maxY() + s(20);
}

// Judges the printed form of the whole value and not a single field, so the bar may be shown even
// if the name or icon is absent. The length is counted in UTF-16 units.
bool GameStrategyDetailVC::hasGameInfo() const
{
    std::string shown = m_gameInfoData.description();
    return Fnd::isValidText(Fnd::Str(shown)) && Fnd::Text16::length(shown) > 5;
}

void GameStrategyDetailVC::addGameBar(double y)
{
    auto& screen = UI::Screen::main();
    auto s = articleFit;
    double width = screen.width();
    double barHeight = s(64);
    // The bar touches the bottom edge. With a screen height of 812 and a scale of 1 it starts at
    // 748 and is 64 high; raised, it starts at 714 and is 98 high, so it still ends at 812.
    double barY = screen.height() - barHeight;
    if (articleBarRaised()) {
        barY -= 34;
        barHeight += 34;
    }
    m_gameBar = UI::View::make(Gfx::Rect { 0, barY, width, barHeight });
    m_gameBar->setBackgroundColor(Gfx::Color::whiteColor());
    // Added after the table, so the bar lies above it and takes the taps there.
    view()->addSubview(m_gameBar);
    articleRule(*m_gameBar, { 0, 0, width, 0.5 }, 0xF3F3F3);

    auto icon = UI::ImageView::make(Gfx::Rect { s(16), s(12), s(40), s(40) });
    icon->layer().setCornerRadius(s(5));
    icon->setClipsToBounds(true);
    icon->setImageWithURL(ToolClass::dataChangeString(m_gameInfoData["gameicon"]), UI::Image::named("bt_place_head"));
    m_gameBar->addSubview(icon);
    auto name = articleLabel(*m_gameBar, { icon->frame().maxX() + s(5), 0, s(220), s(64) }, Gfx::Font::boldSystem(s(14)), 0x333333);
    name->setText(Fnd::Str(ToolClass::dataChangeString(m_gameInfoData["gamename"])));

    // Weak for the same reason as with the copy button: m_installBtn belongs to the page.
    std::weak_ptr<GameStrategyDetailVC> weak = sharedAs<GameStrategyDetailVC>();
    m_installBtn = articlePillButton({ s(300), s(20), s(58), s(25) }, "安装", Gfx::Font::system(s(13)));
    m_installBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->toGameDetailVC();
        },
        UI::ControlEventTouchUpInside);
    m_gameBar->addSubview(m_installBtn);

    // The end of the article can scroll out from under the bar.
    m_headView->setFrame({ 0, 0, width, y + barHeight });
}

void GameStrategyDetailVC::clickCode()
{
    // Copies the stored code, not the label's text, so neither the prefix nor the script
    // conversion gets into the pasteboard.
    Svc::Pasteboard::general().setString(m_extend_1);
    ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert("激活码已复制到剪切板！")));
}

void GameStrategyDetailVC::toGameDetailVC()
{
    auto detail = BTGameDetailVC::make();
    // The id is set before the push, so the detail page has it when it appears. Without a
    // navigation controller the new page is simply dropped.
    detail->setGameid(Fnd::Str(ToolClass::dataChangeString(m_gameInfoData["gameid"])));
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

std::shared_ptr<UI::TableViewCell> GameStrategyDetailVC::cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    // Needed to satisfy the data source; both sections report 0 rows, so the table has no row to
    // ask for.
    return UI::TableViewCell::make(UI::TableViewCellStyle::Default, "GameStrategyDetailCell");
}

// The id is set before the page is returned, so the request is already on its way when the router
// shows the page.
OPEN_SCREEN_WITH(strategyDetail, GameStrategyDetailVC, [](const Fnd::Str& newsId) -> std::shared_ptr<BaseVC> {
    auto screen = GameStrategyDetailVC::make();
    screen->setNewsId(newsId);
    return screen;
})
