// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's chance: uniform numbers in [0, 1), reseeded from the clock.

#include "rules/RandomSource.h"

#include <random>

class ClockRandom : public RandomSource {
public:
    ClockRandom();
    double next() override;
    void reseedFromClock() override;

private:
    std::mt19937_64 engine_;
};
