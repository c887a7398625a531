#pragma once

#include "platform/ui/UiPainter.h"

namespace engine {

class UiDrawList;
class World;

// Adds every shown canvas of `world` to `out`, laid out for a framebuffer of the given
// size. Each shown element draws its graphics in component order (tinted by the state of
// the Selectable on it: normal, pressed, disabled), then the looks of its controls, then
// the selection's outline. See Graphic::draw and UiControl::draw.
void buildUiDrawList(const World& world, int fbWidth, int fbHeight, const UiDrawSources& sources,
                     UiDrawList& out);

}  // namespace engine
