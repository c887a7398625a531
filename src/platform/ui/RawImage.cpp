#include "platform/ui/RawImage.h"

namespace engine {

void RawImage::describe(TypeBuilder<RawImage>& t) {
    t.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
}

}  // namespace engine
