/*
 * Vets a web or store address, records it and hands it to an opener that can start a child
 * process. openURL runs the address through linkRefusal first; an accepted one is logged, kept in
 * memory, appended to a file when there is a data directory, and passed to the opener last. A hook
 * on the world's beginFrame polls the opener, so children that have exited are collected while the
 * game runs. Named addresses are a separate table: address() looks one up, and opening it is up to
 * the caller.
 */
#include "platform/sdk/Links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/JsonLines.h"

extern char** environ;

namespace engine {
namespace {

// Keep these in lower case: startsWithNoCase folds the letters of the text, not those of the
// prefix.
constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "market://"};

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

enum class Blank { None, Whitespace, Control };

// Whether the UTF-8 sequence at `text[i]` is whitespace or a control character, and how
// many bytes it takes. Bytes that are not valid UTF-8 count as one plain byte each.
Blank blankAt(std::string_view text, size_t i, size_t* length) {
    // Reading past the end gives 0, which matches no second or third byte tested below, so a
    // sequence cut short counts as plain.
    const auto byte = [&](size_t k) {
        return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
    };
    const unsigned b0 = byte(i);
    *length = 1;
    if (b0 == ' ') return Blank::Whitespace;
    // Tab and line feed land here, so they are reported as control characters, not whitespace. NUL
    // does too; a C string argument would end at it.
    if (b0 < 0x20 || b0 == 0x7f) return Blank::Control;
    if (b0 == 0xC2) {
        const unsigned b1 = byte(i + 1);
        if (b1 == 0x85 || b1 == 0xA0) {
            *length = 2;
            return Blank::Whitespace;  // next line, no-break space
        }
        if (b1 >= 0x80 && b1 <= 0x9F) {
            *length = 2;
            return Blank::Control;  // C1 controls
        }
        // The length stays 1, so the next byte is examined by itself; a lone continuation byte
        // matches nothing here and passes as plain.
        return Blank::None;
    }
    const unsigned b1 = byte(i + 1);
    const unsigned b2 = byte(i + 2);
    const bool space = (b0 == 0xE1 && b1 == 0x9A && b2 == 0x80) ||                // ogham
                       (b0 == 0xE2 && b1 == 0x80 && b2 >= 0x80 && b2 <= 0x8A) ||  // en quad..
                       (b0 == 0xE2 && b1 == 0x80 && (b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) ||
                       (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F) ||  // medium maths space
                       (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80);    // ideographic space
    if (space) {
        *length = 3;
        return Blank::Whitespace;
    }
    return Blank::None;
}

// The URL as a log line can show it: control bytes as \xNN.
std::string printable(std::string_view url) {
    std::string out;
    for (char c : url) {
        // A plain char may be negative, which would upset the comparison and the table index. Byte
        // 0x1b splits into 1 and b and prints as \x1b.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> linkRefusal(std::string_view url) {
    if (url.empty()) return "the address is empty";
    for (size_t i = 0; i < url.size();) {
        size_t length = 1;
        switch (blankAt(url, i, &length)) {
            case Blank::Whitespace:
                return "the address holds whitespace";
            case Blank::Control:
                return "the address holds a control character";
            case Blank::None:
                break;
        }
        i += length;
    }
    if (url.front() == '-') return "the address starts with '-'";
    for (std::string_view scheme : kSchemes) {
        if (startsWithNoCase(url, scheme)) {
            if (url.size() == scheme.size()) return "nothing follows " + std::string(scheme);
            return std::nullopt;
        }
    }
    return "only http://, https:// and market:// addresses are opened";
}

// ---- SpawnOpener ------------------------------------------------------------------------

SpawnOpener::~SpawnOpener() {
    // Children still running are left to finish; the system reaps them once we are gone.
    reap(false);
}

void SpawnOpener::open(const std::string& url) {
    reap(false);
    // argv takes writable char pointers, so both strings are copied; the copies last until
    // posix_spawnp has returned.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Looks the program up in PATH and passes on the game's environment. The error number is the
    // return value, not errno, hence strerror(rc) below.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log::warn("Links", "cannot start " + program_ + ": " + std::strerror(rc));
        return;
    }
    children_.push_back(pid);
}

size_t SpawnOpener::reap(bool wait) {
    // With WNOHANG, waitpid gives 0 for a child still running, which stays in the list; its pid
    // once it has ended, or an error other than EINTR, removes it. With `wait` the call blocks for
    // each child in turn, so the list ends up empty.
    std::erase_if(children_, [wait](pid_t pid) {
        int status = 0;
        pid_t done = 0;
        do {
            done = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        // A child someone else reaped (done < 0) is gone too.
        return done != 0;
    });
    return children_.size();
}

// ---- Links ------------------------------------------------------------------------------

Links& Links::of(World& world) {
    if (auto* links = world.service<Links>()) return *links;
    return world.setService(std::make_unique<Links>(world));
}

// self_ is a shared cell holding this object's address. The hook keeps a weak reference to the
// cell, so it neither prolongs the service's life nor touches it after the destructor.
Links::Links(World& world) : world_(world), self_(std::make_shared<Links*>(this)) {
    // The hook outlives this service when the world is torn down; it checks first.
    std::weak_ptr<Links*> self = self_;
    world.hooks().beginFrame.push_back([self] {
        if (auto links = self.lock(); links && *links && (*links)->opener_) {
            (*links)->opener_->poll();
        }
    });
}

Links::~Links() {
    *self_ = nullptr;
}

std::filesystem::path Links::filePath() const {
    const auto& dir = world_.dataDirectory();
    // Joining the file name to an empty directory would give a relative path, and links would be
    // written to the working directory.
    return dir.empty() ? std::filesystem::path() : dir / kFileName;
}

bool Links::openURL(const std::string& url) {
    if (auto why = linkRefusal(url)) {
        log::warn("Links", "not opening '" + printable(url) + "': " + *why);
        return false;
    }
    log::info("Links", "open URL: " + url);
    opened_.push_back(url);
    // A failed append is logged by appendJsonLine and its result ignored: the link still goes to
    // the opener. The true returned below therefore means accepted, not saved or shown.
    if (const auto path = filePath(); !path.empty()) {
        nlohmann::ordered_json line;
        line["time"] = world_.time().unscaledTimePrecise();
        line["url"] = url;
        appendJsonLine(path, line, "Links", "the opened link");
    }
    if (opener_) opener_->open(url);
    return true;
}

bool Links::loadAddresses(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return false;
    }
    // With exceptions switched off, malformed text gives a discarded value, which is tested next.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (error) *error = file.string() + ": not a JSON object of names and addresses";
        return false;
    }
    // Entries collect here and replace addresses_ once the whole file has passed, so a bad entry
    // halfway leaves the old table intact.
    std::map<std::string, std::string, std::less<>> loaded;
    for (const auto& [name, value] : json.items()) {
        // Skipped before the type check, so a comment entry may hold any JSON value.
        if (!name.empty() && name.front() == '_') continue;  // comments
        if (!value.is_string()) {
            if (error) *error = file.string() + ": \"" + name + "\" is not an address string";
            return false;
        }
        loaded[name] = value.get<std::string>();
    }
    addresses_ = std::move(loaded);
    return true;
}

std::string Links::address(std::string_view name) const {
    auto it = addresses_.find(name);
    if (it == addresses_.end()) {
        log::warn("Links", "no address is set for '" + std::string(name) + "'");
        // openURL refuses this empty result, so an unset name opens nothing.
        return {};
    }
    return it->second;
}

}  // namespace engine
