// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Work done aside, on a thread of its own, while the window thread goes on.
// Where no thread can start (memory or threads ran out), the work is left to
// whoever asks for its result and done there and then: slower, but the game
// goes on rather than end on an uncaught exception.

#include <future>
#include <system_error>
#include <type_traits>

template <typename Work>
std::future<std::invoke_result_t<Work>> startAside(Work work)
{
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, work);
    }
}
