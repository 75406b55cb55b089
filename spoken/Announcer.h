// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the game tells a screen reader on its own, as the game goes on: the
// face of the die, the move, the story, whose turn it is.
//
// A screen reader speaks a changed name only for the widget that holds the
// keyboard focus, and ignores the name changes of labels altogether; during
// play the focus stays on the board window. What it speaks unasked is a
// notification that shows. So each sentence is a notice of its own, an
// empty widget in the notification role named with the sentence, announced
// as it shows. The reader asks for the name when it gets to the notice, which
// may be after the next sentences: a notice keeps its sentence, and only the
// oldest notices go away.

#include <QWidget>

#include <deque>

namespace Spoken {

class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);

    void say(const QString& sentence);
    // The sentences said and still kept, the oldest first.
    QStringList recentSentences() const;

private:
    std::deque<QWidget*> notices_;
};

} // namespace Spoken
