/*
 * Small file helpers for the preference store tests. They read and write whole files byte for byte
 * and report permission bits, so that tests can plant damaged files and check what the store left
 * on disk.
 */
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <string>
#include <vector>
#include "support/TempDir.h"

namespace engine::testing {

using TempDir = testsupport::TempDir;

// A file that cannot be opened reads as an empty string, so a test that cares must check for
// existence itself.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's lines, without their line ends.
inline std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::istringstream in(readFile(path));
    std::vector<std::string> out;
    // A final line end adds no extra empty line: "a\nb\n" gives two lines.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Permission bits of `path`, or -1 if it does not exist.
inline int fileMode(const std::filesystem::path& path) {
    struct stat st {};
    // stat follows symbolic links, so for a link this is the mode of its target.
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 07777);
}

}  // namespace engine::testing
