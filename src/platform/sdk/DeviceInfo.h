#pragma once

#include <string>

namespace engine {

// What the machine says about itself, as a phone's application services report it: the
// kind of platform, the device's name and model, the operating system and its memory.
struct DeviceInfo {
    std::string platform;         // "LinuxPlayer" on a Linux desktop
    std::string deviceName;       // the host name
    std::string deviceModel;      // the machine's hardware name, e.g. "x86_64"
    std::string operatingSystem;  // e.g. "Linux 6.1.0-18-amd64 x86_64"
    int systemMemoryMegabytes = 0;

    // Read once from uname and /proc/meminfo and kept for the life of the process.
    static const DeviceInfo& current();
};

// MemTotal of a /proc/meminfo text, in whole megabytes; 0 when it is missing.
int memTotalMegabytes(const std::string& meminfo);

}  // namespace engine
