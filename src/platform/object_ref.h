#pragma once

#include <cstdint>

namespace sip {

class GameObject;
class World;

// A reference to a scene object that notices when the object is gone: get() answers
// null once the object has been destroyed. Fields that the scene sets to "an object"
// use it, so a destroyed popup or lock never leaves a dangling pointer behind.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);  // NOLINT: a ref is naturally made from an object

    GameObject* get() const;
    bool isSet() const { return world_ != nullptr; }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    GameObject* operator->() const;  // throws SetupError when the object is gone
    GameObject& operator*() const { return *operator->(); }
    std::uint64_t id() const { return id_; }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

private:
    World* world_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace sip
