/*
 * Turns a gift reply into table rows and a card, and claims the gift on request. setData comes
 * first: it fills the row array, keeps the record id that getClick later sends, and then builds
 * the card, whose table reads the rows back through the data source methods. Taps and the claim's
 * reply reach the view through weak references, and both ways of closing end in closeClick.
 */
#include "home/popups/UserGoHomeView.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/TaskApi.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/popups/PopCouponParts.h"
#include "home/popups/RecallPopParts.h"
#include "home/popups/UserGoHomeCell.h"

namespace {

// The keys must match those UserGoHomeCell::setCellData reads.
Fnd::Json goHomeRow(const char* type, const std::string& title, const char* content)
{
    return Fnd::Json::object({ { "typeStr", type }, { "titleStr", title }, { "contentStr", content } });
}

std::shared_ptr<UI::Label> goHomeButtonLine(UI::View& button, double y, const char* text, const Gfx::Font& font)
{
    auto label = UI::Label::make({ 0, y, button.bounds().width(), UI::Screen::fitted(22) });
    label->setText(ZMChineseConvert::languageAutoConvert(text));
    label->setFont(font);
    label->setTextColor(Gfx::Color::whiteColor());
    label->setTextAlignment(Gfx::TextAlignment::Center);
    // Lets a tap on the text reach the button underneath instead of stopping at the label.
    label->setUserInteractionEnabled(false);
    button.addSubview(label);
    return label;
}

}

void UserGoHomeView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
}

void UserGoHomeView::didMoveToSuperview()
{
    // Runs on being added and on being removed, when superview() is null, so one call reports
    // both; m_counted carries this pop-up's own state between them.
    UI::View::didMoveToSuperview();
    AppDelegate::shared().countPopWindow(superview() != nullptr, m_counted);
}

void UserGoHomeView::setData(const Fnd::Json& reply)
{
    // Starts from an empty array so that a second reply replaces the rows instead of adding to
    // them.
    m_dataArray = Fnd::Json::array();
    // Anything but an object becomes the missing value, so the lookups below never run on a text
    // or a number.
    const Fnd::Json& data = reply["data"].isObject() ? reply["data"] : Fnd::Json::missing();
    const Fnd::Json& points = data["intergral"];
    m_mtRecordId = data["mt_record_id"];
    // Zero or negative points give no row. An amount of 50 with two coupon names gives three rows:
    // "积分×50" with type "1", then two of type "2".
    if (points.doubleValue() > 0)
        m_dataArray.push_back(goHomeRow("1", "积分×" + ToolClass::dataChangeString(points), "可在积分商城兑换丰厚好礼"));
    const Fnd::Json& names = data["coupon_names"];
    // The array check comes before size() in the condition, so another kind of value adds no rows.
    // A name that is not text still gets its row, with an empty title.
    for (std::size_t i = 0; names.isArray() && i < names.size(); ++i)
        m_dataArray.push_back(goHomeRow("2", names[i].isText() ? names[i].text() : std::string(), "部分游戏可用，游戏储值更省钱"));
    // Comes last because the table is made in there and no reload follows; the rows have to be
    // complete by then.
    buildCard(ToolClass::dataChangeString(data["content"]));
}

void UserGoHomeView::buildCard(const std::string& headline)
{
    for (auto& subview : subviews())
        subview->removeFromSuperview();
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    std::weak_ptr<UserGoHomeView> weakSelf = sharedAs<UserGoHomeView>();
    auto close = [weakSelf] {
        if (auto self = weakSelf.lock())
            self->closeClick();
    };
    // Added before the card so that it lies beneath it and gets the taps that miss the card. Its
    // 0.4 black over the view's own 0.4 leaves 0.6 × 0.6 of the light, about 64% dark.
    RecallPopParts::addDimButton(*this, 0.4, weakSelf, close);

    const double cardWidth = width - screen.fit(55);
    // 27.5 is half of the 55 taken off the width and 205 half of the height of 410, which centres
    // the card both ways.
    m_card = UI::View::make({ screen.fit(27.5), screen.height() / 2 - screen.fit(205), cardWidth, screen.fit(410) });
    m_card->setBackgroundColor(Gfx::Color::whiteColor());
    m_card->layer().setCornerRadius(12);
    m_card->setClipsToBounds(true);
    addSubview(m_card);

    // Keeps the picture's 960 to 363 proportions. If the screen is 375 wide and fit changes
    // nothing, the card is 320 wide, the picture 121 high, the list runs from 126 to 326 and the
    // claim button starts at 346.
    auto top = PopCouponParts::addPicture(*m_card, "usergohome_img1.png", { 0, 0, cardWidth, cardWidth * 363 / 960 });
    m_headline = UI::Label::make({ cardWidth * 0.05, 0, cardWidth * 0.9, top->frame().height() });
    m_headline->setText(ZMChineseConvert::languageAutoConvert(headline));
    m_headline->setFont(Gfx::Font::boldSystem(screen.fit(20)));
    m_headline->setTextColor(Gfx::Color::whiteColor());
    m_headline->setTextAlignment(Gfx::TextAlignment::Center);
    m_headline->setNumberOfLines(0);
    top->addSubview(m_headline);

    m_couponTableView = PopCouponParts::addList(*m_card, { 0, top->frame().maxY() + screen.fit(5), cardWidth, screen.fit(200) });
    m_couponTableView->setDataSource(weakSelf);
    m_couponTableView->setDelegate(weakSelf);

    // Sits 13 points above the card and is added to the view itself, since the card clips whatever
    // lies outside it.
    m_closeButton = UI::Button::make({ width - 30, m_card->frame().y() - 30, 17, 17 });
    m_closeButton->setImage(UI::Image::named("usergohome_img4"));
    m_closeButton->addTarget(weakSelf, close, UI::ControlEventTouchUpInside);
    addSubview(m_closeButton);

    m_receiveButton = UI::Button::make(
        { cardWidth / 2 - screen.fit(130), m_card->frame().height() - screen.fit(64), screen.fit(260), screen.fit(44) });
    m_receiveButton->setBackgroundColor(ToolClass::colorWithHex(0xEE7F5B));
    auto gradient = UI::GradientLayer::make();
    gradient->setFrame(m_receiveButton->bounds());
    gradient->setColors({ ToolClass::colorWithHex(0xFF9E67), ToolClass::colorWithHex(0xFF6D48) });
    gradient->setStartPoint({ 0, 0.5 });
    gradient->setEndPoint({ 1, 0.5 });
    // Index 0 puts the gradient at the bottom of the button's sublayers, under the two text lines
    // added later.
    m_receiveButton->layer().insertSublayer(gradient, 0);
    m_receiveButton->layer().setCornerRadius(screen.fit(22));
    m_receiveButton->setClipsToBounds(true);
    m_receiveButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->getClick();
    }, UI::ControlEventTouchUpInside);
    goHomeButtonLine(*m_receiveButton, 0, "一大波福利来袭", Gfx::Font::system(screen.fit(13)));
    goHomeButtonLine(*m_receiveButton, screen.fit(20), "立即领取", Gfx::Font::boldSystem(screen.fit(17)));
    m_card->addSubview(m_receiveButton);
}

void UserGoHomeView::getClick()
{
    std::weak_ptr<UserGoHomeView> weakSelf = sharedAs<UserGoHomeView>();
    // Sends the id from the last setData. A refusal shows the server's message and leaves the
    // pop-up open for another try; a transport error changes nothing on screen.
    TaskApi::getUserRecallResource(Fnd::Str(ToolClass::dataChangeString(m_mtRecordId)),
        [weakSelf](const Fnd::Json& reply) {
            if (ToolClass::dataChangeString(reply["state"]) != "ok") {
                ToolClass::showMessage(Fnd::Str(ToolClass::dataChangeString(reply["msg"])));
                return;
            }
            // The pop-up may be gone before the reply arrives. The gift is granted all the same,
            // so the message and the refresh below do not depend on it.
            if (auto self = weakSelf.lock())
                self->closeClick();
            ToolClass::showMessage(ZMChineseConvert::languageAutoConvert("领取成功！"));
            // The gift's points show wherever the user's figures do.
            UserHelper::getUserInfo();
        },
        [](const HTTPError&) { });
}

void UserGoHomeView::closeClick()
{
    RecallPopParts::close(*this);
}

std::int64_t UserGoHomeView::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(m_dataArray.size());
}

std::shared_ptr<UI::TableViewCell> UserGoHomeView::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // type, so either case makes a new one.
    auto cell = std::dynamic_pointer_cast<UserGoHomeCell>(table.dequeueReusableCellWithIdentifier(UserGoHomeCell::reuseIdentifier));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<UserGoHomeCell>(UserGoHomeCell::reuseIdentifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < m_dataArray.size())
        cell->setCellData(m_dataArray[row]);
    return cell;
}

std::optional<double> UserGoHomeView::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    return PopCouponParts::rowHeight();
}

void UserGoHomeView::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Rows have no action of their own; this just clears the highlight.
    table.deselectRowAtIndexPath(indexPath, true);
}
