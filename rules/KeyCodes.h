// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The key codes of a key-down as the windows hand them to the game's
// handlers: Ctrl rolls the die, Enter moves between the start window's name
// boxes. Letters and digits are their capitals' codes.

namespace KeyCode {
inline constexpr int Enter = 13;
inline constexpr int Shift = 16;
inline constexpr int Ctrl = 17;
inline constexpr int Alt = 18;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
} // namespace KeyCode
