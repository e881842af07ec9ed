/*
 * Builds the gift list once from the game record, sorting its entries into two arrays and laying
 * out a container of rows for each. Both containers sit at the same place, so showList changes the
 * flag, the switch colours and the hidden states together. A row's buttons send back a tag, which
 * giftAtTag turns into a gift of the array that m_showingRecharge selects. The action button then
 * leads to the host's detail page, to login, or to a request whose code appears in a pop-up over
 * the screen on show.
 */
#include "gamedetail/gifts/GiftView.h"

#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/gifts/GetGiftSuccessView.h"
#include "gamedetail/gifts/GiftClaim.h"
#include "gamedetail/gifts/GiftDetailView.h"
#include "kernel/models/GiftModel.h"
#include "gamedetail/gifts/GiftViewDelegate.h"
#include "gamedetail/gifts/TaohaoSuccessView.h"
#include "platform/foundation/Format.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace {

// Both lists count their rows from this base, so tag 1002 is the third row of either one and
// identifies a gift only together with m_showingRecharge.
constexpr std::int64_t rowTagBase = 1000;

double scaled(double value) { return UI::Screen::fitted(value); }

// The root view of the screen on show, where the pop-ups go.
std::shared_ptr<UI::View> currentRootView()
{
    auto controller = ToolClass::getCurrentVC();
    return controller ? controller->view() : nullptr;
}

void styleSwitch(UI::Button& button, bool selected)
{
    button.setTitleColor(Gfx::Color::rgb(selected ? 0xFFFFFF : 0x288DFF));
    button.setBackgroundColor(Gfx::Color::rgb(selected ? 0x288DFF : 0xF2F2F2));
}

}

// The order matters: initSubview reads the model's cardlist and takes its width from frame(), so
// both must be set before it runs.
std::shared_ptr<GiftView> GiftView::make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game)
{
    auto view = UI::alloc<GiftView>();
    view->m_gameModel = game;
    view->initWithFrame(frame);
    view->initSubview();
    return view;
}

void GiftView::initSubview()
{
    setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    const double width = frame().width();
    // The view owns the buttons and the buttons hold these closures, so a strong pointer here
    // would form a cycle that keeps the view alive.
    std::weak_ptr<GiftView> weakSelf = sharedAs<GiftView>();
    auto makeSwitch = [&](const Gfx::Rect& rect, bool recharge) {
        auto button = DetailViews::button(this, rect, Fnd::Str(), Gfx::Font::system(scaled(14)), 0x288DFF, [weakSelf, recharge] {
            if (auto self = weakSelf.lock())
                recharge ? self->showRechargeGift() : self->showNormalGift();
        });
        DetailViews::round(*button, rect.height() / 2);
        DetailViews::border(*button, 0.5, 0x288DFF);
        // The ordinary switch starts out selected, in line with the initial false of
        // m_showingRecharge. When there are no gifts at all, showList is not run during the build
        // and this styling stays until a tap.
        styleSwitch(*button, !recharge);
        return button;
    };
    m_normalGiftBtn = makeSwitch({ 0, scaled(5), scaled(100), scaled(30) }, false);
    m_rechargeGiftBtn = makeSwitch({ m_normalGiftBtn->frame().maxX() + scaled(20), scaled(5), scaled(100), scaled(30) }, true);

    auto myGifts = DetailViews::button(this, { width - 80, 0, 80, 50 }, Fnd::Str(), Gfx::Font::system(12), 0x333333, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->getSuccessView_to_mygift();
    });
    DetailViews::label(myGifts.get(), { 0, 5, 66, 37 }, DetailTexts::converted(DetailTexts::gameDetail(44)), Gfx::Font::system(12),
        0x333333, Gfx::TextAlignment::Right);
    DetailViews::picture(myGifts.get(), { 70, 19, 10, 10 }, UI::Image::named("bt_right"));

    // The height keeps the ratio of 750 to 270: a 375 point wide view gives a picture of 275 by
    // 99.
    m_noneImg = DetailViews::picture(this, { 50, 60, width - 100, (width - 100) * 270 / 750 }, UI::Image::named("qj_none1"));

    const Fnd::Json& list = m_gameModel ? m_gameModel->cardlist : Fnd::Json::missing();
    // Without a game, or with a cardlist that is not an array, both arrays stay empty and the
    // switches show a count of 0.
    if (list.isArray()) {
        for (const auto& entry : list.items()) {
            auto gift = GiftModel::modelWithDict(entry);
            (gift->isRecharge() ? m_rechargeGiftArr : m_normalGiftArr).push_back(gift);
        }
    }
    m_normalGiftBtn->setTitle(DetailTexts::converted(Fnd::format("普通礼包(%d)", static_cast<int>(m_normalGiftArr.size()))));
    m_rechargeGiftBtn->setTitle(DetailTexts::converted(Fnd::format("充值礼包(%d)", static_cast<int>(m_rechargeGiftArr.size()))));
    // The containers stay null from here on, which is why showList tests them before use.
    if (m_normalGiftArr.empty() && m_rechargeGiftArr.empty())
        return;
    auto makeList = [&](const std::vector<std::shared_ptr<GiftModel>>& gifts) {
        // Rows start every 80 points and are 75 high, which leaves a gap of 5. Three gifts make a
        // container of 240; an empty list still gets one, of height 0.
        auto container = UI::View::make({ 0, 42, width, 80.0 * static_cast<double>(gifts.size()) });
        for (std::size_t i = 0; i < gifts.size(); ++i)
            container->addSubview(createView(static_cast<std::int64_t>(i), *gifts[i]));
        addSubview(container);
        return container;
    };
    m_normalGiftView = makeList(m_normalGiftArr);
    m_rechargeGiftView = makeList(m_rechargeGiftArr);
    // Runs last because it needs both containers: it hides the recharge one, which was added later
    // and would otherwise cover the ordinary one.
    showList(false);
}

// The index counts within the gift's own list, not within cardlist, since it gives both the row's
// position and its tag.
std::shared_ptr<UI::View> GiftView::createView(std::int64_t index, const GiftModel& gift)
{
    const double width = frame().width();
    auto row = UI::View::make({ 0, 80.0 * static_cast<double>(index), width, 75 });
    row->setBackgroundColor(Gfx::Color::whiteColor());
    DetailViews::round(*row, 10);
    row->setTag(rowTagBase + index);

    const std::string name = DetailTexts::converted(gift.cardname);
    // The bound of width - 120 plus the inset of 10 ends at width - 110, 40 points short of the
    // action pill.
    const double nameWidth = Gfx::TextLayout::measure(name, Gfx::Font::boldSystem(14), { width - 120, 20 }, 0.3).width;
    DetailViews::label(row.get(), { 10, 8, nameWidth, 20 }, name, Gfx::Font::boldSystem(14), 0x333333);
    auto stock = DetailViews::label(row.get(), { 10, 28, 90, 20 }, Fnd::format("剩余：%@", gift.cardkucun), Gfx::Font::system(13), 0x666666);
    DetailViews::label(row.get(), { 10, 48, width - 40, 20 }, DetailTexts::converted(gift.cardcontent), Gfx::Font::system(13), 0x666666);

    // Any number but 0 counts as in stock, a negative one included. lqClick makes the same split,
    // sending a draw for 0.
    const bool inStock = gift.stock() != 0;
    // The pill just paints the background; the button with the same frame is added after it, so it
    // lies on top and takes the tap.
    auto pill = UI::View::make({ width - 70, 13, 60, 30 });
    DetailViews::round(*pill, 15);
    if (inStock) {
        auto gradient = UI::GradientLayer::make();
        gradient->setFrame({ 0, 0, 60, 30 });
        gradient->setColors({ Gfx::Color::rgb(0x288DFF), Gfx::Color::rgb(0x0054FF) });
        gradient->setStartPoint({ 0, 0 });
        gradient->setEndPoint({ 1, 1 });
        pill->layer().addSublayer(gradient);
    } else {
        pill->setBackgroundColor(Gfx::Color::rgb(0xCCCCCC));
        stock->setTextColor(Gfx::Color::rgb(0x999999));
    }
    row->addSubview(pill);
    // A recharge gift keeps one title whatever its stock; running out changes just the colours of
    // its pill and stock text.
    const std::string title = gift.isRecharge() ? DetailTexts::home(18) : DetailTexts::gameDetail(inStock ? 47 : 48);
    std::weak_ptr<GiftView> weakSelf = sharedAs<GiftView>();
    // The closures capture the tag and not the gift, so the record is looked up at the moment of
    // the tap, in the array then on show.
    const std::int64_t tag = rowTagBase + index;
    auto action = DetailViews::button(row.get(), { width - 70, 13, 60, 30 }, DetailTexts::converted(title), Gfx::Font::system(14),
        0xFFFFFF, [weakSelf, tag] {
            if (auto self = weakSelf.lock())
                self->lqClick(tag);
        });
    action->setTag(tag);

    if (gift.isRecharge()) {
        const std::string label = DetailTexts::converted(gift.label);
        const double labelWidth = Gfx::TextLayout::measure(label, Gfx::Font::system(11), { width - 200, 19 }).width;
        // The extra 10 points leave 5 on either side of the centred text: a label measured at 40
        // gives a pill from x 100 to 150.
        auto tagPill = DetailViews::label(row.get(), { 100, 29, labelWidth + 10, 19 }, label, Gfx::Font::system(11), 0x288DFF,
            Gfx::TextAlignment::Center);
        tagPill->layer().setCornerRadius(9);
        DetailViews::border(*tagPill, 0.5, 0x288DFF);
    } else {
        auto usage = DetailViews::button(row.get(), { 100, 28, 70, 20 }, Fnd::Str(), Gfx::Font::system(13), 0x0878FF, [weakSelf, tag] {
            if (auto self = weakSelf.lock())
                self->giftDetail(tag);
        });
        Gfx::TextAttributes underline;
        underline.font = Gfx::Font::system(13);
        underline.color = Gfx::Color::rgb(0x0878FF);
        underline.underline = true;
        usage->setAttributedTitle(Gfx::AttributedText(DetailTexts::converted("使用说明>"), underline));
        usage->setTag(tag);
    }
    return row;
}

// With 3 ordinary and 5 recharge gifts this is 5, enough rows for either list, since the two share
// one place.
std::int64_t GiftView::getGiftShowNum() const
{
    return static_cast<std::int64_t>(std::max(m_normalGiftArr.size(), m_rechargeGiftArr.size()));
}

void GiftView::showNormalGift() { showList(false); }

void GiftView::showRechargeGift() { showList(true); }

void GiftView::showList(bool recharge)
{
    m_showingRecharge = recharge;
    styleSwitch(*m_normalGiftBtn, !recharge);
    styleSwitch(*m_rechargeGiftBtn, recharge);
    const auto& shown = recharge ? m_rechargeGiftArr : m_normalGiftArr;
    if (m_normalGiftView)
        m_normalGiftView->setHidden(recharge || m_normalGiftArr.empty());
    if (m_rechargeGiftView)
        m_rechargeGiftView->setHidden(!recharge || m_rechargeGiftArr.empty());
    // The picture follows the chosen list alone: with 2 ordinary and no recharge gifts it is
    // hidden under the first switch and appears under the second.
    m_noneImg->setHidden(!shown.empty());
}

std::shared_ptr<GiftModel> GiftView::giftAtTag(std::int64_t tag) const
{
    const auto& shown = m_showingRecharge ? m_rechargeGiftArr : m_normalGiftArr;
    const std::int64_t index = tag - rowTagBase;
    // A tag below the base gives a negative index, which has to be caught while signed, as the
    // cast to size_t would make it huge.
    if (index < 0 || index >= static_cast<std::int64_t>(shown.size()))
        return nullptr;
    return shown[static_cast<std::size_t>(index)]->copy();
}

void GiftView::lqClick(std::int64_t tag)
{
    auto user = TempData::getuserdata();
    auto rootView = currentRootView();
    auto gift = giftAtTag(tag);
    if (!gift)
        return;
    auto host = delegate.lock();
    // Tested before the login, so a gift that is not claimed from the list opens its detail page
    // without a user too.
    if (!gift->isClaimedFromList()) {
        if (host)
            host->giftView_toGiftDetail(gift);
        return;
    }
    if (!user) {
        if (host)
            host->giftView_toLogin();
        return;
    }
    std::weak_ptr<GiftView> weakSelf = sharedAs<GiftView>();
    // The pop-up goes over the screen that was on show at the tap. If that view has gone when the
    // answer arrives, the code is not displayed.
    std::weak_ptr<UI::View> weakRoot = rootView;
    const bool draw = gift->stock() == 0;
    GiftClaim::send(draw ? GiftClaim::Kind::Draw : GiftClaim::Kind::Claim, gift->cardid,
        [weakSelf, weakRoot, draw](const std::string& code) {
            auto root = weakRoot.lock();
            if (!root)
                return;
            if (draw) {
                root->addSubview(TaohaoSuccessView::make(root->bounds(), code));
                return;
            }
            auto popUp = GetGiftSuccessView::make(root->bounds(), code);
            // The claim pop-up reports back through getSuccessView_to_mygift. It is shown even
            // when the list has gone, then without this delegate.
            if (auto self = weakSelf.lock())
                popUp->delegate = self;
            root->addSubview(popUp);
        },
        [weakSelf] {
            auto self = weakSelf.lock();
            if (auto host = self ? self->delegate.lock() : nullptr)
                host->giftView_toLogin();
        });
}

void GiftView::giftDetail(std::int64_t tag)
{
    auto gift = giftAtTag(tag);
    auto rootView = currentRootView();
    if (!gift || !rootView)
        return;
    // Both texts are measured after conversion and wrapped at the screen width less 60, so at 315
    // on a 375 point screen, with heights bounded by 1000.
    const double width = UI::Screen::main().width() - 60;
    auto height = [&](const Fnd::Str& text) {
        return static_cast<float>(Gfx::TextLayout::measure(DetailTexts::converted(text), Gfx::Font::system(13), { width, 1000 }, 0.5).height);
    };
    rootView->addSubview(GiftDetailView::make(rootView->bounds(), height(gift->cardcontent), height(gift->cardusage), gift));
}

// Reached from the link at the top right of the list and, as its delegate, from the claim pop-up.
void GiftView::getSuccessView_to_mygift()
{
    if (auto host = delegate.lock())
        host->giftView_toMyGift();
}
