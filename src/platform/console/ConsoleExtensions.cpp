/*
 * Holds one process-wide list of targets and one of commands, both searched by exact name. Adding
 * a name again overwrites its entry in place, so names stay unique and keep their first position.
 * An interpreter copies the commands when it is constructed, so later additions do not reach it.
 */
#include "platform/console/ConsoleExtensions.h"

namespace engine {

ConsoleExtensions& ConsoleExtensions::instance() {
    static ConsoleExtensions extensions;
    return extensions;
}

void ConsoleExtensions::addTarget(std::string name, Member member) {
    for (auto& [existing, m] : targets_) {
        if (existing == name) {
            m = std::move(member);
            return;
        }
    }
    targets_.emplace_back(std::move(name), std::move(member));
}

void ConsoleExtensions::addCommand(Interpreter::Command command) {
    for (Interpreter::Command& c : commands_) {
        if (c.name == command.name) {
            c = std::move(command);
            return;
        }
    }
    commands_.push_back(std::move(command));
}

const ConsoleExtensions::Member* ConsoleExtensions::target(std::string_view name) const {
    for (const auto& [existing, member] : targets_) {
        if (existing == name) return &member;
    }
    // A found pointer refers into targets_, so adding a target may invalidate it.
    return nullptr;
}

std::vector<std::string> ConsoleExtensions::targetNames() const {
    std::vector<std::string> out;
    for (const auto& [name, member] : targets_) out.push_back(name);
    return out;
}

}  // namespace engine
