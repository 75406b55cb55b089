// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The file name of every picture and sound, shared by the game's asset
// catalogue and by the program that draws the assets.

#include "rules/PieceSets.h"

#include <QString>

#include <array>

namespace AssetNames {

inline constexpr const char* board = "board.png";
inline constexpr const char* start = "start.png";
inline constexpr const char* dieStrip = "die.png";
inline constexpr const char* appIcon = "icon.png";
inline constexpr const char* exitPicture = "exit.png";
inline constexpr const char* aboutPicture = "about.png";
inline constexpr const char* linkCursor = "link-cursor.png";
inline constexpr const char* aboutLinkCursor = "about-link-cursor.png";

// piece-1.png .. piece-5.png, pair-01.png .. pair-10.png,
// trio-01.png .. trio-10.png, quad-1.png .. quad-5.png
QString pieceSet(const PiecePicture& picture);

// Each sound under the name the rules ask for it by, and its file.
struct SoundFile {
    const char* name;
    const char* file;
};
inline constexpr SoundFile fanfare{"fanfare", "fanfare.wav"};
inline constexpr SoundFile stepClick{"stepClick", "step-click.wav"};
inline constexpr SoundFile dieClick{"dieClick", "die-click.wav"};
inline constexpr std::array<SoundFile, 3> sounds{fanfare, stepClick, dieClick};

} // namespace AssetNames
