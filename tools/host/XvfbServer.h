#pragma once

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vst3host {

// An Xvfb of the caller's own on a free display (Xvfb picks it and reports it through
// -displayfd), with one screen of the geometry given ("WIDTHxHEIGHTxDEPTH"); stopped and reaped
// by the destructor or by stop.
class XvfbServer {
public:
    explicit XvfbServer(const char* screen = "640x480x24")
    {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        // Made before the fork: the child only calls what is safe in a threaded process.
        const std::string fd = std::to_string(fds[1]);
        m_pid = fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            // Gone with the process that started it, even when that one crashed; and holding no
            // output pipe of whoever runs the tests.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            // -noreset: by default the server resets when its last client leaves, and a client
            // that connects meanwhile is turned away.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0",
                screen, static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(fds[1]);
        if (m_pid < 0) {
            ::close(fds[0]);
            return;
        }
        // Xvfb writes the display number once it accepts connections; bounded wait.
        std::string number;
        pollfd readable{fds[0], POLLIN, 0};
        while (poll(&readable, 1, 20000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number += c;
        }
        ::close(fds[0]);
        if (!number.empty()) {
            m_name = ":" + number;
        }
    }
    ~XvfbServer() { stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& name() const { return m_name; }

    // The server's process, or -1.
    pid_t pid() const { return m_pid; }

    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

} // namespace vst3host
