#include "platform/ui/Text.h"

namespace engine {

void Text::describe(TypeBuilder<Text>& t) {
    MM_FIELDS(t, text, fontSize, alignment, font);
}

}  // namespace engine
