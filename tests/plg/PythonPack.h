#pragma once

// Bytes made by Python's struct.pack, an independent reference for binary layouts.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace bundletest {

// struct.pack(format, *arguments) with the arguments as Python expressions ("3, 1.0, float('nan')").
// Empty when Python cannot run it.
inline std::vector<uint8_t> pythonPack(const std::string& format, const std::string& arguments)
{
    const std::string command = "/usr/bin/python3 -c \"import struct, sys; sys.stdout.write(struct.pack('" + format +
                                "', " + arguments + ").hex())\"";
    std::vector<uint8_t> bytes;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return bytes;
    }
    std::string hex;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        hex += buffer;
    }
    if (pclose(pipe) != 0) {
        return {};
    }
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

} // namespace bundletest
