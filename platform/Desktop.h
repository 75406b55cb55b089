#pragma once
// Asking the desktop to open a web page or an e-mail address.

#include <QString>

// Result codes: above 32 means the desktop took the target.
namespace DesktopOpenResult {
inline constexpr int Opened = 42;
inline constexpr int NotAnAddress = 2;  // the target is not a web or mailto address
inline constexpr int NoHandler = 31;    // the desktop has nothing that opens it
} // namespace DesktopOpenResult

int openOnDesktop(const QString& target);
