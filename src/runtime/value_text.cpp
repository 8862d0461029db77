/*
 * Turns the current value of a component's field into text, read straight from the component's
 * memory. The field gives the address and the kind, the kind picks the cast, and lists share one
 * joining helper that is handed the formatter for a single element.
 */
#include "runtime/value_text.h"

#include <charconv>
#include <cstring>

#include "platform/game_object.h"

namespace sip {

std::string vecText(Vec3 v) {
    return "(" + floatText(v.x) + "," + floatText(v.y) + "," + floatText(v.z) + ")";
}

namespace {
std::string colorText(Color c) {
    return "(" + floatText(c.r) + "," + floatText(c.g) + "," + floatText(c.b) + "," + floatText(c.a) + ")";
}

std::string refText(const ObjectRef& ref) {
    // A reference that was set but whose get() now returns null is told apart from one never set.
    if (!ref.isSet()) return "none";
    GameObject* o = ref.get();
    return o ? o->name() : "destroyed";
}

template <class T, class F>
std::string listText(const std::vector<T>& items, F&& text) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator precedes each item but the first: no items give [], a and b give [a, b].
        if (i) out += ", ";
        out += text(items[i]);
    }
    return out + "]";
}
}  // namespace

std::string fieldText(const Field& field, Component* component) {
    // The address is untyped, so the cast in each case must match the field's real type; a
    // mismatch is undefined behaviour.
    void* at = field.address(component);
    switch (field.kind) {
        case FieldKind::Bool: return *static_cast<bool*>(at) ? "true" : "false";
        case FieldKind::Int: return std::to_string(*static_cast<int*>(at));
        case FieldKind::Enum32: {
            // Bytes are copied because reading an enum through an int32 pointer would break the
            // aliasing rules.
            std::int32_t v;
            std::memcpy(&v, at, sizeof v);
            return std::to_string(v);
        }
        case FieldKind::Float: return floatText(*static_cast<float*>(at));
        case FieldKind::String: return *static_cast<std::string*>(at);
        case FieldKind::Vec3: return vecText(*static_cast<Vec3*>(at));
        case FieldKind::Color: return colorText(*static_cast<Color*>(at));
        case FieldKind::Object: return refText(*static_cast<ObjectRef*>(at));
        case FieldKind::Sprite: return static_cast<Sprite*>(at)->path;
        case FieldKind::SpriteList:
            return listText(*static_cast<std::vector<Sprite>*>(at), [](const Sprite& s) { return s.path; });
        case FieldKind::ColorList: return listText(*static_cast<std::vector<Color>*>(at), colorText);
        case FieldKind::ObjectList: return listText(*static_cast<std::vector<ObjectRef>*>(at), refText);
        case FieldKind::StringList:
            return listText(*static_cast<std::vector<std::string>*>(at), [](const std::string& s) { return s; });
        case FieldKind::StringArray: {
            // The address is that of the first of arraySize adjacent strings, copied into a vector
            // because listText takes one.
            const auto* first = static_cast<std::string*>(at);
            return listText(std::vector<std::string>(first, first + field.arraySize), [](const std::string& s) { return s; });
        }
    }
    return {};
}

}  // namespace sip
