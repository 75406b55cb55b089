// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the game cannot start, Qt would end it with advice to reinstall it
// (status 134), crash on its first paint, or wait for ever. Made just before
// the application object, a DisplayCheck holds Qt's messages back until told
// that the application object stands, and then lets them go as usual. When
// the game cannot go on, it prints instead one plain line that names the
// reason and what to do, and ends the program with status 1:
//   - too few file descriptors are left to it, and the hard limit does not
//     let it raise its own (checked as the DisplayCheck is made);
//   - the application object fails for want of a display, or of the memory
//     to load what opens one, or would be made with too little room for
//     that;
//   - the display shows fewer than 16 bits a pixel, which Qt cannot paint on;
//   - a thread could not be made (memory or threads ran out): Qt's D-Bus
//     thread, which Qt's X11 plugin and its accessibility bridge wait on
//     without a bound, is started here, before the application object, so
//     that its failure is seen.

class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // The application object stands: the display and the threads are
    // checked, held messages go out, and from now on every message goes out
    // as it comes.
    void displayOpened();
};
