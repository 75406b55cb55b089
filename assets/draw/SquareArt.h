#pragma once
// The drawings of the special squares, one per story; squares with the same
// story carry the same drawing.

#include <QImage>

#include <optional>

enum class SquareArt {
    ExpansionCard,   // 1, 37, 53: hardware upgrade
    FleurDeLis,      // 4: extra bonus
    FileTransfer,    // 6, 49
    Modem,           // 9
    CommandPrompt,   // 10, 60: still using DOS
    Floppy144,       // 13
    Laptop,          // 14
    ExitSign,        // 15: the same sign as the exit picture
    SlantedChip,     // 17, 67: walk the die again
    CrashDisc,       // 23, 72: red disc with a white X
    Prohibition,     // 25
    LanguageLogo,    // 26, 57
    RecoveryFloppy,  // 27
    OrganisedFolder, // 28
    CrumblingFloppy, // 29, 80
    WrongX,          // 30: slanted red X
    PirateSkull,     // 34, 43, 81
    Bug,             // 39, 52
    DesktopComputer, // 41, 56, 68
    Virus,           // 42
    BackupSet,       // 44
    Ghost,           // 45, 74
    Vice,            // 46
    CdRom,           // 51
    CheckMark,       // 58
    Warning,         // 62, 78
    Question,        // 64
    WireCube,        // 65
    DeadlySkull,     // 76
};

// The drawing of a square, or none for a plain square.
std::optional<SquareArt> squareArtOf(int square);

// A 32 x 32 drawing on a transparent background, laid over the square's tile.
QImage drawSquareArt(SquareArt art);
