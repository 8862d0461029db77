/*
 * Holds a world and an id instead of an object pointer, so each use looks the object up again:
 * once it is gone, get() gives null and -> throws.
 */
#include "platform/object_ref.h"

#include "platform/world.h"

namespace sip {

ObjectRef::ObjectRef(GameObject* object)
    : world_(object ? &object->world() : nullptr), id_(object ? object->id() : 0) {}

GameObject* ObjectRef::get() const { return world_ ? world_->objectById(id_) : nullptr; }

GameObject* ObjectRef::operator->() const {
    if (GameObject* o = get()) return o;
    throw SetupError(isSet() ? "an object the scene refers to has been destroyed"
                             : "a reference the scene should set is empty");
}

}  // namespace sip
