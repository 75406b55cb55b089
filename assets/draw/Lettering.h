#pragma once
// Lettering for the pictures: text as a path, fitted to the box it must fill.

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// The path of `text`, slanted by `slant` (0 for upright), scaled to fill
// `box` exactly.
QPainterPath letteringIn(const QString& text, const QFont& font, const QRectF& box, double slant = 0);
