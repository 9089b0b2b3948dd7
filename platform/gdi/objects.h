// The GDI handle table. A handle carries a slot number and that slot's generation, so a handle
// kept after its object was deleted never reaches the object that later takes the slot.
#pragma once
#include <windef.h>

#include <memory>

namespace w32::gdi {

enum class Kind { dc, bitmap, brush, pen, font, palette, region, icon };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const Kind kind;
    bool stock = false;   // never deleted
    int selections = 0;   // how many DCs hold it selected right now
};

// Takes ownership and returns the new handle.
HANDLE add_object(std::unique_ptr<Object> object);
// The live object for a handle, or null.
Object* find_object(HANDLE handle);
// Removes and destroys the object; false for a stale handle.
bool remove_object(HANDLE handle);

template <class T>
T* find(HANDLE handle) {
    Object* o = find_object(handle);
    return o && o->kind == T::kind_tag ? static_cast<T*>(o) : nullptr;
}

template <class H, class T>
H add(std::unique_ptr<T> object) {
    return static_cast<H>(add_object(std::move(object)));
}

}  // namespace w32::gdi
