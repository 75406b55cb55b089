#include "Icons.h"

#include <initializer_list>

namespace {

// A pointer drawn as rows of text: '#' black, 'o' white, anything else
// transparent.
QImage pointerFromRows(std::initializer_list<const char*> rows)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; row[x] != '\0'; ++x) {
            if (row[x] == '#')
                image.setPixel(x, y, 0xFF000000);
            else if (row[x] == 'o')
                image.setPixel(x, y, 0xFFFFFFFF);
        }
        ++y;
    }
    return image;
}

} // namespace

// A pointer cannot invert the screen under it, so the sparkle around the
// fingertip is drawn in black and white, which shows on dark and light
// ground alike. The folded hand carries the game's initial.
QImage drawLinkCursor()
{
    return pointerFromRows({
        "o   #   o",
        " #     #",
        "   ###",
        "# #ooo# #o",
        "  #ooo#",
        "  #ooo#",
        "  #ooo#",
        "  #ooo###",
        "  #ooo#oo###",
        "  #ooo#oo#oo##",
        "  #ooo#oo#oo#o#",
        " ##ooo#oo#oo#oo#",
        "#oo#ooooooooooo#",
        "#ooo#oooooooooo#",
        " #ooo#ooooooooo#",
        " #ooooooooooooo#",
        "  #ooooo###oooo#",
        "  #oooooo#ooooo#",
        "   #ooooo#oooo#",
        "    #ooooooooo#",
        "    #ooooooooo#",
        "    ###########",
    });
}

// The fingertip, the top pixel of the finger, is the hot spot (12, 5).
QImage drawAboutLinkCursor()
{
    return pointerFromRows({
        "",
        "",
        "",
        "",
        "",
        "           ###",
        "          #ooo#",
        "          #ooo#",
        "          #ooo#",
        "          #ooo#",
        "          #ooo###",
        "          #ooo#oo###",
        "          #ooo#oo#oo###",
        "          #ooo#oo#oo#oo#",
        "     ###  #ooo#oo#oo#oo#",
        "    #ooo# #ooo#oo#oo#oo#",
        "    #oooo##ooooooooooooo#",
        "     #oooo#ooooooooooooo#",
        "      #ooo#ooooooooooooo#",
        "       #oooooooooooooooo#",
        "       #oooooooooooooooo#",
        "        #ooooooooooooooo#",
        "        #oooooooooooooo#",
        "         #ooooooooooooo#",
        "         #ooooooooooooo#",
        "          #ooooooooooo#",
        "          #ooooooooooo#",
        "          #############",
    });
}
