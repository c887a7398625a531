/*
 * Gives the placeholder component an empty type description.
 */
#include "game/forms/DisableMouseEditorRFPS.h"

namespace game {

void DisableMouseEditorRFPS::describe(engine::TypeBuilder<DisableMouseEditorRFPS>&) {}

}  // namespace game
