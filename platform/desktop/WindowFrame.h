// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the window manager makes of the game's windows: whose dialog a window
// is, and a border without a title bar.

class QWidget;

// Makes `dialog` a dialog of `owner` before it is shown: transient for it,
// so that window managers keep it above its owner, offer no minimise of its
// own, or minimise and bring back the two together. Should the dialog be
// minimised alone all the same, activating the owner brings it back to the
// front.
void makeDialogOf(QWidget* dialog, QWidget* owner);

// A thin fixed border all round and no title bar: no caption, no window
// menu, no buttons. Under X11 the window manager is asked for a border
// alone; elsewhere no platform can ask for that, and the window goes
// without any frame.
void giveBorderWithoutTitleBar(QWidget* window);
