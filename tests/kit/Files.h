// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The settings files the kit writes for the servers it starts.

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes `contents` as the whole of the file at `path`; false where it could not.
inline bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}
