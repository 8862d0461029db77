#pragma once

// Values as text, for scripts and logs: floats in the shortest form that reads back to
// the same float ("-0.1550264"), booleans as true/false, lists as "[a, b]".

#include <string>

#include "platform/component.h"
#include "platform/float_text.h"
#include "platform/vec.h"

namespace sip {

std::string vecText(Vec3 v);
std::string fieldText(const Field& field, Component* component);

}  // namespace sip
