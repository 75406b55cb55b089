#pragma once
// Who made the game and where to find them. A distributor who ships Tabulix
// under another name changes these and nothing else.

namespace AppInfo {

inline constexpr const char* title = "Tabulix";
inline constexpr int versionMajor = 1;
inline constexpr int versionMinor = 0;
inline constexpr int versionRevision = 0;

inline constexpr const char* makerName = "Tabulix";
inline constexpr const char* makerWebAddress = "www.tabulix.example";
inline constexpr const char* makerWebPage = "https://www.tabulix.example/";
inline constexpr const char* makerSecondWebAddress = "jogos.tabulix.example";
inline constexpr const char* makerSecondWebPage = "https://jogos.tabulix.example/";
inline constexpr const char* makerEmail = "contato@tabulix.example";

// The name the desktop files the game under: its menu entry, its icon and
// its AppStream description, and what its windows say they belong to. The
// install rules read these values from this file too.
inline constexpr const char* desktopId = "example.tabulix.Tabulix";

} // namespace AppInfo
