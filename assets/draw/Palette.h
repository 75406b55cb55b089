#pragma once
// Colour limits of the finished assets: icons use only the standard 16
// colours and are either fully transparent or fully opaque; the background
// pictures keep to a palette of their own.

#include <QImage>
#include <QVector>

// black, maroon, green, olive, navy, purple, teal, silver, grey, red, lime,
// yellow, blue, magenta, cyan, white
const QVector<QRgb>& standardPalette16();

// Every pixel with alpha below one half becomes fully transparent; every
// other pixel becomes the nearest standard colour, fully opaque.
QImage toIcon(const QImage& drawing);

// An opaque 8-bit indexed picture in which every pixel is the nearest colour
// of `palette` (at most 256 entries); colours of the palette stay exact.
QImage toIndexed(const QImage& drawing, const QVector<QRgb>& palette);

// An opaque 8-bit indexed picture holding exactly the colours used; stops the
// program with a message when there are more than `maxColours`.
QImage toIndexedExact(const QImage& drawing, int maxColours);
