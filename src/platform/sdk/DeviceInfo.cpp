/*
 * Gathers the machine's description on the first call to current() and hands out the same object
 * afterwards. Parsing the memory figure is a separate function that takes text, so it works
 * without the real /proc/meminfo.
 */
#include "platform/sdk/DeviceInfo.h"

#include <sys/utsname.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {

int memTotalMegabytes(const std::string& meminfo) {
    std::istringstream in(meminfo);
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 tests the start of the line and nothing further along it.
        if (line.rfind("MemTotal:", 0) != 0) continue;
        const size_t digits = line.find_first_of("0123456789");
        if (digits == std::string::npos) return 0;
        long long kilobytes = 0;
        const char* begin = line.data() + digits;
        // Parsing stops at the blank before "kB". For "MemTotal: 16314352 kB" it gives 16314352,
        // and the division rounds down to 15931. If the number does not fit, kilobytes stays 0.
        std::from_chars(begin, line.data() + line.size(), kilobytes);
        return static_cast<int>(kilobytes / 1024);
    }
    return 0;
}

const DeviceInfo& DeviceInfo::current() {
    static const DeviceInfo info = [] {
        DeviceInfo d;
        d.platform = "LinuxPlayer";
        utsname names{};
        // When uname fails, the name, model and system strings stay empty.
        if (uname(&names) == 0) {
            d.deviceName = names.nodename;
            d.deviceModel = names.machine;
            d.operatingSystem =
                std::string(names.sysname) + " " + names.release + " " + names.machine;
        }
        std::ifstream meminfo("/proc/meminfo");
        std::stringstream text;
        // An unreadable file leaves the text empty, which memTotalMegabytes turns into 0.
        text << meminfo.rdbuf();
        d.systemMemoryMegabytes = memTotalMegabytes(text.str());
        return d;
    }();
    return info;
}

}  // namespace engine
