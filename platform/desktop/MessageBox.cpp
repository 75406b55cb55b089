// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/MessageBox.h"

#include "platform/desktop/Platform.h"

#include <QMessageBox>

namespace {

// Runs one modal QMessageBox and turns the button that closed it into a MessageAnswer code. The
// box lives only inside answerOf, which showMessageBox wraps to hand memory back to the system
// afterwards.
int answerOf(QWidget* owner, const QString& text, MessageButtons buttons, MessageIcon icon,
             const QString& title, const QString& spokenName)
{
    QMessageBox box(owner);
    box.setWindowTitle(title);
    if (!spokenName.isEmpty())
        box.setAccessibleName(spokenName);
    // Set because the default, Qt::AutoText, lets Qt guess from the text itself whether it is
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    // With a single button there is one possible answer, so how the box was closed is not looked
    // at.
    if (buttons == MessageButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // Both buttons exist here, so a null clickedButton() matches neither and ends as Cancel.
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return MessageAnswer::Yes;
    if (box.clickedButton() == box.button(QMessageBox::No))
        return MessageAnswer::No;
    return MessageAnswer::Cancel;
}

} // namespace

int showMessageBox(QWidget* owner, const QString& text, MessageButtons buttons, MessageIcon icon,
                   const QString& title, const QString& spokenName)
{
    // The box is already destroyed when this returns, so its memory is among what the trim below
    // can release.
    const int answer = answerOf(owner, text, buttons, icon, title, spokenName);
    // The box, its layout and the first box's look-up of the icon theme
    // leave much memory freed behind them.
    Platform::returnFreedMemory();
    return answer;
}
