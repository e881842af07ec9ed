/*
 * Runs the points shop page: it loads goods and balance, shows them in a grid with a head bar, and
 * opens the exchange sheet for a tapped good. getPointData fills both goodsAry and the balance,
 * getMyPoint refreshes the balance alone, and both send the balance text through showBalance. The
 * head bar is built when the grid first asks for its header, which may be before or after a reply,
 * so the text is also kept in m_balanceText. Callbacks hold the page weakly and do nothing once it
 * is gone.
 */
#include "welfare/PointShopVC.h"

#include "api/facades/TaskApi.h"
#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTPError.h"
#include "screenparts/web/QJWebVC.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "payment/OrderVC.h"
#include "platform/foundation/Format.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "welfare/MyCouponVC.h"
#include "welfare/PointExchangeView.h"
#include "welfare/PointModel.h"
#include "welfare/PointShopCell.h"

#include <utility>

void PointShopVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::userCenter(6)));
    goodsAry.clear();
    // The grid has to exist before the request goes out, since pointDataAnswered reloads
    // m_pointCollect without a null check.
    initSubview();
    getPointData();
    // The button ends up owned by the page's own navigation item; a strong capture would form a
    // cycle and keep the page alive.
    std::weak_ptr<PointShopVC> weak = sharedAs<PointShopVC>();
    auto help = DetailViews::button(nullptr, { 0, 0, 26, 26 }, Fnd::Str(), Gfx::Font::system(13), 0x333333, [weak] {
        if (auto self = weak.lock())
            self->to_help();
    });
    help->setImage(UI::Image::named("qj_task_help1"));
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(help));
}

void PointShopVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double top = screen.statusBarHeight() + 44;
    // Two items and the 1-point gap fill the width exactly: at 375 points, 187 + 1 + 187. The
    // grid's grey background shows through the gaps as dividing lines.
    const double item = (W - 1) / 2;
    auto layout = UI::CollectionViewFlowLayout::make();
    layout->setItemSize({ item, item + 60 });
    layout->setSectionInset({ 0, 0, 0, 0 });
    layout->setMinimumInteritemSpacing(1);
    layout->setMinimumLineSpacing(1);
    layout->setHeaderReferenceSize({ W, 50 });
    m_pointCollect = UI::CollectionView::make({ 0, top, W, screen.height() - top }, layout);
    m_pointCollect->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    m_pointCollect->registerCellClass<PointShopCell>(cellIdentifier);
    m_pointCollect->registerSupplementaryViewClass<UI::CollectionReusableView>(UI::CollectionElementKindSectionHeader, headIdentifier);
    m_pointCollect->setDataSource(weakAs<PointShopVC>());
    m_pointCollect->setDelegate(weakAs<PointShopVC>());
    view()->addSubview(m_pointCollect);
}

// Of the three outcomes, a reply goes to pointDataAnswered, a logged-out answer is ignored so that
// the goods can still be browsed, and a transport error shows the empty-page picture.
void PointShopVC::getPointData()
{
    std::weak_ptr<PointShopVC> weak = sharedAs<PointShopVC>();
    TaskApi::getPointShopData(
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->pointDataAnswered(reply);
        },
        // A "no_login" page reply leaves the page as it is.
        [](Fnd::Json&&) { },
        [weak](const HTTPError&) {
            if (auto self = weak.lock())
                self->showNoneImg(true);
        });
}

// An "ok" reply replaces the goods and the balance; any other state keeps both and shows the
// server's message. Either way the end of the method brings picture and grid in line with
// goodsAry.
void PointShopVC::pointDataAnswered(const Fnd::Json& reply)
{
    if (ToolClass::dataChangeString(reply["state"]) == "ok") {
        const Fnd::Json& data = reply["data"];
        // Cleared only after "ok", so a refused reload does not empty the grid. The two appends
        // that follow fix the order on screen.
        goodsAry.clear();
        appendGoods(data["coupon_list"], "coupon");
        appendGoods(data["vip_list"], "vip");
        const Fnd::Json& integral = data["integral"];
        myPoint = integral.isMissing() ? Fnd::Str() : Fnd::Str(integral.description());
        showBalance(Fnd::format("%@：%@", DetailTexts::userCenter(104), integral));
    } else {
        ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
    }
    showNoneImg(goodsAry.empty());
    m_pointCollect->reloadData();
}

// Adds nothing when the list is missing or not an array, so a reply may carry just one of the two
// lists.
void PointShopVC::appendGoods(const Fnd::Json& list, const char* showState)
{
    if (!list.isArray())
        return;
    for (const auto& entry : list.items()) {
        auto model = PointModel::modelWithDict(entry);
        // Set after the model is built, so it replaces whatever the dictionary held under that
        // key. PointModel::isVip depends on this value.
        model->showState = Fnd::Str(showState);
        goodsAry.push_back(std::move(model));
    }
}

// Unlike getPointData, a logged-out answer leads to the login here, as the user asked for a
// personal balance. A transport error is dropped and the label stays as it was.
void PointShopVC::getMyPoint()
{
    std::weak_ptr<PointShopVC> weak = sharedAs<PointShopVC>();
    TaskApi::refreshRestOfPoint(
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->myPointAnswered(reply);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

// Updates the balance without touching the goods. Any state but "ok" puts 0 on the label and shows
// the server's message.
void PointShopVC::myPointAnswered(const Fnd::Json& reply)
{
    if (ToolClass::dataChangeString(reply["state"]) == "ok") {
        myPoint = Fnd::Str(Fnd::format("%@", reply["data"]["integral"]));
        showBalance(Fnd::format("%@：%@", DetailTexts::userCenter(104), myPoint));
        return;
    }
    showBalance(Fnd::format("%@：0", DetailTexts::userCenter(104)));
    ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
}

// Stores the text first: until addHeadView has run there is no label, and addHeadView later reads
// m_balanceText for its initial text.
void PointShopVC::showBalance(std::string text)
{
    m_balanceText = std::move(text);
    if (m_pointLab)
        m_pointLab->setText(Fnd::Str(m_balanceText));
}

// Creates the picture on its first showing and afterwards only toggles it, so hiding one that was
// never made does nothing.
void PointShopVC::showNoneImg(bool shown)
{
    if (!shown) {
        if (m_noneImg)
            m_noneImg->setHidden(true);
        return;
    }
    if (!m_noneImg) {
        auto& screen = UI::Screen::main();
        // Keeps the proportions 720 by 260: a 360-point width gives a height of 130, and on a
        // 640-point screen the top lies at 255.
        const double height = screen.width() * 260 / 720;
        m_noneImg = UI::ImageView::make({ 0, screen.height() / 2 - height / 2, screen.width(), height });
        m_noneImg->setImage(UI::Image::named("qj_none2.png"));
        view()->addSubview(m_noneImg);
    }
    m_noneImg->setHidden(false);
}

void PointShopVC::addHeadView()
{
    const double W = UI::Screen::main().width();
    std::weak_ptr<PointShopVC> weak = sharedAs<PointShopVC>();
    // Turns a member function into a button callback that locks the weak pointer first, so a late
    // tap cannot reach a destroyed page.
    auto run = [weak](void (PointShopVC::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };
    // Made without a parent, because viewForSupplementaryElementOfKind places it in whichever
    // header view it dequeues.
    m_headView = DetailViews::box(nullptr, { 0, 0, W, 50 }, 0xFFFFFF);
    auto box = DetailViews::box(m_headView.get(), { 10, 10, W - 180, 30 }, 0xFFFFFF);
    box->layer().setCornerRadius(15);
    DetailViews::border(*box, 0.5, 0xF92D4D);
    DetailViews::picture(box.get(), { 8, 5, 20, 20 }, UI::Image::named("taskCenter_n2"));
    // The 60 points taken off leave room for the icon and the refresh button. At a width of 375
    // the label ends at x 179 in the head bar and the button starts at 180.
    m_pointLab = DetailViews::label(box.get(), { 34, 0, box->frame().width() - 60, 30 }, Fnd::Str(m_balanceText),
        Gfx::Font::system(13), 0xF92D4D);
    m_pointLab->setAdjustsFontSizeToFitWidth(true);
    m_refreshBtn = DetailViews::button(m_headView.get(), { box->frame().maxX() - 25, 10, 30, 30 }, Fnd::Str(),
        Gfx::Font::system(13), 0x333333, run(&PointShopVC::getMyPoint));
    m_refreshBtn->setImage(UI::Image::named("taskCenter_point_btn"));
    auto detail = DetailViews::button(m_headView.get(), { W - 150, 10, 60, 30 }, Fnd::Str(DetailTexts::userCenter(133)),
        Gfx::Font::system(13), 0x333333, run(&PointShopVC::to_pointDetail));
    auto divider = DetailViews::box(m_headView.get(), { detail->frame().maxX() + 10, 15, 0.5, 20 }, 0xEEEEEE);
    DetailViews::button(m_headView.get(), { divider->frame().maxX() + 10, 10, 60, 30 }, Fnd::Str(DetailTexts::home(40)),
        Gfx::Font::system(13), 0x333333, run(&PointShopVC::to_pointGet));
    DetailViews::box(m_headView.get(), { 0, 49.5, W, 0.5 }, 0xEEEEEE);
}

void PointShopVC::to_help()
{
    auto web = QJWebVC::make();
    web->webURL = Fnd::Str(ApiFunc::urlManage(UserApi::webURL(helpPath)));
    if (auto navigation = navigationController())
        navigation->pushViewController(web, true);
}

void PointShopVC::to_pointDetail()
{
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    auto ledger = OrderVC::make();
    ledger->setGoldOrPoint(1);
    if (auto navigation = navigationController())
        navigation->pushViewController(ledger, true);
}

void PointShopVC::to_pointGet()
{
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    if (auto navigation = navigationController())
        navigation->pushViewController(MyCouponVC::make(), true);
}

// Loads the whole page again for the new user; a ledger or voucher page that led to the login has
// to be tapped again.
void PointShopVC::loginSuccess() { getPointData(); }

std::int64_t PointShopVC::numberOfItemsInSection(UI::CollectionView&, std::int64_t)
{
    return static_cast<std::int64_t>(goodsAry.size());
}

std::shared_ptr<UI::CollectionViewCell> PointShopVC::cellForItemAtIndexPath(UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    // The static cast holds because cellIdentifier is registered with PointShopCell alone.
    auto cell = std::static_pointer_cast<PointShopCell>(view.dequeueReusableCellWithReuseIdentifier(cellIdentifier, indexPath));
    const auto item = static_cast<std::size_t>(indexPath.item());
    // An index beyond the goods still returns a cell, since the grid needs one, but no good is
    // assigned to it.
    if (item < goodsAry.size())
        cell->setPointModel(goodsAry[item]);
    return cell;
}

std::shared_ptr<UI::CollectionReusableView> PointShopVC::viewForSupplementaryElementOfKind(
    UI::CollectionView& view, const std::string& kind, const UI::IndexPath& indexPath)
{
    if (kind != UI::CollectionElementKindSectionHeader)
        return nullptr;
    auto header = view.dequeueReusableSupplementaryViewOfKind(kind, headIdentifier, indexPath);
    if (!m_headView)
        addHeadView();
    // The one head bar is reused for each header. Adding it moves it out of its previous parent,
    // so the balance label and its text survive a reload.
    header->addSubview(m_headView);
    return header;
}

// Ignores a tap whose index no longer has a good, or a page outside a navigation controller. The
// sheet takes the balance as it stands now, and later refreshes of myPoint do not reach it.
void PointShopVC::didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath& indexPath)
{
    const auto item = static_cast<std::size_t>(indexPath.item());
    auto navigation = navigationController();
    if (item >= goodsAry.size() || !navigation)
        return;
    // Sized to the navigation controller's view, not the page's, so the dimming also covers the
    // navigation bar.
    auto sheet = PointExchangeView::make(navigation->view()->bounds(), myPoint);
    sheet->setPointModel(goodsAry[item]);
    navigation->view()->addSubview(sheet);
    std::weak_ptr<PointShopVC> weak = sharedAs<PointShopVC>();
    // The sheet belongs to the navigation controller's view and may outlast the page, hence the
    // weak capture.
    sheet->pointExchangeSuccess = [weak] {
        if (auto self = weak.lock()) {
            self->getMyPoint();
            self->getPointData();
        }
    };
}
