// Dressing the customer's glass as the drink ordered, and sliding it in.

#include "game/orders/order_generate.h"
#include "platform/world.h"

namespace sip {

namespace {
// The lookup is bounds-checked: a kind outside 0 to 2 throws, and a negative one does too, as the
// cast turns it into a huge index.
const DecorationLayout& decorations(int kind) { return kDecorationLayout.at(static_cast<std::size_t>(kind)); }
}  // namespace

// GlassMove must fill GlassSprite and GlassSpriteF before this runs, as a kind beyond their
// entries throws. The inner sprites and the layout come from full lists instead.
void OrderGenerate::ShowGlassKind(int kind) {
    World& w = world();
    const auto k = static_cast<std::size_t>(kind);
    w.object("Glass").sprite().sprite = GlassSprite.at(k);
    w.object("GlassF1").sprite().sprite = GlassSpriteF.at(k);
    GameObject& layer0 = w.object("GlassLiquid0");
    GameObject& layer1 = w.object("GlassLiquid1");
    layer0.sprite().sprite = GlassSpriteInner.at(k);
    layer1.sprite().sprite = GlassSpriteInner.at(k);
    const LiquidLayout& liquid = kLiquidLayout.at(k);
    layer0.sprite().size = liquid.size0;
    layer1.sprite().size = liquid.size1;
    layer0.setLocalPosition(liquid.position0);
    layer1.setLocalPosition(liquid.position1);
}

void OrderGenerate::PlaceStraw(int kind, int straw) {
    const DecorationLayout& d = decorations(kind);
    OrderStraw.at(static_cast<std::size_t>(straw))->setLocalPosition(straw == 0 ? d.plainStraw : d.spiralStraw);
}

// The chosen group needs at least five children, in the order of the layout's pieces.
void OrderGenerate::PlaceIce(int kind, int ice) {
    World& w = world();
    if (kind == 1) w.log().info("123");
    GameObject& group = w.object(ice == 0 ? "GlassIce" : "FlavoredIce");
    const DecorationLayout& d = decorations(kind);
    for (std::size_t i = 0; i < d.icePieces.size(); ++i)
        group.child(i).setLocalPosition({d.icePieces[i].x, d.icePieces[i].y, 0});
}

void OrderGenerate::PlaceCream(int kind) { OrderOtherTopping.at(1)->setLocalPosition(decorations(kind).cream); }

void OrderGenerate::PlaceCandy(int kind) { Candy->setLocalPosition(decorations(kind).candy); }

void OrderGenerate::PlaceFruit(int kind) { Fruits->setLocalPosition(decorations(kind).fruit); }

void OrderGenerate::MoveGlassIn() {
    // The arrival finds the generator again: the glass may outlive it.
    const ObjectRef generator(&gameObject());
    // The slide begins where the glass stands, so GlassMove sets kGlassStart first.
    world().tweens()
        .moveLocal(world().object("Glass"), kGlassEnd, kGlassSlideSeconds)
        .setEase(Ease::Linear)
        .onComplete([generator] {
            // If the object or its component has gone, the arrival is dropped and the glass
            // buttons stay as they were.
            if (GameObject* o = generator.get())
                if (OrderGenerate* g = o->get<OrderGenerate>()) g->OnGlassArrived();
        });
}

}  // namespace sip
