#include "game/events/OtherTestListener.h"

#include "platform/core/Log.h"

namespace game {

namespace {
const std::string kTestEvent = "Test";
}

void OtherTestListener::describe(engine::TypeBuilder<OtherTestListener>& t) {
    MM_OPS(t, OnTest);
    t.readOnly<int>("received", [](const OtherTestListener& l) { return l.received; });
}

OtherTestListener::~OtherTestListener() {
    // The bus outlives every scene; never leave it holding a callback of a dead listener.
    if (listening_) EventManagerVanta::instance().StopListening(kTestEvent, onTest);
}

void OtherTestListener::awake() {
    // Through a weak handle: a copy of the callback kept elsewhere does nothing once this
    // component is gone.
    engine::Ref<OtherTestListener> self(this);
    onTest = EventManagerVanta::Listener([self] {
        if (OtherTestListener* listener = self.get()) listener->OnTest();
    });
}

void OtherTestListener::onEnable() {
    EventManagerVanta::instance().StartListening(kTestEvent, onTest);
    listening_ = true;
}

void OtherTestListener::onDisable() {
    EventManagerVanta::instance().StopListening(kTestEvent, onTest);
    listening_ = false;
}

void OtherTestListener::OnTest() {
    ++received;
    engine::log::info("OtherTestListener", name() + " received VERY SPECIAL test!");
}

}  // namespace game
