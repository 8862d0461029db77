#pragma once

// LoadingScene: the loading screen every change between the menus and the gameplay
// scene passes through. Its bar moves for two seconds of game time, an interstitial is
// asked for half way unless the change came from the main menu, and then the target
// scene opens.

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

    void start() override;

    // The scene the loading screen opens: SceneName when it names another scene of the
    // build, else the build's first scene (the loading screen opened directly has no
    // target, and going round to itself would never end).
    static std::string target();

private:
    void onFirstMoveDone();
    void onSecondMoveDone();
};

// The routing operation: remember where we are and where we go, then open the
// loading screen.
void routeThroughLoading(World& world, const std::string& target);

}  // namespace sip
