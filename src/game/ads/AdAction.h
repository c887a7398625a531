#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

// An action without arguments: an operation of a component, held by handle. Running one
// whose component is gone does nothing and says so in the log.
struct AdAction {
    static constexpr std::string_view kRecordName = "AdAction";
    static void describe(engine::RecordBuilder<AdAction>& r);

    engine::Ref<engine::Component> target;
    std::string operation;

    AdAction() = default;
    AdAction(engine::Component& component, std::string op)
        : target(&component), operation(std::move(op)) {}

    bool isSet() const { return !operation.empty(); }
    void clear() { *this = {}; }
    // "WatchVideoHelper.WatchVideoSuccess"; empty when nothing is set.
    std::string text() const;
    // Runs it; false when nothing ran. `who` names the caller in log lines.
    bool run(std::string_view who) const;
};

// A list of editor-bound actions, run in order.
struct CustomeEvent {
    static constexpr std::string_view kRecordName = "CustomeEvent";
    static void describe(engine::RecordBuilder<CustomeEvent>& r);

    std::vector<AdAction> onActionComplete;

    bool hasActions() const { return !onActionComplete.empty(); }
    void Invoke(std::string_view who) const;
};

}  // namespace game
