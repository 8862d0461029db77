/*
 * Turns a checked SceneFile into live objects in a World, in passes whose order matters. Objects
 * and components are all created first and settings filled in afterwards, so a setting may refer
 * to an object that stands later in the file. Components are woken only after that, when their own
 * fields and those of their neighbours are set, and sounds and effects marked to play on start
 * come last. The list of Built pairs carries the components from one pass to the next.
 */
#include <cstring>
#include <unordered_map>

#include "platform/world.h"
#include "runtime/scene_library.h"

namespace sip {

namespace {

// Both pointers are borrowed: the object owns the component, and the entry lives in the SceneFile,
// which must outlast the build.
struct Built {
    Component* component;
    const ComponentEntry* entry;
};

class Builder {
public:
    explicit Builder(World& world) : world_(world) {}

    void createTree(const ObjectEntry& entry, GameObject* parent, std::vector<Built>& built);
    void apply(const Built& b);

private:
    // An empty name gives an unset reference; at() would throw on an unknown one, which reading
    // the file has already ruled out.
    ObjectRef refTo(const std::string& name) const {
        if (name.empty()) return {};
        return ObjectRef(names_.at(name));
    }

    World& world_;
    // Names resolve to this scene's own objects, even where a kept object shares one.
    std::unordered_map<std::string, GameObject*> names_;
};

void Builder::createTree(const ObjectEntry& entry, GameObject* parent, std::vector<Built>& built) {
    GameObject& o = world_.create(entry.name, parent);
    names_[entry.name] = &o;
    o.setActive(entry.active);
    o.setLocalPosition(entry.position);
    o.setLocalEulerAngles(entry.rotation);
    o.setLocalScale(entry.scale);
    if (entry.sprite) o.addSprite() = *entry.sprite;
    if (entry.text) o.addText() = *entry.text;
    if (entry.button) o.addButton() = *entry.button;
    if (entry.audio) {
        // Copied field by field, because assigning the whole AudioSource would overwrite the
        // output that addAudio() has just set.
        AudioSource& a = o.addAudio();
        a.clip = entry.audio->clip;
        a.volume = entry.audio->volume;
        a.loop = entry.audio->loop;
        a.playOnStart = entry.audio->playOnStart;
    }
    if (entry.particles) {
        ParticleEffect& p = o.addParticles();
        p.settings = *entry.particles;
        p.playOnStart = entry.particlesPlayOnStart;
    }
    if (entry.collider) o.addCollider() = *entry.collider;
    if (entry.rawImage) o.addRawImage() = *entry.rawImage;
    if (entry.canvas) {
        o.makeCanvas();
        o.setCanvasEnabled(entry.canvasEnabled);
    }
    for (const ComponentEntry& c : entry.components)
        built.push_back({&SceneBuilder::attachUnawake(o, c.type->create()), &c});
    for (const ObjectEntry& child : entry.children) createTree(child, &o, built);
    if (entry.keep) world_.keepAcrossScenes(o);
}

void Builder::apply(const Built& b) {
    for (const auto& [field, value] : b.entry->settings) {
        // The address is untyped, so kind must match the member's real type, and the value must
        // hold the alternative that readSetting() returns for that kind, or std::get throws.
        void* at = field->address(b.component);
        switch (field->kind) {
            case FieldKind::Bool: *static_cast<bool*>(at) = std::get<bool>(value); break;
            case FieldKind::Int: *static_cast<int*>(at) = std::get<int>(value); break;
            case FieldKind::Enum32: {
                const std::int32_t v = std::get<int>(value);
                // The enum's own type is not known here, so its four bytes are copied rather than
                // written through an int pointer.
                std::memcpy(at, &v, sizeof v);
                break;
            }
            case FieldKind::Float: *static_cast<float*>(at) = std::get<float>(value); break;
            case FieldKind::String: *static_cast<std::string*>(at) = std::get<std::string>(value); break;
            case FieldKind::Sprite: static_cast<Sprite*>(at)->path = std::get<std::string>(value); break;
            case FieldKind::Vec3: *static_cast<Vec3*>(at) = std::get<Vec3>(value); break;
            case FieldKind::Color: *static_cast<Color*>(at) = std::get<Color>(value); break;
            case FieldKind::Object:
                *static_cast<ObjectRef*>(at) = refTo(std::get<std::string>(value));
                break;
            case FieldKind::ObjectList: {
                auto& list = *static_cast<std::vector<ObjectRef>*>(at);
                // Entries the component's constructor put there are replaced, not added to.
                list.clear();
                for (const auto& name : std::get<std::vector<std::string>>(value)) list.push_back(refTo(name));
                break;
            }
            case FieldKind::SpriteList: {
                auto& list = *static_cast<std::vector<Sprite>*>(at);
                list.clear();
                for (const auto& path : std::get<std::vector<std::string>>(value)) list.push_back({path});
                break;
            }
            case FieldKind::StringList:
                *static_cast<std::vector<std::string>*>(at) = std::get<std::vector<std::string>>(value);
                break;
            case FieldKind::ColorList:
                *static_cast<std::vector<Color>*>(at) = std::get<std::vector<Color>>(value);
                break;
            case FieldKind::StringArray: {
                auto* first = static_cast<std::string*>(at);
                const auto& strings = std::get<std::vector<std::string>>(value);
                // Reading the file has made sure that strings holds exactly arraySize items.
                for (std::size_t i = 0; i < field->arraySize; ++i) first[i] = strings[i];
                break;
            }
        }
    }
}

void startParts(GameObject& o) {
    if (o.hasAudio() && o.audio().playOnStart) o.audio().play();
    if (o.hasParticles() && o.particles().playOnStart) o.particles().play();
    for (GameObject* child : o.children()) startParts(*child);
}

}  // namespace

// Unlike GameObject::add(), this does not call awake(), which has to wait for the settings.
Component& SceneBuilder::attachUnawake(GameObject& object, std::unique_ptr<Component> component) {
    return object.attach(std::move(component));
}

void SceneBuilder::build(const SceneFile& file, World& world) {
    if (file.aspect) world.camera().aspect = *file.aspect;
    if (file.background) world.camera().background = *file.background;
    Builder builder(world);
    std::vector<Built> built;
    std::vector<GameObject*> roots;
    for (const ObjectEntry& entry : file.objects) {
        builder.createTree(entry, nullptr, built);
        // Noted at once, while the new root is still the last in the world's list.
        roots.push_back(world.roots().back());
    }
    for (const Built& b : built) builder.apply(b);
    // An awake() may remove a component further down the list, so removal is checked just before
    // each call.
    for (const Built& b : built)
        if (!b.component->removed()) b.component->awake();
    for (GameObject* root : roots)
        if (!root->destroyed()) startParts(*root);
}

}  // namespace sip
