#include "plg/view/EditorThread.h"

#include <condition_variable>
#include <future>
#include <mutex>

#include "platform/RunLoop.h"

namespace plg {

// The one editor thread of the module. `control` orders acquire and release, and is held while
// a release joins; `data` guards the rest, which the thread's own stop task also takes.
struct EditorThreadState {
    std::mutex control;
    std::mutex data;
    int users = 0;
    std::thread thread;
    std::thread::id id;
    // Set while the loop runs and no stop is under way.
    platform::RunLoop* loop = nullptr;
    EditorThread instance;

    // At unload: a thread that a host left running is stopped and joined. The join holds no
    // lock: a task queued before the stop (an editor closed from inside a script's resize)
    // releases its editor on the thread, and that release takes `control`.
    ~EditorThreadState()
    {
        std::thread ending;
        {
            std::lock_guard<std::mutex> hold(control);
            {
                std::lock_guard<std::mutex> lock(data);
                users = 0;
                if (loop != nullptr) {
                    postStop();
                }
            }
            ending = std::move(thread);
        }
        if (!ending.joinable()) {
            return;
        }
        if (ending.get_id() == std::this_thread::get_id()) {
            ending.detach();
        } else {
            ending.join();
        }
    }

    // Under `data`: the loop ends unless someone acquired the thread again meanwhile.
    void postStop()
    {
        loop->post([this] {
            platform::RunLoop* ending = nullptr;
            {
                std::lock_guard<std::mutex> lock(data);
                if (users > 0 || loop == nullptr) {
                    return;
                }
                ending = loop;
                loop = nullptr;
            }
            ending->stop();
        });
    }

    void run(std::promise<void>* ready)
    {
        platform::RunLoop own;
        {
            std::lock_guard<std::mutex> lock(data);
            loop = &own;
            id = std::this_thread::get_id();
        }
        ready->set_value();
        own.run();
        std::lock_guard<std::mutex> lock(data);
        id = std::thread::id();
    }
};

namespace {

EditorThreadState& state()
{
    static EditorThreadState s;
    return s;
}

} // namespace

EditorThread* EditorThread::acquire()
{
    EditorThreadState& s = state();
    std::lock_guard<std::mutex> hold(s.control);
    {
        std::lock_guard<std::mutex> lock(s.data);
        if (s.loop != nullptr) {
            ++s.users;
            return &s.instance;
        }
    }
    // A thread that was stopped from inside itself has ended its loop: it is joined first.
    if (s.thread.joinable()) {
        s.thread.join();
    }
    std::promise<void> ready;
    std::future<void> started = ready.get_future();
    s.thread = std::thread([&s, &ready] { s.run(&ready); });
    started.wait();
    std::lock_guard<std::mutex> lock(s.data);
    ++s.users;
    return &s.instance;
}

void EditorThread::release(EditorThread* thread)
{
    if (thread == nullptr) {
        return;
    }
    EditorThreadState& s = state();
    std::lock_guard<std::mutex> hold(s.control);
    bool last = false;
    bool here = false;
    {
        std::lock_guard<std::mutex> lock(s.data);
        if (s.users == 0) {
            return;
        }
        last = --s.users == 0;
        here = s.id == std::this_thread::get_id();
        if (last && s.loop != nullptr) {
            s.postStop();
        }
    }
    if (last && !here && s.thread.joinable()) {
        s.thread.join();
    }
}

bool EditorThread::isRunning()
{
    EditorThreadState& s = state();
    std::lock_guard<std::mutex> hold(s.control);
    return s.thread.joinable();
}

bool EditorThread::isCurrent() const
{
    EditorThreadState& s = state();
    std::lock_guard<std::mutex> lock(s.data);
    return s.id == std::this_thread::get_id();
}

void EditorThread::call(const std::function<void()>& task)
{
    EditorThreadState& s = state();
    platform::RunLoop* loop = nullptr;
    {
        std::lock_guard<std::mutex> lock(s.data);
        if (s.id == std::this_thread::get_id()) {
            loop = nullptr;
        } else {
            loop = s.loop;
            if (loop == nullptr) {
                return;
            }
        }
    }
    if (loop == nullptr) {
        task();
        return;
    }
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
    loop->post([&] {
        task();
        // Notified under the lock: the waiter's locals live until it has seen `done`.
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        ran.notify_one();
    });
    std::unique_lock<std::mutex> lock(mutex);
    ran.wait(lock, [&] { return done; });
}

} // namespace plg
