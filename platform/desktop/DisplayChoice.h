// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Which display the game opens its windows on, chosen before the application
// connects to one.

// On a Wayland desktop that also runs an X server (Xwayland), the game goes
// through X11: there the start window is centred, the board stands at its
// place in the screen's corner, and message boxes and the about window come
// up over their owner, none of which a Wayland client may ask for. Natively
// on Wayland only when there is no X server, or when the player chose the
// platform (QT_QPA_PLATFORM or -platform); should the X server refuse, Qt
// falls back to Wayland.
void preferX11OnWayland(int argc, const char* const* argv);
