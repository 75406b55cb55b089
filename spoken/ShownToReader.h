// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A window made while hidden, as a screen reader meets it when it shows.
//
// A reader keeps what it learns of a widget from the first time it hears of
// it. A widget named while its window is still hidden is learnt as neither
// showing nor visible, and when the window shows Qt 6.4 tells the reader
// only "showing", never "visible": the reader's review of the window (Orca's
// flat review) skips every such widget for good and reads the title alone.
// Called as the window is about to show, this gives the window's widgets
// new accessible objects, which the reader meets as they are, shown. Nothing
// happens without a reader.

class QWidget;

namespace Spoken {

void renewAccessibleObjects(QWidget& window);

} // namespace Spoken
