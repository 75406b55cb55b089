// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Waiting for what another process does (a window mapped, a frame drawn by
// the window manager): there is no event to wait for from outside, so the
// condition is asked again and again until it holds or the time is up.

#include <functional>

// Whether `condition` held within `ms`, asked every `everyMs`.
bool waitUntil(const std::function<bool()>& condition, int ms = 10000, int everyMs = 20);
