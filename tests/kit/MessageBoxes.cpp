// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

// A timer started on construction looks every 2 ms for a visible modal message box, copies what it
// shows into `seen` and passes it to the answer function. It fires only while an event loop runs,
// which the box's own loop provides.
MessageBoxAnswerer::MessageBoxAnswerer(Answer answer) : answer_(std::move(answer))
{
    connect(&poll_, &QTimer::timeout, this, &MessageBoxAnswerer::answerOpenBox);
    poll_.start(2);
}

void MessageBoxAnswerer::pressOk(QMessageBox* box)
{
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}

QStringList MessageBoxAnswerer::texts() const
{
    QStringList all;
    for (const SeenBox& box : seen)
        all << box.text;
    return all;
}

void MessageBoxAnswerer::answerOpenBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    SeenBox shown{
        box->windowTitle(),   box->text(), box->textFormat(), box->icon(), box->standardButtons(), {}, {},
        box->accessibleName()};
    // Each standard button is a single bit, so doubling steps from Ok (0x400) to Save (0x800) and
    // on to LastButton, whatever order the buttons were added in.
    for (quint32 role = QMessageBox::FirstButton; role <= QMessageBox::LastButton; role <<= 1) {
        if (QAbstractButton* button = box->button(QMessageBox::StandardButton(role)))
            shown.buttonTexts << button->text();
    }
    if (QPushButton* button = box->defaultButton())
        shown.defaultButton = button->text();
    // Recorded before answering, since the answer may close the box.
    seen << shown;
    answer_(box);
}
