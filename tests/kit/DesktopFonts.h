// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window tests run once more under the default sans serif of each
// desktop players use, put first by a fontconfig file of the kit's own
// (tests/CMakeLists.txt), which names it in TABULIX_DESKTOP_SANS. Without
// its font package, fontconfig would quietly hand out another face and the
// run would prove nothing.

#include <QString>

// What is wrong when the desktop's sans serif is not the face named, or
// nothing (also where none is named).
QString desktopSansProblem();
