// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Answers the message boxes a test makes the game open, and remembers what
// each one showed.

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // What the buttons say, in the order of their roles: OK, Yes, No, Cancel.
    QStringList buttonTexts;
    QString defaultButton;
    // What a screen reader calls the box, where not its title.
    QString spokenName;
};

// Answers every box as soon as it opens. It polls, because a box is opened
// from inside the click, the key or the tick under test and holds the test
// in the box's own loop until it is answered.
class MessageBoxAnswerer : public QObject {
public:
    using Answer = std::function<void(QMessageBox*)>;

    // By default with OK; a box without OK is rejected, so that a wrong box
    // fails the test's assertions instead of hanging it.
    explicit MessageBoxAnswerer(Answer answer = pressOk);

    static void pressOk(QMessageBox* box);

    QList<SeenBox> seen;
    QStringList texts() const;

private:
    void answerOpenBox();

    Answer answer_;
    QTimer poll_;
};
