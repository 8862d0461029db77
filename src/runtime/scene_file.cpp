// Reading scene files. Everything is checked here, before a scene is built: the JSON,
// every key of every object and part, every component type and setting, every object
// a setting or a button names. The first fault becomes "PATH: OBJECT: what is wrong".

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/errors.h"
#include "runtime/asset_file.h"
#include "runtime/scene_library.h"
#include "runtime/shown_text.h"

namespace sip {

using nlohmann::json;

namespace {

// Turns one parsed JSON document into a SceneFile, stopping at the first fault. The read functions
// go down the tree and copy values into entries; names that refer to other objects cannot be
// judged yet, so they are put aside in refs_ and bindings_ and checked by checkReferences() once
// the tree is complete. These lists build up as reading goes on and sprites_ is moved out at the
// end, so a Reader serves for one file.
class Reader {
public:
    Reader(const std::string& path, const ComponentRegistry& registry)
        : path_(path), registry_(registry) {}

    // Always throws, which is why callers carry on after a check without returning and why
    // readSetting() may end on a call to it.
    [[noreturn]] void fail(const std::string& object, const std::string& what) const {
        throw SceneFileError(path_ + ": " + shownText(object, 60) + ": " + what);
    }

    SceneFile read(const json& root, const std::string& name);

private:
    struct PendingRef {
        std::string object;  // where the reference stands, for the message
        std::string target;
        std::string what;
    };
    struct PendingBinding {
        std::string object;
        ButtonBinding binding;
    };

    ObjectEntry readObject(const json& j, const std::string& where, int depth);
    void readSprite(const json& j, const std::string& o, SpriteRenderer& s);
    void readText(const json& j, const std::string& o, TextLabel& t);
    void readButton(const json& j, const std::string& o, Button& b);
    void readAudio(const json& j, const std::string& o, AudioSource& a);
    void readParticles(const json& j, const std::string& o, ObjectEntry& entry);
    void readCollider(const json& j, const std::string& o, BoxCollider& c);
    void readRawImage(const json& j, const std::string& o, RawImage& r);
    ComponentEntry readComponent(const json& j, const std::string& o);
    SettingValue readSetting(const json& j, const Field& field, const std::string& o,
                             const std::string& component);
    void checkReferences(const std::vector<ObjectEntry>& roots);

    void onlyKeys(const json& j, const std::string& o, const std::string& what,
                  std::initializer_list<const char*> keys) const;
    float number(const json& j, const std::string& o, const std::string& what) const;
    int integer(const json& j, const std::string& o, const std::string& what) const;
    bool boolean(const json& j, const std::string& o, const std::string& what) const;
    std::string string(const json& j, const std::string& o, const std::string& what) const;
    std::string assetPath(const json& j, const std::string& o, const std::string& what) const;
    std::string spritePath(const json& j, const std::string& o, const std::string& what);
    Vec2 vec2(const json& j, const std::string& o, const std::string& what) const;
    Vec3 vec3(const json& j, const std::string& o, const std::string& what, float z = 0) const;
    Color color(const json& j, const std::string& o, const std::string& what) const;

    std::string path_;
    // Entries keep pointers to types and fields found through the registry, and these must stay
    // valid for as long as the SceneFile is used.
    const ComponentRegistry& registry_;
    std::vector<PendingRef> refs_;
    std::vector<PendingBinding> bindings_;
    // The pointers lead into the entries of the file being read, so this is filled only when no
    // entry will move any more.
    std::map<std::string, const ObjectEntry*> byName_;
    // Each non-empty sprite path with the object and setting it stands in, for the sprite check
    // SceneLibrary::load() makes later.
    std::vector<SpriteUse> sprites_;
};

// Deeper nesting than any scene needs; past it a file is surely broken, and reading
// and building it would take a stack frame a level.
constexpr int kDeepestChildren = 32;

std::string describe(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        default: return "a number";
    }
}

// Also the place where a value is shown to be an object, so callers may use contains() straight
// after. Unknown keys are faults because a misspelt optional key would otherwise leave its default
// in place without a word.
void Reader::onlyKeys(const json& j, const std::string& o, const std::string& what,
                      std::initializer_list<const char*> keys) const {
    if (!j.is_object()) fail(o, what + " must be an object, not " + describe(j));
    for (const auto& item : j.items()) {
        const std::string& key = item.key();  // a lambda may not capture a structured binding in clang 14
        const bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
        if (!known) fail(o, "unknown field " + quotedWord(key) + " in " + what);
    }
}

float Reader::number(const json& j, const std::string& o, const std::string& what) const {
    if (!j.is_number()) fail(o, what + " must be a number, not " + describe(j));
    const double v = j.get<double>();
    if (!std::isfinite(v)) fail(o, what + " must be finite");
    // Checked as a double, since converting a value beyond the float range is undefined: 1e39 is
    // refused here, 3e38 passes.
    if (std::fabs(v) > FLT_MAX) fail(o, what + " is out of range");
    return static_cast<float>(v);
}

int Reader::integer(const json& j, const std::string& o, const std::string& what) const {
    // A number written as 3.0 is stored as a float by the library and refused.
    if (!j.is_number_integer()) fail(o, what + " must be a whole number, not " + describe(j));
    // Large unsigned values are caught before the signed read, where 18446744073709551615 would
    // turn into -1 and pass as an ordinary integer.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
        fail(o, what + " is out of range");
    const auto v = j.get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) fail(o, what + " is out of range");
    return static_cast<int>(v);
}

bool Reader::boolean(const json& j, const std::string& o, const std::string& what) const {
    if (!j.is_boolean()) fail(o, what + " must be true or false, not " + describe(j));
    return j.get<bool>();
}

std::string Reader::string(const json& j, const std::string& o, const std::string& what) const {
    if (!j.is_string()) fail(o, what + " must be a string, not " + describe(j));
    return j.get<std::string>();
}

// A file under the assets folder, named relative to it: never above it or elsewhere.
std::string Reader::assetPath(const json& j, const std::string& o, const std::string& what) const {
    const std::string path = string(j, o, what);
    // An empty path passes and means no file. A backslash is a separator on some platforms, and a
    // NUL would cut the path short where it is used as a C string.
    bool inside = path.empty() || (path[0] != '/' && path.find('\\') == std::string::npos &&
                                   path.find('\0') == std::string::npos);
    // Compares each part between slashes with "..". In "ui/../x" the first two parts run from 0 to
    // 2 and from 3 to 5, and the second is refused, while a name such as "a..b" passes. The last
    // part ends at the path's size, which puts start one past it and ends the loop.
    for (std::size_t start = 0; inside && start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0) inside = false;
        start = end + 1;
    }
    if (!inside) fail(o, what + " " + quotedWord(path) + " leaves the assets folder");
    return path;
}

std::string Reader::spritePath(const json& j, const std::string& o, const std::string& what) {
    std::string path = assetPath(j, o, what);
    if (!path.empty()) sprites_.push_back({o, what, path});
    return path;
}

Vec2 Reader::vec2(const json& j, const std::string& o, const std::string& what) const {
    if (!j.is_array() || j.size() != 2) fail(o, what + " must be a list of 2 numbers");
    return {number(j[0], o, what), number(j[1], o, what)};
}

// A missing third number becomes z, which is 0 unless the caller says otherwise, as the object's
// scale does with 1.
Vec3 Reader::vec3(const json& j, const std::string& o, const std::string& what, float z) const {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3))
        fail(o, what + " must be a list of 2 or 3 numbers");
    return {number(j[0], o, what), number(j[1], o, what), j.size() == 3 ? number(j[2], o, what) : z};
}

Color Reader::color(const json& j, const std::string& o, const std::string& what) const {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The digits are tested first because stoi() would throw its own exception, or stop early,
        // on anything else.
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!hex) fail(o, what + " must be \"#rrggbb\", \"#rrggbbaa\" or a list of numbers, not " + quotedWord(s));
        // For "#ff8000", channel(1) takes "80" from position 3, which is 128 and gives about
        // 0.502.
        const auto channel = [&](int i) { return std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16) / 255.0f; };
        return {channel(0), channel(1), channel(2), s.size() == 9 ? channel(3) : 1.0f};
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        fail(o, what + " must be \"#rrggbb\", \"#rrggbbaa\" or a list of 3 or 4 numbers");
    // List values are kept as written; they are neither divided by 255 nor limited to 0 to 1.
    Color c{number(j[0], o, what), number(j[1], o, what), number(j[2], o, what),
            j.size() == 4 ? number(j[3], o, what) : 1.0f};
    return c;
}

// The objects are read, then indexed by name, then checked for references; each of these steps
// needs the one before it. Faults in the scene or camera fields are reported under "(scene)".
SceneFile Reader::read(const json& root, const std::string& name) {
    onlyKeys(root, "(scene)", "the scene", {"camera", "objects"});
    SceneFile file;
    file.name = name;
    file.path = path_;
    if (root.contains("camera")) {
        const json& cam = root["camera"];
        onlyKeys(cam, "(scene)", "camera", {"aspect", "background"});
        if (cam.contains("aspect")) {
            file.aspect = number(cam["aspect"], "(scene)", "camera aspect");
            if (*file.aspect <= 0) fail("(scene)", "camera aspect must be above 0");
        }
        if (cam.contains("background")) file.background = color(cam["background"], "(scene)", "camera background");
    }
    if (!root.contains("objects") || !root["objects"].is_array())
        fail("(scene)", "\"objects\" must be a list of objects");
    for (const json& o : root["objects"]) file.objects.push_back(readObject(o, "(scene)", 0));
    // Every name is known once the whole tree is read, so references may point forwards.
    const std::function<void(const std::vector<ObjectEntry>&)> index = [&](const auto& entries) {
        for (const ObjectEntry& s : entries) {
            // emplace() leaves the first entry in place and reports false for a second of the same
            // name. Names must be unique in the whole tree, not just among siblings, since
            // references give a name and no path.
            if (!byName_.emplace(s.name, &s).second) fail(s.name, "another object has the same name");
            index(s.children);
        }
    };
    index(file.objects);
    checkReferences(file.objects);
    file.sprites = std::move(sprites_);
    return file;
}

// where names the parent, or is "(scene)" for a root, and is used in messages until the object's
// own name is known. depth is 0 for a root and grows by one a level.
ObjectEntry Reader::readObject(const json& j, const std::string& where, int depth) {
    if (!j.is_object()) fail(where, "each object must be an object, not " + describe(j));
    if (!j.contains("name")) fail(where, "an object has no \"name\"");
    ObjectEntry entry;
    entry.name = string(j["name"], where, "name");
    if (entry.name.empty()) fail(where, "an object has an empty name");
    const std::string& o = entry.name;
    // The name is read before this check so that a wrong key can be reported under the object it
    // belongs to.
    onlyKeys(j, o, "the object",
             {"name", "active", "keep", "position", "rotation", "scale", "sprite", "text", "button",
              "audio", "particles", "collider", "rawImage", "canvas", "components", "children"});
    if (j.contains("active")) entry.active = boolean(j["active"], o, "active");
    if (j.contains("keep")) entry.keep = boolean(j["keep"], o, "keep");
    if (j.contains("position")) entry.position = vec3(j["position"], o, "position");
    if (j.contains("rotation")) {
        const json& r = j["rotation"];
        entry.rotation = r.is_number() ? Vec3{0, 0, number(r, o, "rotation")} : vec3(r, o, "rotation");
    }
    if (j.contains("scale")) {
        const json& s = j["scale"];
        if (s.is_number()) {
            const float k = number(s, o, "scale");
            entry.scale = {k, k, k};
        } else {
            // Two numbers leave the z scale at 1; the usual 0 would flatten it.
            entry.scale = vec3(s, o, "scale", 1);
        }
    }
    // emplace() makes the part with its defaults and the reader changes just the keys present, so
    // an empty "sprite" object still gives a sprite. The other parts below work alike.
    if (j.contains("sprite")) readSprite(j["sprite"], o, entry.sprite.emplace());
    if (j.contains("text")) readText(j["text"], o, entry.text.emplace());
    if (j.contains("button")) readButton(j["button"], o, entry.button.emplace());
    if (j.contains("audio")) readAudio(j["audio"], o, entry.audio.emplace());
    if (j.contains("particles")) readParticles(j["particles"], o, entry);
    if (j.contains("collider")) readCollider(j["collider"], o, entry.collider.emplace());
    if (j.contains("rawImage")) readRawImage(j["rawImage"], o, entry.rawImage.emplace());
    if (j.contains("canvas")) {
        const json& c = j["canvas"];
        // A boolean says whether there is a canvas; an object always makes one, and can make it
        // disabled. An empty object therefore means the same as true.
        if (c.is_boolean()) {
            entry.canvas = c.get<bool>();
        } else {
            onlyKeys(c, o, "canvas", {"enabled"});
            entry.canvas = true;
            if (c.contains("enabled")) entry.canvasEnabled = boolean(c["enabled"], o, "canvas enabled");
        }
    }
    if (j.contains("components")) {
        if (!j["components"].is_array()) fail(o, "\"components\" must be a list");
        for (const json& c : j["components"]) entry.components.push_back(readComponent(c, o));
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) fail(o, "\"children\" must be a list");
        // A root has depth 0, so objects may stand at depths 0 to 32. At 32 an empty list is still
        // accepted. Equality is enough, because depth rises one at a time and reading stops here.
        if (!j["children"].empty() && depth == kDeepestChildren)
            fail(o, "children nest deeper than " + std::to_string(kDeepestChildren) + " levels");
        for (const json& c : j["children"]) entry.children.push_back(readObject(c, o, depth + 1));
    }
    return entry;
}

void Reader::readSprite(const json& j, const std::string& o, SpriteRenderer& s) {
    onlyKeys(j, o, "sprite", {"image", "color", "size", "order", "pivot"});
    if (j.contains("image")) s.sprite.path = spritePath(j["image"], o, "sprite image");
    if (j.contains("color")) s.color = color(j["color"], o, "sprite color");
    if (j.contains("size")) s.size = vec2(j["size"], o, "sprite size");
    if (j.contains("order")) s.order = integer(j["order"], o, "sprite order");
    if (j.contains("pivot")) s.pivot = vec2(j["pivot"], o, "sprite pivot");
}

void Reader::readText(const json& j, const std::string& o, TextLabel& t) {
    onlyKeys(j, o, "text", {"value", "size", "color", "align", "order", "bold"});
    if (j.contains("value")) t.text = string(j["value"], o, "text value");
    if (j.contains("size")) t.size = number(j["size"], o, "text size");
    if (j.contains("color")) t.color = color(j["color"], o, "text color");
    if (j.contains("order")) t.order = integer(j["order"], o, "text order");
    if (j.contains("bold")) t.bold = boolean(j["bold"], o, "text bold");
    if (j.contains("align")) {
        const std::string a = string(j["align"], o, "text align");
        if (a == "left") t.align = TextAlign::Left;
        else if (a == "center") t.align = TextAlign::Center;
        else if (a == "right") t.align = TextAlign::Right;
        else fail(o, "text align must be \"left\", \"center\" or \"right\", not " + quotedWord(a));
    }
}

// A button with no call is allowed and stays unbound. Otherwise the call is split, given a target
// object and put in bindings_, where checkReferences() later looks up the object, component and
// operation.
void Reader::readButton(const json& j, const std::string& o, Button& b) {
    onlyKeys(j, o, "button", {"call", "on", "arg", "interactable"});
    if (j.contains("interactable")) b.interactable = boolean(j["interactable"], o, "button interactable");
    if (j.contains("arg")) b.onClick.argument = integer(j["arg"], o, "button arg");
    if (j.contains("on")) b.onClick.object = string(j["on"], o, "button on");
    if (!j.contains("call")) {
        // Without a call these keys would have no effect, so they are faults rather than ignored.
        if (j.contains("arg") || j.contains("on")) fail(o, "button has \"arg\" or \"on\" but no \"call\"");
        return;
    }
    const std::string call = string(j["call"], o, "button call");
    // Splits at the first dot: "Shop.Buy" gives "Shop" and "Buy", and "Shop.Buy.One" gives "Shop"
    // and "Buy.One". No dot, a leading dot or nothing after the dot is refused.
    const auto dot = call.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
        fail(o, "button call must be \"Component.Operation\", not " + quotedWord(call));
    b.onClick.component = call.substr(0, dot);
    b.onClick.operation = call.substr(dot + 1);
    // A button calls its own object unless "on" names another; an empty "on" counts as left out.
    if (b.onClick.object.empty()) b.onClick.object = o;
    bindings_.push_back({o, b.onClick});
}

void Reader::readAudio(const json& j, const std::string& o, AudioSource& a) {
    onlyKeys(j, o, "audio", {"clip", "volume", "loop", "playOnStart"});
    if (j.contains("clip")) a.clip = assetPath(j["clip"], o, "audio clip");
    if (j.contains("volume")) a.volume = number(j["volume"], o, "audio volume");
    if (j.contains("loop")) a.loop = boolean(j["loop"], o, "audio loop");
    if (j.contains("playOnStart")) a.playOnStart = boolean(j["playOnStart"], o, "audio playOnStart");
}

// Takes the whole entry because playOnStart is kept beside the settings, not in them.
void Reader::readParticles(const json& j, const std::string& o, ObjectEntry& entry) {
    onlyKeys(j, o, "particles",
             {"color", "colors", "sprite", "burst", "rate", "lifetime", "speed", "direction", "spread",
              "gravity", "size", "order", "playOnStart"});
    ParticleSettings& p = entry.particles.emplace();
    if (j.contains("color")) p.startColor = color(j["color"], o, "particles color");
    if (j.contains("colors")) {
        if (!j["colors"].is_array()) fail(o, "particles colors must be a list of colours, not " + describe(j["colors"]));
        for (const json& c : j["colors"]) p.colors.push_back(color(c, o, "particles colors"));
    }
    if (j.contains("sprite")) p.sprite.path = spritePath(j["sprite"], o, "particles sprite");
    if (j.contains("burst")) p.burst = integer(j["burst"], o, "particles burst");
    if (j.contains("rate")) p.rate = number(j["rate"], o, "particles rate");
    if (j.contains("lifetime")) p.lifetime = number(j["lifetime"], o, "particles lifetime");
    if (j.contains("speed")) p.speed = number(j["speed"], o, "particles speed");
    if (j.contains("direction")) p.direction = number(j["direction"], o, "particles direction");
    if (j.contains("spread")) p.spread = number(j["spread"], o, "particles spread");
    if (j.contains("gravity")) p.gravity = number(j["gravity"], o, "particles gravity");
    if (j.contains("size")) p.size = number(j["size"], o, "particles size");
    if (j.contains("order")) p.order = integer(j["order"], o, "particles order");
    if (j.contains("playOnStart")) entry.particlesPlayOnStart = boolean(j["playOnStart"], o, "particles playOnStart");
    // Each particle is drawn and moved every frame: a count in the millions is a slip.
    constexpr int kMostParticles = 10000;
    // Tested after every key is read, so defaults are covered as well. Zero is fine for burst and
    // rate, but not for lifetime.
    if (p.burst < 0 || p.burst > kMostParticles || p.rate < 0 || p.rate > kMostParticles || p.lifetime <= 0)
        fail(o, "particles need a burst and rate of 0 to 10000 and a lifetime above 0");
}

void Reader::readCollider(const json& j, const std::string& o, BoxCollider& c) {
    onlyKeys(j, o, "collider", {"size", "offset"});
    if (j.contains("size")) c.size = vec2(j["size"], o, "collider size");
    if (j.contains("offset")) c.offset = vec2(j["offset"], o, "collider offset");
}

void Reader::readRawImage(const json& j, const std::string& o, RawImage& r) {
    onlyKeys(j, o, "rawImage", {"texture", "size", "color", "order"});
    if (j.contains("texture")) r.texture.path = spritePath(j["texture"], o, "rawImage texture");
    if (j.contains("size")) r.size = vec2(j["size"], o, "rawImage size");
    if (j.contains("color")) r.color = color(j["color"], o, "rawImage color");
    if (j.contains("order")) r.order = integer(j["order"], o, "rawImage order");
}

ComponentEntry Reader::readComponent(const json& j, const std::string& o) {
    if (!j.is_object() || !j.contains("type")) fail(o, "each component needs a \"type\"");
    const std::string typeName = string(j["type"], o, "component type");
    ComponentEntry entry;
    entry.type = registry_.find(typeName);
    // Types that exist but cannot be created are reported the same way, because the builder calls
    // create() without testing it.
    if (!entry.type || !entry.type->create) fail(o, "unknown component " + quotedWord(typeName));
    // The library keeps object keys sorted, so settings are stored and later applied in that
    // order, not in the order written.
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        const Field* field = entry.type->findField(key);
        if (!field || !field->settable) fail(o, "unknown field " + quotedWord(key) + " of " + typeName);
        entry.settings.emplace_back(field, readSetting(value, *field, o, typeName));
    }
    return entry;
}

// Picks the check by the field's kind. Each case must return the alternative that Builder::apply()
// takes out for the same kind, so the two switches have to change together.
SettingValue Reader::readSetting(const json& j, const Field& field, const std::string& o,
                                 const std::string& component) {
    const std::string what = component + "." + field.name;
    const auto list = [&](auto&& element) {
        if (!j.is_array()) fail(o, what + " must be a list, not " + describe(j));
        std::vector<std::decay_t<decltype(element(j))>> out;
        for (const json& e : j) out.push_back(element(e));
        return out;
    };
    const auto reference = [&](const json& e) {
        // Null becomes an empty name, which refTo() turns into an unset reference, and is not
        // recorded. An empty string is recorded, and fails later because no object can have an
        // empty name.
        if (e.is_null()) return std::string{};  // left unset
        std::string target = string(e, o, what);
        refs_.push_back({o, target, what});
        return target;
    };
    switch (field.kind) {
        case FieldKind::Bool: return boolean(j, o, what);
        case FieldKind::Int:
        case FieldKind::Enum32: return integer(j, o, what);
        case FieldKind::Float: return number(j, o, what);
        case FieldKind::String: return string(j, o, what);
        case FieldKind::Sprite: return spritePath(j, o, what);
        case FieldKind::Vec3: return vec3(j, o, what);
        case FieldKind::Color: return color(j, o, what);
        case FieldKind::Object: return reference(j);
        case FieldKind::ObjectList: return list(reference);
        case FieldKind::SpriteList: return list([&](const json& e) { return spritePath(e, o, what); });
        case FieldKind::StringList: return list([&](const json& e) { return string(e, o, what); });
        case FieldKind::ColorList: return list([&](const json& e) { return color(e, o, what); });
        case FieldKind::StringArray: {
            auto strings = list([&](const json& e) { return string(e, o, what); });
            // Builder::apply() copies arraySize strings without looking at the list's length, so
            // the count must match exactly.
            if (strings.size() != field.arraySize)
                fail(o, what + " must hold exactly " + std::to_string(field.arraySize) + " strings");
            return strings;
        }
    }
    fail(o, what + " cannot be set from a scene file");
}

// Runs after byName_ is complete. Component settings are checked before buttons, so with faults in
// both, the setting's is the one reported.
void Reader::checkReferences(const std::vector<ObjectEntry>&) {
    for (const PendingRef& r : refs_)
        if (!byName_.contains(r.target))
            fail(r.object, r.what + " names " + quotedWord(r.target) + ", but no object has that name");
    for (const PendingBinding& b : bindings_) {
        const std::string call = shownText(b.binding.component + "." + b.binding.operation, 60);
        auto target = byName_.find(b.binding.object);
        if (target == byName_.end())
            fail(b.object, "button calls " + call + " on " + quotedWord(b.binding.object) + ", but no object has that name");
        const ComponentType* type = registry_.find(b.binding.component);
        if (!type) fail(b.object, "button calls unknown component " + quotedWord(b.binding.component));
        const auto& comps = target->second->components;
        // Types are compared by address, which works because both pointers come from
        // registry_.find().
        if (std::none_of(comps.begin(), comps.end(), [&](const ComponentEntry& c) { return c.type == type; }))
            fail(b.object, "button calls " + call + ", but " + quotedWord(b.binding.object) + " has no " + type->name);
        const Operation* op = type->findOperation(b.binding.operation);
        if (!op) fail(b.object, "button calls " + call + ", which " + type->name + " does not have");
        // A mismatch either way is a fault: an operation that takes an int needs "arg", and one
        // that does not refuses it. With takesInt true and no argument, true differs from false
        // and the first message is used.
        if (op->takesInt != b.binding.argument.has_value())
            fail(b.object, "button calls " + call + (op->takesInt ? ", which needs an \"arg\"" : ", which takes no \"arg\""));
    }
}

// Where the parser stopped, for a fault it reports without a place: a number too large
// for a double ("1e400", a number of thousands of digits).
class WhereParsingStops final : public json::json_sax_t {
public:
    std::size_t byte = 0;
    std::string token;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(json::number_integer_t) override { return true; }
    bool number_unsigned(json::number_unsigned_t) override { return true; }
    bool number_float(json::number_float_t, const json::string_t&) override { return true; }
    bool string(json::string_t&) override { return true; }
    bool binary(json::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(json::string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // position counts the bytes read up to the end of the bad token. For "[1, 1e400]" it is 9, and
    // taking off the 5 characters of "1e400" leaves 4. Returning false ends the parse without an
    // exception.
    bool parse_error(std::size_t position, const std::string& lastToken, const json::exception&) override {
        token = lastToken;
        byte = position >= lastToken.size() ? position - lastToken.size() : 0;  // where the token starts
        return false;
    }
};

std::string positionOf(const std::string& text, std::size_t byte) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// Parsing and checking are two steps: faults in the JSON itself are caught here and rethrown as
// SceneFileError under "(file)", while faults in the content come from Reader with an object's
// name or "(scene)".
SceneFile parseSceneFile(const std::string& text, const std::string& path, const std::string& name,
                         const ComponentRegistry& registry) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library's own message ends with its offending token; keep that part.
        std::string why = e.what();
        if (auto at = why.find("syntax error"); at != std::string::npos) why = why.substr(at);
        // The library counts bytes from 1, so byte 1 is offset 0; a 0 is left as it is rather than
        // wrapping round.
        throw SceneFileError(path + ": (file): malformed JSON at " + positionOf(text, e.byte ? e.byte - 1 : 0) +
                             ": " + shownText(why, 200));
    } catch (const json::out_of_range&) {
        // This exception carries no position, so the text is parsed a second time with a handler
        // that notes it.
        WhereParsingStops stop;
        json::sax_parse(text, &stop);
        throw SceneFileError(path + ": (file): number too large at " + positionOf(text, stop.byte) + ": " +
                             quotedWord(stop.token));
    }
    return Reader(path, registry).read(root, name);
}

SceneLibrary::SceneLibrary(std::filesystem::path sceneDir, const ComponentRegistry& registry,
                           std::vector<std::string> buildScenes, SpriteCheck spriteCheck)
    : folder_(std::move(sceneDir)),
      registry_(registry),
      buildScenes_(std::move(buildScenes)),
      spriteCheck_(std::move(spriteCheck)) {}

std::filesystem::path SceneLibrary::pathOf(const std::string& name) const {
    return folder_.path() / (name + ".json");
}

// Reads a scene once and then serves it from cache_. The steps stop at the first fault: name,
// file, JSON and content, then sprites. A scene is cached only when all have passed, so a faulty
// one is read afresh at the next call.
const SceneFile& SceneLibrary::load(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return *it->second;
    const std::string path = shownPath(pathOf(name).string());
    // Nothing is opened for a name with a path in it: "../../elsewhere/NAME" could be a
    // pipe that holds the game up, or any file at all.
    const bool plainName = !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos &&
                           name != "." && name != "..";
    if (!plainName) throw SceneFileError(path + ": (file): a scene is named by a plain name, not a path");
    std::string why;
    const std::optional<std::filesystem::path> found = folder_.file(name + ".json", why);
    if (!found)
        throw SceneFileError(path + ": (file): " + (why == "does not exist" ? "no such scene file" : "the scene file " + why));
    std::string text;
    if (!readWholeFile(*found, text)) throw SceneFileError(path + ": (file): cannot read the scene file");
    auto file = std::make_unique<SceneFile>(parseSceneFile(text, path, name, registry_));
    // The check is optional. It returns an empty string when the sprite will do, or else the end
    // of a sentence that follows its path.
    if (spriteCheck_)
        for (const SpriteUse& use : file->sprites)
            if (const std::string wrong = spriteCheck_(use.path); !wrong.empty())
                throw SceneFileError(path + ": " + shownText(use.object, 60) + ": " + use.what + " " +
                                     quotedWord(use.path) + " " + wrong);
    // cache_ holds the SceneFile by pointer, so the returned reference stays good when more scenes
    // are added.
    return *cache_.emplace(name, std::move(file)).first->second;
}

const std::string& SceneLibrary::nameOf(int buildIndex) const {
    // Numbers start at 0, so with three scenes 0 to 2 are accepted. The test for a negative comes
    // before the cast, which would make -1 a huge index.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size()))
        throw SetupError("no scene has build number " + std::to_string(buildIndex));
    return buildScenes_[static_cast<std::size_t>(buildIndex)];
}

}  // namespace sip
