#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
MM_ENUM_NAMES(ImageType, "Simple", "Sliced", "Tiled", "Filled")

// How a filled image grows as its fill amount rises.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
MM_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")

// A sprite drawn in the element's rectangle. A filled image shows only `fillAmount` of
// it, which is how bars and cooldown dials are drawn.
class Image : public Graphic {
    MM_COMPONENT(Image, Graphic)

  public:
    static void describe(TypeBuilder<Image>& t);

    void draw(UiPainter& painter, const UiElement& element, Color color) const override;
    bool plainPanel() const override { return sprite.empty(); }

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1; NaN reads as empty.
    void setFillAmount(float amount);

    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
