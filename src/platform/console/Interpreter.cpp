/*
 * Runs one console or script line: the text is split into words, the first picks a command by
 * exact name, and its handler gets the rest. Handlers check their arguments, act on the world
 * directly or through the path resolver, print to out() and return a CommandResult. Waiting,
 * quitting and failed expectations are only reported in that result, for the caller to act on.
 * Mistakes in the line are thrown as ConsoleError. Commands live in one list, filled by the
 * constructor with the built-ins and then the registered extensions.
 */
#include "platform/console/Interpreter.h"

#include <climits>
#include <cmath>
#include <ostream>
#include <stdexcept>

#include "platform/console/ConsoleError.h"
#include "platform/console/ConsoleExtensions.h"
#include "platform/console/Tokenizer.h"
#include "platform/console/ValueText.h"
#include "platform/core/World.h"

namespace engine {
namespace {

using Args = Interpreter::Args;

// Puts a value that was split into words back together with single spaces: "(0,", "0," and "5)"
// become "(0, 0, 5)". Gives an empty string when `from` is at or past the end.
std::string join(const Args& args, size_t from) {
    std::string out;
    for (size_t i = from; i < args.size(); ++i) {
        if (i > from) out += ' ';
        out += args[i];
    }
    return out;
}

// `name` must be a registered command, as the result of find() is used directly. The handlers here
// pass the names addBuiltins() gives them.
[[noreturn]] void usage(const Interpreter& in, std::string_view name) {
    throw ConsoleError("usage: " + in.find(name)->usage);
}

// The store only offers typed reads that fall back to a default, so a key's type shows as
// the one read that ignores two different defaults.
std::optional<std::string> readPref(const PrefStore& prefs, const std::string& key) {
    if (!prefs.hasKey(key)) return std::nullopt;
    int i = prefs.getInt(key, INT_MIN);
    // A stored int 7 comes back for both defaults, so they agree. A key of another type gives
    // INT_MIN and then INT_MAX, and the float test is next.
    if (i == prefs.getInt(key, INT_MAX)) return std::to_string(i);
    float f = prefs.getFloat(key, 1.0f);
    if (f == prefs.getFloat(key, 2.0f)) return formatFloat(f);
    // Neither an int nor a float, so the text itself is the value.
    return prefs.getString(key);
}

// Does not block: the seconds go back in the result, and the caller decides when the next line
// runs.
CommandResult wait(Interpreter& in, const Args& a, int) {
    if (a.size() != 1) usage(in, "wait");
    auto s = parseNumber(a[0]);
    if (!s || *s < 0) throw ConsoleError("wait takes seconds of 0 or more, got " + quote(a[0]));
    CommandResult r;
    r.waitSeconds = *s;
    return r;
}

CommandResult frames(Interpreter& in, const Args& a, int) {
    if (a.size() != 1) usage(in, "frames");
    auto n = parseInt(a[0]);
    if (!n || *n < 0) throw ConsoleError("frames takes a count of 0 or more, got " + quote(a[0]));
    CommandResult r;
    r.waitFrames = *n;
    return r;
}

CommandResult call(Interpreter& in, const Args& a, int) {
    if (a.empty()) usage(in, "call");
    const std::string& path = a[0];
    // Split at the last dot, so the target may contain dots itself: "A.B.Open" gives target "A.B"
    // and operation "Open". A missing dot or an empty operation name is refused.
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot + 1 == path.size()) {
        throw ConsoleError("call needs TARGET.OPERATION, got " + quote(path));
    }
    Component& target = in.paths().resolveComponent(std::string_view(path).substr(0, dot));
    std::string name = path.substr(dot + 1);
    const TypeInfo& type = target.typeInfo();
    const OpInfo* op = type.findOp(name);
    // An operation hides a routine of the same name, so from here on exactly one of the two
    // pointers is set.
    const RoutineInfo* routine = op ? nullptr : type.findRoutine(name);
    if (!op && !routine) throw ConsoleError(type.name + " has no operation " + quote(name));
    const std::vector<ParamInfo>& params = op ? op->params : routine->params;
    const std::string label = type.name + "." + name;

    // a[0] is the path, so it does not count. The number must match exactly; there are no default
    // arguments.
    size_t given = a.size() - 1;
    if (given != params.size()) {
        throw ConsoleError(label + " takes " + std::to_string(params.size()) + " argument" +
                           (params.size() == 1 ? "" : "s") + ", got " + std::to_string(given));
    }
    std::vector<Value> values;
    for (size_t i = 0; i < params.size(); ++i) {
        // Every argument is converted before anything is invoked, so a bad one leaves the target
        // untouched. The error is thrown again with the argument's position, counted from 1.
        try {
            values.push_back(
                parseValueAs(in.world(), params[i].kind, params[i].typeName, a[i + 1]));
        } catch (const ConsoleError& e) {
            throw ConsoleError(label + " argument " + std::to_string(i + 1) + ": " + e.what());
        }
    }

    std::string error;
    // A routine is built from the arguments first and then started on the component; each step has
    // its own error. The empty result asks for no wait, so the script goes on without waiting for
    // the routine to end.
    if (routine) {
        auto made = routine->make(target, values, &error);
        if (!made) throw ConsoleError(label + ": " + error);
        if (!target.startRoutine(std::move(*made))) {
            throw ConsoleError(label + " could not start (is " + target.name() + " inactive?)");
        }
        return {};
    }
    auto result = op->invoke(target, values, &error);
    if (!result) throw ConsoleError(label + ": " + error);
    // Operations declared without a result print nothing.
    if (op->result != ValueKind::None) in.out() << formatValue(*result) << '\n';
    return {};
}

CommandResult get(Interpreter& in, const Args& a, int) {
    if (a.size() != 1) usage(in, "get");
    in.out() << formatValue(in.paths().resolve(a[0]).value) << '\n';
    return {};
}

CommandResult set(Interpreter& in, const Args& a, int) {
    if (a.size() < 2) usage(in, "set");
    PathSlot slot = in.paths().resolve(a[0]);
    // A slot with no assign function can be read but not written.
    if (!slot.assign) throw ConsoleError(a[0] + " is read-only");
    // The slot's own kind decides how the text is parsed. All the remaining words belong to the
    // value, so it may contain spaces.
    slot.assign(parseValueAs(in.world(), slot.kind, slot.typeName, join(a, 1)));
    return {};
}

// A comparison that does not hold is not thrown: it prints the line number and actual value and
// sets expectFailed. A bad path or operator is a mistake in the line and does throw.
CommandResult expect(Interpreter& in, const Args& a, int line) {
    if (a.size() < 3) usage(in, "expect");
    auto op = parseCompareOp(a[1]);
    if (!op) throw ConsoleError("unknown comparison " + quote(a[1]) + " (== != < <= > >=)");
    // Read once, so the message shows the same value that was compared.
    Value actual = in.paths().resolve(a[0]).value;
    CommandResult r;
    if (!compareValue(actual, *op, join(a, 2))) {
        in.out() << "expect failed: line " << line << ": " << a[0] << " is " << formatValue(actual)
                 << '\n';
        r.expectFailed = true;
    }
    return r;
}

// Word counts are checked together with the subcommand, so a known subcommand with the wrong
// number of words also ends in the usage message.
CommandResult pref(Interpreter& in, const Args& a, int) {
    if (a.empty()) usage(in, "pref");
    PrefStore& prefs = in.world().prefs();
    const std::string& sub = a[0];
    if (sub == "get" && a.size() == 2) {
        in.out() << readPref(prefs, a[1]).value_or("missing") << '\n';
    } else if (sub == "delete" && a.size() == 2) {
        prefs.deleteKey(a[1]);
    } else if (sub == "set" && a.size() >= 4) {
        const std::string& key = a[1];
        const std::string& type = a[2];
        std::string text = join(a, 3);
        if (type == "int") {
            auto v = parseInt(text);
            if (!v) throw ConsoleError("expected an integer, got " + quote(text));
            prefs.setInt(key, *v);
        } else if (type == "float") {
            auto v = parseFloat(text);
            if (!v) throw ConsoleError("expected a number, got " + quote(text));
            prefs.setFloat(key, *v);
        } else if (type == "string") {
            prefs.setString(key, text);
        } else {
            throw ConsoleError("unknown preference type " + quote(type) + " (int, float, string)");
        }
    } else {
        usage(in, "pref");
    }
    return {};
}

CommandResult load(Interpreter& in, const Args& a, int) {
    if (a.size() != 1) usage(in, "load");
    SceneManager& scenes = in.world().scenes();
    bool loaded = false;
    // A number is tried first, so a scene whose name reads as an integer can be loaded here only
    // by its index.
    if (auto index = parseInt(a[0])) {
        if (*index < 0 || *index >= scenes.sceneCount()) {
            throw ConsoleError("no scene with build index " + a[0]);
        }
        loaded = scenes.loadNow(*index);
    } else {
        if (!scenes.has(a[0])) throw ConsoleError("unknown scene " + quote(a[0]));
        loaded = scenes.loadNow(a[0]);
    }
    // A scene that cannot be built is the game failing, not the command: the failure stays
    // with the scene manager for the run to handle.
    if (!loaded && scenes.hasFailure()) {
        // Thrown as a plain runtime_error on purpose of type: ConsoleError derives from it, so a
        // catch for ConsoleError lets this one through.
        throw std::runtime_error("scene " + quote(a[0]) + " could not be built");
    }
    if (!loaded) throw ConsoleError("could not load scene " + quote(a[0]));
    return {};
}

CommandResult scene(Interpreter& in, const Args& a, int) {
    if (!a.empty()) usage(in, "scene");
    in.out() << in.world().scenes().active().name() << '\n';
    return {};
}

CommandResult input(Interpreter& in, const Args& a, int) {
    Input& input = in.world().input();
    if (a.size() == 2 && (a[0] == "down" || a[0] == "up")) {
        input.setButton(a[1], a[0] == "down");
    } else if (a.size() == 3 && a[0] == "axis") {
        auto v = parseFloat(a[2]);
        if (!v)
            throw ConsoleError("expected a number for axis " + quote(a[1]) + ", got " +
                               quote(a[2]));
        input.setAxis(a[1], *v);
    } else if (a.size() == 3 && a[0] == "key" && (a[2] == "down" || a[2] == "up")) {
        auto key = keyFromName(a[1]);
        // KeyCode::None stands for no key, so naming it is refused like an unknown name.
        if (!key || *key == KeyCode::None) throw ConsoleError("unknown key " + quote(a[1]));
        input.setKey(*key, a[2] == "down");
    } else {
        usage(in, "input");
    }
    return {};
}

// spawn TEMPLATE [at (x, y, z)]: a copy of the template in the active scene; prints the
// new object's name.
CommandResult spawn(Interpreter& in, const Args& a, int) {
    // One word, or three and more with "at" second. Exactly two words would be a template with
    // "at" but no position, or with a stray word.
    if (a.empty() || a.size() == 2 || (a.size() > 2 && a[1] != "at")) usage(in, "spawn");
    World& world = in.world();
    if (!world.templates().has(a[0])) throw ConsoleError("unknown template " + quote(a[0]));
    // Stays as default-constructed when no position is given.
    Vec3 at;
    if (a.size() > 2) {
        const std::string text = join(a, 2);
        try {
            at = parseValueAs(world, ValueKind::Vec3, "", text).as<Vec3>();
        } catch (const ConsoleError&) {
            // Replaces the parser's message with one that shows the form a position should have.
            throw ConsoleError("spawn needs a position such as (0, 0, 5) after 'at', got " +
                               quote(text));
        }
    }
    GameObject* made = world.instantiate(a[0], at, Quat::identity());
    if (!made) throw ConsoleError("could not spawn " + quote(a[0]));
    in.out() << made->name() << '\n';
    return {};
}

// add TYPE@OBJECT: a new component of a registered type on a live object, created and
// enabled at once when the object is shown.
CommandResult addComponent(Interpreter& in, const Args& a, int) {
    if (a.size() != 1) usage(in, "add");
    // Split at the first '@', so the object's name may contain more of them: "Light@Lamp@2" means
    // type "Light" on object "Lamp@2".
    const size_t at = a[0].find('@');
    if (at == std::string::npos || at == 0 || at + 1 == a[0].size()) usage(in, "add");
    const std::string typeName = a[0].substr(0, at);
    const std::string objectName = a[0].substr(at + 1);
    const TypeInfo* type = Registry::instance().find(typeName);
    if (!type) throw ConsoleError("unknown component type " + quote(typeName));
    // A registered type without a create function cannot be instantiated, so it is turned away
    // before the object is looked up.
    if (!type->create) throw ConsoleError(type->name + " cannot be added: it is abstract");
    GameObject* object = findObjectByName(in.world(), objectName);
    if (!object) throw ConsoleError("no object named " + quote(objectName));
    object->addComponent(type->name);
    return {};
}

CommandResult echo(Interpreter& in, const Args& a, int) {
    // The words are rejoined with single spaces, so wider gaps between them are not kept.
    in.out() << join(a, 0) << '\n';
    return {};
}

CommandResult quit(Interpreter& in, const Args& a, int) {
    if (!a.empty()) usage(in, "quit");
    // Both are needed: the world is told to quit, and the flag tells whoever runs the lines.
    in.world().quit();
    CommandResult r;
    r.quit = true;
    return r;
}

}  // namespace

Interpreter::Interpreter(World& world, std::ostream& out)
    : world_(world), out_(out), paths_(world) {
    addBuiltins();
}

void Interpreter::addBuiltins() {
    add({"wait", "wait SECONDS", wait});
    add({"frames", "frames N", frames});
    add({"call", "call TARGET.OP [ARG...]", call});
    add({"get", "get PATH", get});
    add({"set", "set PATH VALUE", set});
    add({"expect", "expect PATH ==|!=|<|<=|>|>= VALUE", expect});
    add({"pref", "pref get KEY | pref set KEY int|float|string VALUE | pref delete KEY", pref});
    add({"load", "load NAME|INDEX", load});
    add({"scene", "scene", scene});
    add({"input", "input down|up NAME | input axis NAME VALUE | input key KEY down|up", input});
    add({"spawn", "spawn TEMPLATE [at (X, Y, Z)]", spawn});
    add({"add", "add TYPE@OBJECT", addComponent});
    add({"echo", "echo TEXT", echo});
    add({"quit", "quit", quit});
    // Extensions come last, and add() replaces by name, so an extension named like a built-in
    // takes its place.
    for (const Command& c : ConsoleExtensions::instance().commands()) add(c);
}

void Interpreter::add(Command command) {
    for (Command& c : commands_) {
        if (c.name == command.name) {
            // The replacement keeps the old position, so names stay unique and the order is that
            // of first registration.
            c = std::move(command);
            return;
        }
    }
    commands_.push_back(std::move(command));
}

// Null when there is no such command. The pointer refers into commands_, so it should not be kept
// across an add(), which may move or replace the entry.
const Interpreter::Command* Interpreter::find(std::string_view name) const {
    for (const Command& c : commands_) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

CommandResult Interpreter::executeLine(std::string_view text, int line) {
    return execute(tokenize(text), line);
}

CommandResult Interpreter::execute(const Args& words, int line) {
    // A line without words does nothing and returns a default result.
    if (words.empty()) return {};
    const Command* command = find(words[0]);
    if (!command) throw ConsoleError("unknown command " + quote(words[0]));
    // The command word is dropped, so a handler's a[0] is its first argument.
    return command->handler(*this, Args(words.begin() + 1, words.end()), line);
}

}  // namespace engine
