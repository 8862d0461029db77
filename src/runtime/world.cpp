#include "platform/world.h"

#include <algorithm>
#include <unordered_set>

#include "platform/ads.h"
#include "runtime/scene_library.h"

namespace sip {

namespace {
// Clocks are sums of frame times; a wait of 2 s ends on the frame that reaches 2 s
// even when the sum comes out a hair short.
constexpr double kClockSlack = 1e-9;

bool insideCanvas(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->isCanvas()) return true;
    return false;
}

int drawOrderOf(const GameObject& o) {
    if (o.hasSprite()) return o.sprite().order;
    if (o.hasRawImage()) return o.rawImage().order;
    if (o.hasText()) return o.text().order;
    if (o.hasParticles()) return o.particles().settings.order;
    return 0;
}

template <class F>
void depthFirst(const std::vector<GameObject*>& nodes, F&& visit) {
    for (GameObject* o : nodes) {
        visit(*o);
        depthFirst(o->children(), visit);
    }
}
}  // namespace

World::World(Services services, const ComponentRegistry& registry, SceneLibrary& scenes,
             std::uint64_t seed)
    : services_(services),
      audio_(*services.audio),
      registry_(registry),
      scenes_(scenes),
      random_(seed),
      effectsRandom_(seed ^ 0x5eed5eed5eed5eedULL) {}

World::~World() {
    // Routines and delayed calls point into components; drop them before the objects.
    routines_.clear();
    newRoutines_.clear();
    delayedCalls_.clear();
    objects_.clear();
    graveyard_.clear();
}

// ---- objects ----------------------------------------------------------------------

GameObject& World::create(std::string name, GameObject* parent) {
    const std::uint64_t id = nextId_++;
    auto owned = std::make_unique<GameObject>(*this, id, std::move(name));
    GameObject& object = *owned;
    objects_.emplace(id, std::move(owned));
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&object);
    indexName(object);
    return object;
}

void World::indexName(GameObject& object) {
    // Oldest first, also for an object renamed back to a name it shares.
    auto& sharing = byName_[object.name()];
    const auto at = std::find_if(sharing.begin(), sharing.end(),
                                 [&](const GameObject* o) { return o->id() > object.id(); });
    sharing.insert(at, &object);
}

void World::unindexName(GameObject& object) {
    auto it = byName_.find(object.name());
    if (it == byName_.end()) return;
    std::erase(it->second, &object);
    if (it->second.empty()) byName_.erase(it);
}

GameObject* World::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.front();
}

GameObject& World::object(std::string_view name) const {
    if (GameObject* o = find(name)) return *o;
    throw SetupError("scene \"" + sceneName_ + "\" has no object named \"" + std::string(name) +
                     "\"");
}

GameObject* World::objectById(std::uint64_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second.get();
}

void World::destroy(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    toDestroy_.push_back(object.id());
}

void World::destroyNow(GameObject& object) { detach(object); }

// Takes an object and its children out of the world at once: no name finds them, no
// handler runs on them, no tween moves them. Their memory goes at the end of the frame,
// since the caller may be one of their own components.
void World::detach(GameObject& object) {
    for (GameObject* child : std::vector<GameObject*>(object.children_)) detach(*child);
    object.destroyed_ = true;
    tweens_.forget(object);
    for (auto& c : object.components_) c->removed_ = true;
    componentsRemoved_ = true;
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    std::erase(siblings, &object);
    object.parent_ = nullptr;
    unindexName(object);
    kept_.erase(object.id());
    auto it = objects_.find(object.id());
    if (it != objects_.end()) {
        graveyard_.push_back(std::move(it->second));
        objects_.erase(it);
    }
}

void World::keepAcrossScenes(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    kept_.insert(root->id());
}

bool World::kept(const GameObject& object) const {
    const GameObject* root = &object;
    while (root->parent()) root = root->parent();
    return kept_.contains(root->id());
}

Component* World::findComponent(const ComponentType& type) const {
    for (Component* c : components_)
        if (!c->removed_ && &c->type() == &type) return c;
    return nullptr;
}

void World::registerComponent(Component& component) {
    component.id_ = nextId_++;
    components_.push_back(&component);
    unstarted_.push_back(&component);
}

Vec2 World::naturalSize(const Sprite& sprite) const {
    if (sprite.empty() || !services_.sprites) return {1, 1};
    return services_.sprites->naturalSize(sprite);
}

// ---- scenes -----------------------------------------------------------------------

void World::openScene(std::string_view name) { pendingScene_ = std::string(name); }

void World::openScene(int buildIndex) { pendingScene_ = scenes_.nameOf(buildIndex); }

void World::openSceneNow(std::string_view name) {
    switchScene(std::string(name));
    pendingScene_.clear();  // opened at once, this scene is the last word
    // As a build's first scene: started, but no time has passed yet.
    startNewScene();
}

// What the old scene left goes, and the new one starts before the frame is drawn:
// nobody sees it as its file left it (a level's clock at the file's "03:00", every
// refill badge up), and what it destroys as it starts (an open level's lock) is gone
// before it is drawn or can take a tap that comes before its first frame.
void World::startNewScene() {
    freeDeadComponents();
    graveyard_.clear();
    startComponents();
    removeDestroyed();
}

void World::switchScene(const std::string& name) {
    const SceneFile& file = scenes_.load(name);  // a bad file fails before anything goes
    for (GameObject* root : std::vector<GameObject*>(roots_))
        if (!kept_.contains(root->id())) detach(*root);
    pressedId_ = 0;
    sceneName_ = name;
    SceneBuilder::build(file, *this);
}

// ---- scheduling -------------------------------------------------------------------

void World::startRoutine(Component& owner, Routine routine) {
    RunningRoutine running{&owner, std::move(routine), 0, 0, WaitKind::NextFrame};
    running.routine.resume();
    if (running.routine.done()) return;
    scheduleRoutine(running);
    newRoutines_.push_back(std::move(running));
}

void World::scheduleRoutine(RunningRoutine& running) {
    const WaitRequest& request = running.routine.waitRequest();
    running.kind = request.kind;
    running.wakeFrame = time_.frameCount + 1;
    running.wakeAt = request.kind == WaitKind::RealTime ? time_.realtime + request.seconds
                                                        : time_.time + request.seconds;
}

void World::invoke(Component& owner, std::string_view operation, double seconds) {
    const Operation* op = owner.type().findOperation(operation);
    if (!op)
        throw SetupError(owner.type().name + " has no operation \"" + std::string(operation) +
                         "\" to invoke");
    delayedCalls_.push_back({&owner, op, time_.time + seconds, time_.frameCount + 1});
}

void World::call(Component& component, const Operation& operation, int argument) {
    operation.run(component, argument);
}

void World::post(std::function<void()> event) { posted_.push_back(std::move(event)); }

void World::setFocus(bool hasFocus) {
    post([this, hasFocus] {
        for (Component* c : std::vector<Component*>(components_))
            if (!c->removed_) c->onFocus(hasFocus);
    });
}

// ---- the frame --------------------------------------------------------------------

void World::tick(double realSeconds) {
    time_.unscaledDeltaTime = realSeconds;
    time_.realtime += realSeconds;
    // Input and events this frame: whatever they set going is followed up next frame.
    busy_ = inputOrEventsWaiting();
    if (advertHoldsFrame()) return;
    ++time_.frameCount;
    time_.deltaTime = realSeconds * time_.timeScale;
    time_.time += time_.deltaTime;
    // Moving tweens and effects move again next frame, and what follows them (a bar
    // that follows a tweened head) catches up the frame after they stop.
    busy_ = busy_ || tweensMoving() || effectsMoving();

    runPostedEvents();
    runPointerEvents();
    startComponents();
    updateComponents();
    runDelayedCalls();
    runRoutines();
    tweens_.step(static_cast<float>(time_.deltaTime), static_cast<float>(time_.unscaledDeltaTime));
    stepParticles(static_cast<float>(time_.deltaTime));
    endOfFrame();
}

// Real time reaches the advert network before anything of the frame. A full-screen
// advert takes the back key; with the pause option set it also holds the whole frame,
// as a phone pauses the app behind it: no game time passes and nothing of the game runs,
// only taps, which land on the advert's objects over the screen. Posted events wait too.
bool World::advertHoldsFrame() {
    AdNetwork* ads = services_.ads;
    if (!ads) return false;
    ads->advance(time_.realtime);
    if (ads->coversScreen() && input_.back_) {
        input_.back_ = false;
        ads->backKey();
    }
    if (!ads->holdsFrames()) return false;
    time_.deltaTime = 0;
    runPointerEvents();
    return true;
}

void World::runPostedEvents() {
    std::vector<std::function<void()>> events;
    events.swap(posted_);
    for (auto& e : events) e();
}

template <class F>
void World::forComponents(GameObject& object, F&& f) {
    std::vector<Component*> snapshot;
    for (auto& c : object.components_) snapshot.push_back(c.get());
    for (Component* c : snapshot)
        if (!c->removed_) f(*c);
}

void World::pressAt(Vec2 screen) {
    input_.pointer_ = screen;
    input_.held_ = true;
    const Vec3 p = camera_.screenToWorld({screen.x, screen.y, 0});
    GameObject* hit = hitTest({p.x, p.y});
    pressedId_ = hit ? hit->id() : 0;
    if (!hit) return;
    if (hit->hasButton() && hit->button().interactable) hit->button().pressed = true;
    forComponents(*hit, [](Component& c) { c.onPointerDown(); });
}

void World::releaseAt(Vec2 screen) {
    input_.pointer_ = screen;
    input_.held_ = false;
    GameObject* pressed = objectById(pressedId_);
    pressedId_ = 0;
    if (!pressed) return;
    if (pressed->hasButton()) pressed->button().pressed = false;
    forComponents(*pressed, [](Component& c) { c.onPointerUp(); });
    const Vec3 p = camera_.screenToWorld({screen.x, screen.y, 0});
    if (hitTest({p.x, p.y}) == pressed) tap(*pressed);
}

void World::tap(GameObject& object) {
    forComponents(object, [](Component& c) { c.onTap(); });
    if (object.hasButton() && object.button().interactable && object.activeInHierarchy()) clickButton(object);
}

bool World::tappable(const GameObject& object) const {
    if (!object.activeInHierarchy()) return false;
    if (object.hasButton() && !object.button().interactable) return false;
    const auto area = localHitArea(object);
    if (!area) return false;
    const Vec2 middle = object.worldMatrix().apply({(area->min.x + area->max.x) / 2, (area->min.y + area->max.y) / 2});
    return hitTest(middle) == &object;
}

void World::clickButton(GameObject& object) {
    const ButtonBinding& binding = object.button().onClick;
    if (binding.operation.empty()) return;
    GameObject* target = find(binding.object.empty() ? object.name() : binding.object);
    const ComponentType* type = registry_.find(binding.component);
    if (!target || !type) return;  // its target has been destroyed
    Component* component = target->get(*type);
    const Operation* op = type->findOperation(binding.operation);
    if (component && op) call(*component, *op, binding.argument.value_or(0));
}

void World::runPointerEvents() {
    while (!input_.events_.empty()) {
        const Input::Event e = input_.events_.front();
        input_.events_.pop_front();
        switch (e.kind) {
            case Input::PointerEvent::Down: pressAt(e.screen); break;
            case Input::PointerEvent::Move: input_.pointer_ = e.screen; break;
            case Input::PointerEvent::Up: releaseAt(e.screen); break;
        }
    }
    if (!input_.held_) return;
    if (GameObject* pressed = objectById(pressedId_))
        forComponents(*pressed, [](Component& c) { c.onPointerDrag(); });
}

void World::startComponents() {
    std::vector<Component*> waiting;
    waiting.swap(unstarted_);
    for (Component* c : waiting) {
        if (c->removed_) continue;
        if (!c->object_->activeInHierarchy()) {
            unstarted_.push_back(c);  // starts when its object is first active
            continue;
        }
        c->started_ = true;
        busy_ = true;
        c->start();
    }
}

void World::updateComponents() {
    // By index: update() may add components, which wait for their start() next frame.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->started_ && !c->removed_ && c->object_->activeInHierarchy()) c->update();
    }
}

void World::runDelayedCalls() {
    const auto due = [this](const DelayedCall& d) {
        return time_.frameCount >= d.dueFrame && time_.time + kClockSlack >= d.dueAt;
    };
    std::vector<DelayedCall> ready;
    std::erase_if(delayedCalls_, [&](const DelayedCall& d) {
        if (d.owner->removed_) return true;
        if (!due(d)) return false;
        ready.push_back(d);
        return true;
    });
    std::stable_sort(ready.begin(), ready.end(),
                     [](const DelayedCall& a, const DelayedCall& b) { return a.dueAt < b.dueAt; });
    for (const DelayedCall& d : ready)
        if (!d.owner->removed_) call(*d.owner, *d.operation, 0);
    if (!ready.empty()) busy_ = true;
}

void World::runRoutines() {
    for (auto& r : newRoutines_) routines_.push_back(std::move(r));
    newRoutines_.clear();
    for (auto& r : routines_) {
        if (r.owner->removed_ || r.routine.done()) continue;
        if (time_.frameCount < r.wakeFrame) continue;
        const double clock = r.kind == WaitKind::RealTime ? time_.realtime : time_.time;
        if (r.kind != WaitKind::NextFrame && clock + kClockSlack < r.wakeAt) continue;
        r.routine.resume();
        busy_ = true;
        if (!r.routine.done()) scheduleRoutine(r);
    }
    std::erase_if(routines_, [](const RunningRoutine& r) {
        return r.owner->removed_ || r.routine.done();
    });
}

void World::stepParticles(float dt) {
    // Only the objects that have an effect, not the whole scene; gone ones drop out.
    std::erase_if(emitters_, [&](std::uint64_t id) {
        GameObject* o = objectById(id);
        if (!o) return true;
        const Vec3 p = o->position();
        o->particles().step(dt, {p.x, p.y}, [this] { return effectsRandom_.value01(); });
        return false;
    });
}

void World::freeDeadComponents() {
    if (!componentsRemoved_) return;
    componentsRemoved_ = false;
    std::unordered_set<const Component*> dead;
    for (Component* c : components_)
        if (c->removed_) dead.insert(c);
    if (dead.empty()) return;
    const auto isDead = [&](const Component* c) { return dead.contains(c); };
    std::erase_if(components_, isDead);
    std::erase_if(unstarted_, isDead);
    std::erase_if(routines_, [&](const RunningRoutine& r) { return isDead(r.owner); });
    std::erase_if(newRoutines_, [&](const RunningRoutine& r) { return isDead(r.owner); });
    std::erase_if(delayedCalls_, [&](const DelayedCall& d) { return isDead(d.owner); });
    for (auto& [id, object] : objects_)
        std::erase_if(object->components_, [&](const auto& c) { return isDead(c.get()); });
}

void World::removeDestroyed() {
    std::vector<std::uint64_t> doomed;
    doomed.swap(toDestroy_);
    for (std::uint64_t id : doomed)
        if (GameObject* o = objectById(id)) detach(*o);
    freeDeadComponents();
    graveyard_.clear();
}

void World::endOfFrame() {
    removeDestroyed();
    if (!pendingScene_.empty()) {
        const std::string next = std::exchange(pendingScene_, {});
        switchScene(next);
        startNewScene();
        busy_ = true;
    }
}

// ---- when the next change is due -----------------------------------------------------

double World::realSecondsFor(double gameSeconds) const {
    if (time_.timeScale <= 0) return kNothingDue;
    return std::max(0.0, gameSeconds) / time_.timeScale;
}

bool World::inputOrEventsWaiting() const {
    return !posted_.empty() || !input_.events_.empty() || input_.held_ || input_.back_;
}

bool World::tweensMoving() const { return tweens_.moving(time_.timeScale > 0); }

bool World::effectsMoving() const {
    for (std::uint64_t id : emitters_)
        if (const GameObject* o = objectById(id))
            if (o->particles().isPlaying() || !o->particles().particles().empty()) return true;
    return false;
}

double World::nextChangeIn() const {
    // Input or an event may have come in since the frame, to be read on the next.
    if (busy_ || inputOrEventsWaiting() || sceneChangePending() || tweensMoving() || effectsMoving()) return 0;
    // A full-screen advert holding the frames: only the network moves.
    double next = services_.ads ? services_.ads->nextEventIn() : kNothingDue;
    if (services_.ads && services_.ads->holdsFrames()) return next;
    const auto routineDue = [&](const RunningRoutine& r) {
        if (r.owner->removed_ || r.routine.done()) return kNothingDue;
        switch (r.kind) {
            case WaitKind::NextFrame: return 0.0;
            case WaitKind::RealTime: return std::max(0.0, r.wakeAt - time_.realtime);
            case WaitKind::GameTime: return realSecondsFor(r.wakeAt - time_.time);
        }
        return 0.0;
    };
    for (const auto* list : {&routines_, &newRoutines_})
        for (const RunningRoutine& r : *list) next = std::min(next, routineDue(r));
    for (const DelayedCall& d : delayedCalls_)
        if (!d.owner->removed_) next = std::min(next, realSecondsFor(d.dueAt - time_.time));
    for (const Component* c : components_)
        if (c->started_ && !c->removed_ && c->object_->activeInHierarchy()) next = std::min(next, c->changesIn());
    return std::max(0.0, next);
}

// ---- pointer targets and drawing order ----------------------------------------------

std::optional<Rect> World::localHitArea(const GameObject& o) const {
    if (o.hasCollider()) {
        const BoxCollider& c = o.collider();
        return Rect{{c.offset.x - c.size.x / 2, c.offset.y - c.size.y / 2},
                    {c.offset.x + c.size.x / 2, c.offset.y + c.size.y / 2}};
    }
    if (!o.hasButton()) return std::nullopt;
    if (o.hasSprite()) return drawnRect(o.sprite());
    if (o.hasRawImage()) return pivoted(o.rawImage().size, {0.5f, 0.5f});
    return Rect{{-0.5f, -0.5f}, {0.5f, 0.5f}};
}

GameObject* World::hitTest(Vec2 worldPoint) const {
    GameObject* best = nullptr;
    std::tuple<int, int, int> bestKey{-1, 0, 0};
    int index = 0;
    depthFirst(roots_, [&](GameObject& o) {
        ++index;
        if (!o.hasCollider() && !o.hasButton()) return;
        if (!o.activeInHierarchy()) return;
        const auto area = localHitArea(o);
        if (!area) return;
        const Affine2 m = o.worldMatrix();
        if (m.a * m.d - m.b * m.c == 0) return;  // scaled to nothing: nothing to hit
        const Vec2 p = m.inverse().apply(worldPoint);
        const float x0 = std::min(area->min.x, area->max.x), x1 = std::max(area->min.x, area->max.x);
        const float y0 = std::min(area->min.y, area->max.y), y1 = std::max(area->min.y, area->max.y);
        if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) return;
        const std::tuple<int, int, int> key{insideCanvas(o) ? 1 : 0, drawOrderOf(o), index};
        if (!best || key > bestKey) {
            best = &o;
            bestKey = key;
        }
    });
    return best;
}

std::vector<GameObject*> World::drawOrder() const {
    struct Entry {
        int layer, order, index;
        GameObject* object;
    };
    std::vector<Entry> entries;
    int index = 0;
    const auto visit = [&](auto&& self, const std::vector<GameObject*>& nodes, bool canvas) -> void {
        for (GameObject* o : nodes) {
            if (!o->activeSelf() || (o->isCanvas() && !o->canvasEnabled())) continue;
            const bool inCanvas = canvas || o->isCanvas();
            if (o->hasSprite() || o->hasText() || o->hasRawImage() || o->hasParticles())
                entries.push_back({inCanvas ? 1 : 0, drawOrderOf(*o), index++, o});
            self(self, o->children(), inCanvas);
        }
    };
    visit(visit, roots_, false);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.layer, a.order, a.index) < std::tie(b.layer, b.order, b.index);
    });
    std::vector<GameObject*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.object);
    return out;
}

}  // namespace sip
