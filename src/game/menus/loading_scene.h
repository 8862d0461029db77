#pragma once

// LoadingScene: the loading screen every change between the menus and the gameplay
// scene passes through.

#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class World;

class LoadingScene : public ComponentOf<LoadingScene> {
public:
    static const ComponentType& Type();

    // Where the loading screen goes next and where the change came from; empty until
    // the first routing operation sets them.
    static inline std::string SceneName;
    static inline std::string PreviousScene;
    static void resetClassWide();

    ObjectRef Bar;        // the moving part of the progress bar
    ObjectRef loadingAd;  // caption when an interstitial advert is expected
    ObjectRef loading;    // plain caption
};

// The routing operation: remember where we are and where we go, then open the
// loading screen.
void routeThroughLoading(World& world, const std::string& target);

}  // namespace sip
