#pragma once

#include "platform/render/Geometry.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace UI {

class Object;

// Makes objects by class name, as the kit's runtime does (cells registered by name, the
// driver's look-ups). The platform's own classes are registered on first use; a client
// class opened by name registers itself in its .cpp with UI_REGISTER_CLASS.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;
    using FrameFactory = std::function<std::shared_ptr<Object>(const Gfx::Rect&)>;

    static ClassRegistry& shared();

    // Replaces any factory of the same name.
    void add(const std::string& name, Factory factory);
    // Registers T under T::staticClassName(), made with T::make(); a view is also made with
    // a frame through T::make(frame), so its init step sees the frame (as cells made by a
    // collection view do).
    template<class T>
    void registerClass()
    {
        add(T::staticClassName(), [] { return std::static_pointer_cast<Object>(T::make()); });
        if constexpr (requires(const Gfx::Rect& frame) { T::make(frame); })
            addFrameFactory(T::staticClassName(), [](const Gfx::Rect& frame) { return std::static_pointer_cast<Object>(T::make(frame)); });
    }
    void addFrameFactory(const std::string& name, FrameFactory factory);
    bool contains(const std::string& name) const;
    // A new object of the named class; null (and a log line) when the name is unknown.
    std::shared_ptr<Object> make(const std::string& name) const;
    // Made with the frame when the class takes one at init; otherwise made, and null for an
    // unknown name (the caller sets the frame).
    std::shared_ptr<Object> make(const std::string& name, const Gfx::Rect& frame) const;
    std::vector<std::string> names() const;

private:
    ClassRegistry();
    void registerPlatformClasses();

    mutable std::mutex m_mutex;
    std::map<std::string, Factory> m_factories;
    std::map<std::string, FrameFactory> m_frameFactories;
};

}

// Registers Class (made with Class::make()) under its class name before main runs; written
// once, at namespace scope, in the class's .cpp. The executables link the client libraries
// whole, so a class that nothing references is still registered.
#define UI_REGISTER_CLASS(Class)                                                                  \
    namespace {                                                                                   \
    [[maybe_unused]] const bool registered##Class                                                 \
        = (::UI::ClassRegistry::shared().registerClass<Class>(), true);                           \
    }
