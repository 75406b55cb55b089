// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Without a display it can reach, Qt ends the program with advice to
// reinstall it and status 134. Made just before the application object, a
// DisplayCheck holds Qt's messages back until told that the application
// object stands, and then lets them go as usual. Should the application
// object fail meanwhile, for want of a display, it prints instead one plain
// line that says which display could not be opened and how to give one, and
// ends the program with status 1.

class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // The application object stands: held messages go out, and from now on
    // every message goes out as it comes.
    void displayOpened();
};
