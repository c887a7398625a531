#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Registry.h"

namespace game {

// The named event buses at the console: the target EventManagerVanta, whose `listeners`
// record counts the listeners under each name (`get EventManagerVanta.listeners.Test`), and
// the command `event NAME [VALUE]`, which raises NAME on the bus without an argument or,
// given VALUE, on the one-argument bus with it. Part of registerGameTypes().
void registerEventConsole();

// A record of one int field per name, read from `counts` as they are now; `storage` holds
// its fields for as long as the record is read.
engine::Value listenerRecord(engine::RecordInfo& storage,
                             const std::vector<std::pair<std::string, int>>& counts);

}  // namespace game
