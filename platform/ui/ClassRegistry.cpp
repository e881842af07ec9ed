/*
 * Maps class names to factories and makes new objects from them. Two maps share the same keys: one
 * factory makes an object plainly, the other makes it with a frame. The constructor fills in the
 * platform's classes, so they are present before a caller first gets the registry; client classes
 * arrive later through the same registerClass path. One mutex guards both maps, and it is released
 * before a factory runs.
 */
#include "platform/ui/ClassRegistry.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BannerCarouselCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Object.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

namespace UI {

ClassRegistry& ClassRegistry::shared()
{
    // Built on the first call, so static initialisers in other .cpp files can register before main
    // in whatever order they run. It is not deleted, which keeps it usable while statics are
    // destroyed at exit.
    static ClassRegistry* registry = new ClassRegistry;
    return *registry;
}

// Runs while the static in shared() is still being initialised, so the registration must work on
// this object and not go through shared().
ClassRegistry::ClassRegistry() { registerPlatformClasses(); }

void ClassRegistry::registerPlatformClasses()
{
    registerClass<View>();
    registerClass<Window>();
    registerClass<Control>();
    registerClass<Button>();
    registerClass<Label>();
    registerClass<ImageView>();
    registerClass<TextField>();
    registerClass<Switch>();
    registerClass<ProgressView>();
    registerClass<PageControl>();
    registerClass<ActivityIndicatorView>();
    registerClass<TextView>();
    registerClass<ScrollView>();
    registerClass<TableView>();
    registerClass<TableViewCell>();
    registerClass<CollectionViewCell>();
    registerClass<BannerCarouselCell>();
    registerClass<CollectionReusableView>();
    registerClass<WebView>();
    registerClass<ViewController>();
    registerClass<NavigationController>();
    registerClass<TabBarController>();
}

void ClassRegistry::add(const std::string& name, Factory factory)
{
    std::lock_guard lock(m_mutex);
    m_factories[name] = std::move(factory);
    // A frame factory left from an earlier class of this name would still be used by make(name,
    // frame). This is also why registerClass calls add before addFrameFactory.
    m_frameFactories.erase(name);
}

void ClassRegistry::addFrameFactory(const std::string& name, FrameFactory factory)
{
    std::lock_guard lock(m_mutex);
    m_frameFactories[name] = std::move(factory);
}

std::shared_ptr<Object> ClassRegistry::make(const std::string& name, const Gfx::Rect& frame) const
{
    // Copied under the lock and called after it: the mutex is not recursive, and both the fallback
    // make(name) and a factory that uses the registry lock it again.
    FrameFactory factory;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_frameFactories.find(name);
        if (it != m_frameFactories.end())
            factory = it->second;
    }
    return factory ? factory(frame) : make(name);
}

bool ClassRegistry::contains(const std::string& name) const
{
    std::lock_guard lock(m_mutex);
    return m_factories.count(name) > 0;
}

std::shared_ptr<Object> ClassRegistry::make(const std::string& name) const
{
    Factory factory;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_factories.find(name);
        if (it != m_factories.end())
            factory = it->second;
    }
    if (!factory) {
        Fnd::log("ClassRegistry: no class named " + name);
        return nullptr;
    }
    return factory();
}

std::vector<std::string> ClassRegistry::names() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> result;
    for (auto& entry : m_factories)
        result.push_back(entry.first);
    return result;
}

}
