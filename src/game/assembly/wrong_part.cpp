// A part that is not what the customer ordered shows the moment its button is pressed:
// the glass gives a short shake, a red mark sits where the part goes, and a low "bonk"
// sounds. The bin's pulse follows as before, once the part's step is done.

#include "game/assembly/station_layout.h"
#include "game/assembly/ui_contoller.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr std::array<float, 4> kShakeDegrees = {9, -9, 5, 0};  // one swing after the other
constexpr float kSwingSeconds = 0.06f;
constexpr float kMarkPopSeconds = 0.35f;

void shake(GameObject& glass, std::size_t swing) {
    if (swing >= kShakeDegrees.size()) return;
    glass.world()
        .tweens()
        .rotateLocal(glass, {0, 0, kShakeDegrees[swing]}, kSwingSeconds)
        .setEase(Ease::Linear)
        .onComplete([glassRef = ObjectRef(&glass), swing] {
            if (GameObject* g = glassRef.get()) shake(*g, swing + 1);
        });
}
}  // namespace

void UiContoller::markIfWrong(int k) {
    World& w = world();
    const auto s = static_cast<std::size_t>(k);
    if (w.object("OrderGenerate").require<OrderGenerate>().orders.at(s) == OrderButtonNumbers.at(s)) return;
    GameObject& mark = w.object("WrongMark" + std::to_string(k));
    if (const auto* places = station::byGlassKind(station::kPartPlaces, MainGlassNumber)) mark.setLocalPosition((*places)[s]);
    mark.sprite().color = Color::white(1);
    mark.setLocalScale({0.3f, 0.3f, 1});
    w.tweens().scale(mark, {1, 1, 1}, kMarkPopSeconds).setElastic(1.2f, 0.3f);
    GameObject& glass = w.object("MainGlass");
    w.tweens().kill(glass);  // a shake already going starts again
    glass.setLocalEulerAngles({0, 0, 0});
    shake(glass, 0);
    w.object("WrongPartSound").audio().play();
}

}  // namespace sip
