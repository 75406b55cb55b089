// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PixelGrid.h"

#include "Palette.h"

#include <QHash>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Upper and lower case are different inks. '.' has no entry, since inkOfPixel deals with it before
// looking here.
const QHash<char, QRgb>& inks()
{
    static const QHash<char, QRgb> table = {
        {'K', StandardColour::black},
        {'k', 0xFF404040}, // charcoal
        {'g', StandardColour::grey},
        {'s', StandardColour::silver},
        {'w', 0xFFE0E0E0}, // pale grey
        {'W', StandardColour::white},
        {'r', StandardColour::maroon},
        {'R', StandardColour::red},
        {'O', 0xFFFF8000}, // orange
        {'n', 0xFF806000}, // brown
        {'o', StandardColour::olive},
        {'y', 0xFFC0A000}, // dark yellow
        {'Y', StandardColour::yellow},
        {'d', 0xFF005000}, // dark green
        {'f', StandardColour::green},
        {'G', 0xFF00A000}, // bright green
        {'L', StandardColour::lime},
        {'c', StandardColour::teal},
        {'C', StandardColour::cyan},
        {'b', StandardColour::navy},
        {'B', StandardColour::blue},
        {'l', 0xFF60A0FF}, // sky blue
        {'P', 0xFFFF80C0}, // pink
        {'M', StandardColour::magenta},
    };
    return table;
}

// A row is a view into the grid with no terminating null, so its length is passed to the format.
// As this never returns, callers can go on as if the check had passed.
[[noreturn]] void badGrid(std::string_view row, const char* problem)
{
    std::fprintf(stderr, "pixel grid: %s, in the row \"%.*s\"\n", problem, int(row.size()), row.data());
    std::exit(1);
}

// Splits the grid into views of its own text without copying, so the text must outlive the result.
// "\nK.\n.K\n" gives the rows "K." and ".K".
std::vector<std::string_view> rowsOf(std::string_view grid)
{
    std::vector<std::string_view> rows;
    // The grid starts with the line break after the opening quote and ends
    // with the one before the closing quote.
    if (grid.starts_with('\n'))
        grid.remove_prefix(1);
    while (!grid.empty()) {
        // Without a further line break `end` is npos: substr then takes all that is left, and the
        // grid becomes empty, which ends the loop.
        const std::size_t end = grid.find('\n');
        rows.push_back(grid.substr(0, end));
        grid = end == std::string_view::npos ? std::string_view() : grid.substr(end + 1);
    }
    // A blank line between rows counts as a row of length zero and is refused here. An empty grid
    // has no rows, so front() is not reached.
    for (std::string_view row : rows) {
        if (row.size() != rows.front().size())
            badGrid(row, "a row is not as long as the first");
    }
    return rows;
}

// The ink of one character, or none for a transparent pixel.
std::optional<QRgb> inkOfPixel(char pixel, std::string_view row)
{
    if (pixel == '.')
        return std::nullopt;
    const auto ink = inks().constFind(pixel);
    if (ink == inks().constEnd())
        badGrid(row, "a character is no ink");
    return *ink;
}

} // namespace

// The row lengths are all checked before the first pixel is set, but a character is checked only
// when its turn comes. The grid should fit inside the image from `at` on, as QImage does not draw
// outside its bounds.
void stampGrid(QImage& image, QPoint at, std::string_view grid)
{
    int y = at.y();
    for (std::string_view row : rowsOf(grid)) {
        for (int x = 0; x < int(row.size()); ++x) {
            if (const std::optional<QRgb> ink = inkOfPixel(row[x], row))
                image.setPixel(at.x() + x, y, *ink);
        }
        ++y;
    }
}

QImage gridImage(std::string_view grid)
{
    // Split here only to learn the size; stampGrid splits the grid again to draw it. An empty grid
    // gives a null image.
    const std::vector<std::string_view> rows = rowsOf(grid);
    QImage image(rows.empty() ? 0 : int(rows.front().size()), int(rows.size()), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, and stampGrid skips the '.' ones, so they must be
    // cleared first.
    image.fill(Qt::transparent);
    stampGrid(image, QPoint(0, 0), grid);
    return image;
}
