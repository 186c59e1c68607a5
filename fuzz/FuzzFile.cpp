#include "FuzzFile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "util/Log.h"

namespace fuzz {

namespace {

// Lines are made as usual but go nowhere: a fuzzer's thousands of warnings are not for the
// system log.
void discard(int32_t, const char*, size_t) {}

const bool g_quiet = (util::Log::setSink(discard), true);

std::string g_path;

void removeFile()
{
    std::remove(g_path.c_str());
}

} // namespace

const char* writeFile(const char* name, const uint8_t* data, size_t size)
{
    // In memory where the system has a folder for it: a disk would set the pace.
    static const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    if (g_path.empty()) {
        std::atexit(removeFile);
    }
    g_path = folder + "/vantor_fuzz_" + std::string(name) + "_" + std::to_string(getpid());
    std::FILE* file = std::fopen(g_path.c_str(), "wb");
    if (file == nullptr) {
        return nullptr;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) {
        return nullptr;
    }
    return g_path.c_str();
}

} // namespace fuzz
