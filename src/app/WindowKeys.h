#pragma once

namespace engine {
class World;
}

namespace app {

// Escape in the window goes back: it presses the shown button marked as a panel's way back
// (a ButtonShortcut named "Back", on the topmost canvas), else resumes a paused game (the
// shown "ResumeButton") or pauses a running one ("PauseButton"). Only a scene with neither
// and no pause button at all is quit; a hidden one (the win dialog is up) makes Escape do
// nothing.
void pressEscape(engine::World& world);

}  // namespace app
