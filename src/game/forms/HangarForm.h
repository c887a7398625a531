#pragma once

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace game {

// One form the hangar can put under control: the form itself, the camera that follows it
// and the canvas of its on-screen controls.
struct HangarForm {
    static constexpr std::string_view kRecordName = "HangarForm";
    static void describe(engine::RecordBuilder<HangarForm>& r);

    std::string name;
    engine::Ref<engine::GameObject> form;
    engine::Ref<engine::GameObject> camera;
    engine::Ref<engine::GameObject> canvas;
};

}  // namespace game
