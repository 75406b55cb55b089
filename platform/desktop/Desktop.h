// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Asking the desktop to open a web page or an e-mail address.
//
// The desktop's opener, xdg-open, runs as a program of its own with the
// address as its one argument, never through a shell. The window thread does
// not wait for it: the call returns at once, and the answer comes on the
// window thread once the opener has finished.

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>

// Result codes: above 32 means the desktop took the target. A failing
// opener's own exit status from 1 to 32 is its code (xdg-open: 1 bad
// command line, 2 no such file, 3 nothing to open it with, 4 it failed).
namespace DesktopOpenResult {
inline constexpr int Opened = 42;
inline constexpr int LastFailure = 32; // this code or any below it: not opened
inline constexpr int NotAnAddress = 2; // the target is not a web or mailto address
inline constexpr int OpenerFailed = 4; // the opener crashed or failed outside its own codes
inline constexpr int NoOpener = 31;    // the desktop has no opener that can be run
} // namespace DesktopOpenResult

using DesktopAnswer = std::function<void(int code)>;

// Only web pages and mail: a link can never start a program or open a file.
// While the opener of a target still runs, asking for that target again
// opens nothing and is not answered: the first request's answer tells. A few
// lines of what the opener prints go to the game's standard error, the rest
// nowhere.
void openOnDesktop(const QString& target, DesktopAnswer answer = {});

// How much of a helper program's output the game passes on to its own
// standard error: the first few lines, then one line that says the rest was
// dropped, and nothing more. An opener that prints without end must not fill
// the desktop's journal through the game.
class OutputBudget {
public:
    static constexpr int lines = 5;
    static constexpr qsizetype bytes = 2048; // for a line that never ends

    explicit OutputBudget(QByteArray name) : name_(std::move(name)) { }

    // The part of the next chunk of output to pass on.
    QByteArray take(const QByteArray& chunk);

private:
    QByteArray name_;
    int linesLeft_ = lines;
    qsizetype bytesLeft_ = bytes;
    bool dropping_ = false;
};
