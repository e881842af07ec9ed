#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace UI {

template<class T, class... Args>
std::shared_ptr<T> alloc(Args&&... args);

// Base of every reference object of the UI layer. Objects live in std::shared_ptr made by
// `T::make(...)` (or UI::alloc<T>() followed by the init step); the deleter runs the virtual
// dealloc() while the whole object still exists, then destroys it.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The class name the driver and the class registry know this object by.
    static const char* staticClassName() { return "NSObject"; }
    virtual const char* className() const { return staticClassName(); }
    // True when this object's class or one of its bases has the given name.
    virtual bool isKindOfClassNamed(std::string_view name) const { return name == staticClassName(); }

    // Runs once, before destruction; subclasses call the base last.
    virtual void dealloc() { }

    // What UI_OBJECT's make() takes and how it makes the class: objects take nothing and are
    // allocated, then init() runs when the class has one. View redeclares both (a frame).
    struct NoMakeArgument { };
    using MakeArgument = NoMakeArgument;
    template<class T>
    static std::shared_ptr<T> makeObject(const NoMakeArgument&)
    {
        auto object = alloc<T>();
        if constexpr (requires { object->init(); })
            object->init();
        return object;
    }

    // The typed shared (or weak) self-pointer, the one idiom for it. T is the object's own
    // class or one of its bases (a plain static cast); a protocol that is no Object, which the
    // class also conforms to, is reached by a checked cross-cast.
    template<class T>
    std::shared_ptr<T> sharedAs()
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return std::static_pointer_cast<T>(shared_from_this());
        else
            return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template<class T>
    std::weak_ptr<T> weakAs()
    {
        return sharedAs<T>();
    }

protected:
    Object() = default;
};

namespace Detail {
struct ObjectDeleter {
    void operator()(Object* object) const
    {
        object->dealloc();
        delete object;
    }
};
}

// Allocates T with the dealloc-running deleter; the caller runs the init step.
template<class T, class... Args>
std::shared_ptr<T> alloc(Args&&... args)
{
    T* object = new T(std::forward<Args>(args)...);
    return std::shared_ptr<T>(object, Detail::ObjectDeleter {});
}

}

// The identity of a UI class in one line, placed in a public section of its body:
//     UI_OBJECT(QJWebVC, BaseVC)
//     UI_OBJECT(Label, View, "UILabel")
// declares staticClassName() (the third argument when the reported name differs from the C++
// name), className(), isKindOfClassNamed() chained to Base, and make(): a frame (default
// empty) for views, nothing for controllers and other objects (see Object::makeObject).
// UI_OBJECT_IDENTITY declares the same without make(), for classes that write their own.
// A class opened by name registers itself in its .cpp with UI_REGISTER_CLASS (ClassRegistry.h).
#define UI_OBJECT_IDENTITY(Class, Base, ...)                                                       \
    static const char* staticClassName() { return UI_DETAIL_FIRST(__VA_ARGS__ __VA_OPT__(, ) #Class); } \
    const char* className() const override { return staticClassName(); }                           \
    bool isKindOfClassNamed(std::string_view name) const override                                  \
    {                                                                                               \
        return name == staticClassName() || Base::isKindOfClassNamed(name);                        \
    }

#define UI_OBJECT(Class, Base, ...)                                                                \
    UI_OBJECT_IDENTITY(Class, Base __VA_OPT__(, ) __VA_ARGS__)                                     \
    static std::shared_ptr<Class> make(const Base::MakeArgument& argument = {})                    \
    {                                                                                               \
        return Base::makeObject<Class>(argument);                                                  \
    }

#define UI_DETAIL_FIRST(first, ...) first
