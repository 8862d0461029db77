/*
 * Finds component types, operations and fields by exact name, going through each list in order and
 * answering null when nothing matches. A component's delayed calls and routines are handed to its
 * object's world with the component as owner.
 */
#include "platform/component.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/world.h"

namespace sip {

namespace {
// The result points into the list itself, so it holds only while the list is unchanged.
template <class Items>
auto findByName(const Items& items, std::string_view name) -> decltype(&items.front()) {
    for (const auto& item : items)
        if (item.name == name) return &item;
    return nullptr;
}
}  // namespace

const Operation* ComponentType::findOperation(std::string_view opName) const {
    return findByName(operations, opName);
}
const Field* ComponentType::findField(std::string_view fieldName) const {
    return findByName(fields, fieldName);
}
const Field* ComponentType::findClassField(std::string_view fieldName) const {
    return findByName(classFields, fieldName);
}

World& Component::world() const { return object_->world(); }

void Component::invoke(std::string_view operation, double seconds) {
    world().invoke(*this, operation, seconds);
}

void Component::startRoutine(Routine routine) { world().startRoutine(*this, std::move(routine)); }

void ComponentRegistry::add(const ComponentType& type) {
    // The first type added under a name stays; a later one is ignored.
    if (find(type.name)) return;
    // Only the address is stored, so the type must outlive its use through the registry.
    types_.push_back(&type);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    for (const ComponentType* t : types_)
        if (t->name == name) return t;
    return nullptr;
}

void ComponentRegistry::resetClassWideValues() const {
    for (const ComponentType* t : types_)
        if (t->resetClassWide) t->resetClassWide();
}

}  // namespace sip
