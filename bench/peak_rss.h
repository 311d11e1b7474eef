// Resident-set growth of a piece of work, measured the way the list
// figures beside other toolkits are: the kernel's peak mark (VmHWM) is reset
// to the current resident set just before the work, and the growth is the
// peak afterwards less the resident set before. Freed heap memory is handed
// back first, so that work measured late in a benchmark run starts from the
// same footing as in a fresh process.
#pragma once

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace benchrss {

// Value in KiB of a "Key:   123 kB" line of /proc/self/status, or -1.
inline long statusKiB(const char* key) {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return -1;
    char line[256];
    long value = -1;
    std::size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, key, length) == 0 && line[length] == ':') {
            value = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(file);
    return value;
}

// Starts a measurement: returns the resident set in KiB, or -1 when the
// peak mark cannot be reset.
inline long begin() {
    malloc_trim(0);
    std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
    if (!file) return -1;
    bool ok = std::fputs("5", file) >= 0;
    ok = std::fclose(file) == 0 && ok;
    return ok ? statusKiB("VmRSS") : -1;
}

// The peak growth in KiB since `begin` answered `before`; -1 when unknown.
inline long growthKiB(long before) {
    long peak = statusKiB("VmHWM");
    return before < 0 || peak < 0 ? -1 : peak - before;
}

}  // namespace benchrss
