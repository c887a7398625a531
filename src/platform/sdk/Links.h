#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// Why `url` may not be opened, or nothing when it may. Only http://, https:// and market://
// addresses with something after the scheme are opened; a leading '-' (an opener would
// read it as an option), whitespace and control characters are refused anywhere.
std::optional<std::string> linkRefusal(std::string_view url);

// Hands an accepted link to the desktop.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
    // Called once a frame: collect whatever finished.
    virtual void poll() {}
};

// Runs `program URL` as a child process, the URL as its single argument and no shell in
// between. Finished children are reaped on the next poll or open; what they report is
// not looked at.
class SpawnOpener final : public UrlOpener {
  public:
    explicit SpawnOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~SpawnOpener() override;
    void open(const std::string& url) override;
    void poll() override { reap(false); }
    // Reaps finished children (every child with `wait`); returns how many still run.
    size_t reap(bool wait);

  private:
    std::string program_;
    std::vector<pid_t> children_;
};

// Opening web and store pages. Every accepted link is logged as "open URL: <url>" and
// appended to opened-urls.jsonl in the data directory as {"time": <unscaled s>, "url": ...};
// it reaches the desktop only when an opener is set (the window, unless --no-open).
// Named addresses (the developer's page, the privacy policy, ...) are settings read from a
// data file.
class Links {
  public:
    static constexpr const char* kFileName = "opened-urls.jsonl";

    static Links& of(World& world);
    explicit Links(World& world);
    ~Links();
    Links(const Links&) = delete;
    Links& operator=(const Links&) = delete;

    // False, with a warning saying why, when the link rules refuse `url`.
    bool openURL(const std::string& url);
    // Null: links are only logged and recorded.
    void setOpener(std::unique_ptr<UrlOpener> opener) { opener_ = std::move(opener); }
    bool hasOpener() const { return opener_ != nullptr; }
    // Accepted links of this run, in order.
    const std::vector<std::string>& opened() const { return opened_; }
    // Empty when links are not written to disk.
    std::filesystem::path filePath() const;

    // Reads {"name": "address", ...} from `file`, replacing the addresses held. On a
    // missing or malformed file keeps what it had and says what is wrong in *error.
    bool loadAddresses(const std::filesystem::path& file, std::string* error);
    void setAddress(std::string name, std::string url) { addresses_[std::move(name)] = url; }
    // The named address; empty, with a warning, when there is no such setting.
    std::string address(std::string_view name) const;

  private:
    World& world_;
    std::unique_ptr<UrlOpener> opener_;
    std::vector<std::string> opened_;
    std::map<std::string, std::string, std::less<>> addresses_;
    std::shared_ptr<Links*> self_;
};

}  // namespace engine
