/*
 * Builds the launch ad view once per environment and feeds it with the server's reply. The first
 * shareManager() call lays the view over the key window, starts its wait timer and sends the
 * request. A usable reply is kept as launchAdModel and shown, while a failed request ends the wait
 * at once. The callbacks given to the view and the request hold weak references, so they do not
 * keep the manager alive.
 */
#include "shell/LaunchAdManager.h"

#include "api/facades/GameApi.h"
#include "kernel/models/LaunchAdModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "shell/LaunchAdView.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

struct LaunchAdManagerSlot {
    explicit LaunchAdManagerSlot(Fnd::Environment&) { }
    std::shared_ptr<LaunchAdManager> manager;
};

}

std::shared_ptr<LaunchAdManager> LaunchAdManager::shareManager()
{
    auto& environment = Fnd::Environment::current();
    auto& slot = environment.get<LaunchAdManagerSlot>();
    // The manager is stored before setUp() runs, because setUp() calls shared_from_this(), which
    // works only once a shared_ptr owns the object.
    if (!slot.manager) {
        slot.manager = std::make_shared<LaunchAdManager>(environment);
        slot.manager->setUp();
    }
    return slot.manager;
}

void LaunchAdManager::setUp()
{
    auto& screen = UI::Screen::main();
    m_adView = LaunchAdView::make(screen.bounds());
    std::weak_ptr<LaunchAdManager> weakSelf = shared_from_this();
    m_adView->onTap = [weakSelf](const Fnd::Str& openUrl) {
        if (auto self = weakSelf.lock())
            self->launchAdTapped(openUrl);
    };
    m_adView->onFinish = [weakSelf] {
        if (auto self = weakSelf.lock())
            self->launchAdFinished();
    };
    if (auto window = screen.keyWindow())
        window->addSubview(m_adView);
    m_adView->setWaitDataDuration(waitDataDuration);

    GameApi::getAdvertisment([weakSelf](const Fnd::Json& reply) {
        if (auto self = weakSelf.lock())
            self->handleReply(reply);
    }, [weakSelf](const auto&...) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // A duration of 0 makes the view give up now instead of sitting blank for the rest of
        // waitDataDuration.
        self->m_adView->setWaitDataDuration(0);
        Fnd::log("error (launch ad request failed)");
    });
}

void LaunchAdManager::handleReply(const Fnd::Json& reply)
{
    // An unusable reply leaves the wait timer running, and that timer then removes the view.
    if (!reply.isObject() || !reply["data"].isObject())
        return;
    Fnd::log("广告数据请求 = " + ToolClass::dictionaryToJson(reply));
    launchAdModel = LaunchAdModel::modelWithDict(reply["data"]);
    const auto& pic = launchAdModel->pic;
    // The label follows whether the cache holds the picture (in memory or on disk); the image
    // view decodes it on the work queue, not in this turn.
    bool cached = !pic.isNil() && UI::ImageLoader::shared().isCached(pic.utf8());
    // The picture URL also fills the openUrl argument. launchAdTapped() ignores that value and
    // routes by the model's page_type and param.
    m_adView->showImageAd(pic, pic, displayDuration, cached);
}

void LaunchAdManager::launchAdTapped(const Fnd::Str&)
{
    if (!launchAdModel)
        return;
    JumpToAppointVC::jumpToAppointVC(launchAdModel->page_type, launchAdModel->param, Fnd::Str(""));
}

void LaunchAdManager::launchAdFinished()
{
    Fnd::log("广告显示完成");
}
