#pragma once

// Shop: the mini-game's controller on "ShopScene". It runs every animation of the
// sequence (the bowl tipping the cubes into the crusher, the crushing, the second bowl
// pouring into the blender, the juice rising) and arms each next step by adding Drag
// to the next object or Buttons to a machine's switch once its ice is in. All state
// lives in the scene.

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/vec.h"

namespace sip {

class Shop : public ComponentOf<Shop> {
public:
    static const ComponentType& Type();

    void start() override;

    void BowlRot();              // "Bowl" has been dropped on the crusher
    void CrushingStart();        // the crusher's switch was tapped
    void Bowl2Rot();             // "Bowl2" has been dropped on the blender
    void BlenderJuiceFilling();  // the blender's switch was tapped

private:
    Routine BowlD();
    Routine JuiceFilling();
    void BowlBM();
    void Bowl2BM();
    void Turn(const char* bowl, Vec3 angles, void (Shop::*then)());
    void PourIceIntoCrusher();
    void IceInCrusher();
    void SetBowlUpright();
    void PourIceIntoBlender();
    void IceInBlender();
    void BounceBowl2Away();
};

}  // namespace sip
