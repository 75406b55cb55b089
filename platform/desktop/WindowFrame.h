// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the window manager makes of the game's windows: whose dialog a window
// is, and a border without a title bar.

#include <QColor>

class QWidget;

// Makes `dialog` a dialog of `owner` before it is shown: transient for it,
// so that window managers keep it above its owner, offer no minimise of its
// own, or minimise and bring back the two together. Should the dialog be
// minimised alone all the same, activating the owner brings it back to the
// front.
void makeDialogOf(QWidget* dialog, QWidget* owner);

// A thin fixed border all round and no title bar: no caption, no window
// menu, no buttons. No window manager hint gives that everywhere (the hint
// for a border alone gets a whole title bar from xfwm4 and KWin, and nothing
// from mutter), so the window asks for no frame at all and draws the border
// itself, over the outermost pixels of its own area: its outer size is its
// own size on every desktop.
void giveBorderWithoutTitleBar(QWidget* window);

// The colour of that border: a dark grey that stands out from light and dark
// desktops alike.
inline const QColor thinBorderColour{0x4D, 0x4D, 0x4D};
