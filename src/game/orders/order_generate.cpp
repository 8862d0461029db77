/*
 * Composes a random drink for the customer and records it in orders as strings such as "Glass1" or
 * "Juice0". GlassMove looks up the unlock row for the stored level, copies the leading entries of
 * the catalogue lists into working lists and draws indices from those. Above level 1 a working
 * list is a prefix of its catalogue list, so a drawn number means the same entry in both. The
 * drawn parts are shown and placed to suit the glass kind, and then the glass slides in. Its
 * arrival calls OnGlassArrived, which sets the flags in GamePlay and opens the glass buttons.
 */
#include "game/orders/order_generate.h"

#include "game/orders/unlock_schedule.h"
#include "game/play/game_play.h"
#include "game/play/stored_keys.h"
#include "game/scene_lists.h"
#include "platform/world.h"

namespace sip {

namespace {
// Closed as the scene starts, in this order. The glass buttons stay as they are: they
// open when the customer's glass arrives.
constexpr std::array<const char*, 18> kClosedAtStart = {
    "BaskitBtn",       "MangoJuiceBtn",        "CarrotJuiceBtn",  "OrangeJuiceBtn",
    "StrawberryJuiceBtn", "MilkBtn",           "CoffeeBtn",       "OrangeToppingBtn",
    "StrawberryToppingBtn", "PeachToppingBtn", "LemonToppingBtn", "KiviToppingBtn",
    "CandyToppingBtn", "StrawBtn",             "SprialStrawBtn",  "IceBtn",
    "FlavouredIceBtn", "CreamBtn"};

// Parts of the customer's drink show and hide through their sprite colour; a group
// without a sprite of its own (the ice) through its pieces.
void showPart(GameObject& part, bool shown) {
    // Only the colour changes, so the object itself stays active while hidden. Any tint it had is
    // replaced by white.
    if (part.hasSprite()) {
        part.sprite().color = Color::white(shown ? 1.0f : 0.0f);
        return;
    }
    for (GameObject* piece : part.children()) showPart(*piece, shown);
}

// Fills a working list with the first `count` entries of a catalogue list, each hidden
// as it comes in, then draws one of them and shows it.
int drawOneShown(std::vector<ObjectRef>& into, const std::vector<ObjectRef>& from, int count, Random& random) {
    // The list must come in empty and count must be at least 1, or the draw would pick the wrong
    // entry or none. With count 2 and a draw of 1, both entries are hidden, entry 1 is shown again
    // and 1 is returned.
    for (int i = 0; i < count; ++i) {
        into.push_back(from[static_cast<std::size_t>(i)]);
        showPart(*into.back(), false);
    }
    const int drawn = random.range(0, count);
    showPart(*into[static_cast<std::size_t>(drawn)], true);
    return drawn;
}

template <class T>
void takeFirst(std::vector<T>& into, const std::vector<T>& from, int count) {
    // This appends, so a list that was not cleared would keep the last order's entries in front.
    // The count is not checked here and must not exceed the size of the source list.
    into.insert(into.end(), from.begin(), from.begin() + count);
}
}  // namespace

const ComponentType& OrderGenerate::Type() {
    // The settings are the catalogue and the scene parts a drink is dressed with; the state
    // entries hold the current order and the draws behind it.
    static const ComponentType type =
        ComponentType::of<OrderGenerate>("OrderGenerate")
            .op("GlassMove", &OrderGenerate::GlassMove)
            .op("OnGlassArrived", &OrderGenerate::OnGlassArrived)
            .setting("GlassSpriteDefault", &OrderGenerate::GlassSpriteDefault)
            .setting("GlassSpriteFDefault", &OrderGenerate::GlassSpriteFDefault)
            .setting("GlassSpriteInner", &OrderGenerate::GlassSpriteInner)
            .setting("OrderFlavourColorDefault", &OrderGenerate::OrderFlavourColorDefault)
            .setting("OrderToppingFruitsDefault", &OrderGenerate::OrderToppingFruitsDefault)
            .setting("DefaultOrderOtherTopping", &OrderGenerate::DefaultOrderOtherTopping)
            .setting("DefaultIceTopping", &OrderGenerate::DefaultIceTopping)
            .setting("DefaultOrderStraw", &OrderGenerate::DefaultOrderStraw)
            .setting("Fruits", &OrderGenerate::Fruits)
            .setting("Candy", &OrderGenerate::Candy)
            .state("orders", &OrderGenerate::orders)
            .state("GlassSprite", &OrderGenerate::GlassSprite)
            .state("GlassSpriteF", &OrderGenerate::GlassSpriteF)
            .state("OrderFlavourColor", &OrderGenerate::OrderFlavourColor)
            .state("OrderFruits", &OrderGenerate::OrderFruits)
            .state("OrderOtherTopping", &OrderGenerate::OrderOtherTopping)
            .state("OrderIceTopping", &OrderGenerate::OrderIceTopping)
            .state("OrderStraw", &OrderGenerate::OrderStraw)
            .state("GlassRandom", &OrderGenerate::GlassRandom)
            .state("JuiceFlavourNumber", &OrderGenerate::JuiceFlavourNumber)
            .state("FruitRandom", &OrderGenerate::FruitRandom)
            .state("StrawRendom", &OrderGenerate::StrawRendom)
            .state("IceRandom", &OrderGenerate::IceRandom)
            .state("CreamRemdom", &OrderGenerate::CreamRemdom)
            .state("CandiesRandom", &OrderGenerate::CandiesRandom);
    return type;
}

// GlassMove copies and indexes by count without checks of its own, so it relies on these minimum
// sizes.
void OrderGenerate::awake() {
    // The highest level draws from every entry, so the catalogue must be complete.
    requireEntries(GlassSpriteDefault, kGlassKinds, "OrderGenerate", "GlassSpriteDefault");
    requireEntries(GlassSpriteFDefault, kGlassKinds, "OrderGenerate", "GlassSpriteFDefault");
    requireEntries(GlassSpriteInner, kGlassKinds, "OrderGenerate", "GlassSpriteInner");
    requireEntries(OrderFlavourColorDefault, 6, "OrderGenerate", "OrderFlavourColorDefault");
    requireEntries(OrderToppingFruitsDefault, 5, "OrderGenerate", "OrderToppingFruitsDefault");
    requireEntries(DefaultOrderOtherTopping, 2, "OrderGenerate", "DefaultOrderOtherTopping");
    requireEntries(DefaultIceTopping, 2, "OrderGenerate", "DefaultIceTopping");
    requireEntries(DefaultOrderStraw, 2, "OrderGenerate", "DefaultOrderStraw");
}

void OrderGenerate::start() {
    for (const char* name : kClosedAtStart) world().object(name).button().interactable = false;
}

// Builds one whole order. The working lists are emptied first because the helpers below append to
// them.
void OrderGenerate::GlassMove() {
    World& w = world();
    GlassSprite.clear();
    GlassSpriteF.clear();
    OrderFlavourColor.clear();
    OrderFruits.clear();
    OrderOtherTopping.clear();
    OrderIceTopping.clear();
    OrderStraw.clear();

    w.object("Glass").setLocalPosition(kGlassStart);
    takeFirst(OrderOtherTopping, DefaultOrderOtherTopping, 2);
    // Cream and candy are hidden for every order, since the last drink may have shown them and
    // this one may have neither.
    for (const ObjectRef& cream : OrderOtherTopping) showPart(*cream, false);
    showPart(*Candy, false);

    int stored = w.store().getInt(keys::kLevel, 0);
    // A new player's 0 is written back as 1, so whoever reads the key after the first order finds
    // a real level.
    if (stored == 0) {
        stored = 1;
        w.store().setInt(keys::kLevel, stored);
    }
    // A hand-edited level outside 1 to 20 orders as the nearest level; the save stays.
    const int level = scheduleLevel(stored);
    const UnlockRow& row = unlockRow(level);
    // A cover may already have gone with an earlier order, so a name that is not found is passed
    // over.
    for (const std::string& lock : unlockedLocks(row))
        if (GameObject* cover = w.find(lock)) w.destroyNow(*cover);

    if (level == 1) {
        // The tutorial drink: glass 0, juice 0 twice, fruit 0, the plain straw.
        takeFirst(GlassSprite, GlassSpriteDefault, 1);
        takeFirst(GlassSpriteF, GlassSpriteFDefault, 1);
        // The upper bound is exclusive, so this can only give 0, the one kind in the list.
        GlassRandom = w.random().range(0, 1);
        ShowGlassKind(GlassRandom);
        orders[slot::kGlass] = "Glass" + std::to_string(GlassRandom);
        // Two copies of flavour 0 let the layer loop further down draw 0 or 1 and still paint the
        // same colour.
        OrderFlavourColor.assign(2, OrderFlavourColorDefault[0]);
        OrderFruits.assign(2, OrderToppingFruitsDefault[0]);
        takeFirst(OrderStraw, DefaultOrderStraw, 1);
        showPart(*OrderStraw[0], false);
        w.log().info(std::to_string(StrawRendom));
        showPart(*OrderStraw[0], true);
        PlaceStraw(GlassRandom, 0);
        orders[slot::kStraw] = "Straw" + std::to_string(StrawRendom);
    } else {
        // Both lists must be filled before ShowGlassKind looks the drawn kind up in them. With two
        // glass kinds open the draw is 0 or 1.
        takeFirst(GlassSprite, GlassSpriteDefault, row.glassKinds);
        takeFirst(GlassSpriteF, GlassSpriteFDefault, row.glassKinds);
        GlassRandom = w.random().range(0, row.glassKinds);
        if (level >= 6) {
            w.log().info(std::to_string(GlassRandom));
            w.log().info("Glass" + std::to_string(GlassRandom));
        }
        ShowGlassKind(GlassRandom);
        orders[slot::kGlass] = "Glass" + std::to_string(GlassRandom);

        takeFirst(OrderFlavourColor, OrderFlavourColorDefault, row.juices);
        takeFirst(OrderFruits, OrderToppingFruitsDefault, row.fruits);

        // The draw comes back as the index, which then picks the straw's position and its name in
        // the order.
        StrawRendom = drawOneShown(OrderStraw, DefaultOrderStraw, row.straws, w.random());
        PlaceStraw(GlassRandom, StrawRendom);
        orders[slot::kStraw] = "Straw" + std::to_string(StrawRendom);

        // With no ice open the draw must be skipped, as drawOneShown would index an empty list.
        if (row.iceKinds > 0) {
            IceRandom = drawOneShown(OrderIceTopping, DefaultIceTopping, row.iceKinds, w.random());
            PlaceIce(GlassRandom, IceRandom);
            orders[slot::kIce] = "Ice" + std::to_string(IceRandom);
        }

        if (row.cream) {
            // Entry 0 stands in when the order has no cream.
            CreamRemdom = w.random().range(0, static_cast<int>(OrderOtherTopping.size()));
            showPart(*OrderOtherTopping[static_cast<std::size_t>(CreamRemdom)], true);
            // The list holds two entries, so the draw is 0 or 1, and only 1 is real cream that
            // needs a place and a slot in the order.
            if (CreamRemdom == 1) {
                PlaceCream(GlassRandom);
                orders[slot::kCream] = "Cream1";
            }
        }

        // Candy only ever sits on cream.
        if (row.candy && CreamRemdom == 1) {
            // A draw of 0 leaves the cream bare; 1 adds the candy.
            CandiesRandom = w.random().range(0, 2);
            w.log().info("abcd " + std::to_string(CandiesRandom));
            if (CandiesRandom == 1) {
                w.log().info("yes");
                showPart(*Candy, true);
                PlaceCandy(GlassRandom);
                w.log().info("1234");
                orders[slot::kCandy] = "Candy1";
            }
        }
    }

    for (int layer = 0; layer < 2; ++layer) {
        // Each layer draws separately, so both may get the same juice.
        JuiceFlavourNumber = w.random().range(0, static_cast<int>(OrderFlavourColor.size()));
        w.object("GlassLiquid" + std::to_string(layer)).sprite().color =
            OrderFlavourColor[static_cast<std::size_t>(JuiceFlavourNumber)];
        // The layer number is also the slot, so the juices take the first two. At level 1 the draw
        // may be 1 although both colours are flavour 0, hence the fixed name.
        orders[static_cast<std::size_t>(layer)] = level == 1 ? "Juice0" : "Juice" + std::to_string(JuiceFlavourNumber);
    }

    showPart(*Fruits, true);
    PlaceFruit(GlassRandom);
    // Level 1 holds two copies of fruit 0; the bound of 1 keeps the number, and so the recorded
    // name, at 0.
    FruitRandom = w.random().range(0, level == 1 ? 1 : static_cast<int>(OrderFruits.size()));
    Fruits->sprite().sprite = OrderFruits[static_cast<std::size_t>(FruitRandom)];
    orders[slot::kFruit] = "Fruit" + std::to_string(FruitRandom);

    // The slide starts last, so the order is fully recorded and dressed before the arrival opens
    // the glass buttons.
    MoveGlassIn();
}

// Runs when the slide ends, and is also registered as an operation. It needs an order from
// GlassMove, as it reads the glass slot.
void OrderGenerate::OnGlassArrived() {
    World& w = world();
    GamePlay::Cheking = true;
    GamePlay& play = w.object("DemoScene").require<GamePlay>();
    play.timerS = true;
    for (const char* name : {"Glass1Btn", "Glass2Btn", "Glass3Btn"}) w.object(name).button().interactable = true;
    // Only the tutorial level gets the arrow, and only when glass 0 was ordered.
    if (scheduleLevel(w.store().getInt(keys::kLevel, 0)) == 1 && orders[slot::kGlass] == "Glass0")
        play.downArrow(GamePlay::kGlassHint.x, GamePlay::kGlassHint.y);
}

}  // namespace sip
