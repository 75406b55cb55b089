// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spoken/ShownToReader.h"

#include <QAccessible>
#include <QWidget>

namespace Spoken {

void renewAccessibleObjects(QWidget& window)
{
    if (!QAccessible::isActive())
        return;
    // The window's own object stays: the reader meets the window as it
    // shows and activates. Windows of its own show by themselves.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window)
            continue;
        if (QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(object));
    }
}

} // namespace Spoken
