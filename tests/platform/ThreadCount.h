#pragma once

// The threads of the process, as the kernel lists them.

#include <dirent.h>

#include <cstddef>

inline size_t threadCount()
{
    size_t count = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(dir)) {
            count += entry->d_name[0] != '.' ? 1 : 0;
        }
        closedir(dir);
    }
    return count;
}
