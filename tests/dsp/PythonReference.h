#pragma once

// Runs /usr/bin/python3 with numpy and scipy as an independent reference. Tests call
// pythonReferenceAvailable() first and skip when it is false.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace dsp::test {

inline bool pythonReferenceAvailable()
{
    static const bool available =
        ::access("/usr/bin/python3", X_OK) == 0 &&
        std::system("/usr/bin/python3 -c 'import numpy, scipy.signal' >/dev/null 2>&1") == 0;
    return available;
}

// Writes the values, one per line, to a file whose path the script finds in sys.argv[1], runs the
// script and returns the numbers it prints (separated by white space).
inline std::vector<double> runPython(const std::string& script, const std::vector<double>& input = {})
{
    char dataPath[] = "/tmp/vantor-dsp-ref-XXXXXX";
    const int dataFd = ::mkstemp(dataPath);
    char scriptPath[] = "/tmp/vantor-dsp-py-XXXXXX";
    const int scriptFd = ::mkstemp(scriptPath);
    std::vector<double> result;
    if (dataFd < 0 || scriptFd < 0) {
        return result;
    }
    ::close(dataFd);
    ::close(scriptFd);
    {
        std::ofstream data(dataPath);
        data.precision(17);
        for (double value : input) {
            data << value << '\n';
        }
        std::ofstream code(scriptPath);
        code << script;
    }
    const std::string command = std::string("/usr/bin/python3 ") + scriptPath + " " + dataPath;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::string text;
        char buffer[4096];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            text.append(buffer, read);
        }
        ::pclose(pipe);
        std::istringstream stream(text);
        double value = 0.0;
        while (stream >> value) {
            result.push_back(value);
        }
    }
    std::remove(dataPath);
    std::remove(scriptPath);
    return result;
}

} // namespace dsp::test
