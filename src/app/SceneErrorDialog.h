#pragma once

#include "platform/core/SceneManager.h"

namespace engine {
class World;
}

namespace app {

// What the dialog's OK button does besides closing it.
enum class AfterSceneError { Resume, Quit };

// The window's answer to a scene that could not be built: a dialog over whatever is shown,
// naming the scene and what is wrong, that survives the return to the previous scene. The
// game holds (time scale 0) until its OK button closes it and resumes, or quits when there
// was nowhere to go back to.
void showSceneErrorDialog(engine::World& world, const engine::SceneFailure& failure,
                          AfterSceneError after);

// The name of the dialog's root object in the persistent scene.
inline constexpr const char* kSceneErrorDialog = "SceneErrorDialog";

}  // namespace app
