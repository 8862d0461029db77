/*
 * Implements the objects of a scene: a tree of named nodes with a local transform, optional
 * built-in parts and a list of components. World-space values are not stored but worked out by
 * walking up parent_, so a change to a parent shows at once in its children, and the setters
 * divide the parent's transform out again. The World keeps the root list, the name index and its
 * own record of components, which the methods here must keep in step.
 */
#include "platform/game_object.h"

#include <algorithm>
#include <cmath>

#include "platform/world.h"

namespace sip {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

template <class Part>
Part& requirePart(const std::unique_ptr<Part>& part, const std::string& object, const char* what) {
    if (!part) throw SetupError("object \"" + object + "\" has no " + what);
    return *part;
}
}  // namespace

// The product applies n first and m second, so a parent's matrix goes on the left of its child's.
// a and b say where the x axis lands, c and d where the y axis lands.
Affine2 operator*(const Affine2& m, const Affine2& n) {
    return {m.a * n.a + m.c * n.b,          m.b * n.a + m.d * n.b,
            m.a * n.c + m.c * n.d,          m.b * n.c + m.d * n.d,
            m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

Affine2 Affine2::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {};  // a zero scale has no inverse; identity keeps positions sane
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone through the inverted axes: with a scale of 2 and a tx of 6, ia is
    // 0.5 and the new tx is -3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Scale acts first, then rotation, then translation. At 90 degrees with scale (2, 1), a is 0 and b
// is 2, so (1, 0) lands on (0, 2) before the move.
Affine2 Affine2::trs(Vec3 position, float degrees, Vec3 scale) {
    const float cs = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

GameObject::GameObject(World& world, std::uint64_t id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    // The object must still carry its old name when it is taken out of the index, and its new one
    // when it goes back.
    world_->unindexName(*this);
    name_ = std::move(name);
    world_->indexName(*this);
}

// An object counts as active only if it and all its ancestors are, and a disabled canvas hides
// everything below it as well.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
        if (o->canvas_ && !o->canvasEnabled_) return false;
    }
    return true;
}

GameObject& GameObject::child(std::size_t index) const {
    if (index >= children_.size())
        throw SetupError("object \"" + name_ + "\" has no child " + std::to_string(index));
    return *children_[index];
}

void GameObject::setParent(GameObject* parent, bool keepWorldTransform) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so putting an object under itself is caught too. A
    // cycle would make every walk up parent_ endless.
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this)
            throw SetupError("object \"" + name_ + "\" cannot be put under \"" + parent->name_ +
                             "\", which is itself or one of its children");
    // World values depend on parent_, so they are read before the link changes.
    const Vec3 worldPos = position();
    const Vec3 worldEuler = eulerAngles();
    const Affine2 worldM = worldMatrix();
    auto& oldSiblings = parent_ ? parent_->children_ : world_->roots_;
    std::erase(oldSiblings, this);
    parent_ = parent;
    (parent_ ? parent_->children_ : world_->roots_).push_back(this);
    if (keepWorldTransform) {
        setPosition(worldPos);
        // The angle is set before keepDrawnShape(), which starts from localEuler_.z and corrects
        // it.
        setEulerAngles(worldEuler);
        keepDrawnShape(worldM);
    }
}

// Sets the local rotation and scale so that the object is drawn as `worldM` says: the new
// parent's scale divided out, and a mirror carried on x, as a negative x scale does in a
// scene file (carried on y it would turn the object upside down).
void GameObject::keepDrawnShape(const Affine2& worldM) {
    const Affine2 parentM = parent_ ? parent_->worldMatrix() : Affine2{};
    // With a parent scaled by 2 and an object drawn at scale 1, the local scale comes out as 0.5.
    const Affine2 local = parentM.inverse() * worldM;
    const bool mirrored = local.a * local.d - local.b * local.c < 0;
    const float sx = std::hypot(local.a, local.b) * (mirrored ? -1.0f : 1.0f);
    const float sy = std::hypot(local.c, local.d);
    localScale_ = {sx, sy, localScale_.z};
    // With no width left there is no direction to read an angle from, and the division below would
    // be by zero.
    if (sx == 0) return;
    // Under a mirrored parent the drawn angle turns the other way. Keep the angle as it
    // was (350 stays 350, not -10) whenever it is the same turn.
    const float drawn = std::atan2(local.b / sx, local.a / sx) / kDegToRad;
    // For a drawn angle of -10 and a local one of 350 the difference is -360, whose remainder is
    // 0, so 350 stays.
    const float turn = std::remainder(drawn - localEuler_.z, 360.0f);
    if (std::abs(turn) > 1e-3f) localEuler_.z += turn;
}

Affine2 GameObject::localMatrix() const {
    return Affine2::trs(localPosition_, localEuler_.z, localScale_);
}

Affine2 GameObject::worldMatrix() const {
    Affine2 m = localMatrix();
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    const Affine2 parentM = parent_->worldMatrix();
    const Vec2 p = parentM.apply({localPosition_.x, localPosition_.y});
    return {p.x, p.y, parent_->position().z + localPosition_.z};
}

void GameObject::setPosition(Vec3 worldPosition) {
    if (!parent_) {
        localPosition_ = worldPosition;
        return;
    }
    const Vec2 p = parent_->worldMatrix().inverse().apply({worldPosition.x, worldPosition.y});
    localPosition_ = {p.x, p.y, worldPosition.z - parent_->position().z};
}

Vec3 GameObject::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const GameObject* p = parent_; p; p = p->parent_) e = e + p->localEuler_;
    return e;
}

void GameObject::setEulerAngles(Vec3 worldEuler) {
    localEuler_ = parent_ ? worldEuler - parent_->eulerAngles() : worldEuler;
}

SpriteRenderer& GameObject::sprite() const { return requirePart(sprite_, name_, "sprite"); }
TextLabel& GameObject::text() const { return requirePart(text_, name_, "text label"); }
Button& GameObject::button() const { return requirePart(button_, name_, "button"); }
AudioSource& GameObject::audio() const { return requirePart(audio_, name_, "audio source"); }
ParticleEffect& GameObject::particles() const {
    return requirePart(particles_, name_, "particle effect");
}
BoxCollider& GameObject::collider() const { return requirePart(collider_, name_, "box collider"); }
RawImage& GameObject::rawImage() const { return requirePart(rawImage_, name_, "raw image"); }

SpriteRenderer& GameObject::addSprite() {
    if (!sprite_) sprite_ = std::make_unique<SpriteRenderer>();
    return *sprite_;
}
TextLabel& GameObject::addText() {
    if (!text_) text_ = std::make_unique<TextLabel>();
    return *text_;
}
Button& GameObject::addButton() {
    if (!button_) button_ = std::make_unique<Button>();
    return *button_;
}
AudioSource& GameObject::addAudio() {
    if (!audio_) {
        audio_ = std::make_unique<AudioSource>();
        // Without the output, play() would count the call and make no sound.
        audio_->out_ = &world_->audio();
    }
    return *audio_;
}
ParticleEffect& GameObject::addParticles() {
    if (!particles_) {
        particles_ = std::make_unique<ParticleEffect>();
        world_->emitters_.push_back(id_);
    }
    return *particles_;
}
BoxCollider& GameObject::addCollider() {
    if (!collider_) collider_ = std::make_unique<BoxCollider>();
    return *collider_;
}
RawImage& GameObject::addRawImage() {
    if (!rawImage_) rawImage_ = std::make_unique<RawImage>();
    return *rawImage_;
}

Component* GameObject::get(const ComponentType& type) const {
    for (const auto& c : components_)
        if (!c->removed_ && &c->type() == &type) return c.get();
    return nullptr;
}

Component& GameObject::add(const ComponentType& type) {
    if (!type.create) throw SetupError(type.name + " cannot be added to an object");
    Component& c = attach(type.create());
    if (world_->objectById(id_) != this) {
        // The object has already been taken out of the world: the component never runs,
        // and its memory goes with the object's at the end of the frame.
        remove(c);
        return c;
    }
    c.awake();
    return c;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    world_->registerComponent(c);
    return c;
}

// Removal only marks: the component stays in components_, so pointers to it do not dangle yet,
// while get() skips it from now on. The flag tells the world that there is something to clear out.
void GameObject::remove(Component& component) {
    if (component.removed_) return;
    component.removed_ = true;
    world_->componentsRemoved_ = true;
}

}  // namespace sip
