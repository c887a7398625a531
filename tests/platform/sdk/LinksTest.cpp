/*
 * Checks the path of a link from its address to the program that opens it. linkRefusal gives a
 * reason for a bad address and nullopt for a good one; openURL logs the link, records it, appends
 * it to a file if there is a data directory, and hands it to the UrlOpener if one is set. A
 * refused link stops at a warning. SpawnOpener is tested on its own with a real child process, and
 * named addresses are loaded from JSON files, including the one kept with the test data.
 */
#include "platform/sdk/Links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/sdk/Application.h"

using namespace engine;
using engine::testing::TempDir;

namespace {

// Records what it was asked to open.
struct RecordingOpener : UrlOpener {
    // Borrowed, not owned. The opener itself is moved into Links, so this outside vector is how
    // the test still sees what was opened.
    std::vector<std::string>* opened;
    explicit RecordingOpener(std::vector<std::string>* out) : opened(out) {}
    void open(const std::string& url) override { opened->push_back(url); }
};

// The accepted list shows that the scheme is matched without regard to case and that shell
// characters and UTF-8 letters such as C3 A9 pass.
TEST(LinkRules, OpenOnlyWebAndStoreAddresses) {
    const char* accepted[] = {
        "http://example.org",
        "https://example.org/privacy?lang=en#top",
        "market://details?id=org.mechamorph.Mechamorph",
        "HTTPS://Example.org/",
        "https://example.org/a;b$(c)`d`|e",  // no shell ever sees it
        "https://example.org/caf\xC3\xA9",
    };
    for (const char* url : accepted) EXPECT_EQ(linkRefusal(url), std::nullopt) << url;

    const std::pair<std::string, const char*> refused[] = {
        {"", "the address is empty"},
        {"-https://example.org", "the address starts with '-'"},
        {"--help", "the address starts with '-'"},
        {"ftp://example.org", "only http://, https:// and market:// addresses are opened"},
        {"file:///etc/passwd", "only http://, https:// and market:// addresses are opened"},
        {"javascript:alert(1)", "only http://, https:// and market:// addresses are opened"},
        {"example.org", "only http://, https:// and market:// addresses are opened"},
        {"https:example.org", "only http://, https:// and market:// addresses are opened"},
        {"https://", "nothing follows https://"},
        {"https://example.org/a b", "the address holds whitespace"},
        {" https://example.org", "the address holds whitespace"},
        {"https://example.org/\xC2\xA0", "the address holds whitespace"},       // no-break space
        {"https://example.org/\xE2\x80\xA8x", "the address holds whitespace"},  // line separator
        {"https://example.org/\xE3\x80\x80", "the address holds whitespace"},   // ideographic
        {"https://example.org/\tx", "the address holds a control character"},
        {"https://example.org/\nx", "the address holds a control character"},
        {std::string("https://example.org/\0x", 21), "the address holds a control character"},
        {"https://example.org/\x7f", "the address holds a control character"},
        {"https://example.org/\xC2\x85", "the address holds whitespace"},  // next line
        {"https://example.org/\xC2\x9B", "the address holds a control character"},
    };
    for (const auto& [url, why] : refused) {
        // An address that is wrongly accepted compares as "(accepted)", so the failure shows it in
        // words.
        EXPECT_EQ(linkRefusal(url).value_or("(accepted)"), why) << url;
    }
}

TEST(LinksTest, AnAcceptedLinkIsLoggedRecordedAndHandedToTheOpener) {
    TempDir tmp;
    WorldOptions options;
    options.dataDirectory = tmp.path() / "data";
    World world(std::move(options));
    world.time().setTimeScale(0);
    // 90 frames at 1/60 second make the 1.5 expected in the file.
    world.advanceFrames(90);  // the recorded time is unscaled

    std::vector<std::string> handed;
    Links& links = Links::of(world);
    links.setOpener(std::make_unique<RecordingOpener>(&handed));
    // Capturing starts once the opener is set, so the three records counted below come from the
    // three openURL calls: one Info and two Warnings.
    LogCapture capture;
    EXPECT_TRUE(links.openURL(storePageUrl()));
    EXPECT_FALSE(links.openURL("file:///etc/shadow"));
    EXPECT_FALSE(links.openURL("https://example.org/\nfake log line"));

    EXPECT_EQ(handed, std::vector<std::string>{"market://details?id=org.mechamorph.Mechamorph"});
    EXPECT_EQ(links.opened(), handed);
    const auto written = engine::testing::readLines(tmp.path() / "data" / Links::kFileName);
    // Three calls but one line: the two refused addresses reach neither the file, the opener nor
    // opened().
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].rfind("{\"time\":", 0), 0u) << written[0];
    const auto line = nlohmann::json::parse(written[0]);
    EXPECT_NEAR(line["time"].get<double>(), 1.5, 1e-6);
    EXPECT_EQ(line["url"], "market://details?id=org.mechamorph.Mechamorph");

    ASSERT_EQ(capture.records().size(), 3u);
    EXPECT_EQ(capture.records()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.records()[0].tag, "Links");
    EXPECT_EQ(capture.records()[0].message, "open URL: market://details?id=org.mechamorph.Mechamorph");
    EXPECT_EQ(capture.count(LogLevel::Warning), 2);
    // A refused address is shown with its control characters spelled out.
    EXPECT_TRUE(capture.contains("'https://example.org/\\x0afake log line'"));
}

TEST(LinksTest, WithoutADataDirectoryOrOpenerLinksAreOnlyLogged) {
    World world;
    LogCapture capture;
    // The result says that the address was accepted, not that a program opened it: it is true here
    // with no opener set.
    EXPECT_TRUE(Links::of(world).openURL("https://example.org"));
    EXPECT_FALSE(Links::of(world).hasOpener());
    EXPECT_TRUE(Links::of(world).filePath().empty());
    EXPECT_TRUE(capture.contains("open URL: https://example.org"));
}

TEST(SpawnOpenerTest, TheLinkIsTheProgramsOnlyArgumentAndNoShellReadsIt) {
    TempDir tmp;
    const auto seen = tmp.file("seen");
    // The script writes its argument count, a bar and its first argument to "seen". An address
    // split into several words would give a count other than 1. The file also needs its execute
    // permission set before it can be started.
    const auto program =
        tmp.write("opener", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + seen.string() + "'\n");
    ::chmod(program.c_str(), 0700);
    // Both forms of shell command substitution are in the address, with ${IFS} in place of a space
    // so that it holds no whitespace. If a shell expanded it, the file "pwned" would appear.
    const std::string url = "https://example.org/$(touch${IFS}" + tmp.file("pwned").string() +
                            ");`touch${IFS}" + tmp.file("pwned").string() + "`";
    SpawnOpener opener(program.string());
    opener.open(url);
    // This has to come before the read: the script runs as a separate process, and its output is
    // complete when it has ended.
    EXPECT_EQ(opener.reap(true), 0u);  // and no child is left behind
    EXPECT_EQ(engine::testing::readFile(seen), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(tmp.file("pwned")));
}

TEST(SpawnOpenerTest, AMissingProgramIsAWarning) {
    LogCapture capture;
    SpawnOpener opener("/nonexistent/mechamorph-opener");
    // open() returns nothing, so the log is where a failed start can be seen.
    opener.open("https://example.org");
    EXPECT_EQ(opener.reap(true), 0u);
    EXPECT_TRUE(capture.contains("cannot start /nonexistent/mechamorph-opener"));
}

TEST(LinksTest, NamedAddressesComeFromTheSettingsFile) {
    TempDir tmp;
    World world;
    Links& links = Links::of(world);
    std::string error;
    // The "_comment" entry doesn't make the load fail or disturb the address beside it.
    ASSERT_TRUE(links.loadAddresses(
        tmp.write("links.json", R"({"_comment": "x", "privacyPolicy": "https://p.example"})"),
        &error))
        << error;
    EXPECT_EQ(links.address("privacyPolicy"), "https://p.example");

    // A bad file names itself and what is wrong, and keeps the addresses held.
    const std::pair<const char*, const char*> bad[] = {
        {"[1, 2]", "not a JSON object of names and addresses"},
        {"{\"privacyPolicy\": 3}", "\"privacyPolicy\" is not an address string"},
        {"{not json", "not a JSON object of names and addresses"},
    };
    for (const auto& [text, why] : bad) {
        // Cleared each round, so a message left from the case before can't satisfy the searches
        // below.
        error.clear();
        EXPECT_FALSE(links.loadAddresses(tmp.write("bad.json", text), &error));
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    EXPECT_FALSE(links.loadAddresses(tmp.file("missing.json"), &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos);
    // Four failed loads later the first address is still held, so a load must check the whole file
    // before replacing anything.
    EXPECT_EQ(links.address("privacyPolicy"), "https://p.example");

    LogCapture capture;
    // An unset name gives an empty string and a log message, not a failure.
    EXPECT_EQ(links.address("developerPage"), "");
    EXPECT_TRUE(capture.contains("no address is set for 'developerPage'"));
}

TEST(LinksTest, TheShippedSettingsHoldOnlyOpenableAddresses) {
    World world;
    Links& links = Links::of(world);
    std::string error;
    ASSERT_TRUE(links.loadAddresses(std::filesystem::path(MM_TEST_DATA_DIR) / "links.json", &error))
        << error;
    for (const char* name :
         {"developerPage", "crossPromotedGame", "privacyPolicy", "termsAndConditions"}) {
        // A name missing from the file fails here too: address() gives "", which linkRefusal turns
        // down as empty.
        EXPECT_EQ(linkRefusal(links.address(name)), std::nullopt) << name;
    }
    EXPECT_EQ(linkRefusal(storePageUrl()), std::nullopt);
}

}  // namespace
