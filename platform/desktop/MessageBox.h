// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game's modal message boxes. The text is always shown as plain text, so
// a player's name can never turn into markup.

#include "platform/AppInfo.h"

#include <QString>

class QWidget;

enum class MessageButtons { Ok, YesNoCancel };
enum class MessageIcon { None, Question, Critical };

// The button that closed the box.
namespace MessageAnswer {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace MessageAnswer

// Yes/No/Cancel has Yes as its default button; Escape and the close box mean
// Cancel. Returns when the box is closed, or at once while the program ends
// (as Cancel, or OK for a box that has only OK). A screen reader calls the
// box by its title, or by `spokenName` where one is given.
int showMessageBox(QWidget* owner, const QString& text, MessageButtons buttons = MessageButtons::Ok,
                   MessageIcon icon = MessageIcon::None,
                   const QString& title = QString::fromLatin1(AppInfo::title),
                   const QString& spokenName = QString());
