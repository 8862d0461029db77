#pragma once

// Lists that a scene fills for a component: too short a list is a set-up error,
// reported once when the scene is built instead of a bad index later.

#include <string>

#include "platform/errors.h"

namespace sip {

template <class List>
void requireEntries(const List& list, std::size_t count, const char* component, const char* field) {
    if (list.size() >= count) return;
    throw SetupError(std::string(component) + "." + field + " needs " + std::to_string(count) +
                     " entries, the scene gives " + std::to_string(list.size()));
}

}  // namespace sip
