// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Palette.h"

#include <QHash>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// The order matters: nearestIndex settles ties in favour of the lower index, so moving an entry
// can change finished icons.
const QVector<QRgb>& standardPalette16()
{
    using namespace StandardColour;
    static const QVector<QRgb> palette = {
        black, maroon, green, olive,  navy, purple,  teal, silver,
        grey,  red,    lime,  yellow, blue, magenta, cyan, white,
    };
    return palette;
}

// Compares by squared channel differences, green weighing most and blue least: 10 steps of green
// count 400, 10 of blue 200. Alpha is ignored, and an empty palette yields 0.
int nearestIndex(QRgb colour, const QVector<QRgb>& palette)
{
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const long dr = qRed(colour) - qRed(palette[i]);
        const long dg = qGreen(colour) - qGreen(palette[i]);
        const long db = qBlue(colour) - qBlue(palette[i]);
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // Strictly less, so the first of equally near colours stays. Against the standard 16,
        // #404040 is 36864 away from both black and grey, and black wins at index 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

} // namespace

QImage toIcon(const QImage& drawing)
{
    // Undoes any premultiplied alpha, so that a half-transparent edge is matched by its own colour
    // and not by a darkened one.
    const QImage argb = drawing.convertToFormat(QImage::Format_ARGB32);
    QImage icon(argb.size(), QImage::Format_ARGB32);
    const QVector<QRgb>& palette = standardPalette16();
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            // The cut lies between 127, which is cleared, and 128, which becomes opaque.
            icon.setPixel(x, y, qAlpha(p) < 128 ? 0u : palette[nearestIndex(p, palette)]);
        }
    }
    return icon;
}

// Counts the pixels of each colour, leaves out those in `first` and appends the rest by count
// until `size` is reached. Only the appending checks the limit, so `first` must not be longer than
// `size`.
QVector<QRgb> paletteByUse(const QImage& drawing, QVector<QRgb> first, int size)
{
    const QImage rgb = drawing.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> uses;
    // The keys are opaque, so the entries of `first` must be opaque too, or contains() below would
    // miss them and list the colour twice.
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            ++uses[rgb.pixel(x, y) | 0xFF000000];
    QVector<std::pair<int, QRgb>> byUse;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        if (!first.contains(it.key()))
            byUse.append({it.value(), it.key()});
    // QHash has no fixed iteration order, so the comparison must leave no two entries equal; the
    // colours are distinct keys and decide between equal counts.
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QVector<QRgb> palette = std::move(first);
    for (const auto& [count, colour] : byUse) {
        if (palette.size() >= size)
            break;
        palette.append(colour);
    }
    return palette;
}

QImage toIndexed(const QImage& drawing, const QVector<QRgb>& palette)
{
    const QImage rgb = drawing.convertToFormat(QImage::Format_RGB32);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    // Must come before the pixels are written: setPixel rejects an index that is not in the colour
    // table.
    indexed.setColorTable(palette);
    // Pictures repeat their colours, so the palette is searched once for each distinct colour and
    // not for each pixel.
    QHash<QRgb, int> cache;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y) | 0xFF000000;
            auto it = cache.find(p);
            if (it == cache.end())
                it = cache.insert(p, nearestIndex(p, palette));
            indexed.setPixel(x, y, uint(*it));
        }
    }
    return indexed;
}

// Collects the colours in the order they first appear, row by row from the top left. As each
// pixel's colour is then in the palette, toIndexed finds it at distance zero and changes nothing.
QImage toIndexedExact(const QImage& drawing, int maxColours)
{
    const QImage rgb = drawing.convertToFormat(QImage::Format_RGB32);
    QVector<QRgb> palette;
    QHash<QRgb, int> index;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y) | 0xFF000000;
            if (!index.contains(p)) {
                index.insert(p, int(palette.size()));
                palette.append(p);
            }
        }
    }
    // Checked before the conversion, because an 8-bit index reaches no further than 256 entries;
    // `maxColours` must not exceed that.
    if (palette.size() > maxColours) {
        std::fprintf(stderr, "a picture uses %d colours, more than %d\n", int(palette.size()), maxColours);
        std::exit(1);
    }
    return toIndexed(rgb, palette);
}
