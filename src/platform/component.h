#pragma once

// Components: behaviour attached to a scene object, with a lifecycle the runtime drives.
//
//   awake()   once, the moment the component is created (from a scene file, after
//             every object of the file exists and every setting is applied; or at
//             once inside GameObject::add)
//   start()   once, before the component's first update
//   update()  every frame while the object is active in the hierarchy
//   pointer handlers: press, drag (every frame while held), release, tap (release
//             over the object that was pressed)
//
// Each component class describes itself with a ComponentType: its name (as scene
// files spell it), the operations that buttons, delayed calls and scripts may call
// by name, and its fields (settings a scene file may set, and state a script may
// print). There is no hidden registration: the game lists its types explicitly.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/object_ref.h"
#include "platform/parts.h"
#include "platform/routine.h"
#include "platform/vec.h"

namespace sip {

class Component;
class GameObject;
class World;

enum class FieldKind {
    Bool,
    Int,
    Enum32,  // an enumeration stored as a 32-bit integer
    Float,
    String,
    Vec3,
    Color,
    Object,
    Sprite,
    SpriteList,
    ColorList,
    ObjectList,
    StringList,
    StringArray,  // fixed-size array of strings
};

struct Field {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool settable = true;     // a scene file may set it
    std::size_t arraySize = 0;  // StringArray only
    // Where the value lives: in the given component, or (class-wide values) anywhere.
    // For a StringArray, the address of its first element.
    std::function<void*(Component*)> address;
};

struct Operation {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, int)> run;
};

namespace detail {
template <class V>
struct FieldKindOf;
template <> struct FieldKindOf<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldKindOf<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldKindOf<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldKindOf<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct FieldKindOf<Vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldKindOf<Color> { static constexpr FieldKind kind = FieldKind::Color; };
template <> struct FieldKindOf<ObjectRef> { static constexpr FieldKind kind = FieldKind::Object; };
template <> struct FieldKindOf<Sprite> { static constexpr FieldKind kind = FieldKind::Sprite; };
template <> struct FieldKindOf<std::vector<Sprite>> { static constexpr FieldKind kind = FieldKind::SpriteList; };
template <> struct FieldKindOf<std::vector<Color>> { static constexpr FieldKind kind = FieldKind::ColorList; };
template <> struct FieldKindOf<std::vector<ObjectRef>> { static constexpr FieldKind kind = FieldKind::ObjectList; };
template <> struct FieldKindOf<std::vector<std::string>> { static constexpr FieldKind kind = FieldKind::StringList; };
template <std::size_t N>
struct FieldKindOf<std::array<std::string, N>> {
    static constexpr FieldKind kind = FieldKind::StringArray;
};

template <class V>
constexpr FieldKind fieldKind() {
    if constexpr (std::is_enum_v<V>) {
        static_assert(sizeof(V) == 4, "enumerations in fields are 32-bit");
        return FieldKind::Enum32;
    } else {
        return FieldKindOf<V>::kind;
    }
}

template <class V>
constexpr std::size_t arraySizeOf() {
    if constexpr (requires { std::tuple_size<V>::value; }) return std::tuple_size<V>::value;
    else return 0;
}
}  // namespace detail

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<Operation> operations;
    std::vector<Field> fields;       // per component
    std::vector<Field> classFields;  // class-wide values
    void (*resetClassWide)() = nullptr;  // back to the values the app starts with

    const Operation* findOperation(std::string_view opName) const;
    const Field* findField(std::string_view fieldName) const;
    const Field* findClassField(std::string_view fieldName) const;

    // A class that is not a component but has class-wide values to show.
    static ComponentType values(std::string typeName) {
        ComponentType t;
        t.name = std::move(typeName);
        return t;
    }

    // Builder used by each component class to describe itself.
    template <class T>
    static ComponentType of(std::string typeName) {
        ComponentType t;
        t.name = std::move(typeName);
        t.create = [] { return std::make_unique<T>(); };
        return t;
    }

    template <class T>
    ComponentType&& op(std::string opName, void (T::*fn)()) && {
        operations.push_back({std::move(opName), false,
                              [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); }});
        return std::move(*this);
    }
    template <class T>
    ComponentType&& op(std::string opName, void (T::*fn)(int)) && {
        operations.push_back({std::move(opName), true,
                              [fn](Component& c, int arg) { (static_cast<T&>(c).*fn)(arg); }});
        return std::move(*this);
    }

    // A value the scene file sets.
    template <class T, class V>
    ComponentType&& setting(std::string fieldName, V T::*member) && {
        fields.push_back(memberField(std::move(fieldName), member, true));
        return std::move(*this);
    }
    // Run-time state a script may print but a scene may not set.
    template <class T, class V>
    ComponentType&& state(std::string fieldName, V T::*member) && {
        fields.push_back(memberField(std::move(fieldName), member, false));
        return std::move(*this);
    }
    template <class V>
    ComponentType&& classWide(std::string fieldName, V* value) && {
        Field f;
        f.name = std::move(fieldName);
        f.kind = detail::fieldKind<V>();
        f.settable = false;
        f.arraySize = detail::arraySizeOf<V>();
        f.address = [value](Component*) -> void* {
            if constexpr (detail::arraySizeOf<V>() > 0) return value->data();
            else return value;
        };
        classFields.push_back(std::move(f));
        return std::move(*this);
    }
    // A class-wide value reached through an accessor (a shared instance's field).
    template <class V>
    ComponentType&& classWide(std::string fieldName, V* (*accessor)()) && {
        Field f;
        f.name = std::move(fieldName);
        f.kind = detail::fieldKind<V>();
        f.settable = false;
        f.address = [accessor](Component*) -> void* { return accessor(); };
        classFields.push_back(std::move(f));
        return std::move(*this);
    }
    ComponentType&& resetWith(void (*reset)()) && {
        resetClassWide = reset;
        return std::move(*this);
    }

private:
    template <class T, class V>
    static Field memberField(std::string fieldName, V T::*member, bool settable) {
        Field f;
        f.name = std::move(fieldName);
        f.kind = detail::fieldKind<V>();
        f.settable = settable;
        f.arraySize = detail::arraySizeOf<V>();
        f.address = [member](Component* c) -> void* {
            auto& value = static_cast<T*>(c)->*member;
            if constexpr (detail::arraySizeOf<V>() > 0) return value.data();
            else return &value;
        };
        return f;
    }
};

// No change is due until something happens (a tap, an event): see Component::changesIn.
inline constexpr double kNothingDue = std::numeric_limits<double>::infinity();

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual const ComponentType& type() const = 0;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    virtual void onTap() {}
    // The window lost (false) or regained (true) the focus.
    virtual void onFocus(bool /*hasFocus*/) {}
    // Real seconds until update() next changes what is seen on its own, with no tap or
    // event: a countdown's next second, a hint running out. A component whose update
    // only follows what others change keeps the default. The world sleeps no longer
    // than this on a still screen (World::nextChangeIn).
    virtual double changesIn() const { return kNothingDue; }

    GameObject& gameObject() const { return *object_; }
    World& world() const;

    // Runs the named operation of this component once, after `seconds` of game time.
    void invoke(std::string_view operation, double seconds);
    // Runs a timed routine on behalf of this component: its first step runs at once,
    // and it is dropped, wherever it waits, when the component goes.
    void startRoutine(Routine routine);

    bool started() const { return started_; }
    bool removed() const { return removed_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    std::uint64_t id_ = 0;
    bool started_ = false;
    bool removed_ = false;  // queued for removal at the end of the frame
};

// Base for concrete components: ties type() to the class's own static Type().
template <class T>
class ComponentOf : public Component {
public:
    const ComponentType& type() const final { return T::Type(); }
};

// Every component type of the game, by name, for scene files and scripts.
class ComponentRegistry {
public:
    void add(const ComponentType& type);
    const ComponentType* find(std::string_view name) const;
    const std::vector<const ComponentType*>& all() const { return types_; }
    void resetClassWideValues() const;

private:
    std::vector<const ComponentType*> types_;
};

}  // namespace sip
