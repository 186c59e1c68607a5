#pragma once

#include <functional>
#include <thread>

namespace plg {

// The editor's main thread when the host offers no run loop: a thread of ours that runs a
// platform::RunLoop, shared by every editor of the module that needs it, so that the toolkit
// keeps one main thread. The host's calls are handed to it and waited for (call); it posts
// nothing to the audio thread.
//
// The first acquire starts the thread; the last release stops its loop and joins it. A release
// made on the thread itself (a host that closes the editor from inside one of our calls) cannot
// join: the thread ends its loop and is joined by the next acquire or at unload.
// acquire and release on any thread but the editor thread for a join; call on any thread.
class EditorThread {
public:
    // Null, logged, when the thread cannot be started.
    static EditorThread* acquire();
    static void release(EditorThread* thread);

    // Whether the thread is running now (tests).
    static bool isRunning();

    // Whether the calling thread is the editor thread.
    bool isCurrent() const;
    // Runs the task on the editor thread and returns when it has run; on the editor thread
    // itself, at once. Only between acquire and the matching release.
    void call(const std::function<void()>& task);

    EditorThread(const EditorThread&) = delete;
    EditorThread& operator=(const EditorThread&) = delete;

private:
    EditorThread() = default;
    ~EditorThread() = default;
    friend struct EditorThreadState;
};

} // namespace plg
