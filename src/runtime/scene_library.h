#pragma once

// Scene files: JSON under assets/scenes/, one per scene, parsed and checked whole before
// anything of the scene is built, then kept for the next visit.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/component.h"
#include "platform/parts.h"
#include "platform/vec.h"
#include "runtime/asset_file.h"

namespace sip {

class GameObject;
class World;

// A setting as read from the file, already checked against its field's kind. Object
// references and sprites are names and paths until the scene is built.
using SettingValue = std::variant<bool, int, float, std::string, Vec3, Color,
                                  std::vector<std::string>, std::vector<Color>>;

struct ComponentEntry {
    const ComponentType* type = nullptr;
    std::vector<std::pair<const Field*, SettingValue>> settings;
};

struct ObjectEntry {
    std::string name;
    bool active = true;
    bool keep = false;
    Vec3 position, rotation, scale{1, 1, 1};
    std::optional<SpriteRenderer> sprite;
    std::optional<TextLabel> text;
    std::optional<Button> button;
    std::optional<AudioSource> audio;
    std::optional<ParticleSettings> particles;
    bool particlesPlayOnStart = false;
    std::optional<BoxCollider> collider;
    std::optional<RawImage> rawImage;
    bool canvas = false;
    bool canvasEnabled = true;
    std::vector<ComponentEntry> components;
    std::vector<ObjectEntry> children;
};

// A sprite a scene file names, and where.
struct SpriteUse {
    std::string object;
    std::string what;  // "sprite image", "GamePlay.bgs", ...
    std::string path;
};

struct SceneFile {
    std::string name;
    std::string path;
    std::optional<float> aspect;
    std::optional<Color> background;
    std::vector<ObjectEntry> objects;
    std::vector<SpriteUse> sprites;
};

// Parses and checks scene text; throws SceneFileError "PATH: OBJECT: what is wrong".
SceneFile parseSceneFile(const std::string& text, const std::string& path, const std::string& name,
                         const ComponentRegistry& registry);

class SceneLibrary {
public:
    // What is wrong with the sprite at a path ("does not exist", ...), empty when it is
    // fine; a file naming a sprite that is not fine is an error.
    using SpriteCheck = std::function<std::string(const std::string& path)>;

    SceneLibrary(std::filesystem::path sceneDir, const ComponentRegistry& registry,
                 std::vector<std::string> buildScenes, SpriteCheck spriteCheck = {});

    // The scene's file, read and checked on first use; throws SceneFileError. The name is
    // a plain name, and the file (links resolved) a regular file in the scene folder.
    const SceneFile& load(const std::string& name);
    // Name of the scene with that build number; throws SetupError.
    const std::string& nameOf(int buildIndex) const;
    const std::vector<std::string>& buildScenes() const { return buildScenes_; }
    std::filesystem::path pathOf(const std::string& name) const;

private:
    AssetFolder folder_;
    const ComponentRegistry& registry_;
    std::vector<std::string> buildScenes_;
    SpriteCheck spriteCheck_;
    std::map<std::string, std::unique_ptr<SceneFile>, std::less<>> cache_;
};

// Builds the objects of a scene file into the world: objects and parts first, then
// components with their settings, then every component's awake(), in file order.
class SceneBuilder {
public:
    static void build(const SceneFile& file, World& world);
    // Attaches a component without running its awake(): settings come first.
    static Component& attachUnawake(GameObject& object, std::unique_ptr<Component> component);
};

}  // namespace sip
