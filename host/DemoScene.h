#pragma once
// A small boot scene that stands in for the game until it exists: one object whose component logs its
// life cycle, counts its runs in the save database and runs a heartbeat routine, then asks the app to quit
// after a few seconds.

namespace host {

inline constexpr float kDemoRunSeconds = 3.0f;

// Registers the demo scene as build index 0.
void RegisterDemoScenes();

}  // namespace host
