// Work started on a thread of its own. Where no thread can be started (a process limit), the work is
// done all the same, on the thread that asks for its result, when it asks: only the time is lost.
#pragma once

#include <future>
#include <system_error>
#include <utility>

template <typename Task> auto startBackgroundTask(Task task) -> std::future<decltype(task())>
{
    try {
        return std::async(std::launch::async, task);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::move(task));
    }
}
