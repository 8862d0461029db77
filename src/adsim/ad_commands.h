#pragma once

// The headless runner's advert commands, played on the simulated network:
//
//   ads fill KIND|UNIT        from now on, loads of that kind or unit fill
//   ads fail KIND|UNIT TEXT   ... or fail with TEXT (the rest of the line)
//   ads latency S             load latency, seconds of real time
//   ads init-latency S        time until initialisation completes
//   ads watch                 watch the full-screen advert to the end (reward, close)
//   ads close                 close it at once
//   ads fail-show TEXT        the next show fails with TEXT
//   ads clock +S              move the advert clock forward
//   print ads                 "> ads CALL ARGS" per call the game made since the last

namespace sip {

class AdSimulator;
class ScriptRunner;

void addAdCommands(ScriptRunner& runner, AdSimulator& ads);

}  // namespace sip
