// The start of every drink: a glass, then two juice layers, 2.5 s apart.

#include <string_view>

#include "game/assembly/guided_flow.h"
#include "game/assembly/station_buttons.h"
#include "game/assembly/station_layout.h"
#include "game/assembly/ui_contoller.h"
#include "game/play/game_play.h"
#include "game/play/juice_filling_anim.h"
#include "platform/errors.h"
#include "platform/world.h"

namespace sip {

namespace {
constexpr double kJuiceGap = 2.5;  // seconds a pour keeps the juices and the discard closed

// Works on the children of "FlavourBtns" rather than on the list of names, so each child of that
// object must carry a button.
void setJuiceButtons(World& w, bool interactable) {
    for (GameObject* juice : w.object("FlavourBtns").children()) juice->button().interactable = interactable;
}

const DrinkRecord& customerOrder(World& w) { return w.object("OrderGenerate").require<OrderGenerate>().orders; }

// A juice's own colour, whatever the level's order may ask for: the first level's list
// of order colours holds mango's twice, though its carrot button is open too.
const Color& juiceColour(World& w, int juice) {
    // at() throws if the colour list is shorter than the juice number needs.
    return w.object("OrderGenerate").require<OrderGenerate>().OrderFlavourColorDefault.at(static_cast<std::size_t>(juice));
}

const station::PourPlace& pourPlace(int juice) {
    // The sign is tested first, because the cast would turn a negative number into a huge one. So
    // 0 to 5 give a place, while -1 and 6 both throw.
    if (juice < 0 || static_cast<std::size_t>(juice) >= station::kPourPlaces.size())
        throw SetupError("a juice button passes " + std::to_string(juice) + "; juices are 0 to 5");
    return station::kPourPlaces[static_cast<std::size_t>(juice)];
}
}  // namespace

// Begins the drink: shows the chosen glass, records it, then closes the glass buttons and opens
// the juices, so no juice can be pressed before a glass stands there. A kind outside 0 to 2 skips
// the pictures and layer sizes but is still recorded.
void UiContoller::GlassBtns(int GlassNumber) {
    World& w = world();
    ReleaseDiscardButton();
    MainGlassNumber = GlassNumber;
    if (guidedFlow(w) && customerOrder(w)[slot::kJuice0] == "Juice0")
        w.object("DemoScene").require<GamePlay>().downArrow(0.49f, 2.86f);
    GameObject& glass = w.object("MainGlass");
    GameObject& front = w.object("MGlassF1");
    glass.sprite().color = Color::white(1);
    front.sprite().color = Color::white(1);
    if (const station::GlassLayout* layout = station::byGlassKind(station::kGlassLayout, GlassNumber)) {
        const auto g = static_cast<std::size_t>(GlassNumber);
        GameObject& layer0 = w.object("MainGlassLiquid0");
        GameObject& layer1 = w.object("MainGlassLiquid1");
        glass.sprite().sprite = GlassMainSprite.at(g);
        front.sprite().sprite = GlassMainSpriteF.at(g);
        layer0.sprite().sprite = MainGlassSpriteInner.at(g);
        layer1.sprite().sprite = MainGlassSpriteInner.at(g);
        // The layout sizes have zero height, so both layers start empty at the width that fits
        // this glass.
        layer0.sprite().size = layout->size0;
        layer1.sprite().size = layout->size1;
        layer0.setLocalPosition(layout->position0);
        layer1.setLocalPosition(layout->position1);
    }
    OrderButtonNumbers[slot::kGlass] = "Glass" + std::to_string(GlassNumber);
    markIfWrong(slot::kGlass);
    for (const char* name : station::kGlassButtons) w.object(name).button().interactable = false;
    w.object("DemoScene").require<GamePlay>().timerS = true;
    for (const char* name : station::kJuiceButtons) w.object(name).button().interactable = true;
    CheckDiscardHint(slot::kGlass);
}

// JuiceBtnCounter picks the layer, the slot and what follows. The first press finds 0: it fills
// MainGlassLiquid0, records slot 0 and schedules AgainButtonsAfterPress. The second finds 1: it
// fills MainGlassLiquid1, records slot 1 and starts FruitsButtonAL. A third press returns at once.
void UiContoller::JuiceBtn(int JuiceNumber) {
    if (JuiceBtnCounter >= 2) return;  // a glass holds two layers
    World& w = world();
    // Looked up before anything changes, so a bad juice number throws with the station still as it
    // was.
    const station::PourPlace& place = pourPlace(JuiceNumber);
    NumberOfButton = JuiceNumber;
    w.object("Arrow").sprite().color = Color::white(0);
    ShowPose(StandingPose);
    HoldDiscardButton();
    GameObject& poses = w.object("Poses");
    GameObject& glass = w.object("MainGlass");
    poses.sprite().sprite = Sprite{"GamePlay/chr/pose 1"};
    glass.setLocalPosition(place.glass);
    poses.setLocalPosition(place.poses);
    if (place.mirrored) poses.setLocalScale(station::kMirroredPoses);
    glass.setLocalScale(station::kPouringGlassScale);
    GameObject& layer = w.object("MainGlassLiquid" + std::to_string(JuiceBtnCounter));
    layer.sprite().color = juiceColour(w, JuiceNumber);
    // The pour reads which layer it fills before the count goes up.
    layer.add<JuiceFillingAnim>();
    OrderButtonNumbers.at(static_cast<std::size_t>(JuiceBtnCounter)) = "Juice" + std::to_string(JuiceNumber);
    markIfWrong(JuiceBtnCounter);
    JuiceBtnCounter += 1;
    // The count has already gone up here: 1 means a second juice is still to come, 2 means the
    // glass is full and the toppings are next.
    if (JuiceBtnCounter < 2) invoke("AgainButtonsAfterPress", kJuiceGap);
    else startRoutine(FruitsButtonAL());
    // After the first juice AgainButtonsAfterPress opens these again; after the second,
    // FruitsButtonAL leaves them closed.
    setJuiceButtons(w, false);
}

// Runs only between the two juices, 2.5 s after the first press. The arrow returns to the spot
// GlassBtns used if the second layer is to be "Juice0" as well.
void UiContoller::AgainButtonsAfterPress() {
    World& w = world();
    setJuiceButtons(w, true);
    if (guidedFlow(w) && customerOrder(w)[slot::kJuice1] == "Juice0") {
        w.log().info("1234");
        w.object("DemoScene").require<GamePlay>().downArrow(0.49f, 2.86f);
    }
    ReleaseDiscardButton();
    CheckDiscardHint(slot::kJuice0);
}

// A coroutine: the wait hands control back, and the rest runs 2.5 s later, so the toppings stay
// closed during the second pour.
Routine UiContoller::FruitsButtonAL() {
    co_await wait(kJuiceGap);
    World& w = world();
    if (guidedFlow(w)) {
        // The first level opens only the fruit it asks for, one step at a time.
        if (customerOrder(w)[slot::kFruit] == "Fruit0")
            w.object("DemoScene").require<GamePlay>().downArrow(-5.34f, -0.14f);
        w.object("OrangeToppingBtn").button().interactable = true;
        // Ends the guided case here, so the general opening of the toppings below does not run.
        co_return;
    }
    CheckDiscardHint(slot::kJuice1);
    ReleaseDiscardButton();
    // Every topping but the candy, which waits for the cream.
    for (const char* name : station::kToppingButtons)
        if (std::string_view(name) != "CandyToppingBtn") w.object(name).button().interactable = true;
    // These flags match the buttons just opened. CandyBool turns true in ScoopeBtn, once the cream
    // is pressed.
    FruitsBool = IceBool = StrawBool = CreamBool = true;
    CandyBool = false;
}

}  // namespace sip
