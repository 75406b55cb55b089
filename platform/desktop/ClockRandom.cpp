// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/ClockRandom.h"

#include <QtGlobal>

#include <chrono>

namespace {

// The clock's tick count since its epoch.
quint64 clockSeed() { return quint64(std::chrono::high_resolution_clock::now().time_since_epoch().count()); }

} // namespace

ClockRandom::ClockRandom() : engine_(clockSeed()) { }

// The distribution is made anew each call, so nothing but the engine carries over and a reseed
// takes full effect at once.
double ClockRandom::next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

void ClockRandom::reseedFromClock() { engine_.seed(clockSeed()); }
