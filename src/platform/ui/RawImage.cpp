#include "platform/ui/RawImage.h"

namespace engine {

void RawImage::describe(TypeBuilder<RawImage>& t) {
    MM_FIELDS(t, texture, uvRect);
}

}  // namespace engine
