#pragma once

// The world runs the open scene. One frame (tick):
//
//   0. real time reaches the advert network; a full-screen advert may hold the
//      frame (see advertHoldsFrame), and then nothing below runs but pointer events
//   1. events posted by platform services (advert results, focus changes)
//   2. pointer events: press, release, tap, then drag for a held pointer
//   3. start() of components that have not started
//   4. update() of every component on an active object
//   5. delayed calls and timed routines that are due
//   6. tweens, then particle effects
//   7. end of frame: removed components and destroyed objects go, then a requested
//      scene change happens and the new scene's components start, before any drawing
//      (what they destroy as they start goes with it)
//
// Drawing is the back end's business, after the tick.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/app_services.h"
#include "platform/audio_out.h"
#include "platform/audio_switches.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace sip {

class SceneLibrary;
class AdNetwork;

// Natural size, in world units, of a sprite drawn at its own size.
class SpriteSizes {
public:
    virtual ~SpriteSizes() = default;
    virtual Vec2 naturalSize(const Sprite& sprite) = 0;
};

// What the world reaches outside itself. Every pointer must outlive the world.
struct Services {
    Log* log = nullptr;
    KeyValueStore* store = nullptr;
    AppServices* app = nullptr;
    AudioOut* audio = nullptr;
    SpriteSizes* sprites = nullptr;
    AdNetwork* ads = nullptr;  // may be absent: the game then runs without adverts
};

class World {
public:
    World(Services services, const ComponentRegistry& registry, SceneLibrary& scenes,
          std::uint64_t seed);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    GameObject* find(std::string_view name) const;  // null when no object has the name
    GameObject& object(std::string_view name) const;  // SetupError when none has it
    GameObject* objectById(std::uint64_t id) const;
    void destroy(GameObject& object);     // at the end of the frame
    void destroyNow(GameObject& object);  // at once, with its children
    void keepAcrossScenes(GameObject& object);
    bool kept(const GameObject& object) const;
    // The first live component of the type in the world, in creation order.
    Component* findComponent(const ComponentType& type) const;
    template <class T>
    T* findComponent() const { return static_cast<T*>(findComponent(T::Type())); }
    const std::vector<GameObject*>& roots() const { return roots_; }

    // Scenes, opened at the end of the frame.
    void openScene(std::string_view name);
    void openScene(int buildIndex);
    const std::string& sceneName() const { return sceneName_; }
    bool sceneChangePending() const { return !pendingScene_.empty(); }
    // Opens a scene at once and runs its components' start(), with no time passing:
    // the scene stands as a build's first scene does before its first frame.
    void openSceneNow(std::string_view name);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    Random& random() { return random_; }
    Tweens& tweens() { return tweens_; }
    const Tweens& tweens() const { return tweens_; }
    const ComponentRegistry& registry() const { return registry_; }

    Log& log() { return *services_.log; }
    KeyValueStore& store() { return *services_.store; }
    AppServices& app() { return *services_.app; }
    // Every sound goes through the player's switches to the back end's audio.
    AudioSwitches& audio() { return audio_; }
    AdNetwork* ads() { return services_.ads; }
    Vec2 naturalSize(const Sprite& sprite) const;
    // The size a sprite is drawn at, world units: its set size, else its picture's own.
    Vec2 drawnSize(const SpriteRenderer& sprite) const { return sprite.size ? *sprite.size : naturalSize(sprite.sprite); }
    // What it covers in its object's own space, placed by its pivot.
    Rect drawnRect(const SpriteRenderer& sprite) const { return pivoted(drawnSize(sprite), sprite.pivot); }

    // Runs `event` at the start of the next frame, on this thread.
    void post(std::function<void()> event);
    // The window lost or regained the focus; components hear of it next frame.
    void setFocus(bool hasFocus);

    // Runs one frame of `realSeconds`.
    void tick(double realSeconds);
    // Real seconds from now until the next change due without input, for a back end
    // whose picture holds still to sleep that long: 0 when something moves every frame
    // (a tween, an effect, a routine waiting a frame, a held pointer) or the last frame
    // set something going that the next one follows up (a tap, an event, a routine or a
    // delayed call run, a component started, a new scene); else the nearest timed wait,
    // delayed call, advert event or component's own change (Component::changesIn);
    // kNothingDue when only input or an outside event can change anything.
    double nextChangeIn() const;
    // The real seconds `gameSeconds` of game time take at the time scale (kNothingDue
    // while the game is paused).
    double realSecondsFor(double gameSeconds) const;

    // Calls an operation by name on a component, as a button or a delayed call would.
    static void call(Component& component, const Operation& operation, int argument);
    // A tap on the object, as a pointer pressed and let go on it: its components hear it,
    // then its button fires if it is active and interactable.
    void tap(GameObject& object);
    // A player could tap the object now: it is active, its button (if any) is open, and
    // it is the top hit target in the middle of its hit area (no cover, popup backdrop or
    // advert over it).
    bool tappable(const GameObject& object) const;
    // The top active hit target under a world point, or null.
    GameObject* hitTest(Vec2 worldPoint) const;
    // The rectangle a pointer can hit, in the object's own space; none when the object
    // takes no pointer (it needs a collider or a button).
    std::optional<Rect> localHitArea(const GameObject& object) const;
    // Every active, drawable object in drawing order (back first).
    std::vector<GameObject*> drawOrder() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneBuilder;

    struct RunningRoutine {
        Component* owner;
        Routine routine;
        double wakeAt = 0;        // game or real seconds, by kind
        std::uint64_t wakeFrame;  // never before this frame
        WaitKind kind;
    };
    struct DelayedCall {
        Component* owner;
        const Operation* operation;
        double dueAt;
        std::uint64_t dueFrame;
    };

    void indexName(GameObject& object);
    void unindexName(GameObject& object);
    void registerComponent(Component& component);
    void startRoutine(Component& owner, Routine routine);
    void scheduleRoutine(RunningRoutine& running);
    void invoke(Component& owner, std::string_view operation, double seconds);

    bool advertHoldsFrame();
    void runPostedEvents();
    void runPointerEvents();
    void startComponents();
    void updateComponents();
    void runDelayedCalls();
    void runRoutines();
    void stepParticles(float dt);
    bool inputOrEventsWaiting() const;  // posted events, pointer events, a held pointer or back key
    bool tweensMoving() const;
    bool effectsMoving() const;
    void endOfFrame();
    void removeDestroyed();  // objects destroyed this frame and removed components go
    void detach(GameObject& object);
    void freeDeadComponents();
    void switchScene(const std::string& name);
    void startNewScene();
    void pressAt(Vec2 screen);
    void releaseAt(Vec2 screen);
    // Runs the operation the object's button is bound to (whether or not it is open).
    void clickButton(GameObject& object);
    template <class F>
    void forComponents(GameObject& object, F&& f);

    Services services_;
    AudioSwitches audio_;
    const ComponentRegistry& registry_;
    SceneLibrary& scenes_;
    Time time_;
    Input input_;
    Camera camera_;
    Random random_;
    // Particle effects have a random stream of their own: how many sparks a celebration
    // throws must not change which drinks the customers order.
    Random effectsRandom_;
    Tweens tweens_;

    std::uint64_t nextId_ = 1;
    std::unordered_map<std::uint64_t, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    // Names may repeat for a moment (a kept object and its copy in a reloaded scene);
    // find() answers the oldest.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> unstarted_;
    std::vector<std::uint64_t> emitters_;  // objects with a particle effect, oldest first
    std::vector<std::uint64_t> toDestroy_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // detached, freed at the end of the frame
    std::unordered_set<std::uint64_t> kept_;             // roots that survive scene changes
    bool componentsRemoved_ = false;
    std::vector<RunningRoutine> routines_;
    std::vector<RunningRoutine> newRoutines_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<std::function<void()>> posted_;

    std::string sceneName_;
    std::string pendingScene_;
    std::uint64_t pressedId_ = 0;  // object the held pointer went down on
    bool busy_ = false;            // the last frame set something going (nextChangeIn)
};

}  // namespace sip
