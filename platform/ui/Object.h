#pragma once

#include <memory>
#include <string_view>
#include <utility>

namespace UI {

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

    template<class T>
    std::shared_ptr<T> sharedAs()
    {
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
