#pragma once

// A scene object: a name, an active flag, a place in the hierarchy, a 2D transform
// (positions and scales have a z, rotations are Euler angles in degrees, drawn about
// z), optional parts (sprite, text, button, ...) and components.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/errors.h"
#include "platform/parts.h"
#include "platform/vec.h"

namespace sip {

class World;

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 inverse() const;
    friend Affine2 operator*(const Affine2& m, const Affine2& n);  // m after n
    static Affine2 trs(Vec3 position, float degrees, Vec3 scale);
};

class GameObject {
public:
    GameObject(World& world, std::uint64_t id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::uint64_t id() const { return id_; }
    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void setName(std::string name);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active) { active_ = active; }
    bool destroyed() const { return destroyed_; }

    // Hierarchy. Children keep their index order; a new child goes last.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject& child(std::size_t index) const;  // SetupError when out of range
    void setParent(GameObject* parent, bool keepWorldTransform = true);

    // Transform.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 position() const;
    void setPosition(Vec3 worldPosition);
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 worldEuler);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Affine2 localMatrix() const;
    Affine2 worldMatrix() const;

    // Parts. The reference accessors throw SetupError when the part is missing, so a
    // scene that lacks what the game expects fails with a clear line, not a crash.
    bool hasSprite() const { return sprite_ != nullptr; }
    SpriteRenderer& sprite() const;
    SpriteRenderer& addSprite();
    bool hasText() const { return text_ != nullptr; }
    TextLabel& text() const;
    TextLabel& addText();
    bool hasButton() const { return button_ != nullptr; }
    Button& button() const;
    Button& addButton();
    bool hasAudio() const { return audio_ != nullptr; }
    AudioSource& audio() const;
    AudioSource& addAudio();
    bool hasParticles() const { return particles_ != nullptr; }
    ParticleEffect& particles() const;
    ParticleEffect& addParticles();
    bool hasCollider() const { return collider_ != nullptr; }
    BoxCollider& collider() const;
    BoxCollider& addCollider();
    void removeCollider() { collider_.reset(); }
    bool hasRawImage() const { return rawImage_ != nullptr; }
    RawImage& rawImage() const;
    RawImage& addRawImage();
    bool isCanvas() const { return canvas_; }
    void makeCanvas() { canvas_ = true; }
    bool canvasEnabled() const { return canvasEnabled_; }
    void setCanvasEnabled(bool enabled) { canvasEnabled_ = enabled; }

    // Components.
    Component* get(const ComponentType& type) const;  // first one not being removed
    template <class T>
    T* get() const { return static_cast<T*>(get(T::Type())); }
    template <class T>
    T& require() const;
    // Creates the component; its awake() runs before this returns.
    Component& add(const ComponentType& type);
    template <class T>
    T& add() { return static_cast<T&>(add(T::Type())); }
    // The component stops receiving calls at once and is deleted at the end of the frame.
    void remove(Component& component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class SceneBuilder;
    Component& attach(std::unique_ptr<Component> component);
    void keepDrawnShape(const Affine2& worldMatrix);

    World* world_;
    std::uint64_t id_;
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;  // queued for destruction at the end of the frame
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};

    std::unique_ptr<SpriteRenderer> sprite_;
    std::unique_ptr<TextLabel> text_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<AudioSource> audio_;
    std::unique_ptr<ParticleEffect> particles_;
    std::unique_ptr<BoxCollider> collider_;
    std::unique_ptr<RawImage> rawImage_;
    bool canvas_ = false;
    bool canvasEnabled_ = true;

    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T& GameObject::require() const {
    if (T* c = get<T>()) return *c;
    throw SetupError("object \"" + name_ + "\" has no " + T::Type().name);
}

}  // namespace sip
