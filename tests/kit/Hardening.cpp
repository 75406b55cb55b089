// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Hardening.h"

#include "RunTool.h"

#include <QRegularExpression>

namespace {

// One mark: what readelf shows it by, and whether it must be there or not.
struct Mark {
    const char* name;
    QStringList readelfArguments;
    const char* pattern;
    bool wanted;
};

// The closing \b keeps the marks apart: __printf_chk counts as a fortified function, but
// __stack_chk_fail does not, because its _chk runs on into another word character.
const Mark marks[] = {
    {"BIND_NOW", {"--dynamic"}, R"(\(FLAGS\)\s.*\bBIND_NOW\b)", true},
    {"GNU_RELRO", {"--program-headers", "--wide"}, R"(^\s*GNU_RELRO\s)", true},
    {"PIE", {"--dynamic"}, R"(\(FLAGS_1\)\s.*\bPIE\b)", true},
    {"__stack_chk_fail", {"--dyn-syms", "--wide"}, R"(\s__stack_chk_fail\b)", true},
    {"fortified functions (__*_chk)", {"--dyn-syms", "--wide"}, R"(\s__\w+_chk\b)", true},
    {"stripped (no .symtab)", {"--section-headers", "--wide"}, R"(\s\.symtab\s)", false},
    {"stripped (no .debug_info)", {"--section-headers", "--wide"}, R"(\s\.debug_info\s)", false},
};

} // namespace

QStringList missingHardening(const QString& executable)
{
    QStringList missing;
    for (const Mark& mark : marks) {
        const ToolOutcome shown =
            runTool(QStringLiteral("readelf"), mark.readelfArguments + QStringList{executable});
        // Must come before the matching: empty output holds no .symtab, so a failed readelf would
        // pass for a stripped executable.
        if (shown.exitCode != 0)
            return {QStringLiteral("readelf failed: ") + shown.output};
        // MultilineOption lets ^ match at each line's start; without it the GNU_RELRO row would
        // count only as the very first line of the output.
        const bool found =
            QRegularExpression(QLatin1String(mark.pattern), QRegularExpression::MultilineOption)
                .match(shown.output)
                .hasMatch();
        // For the two unwanted marks a match is the failure: finding .symtab reports "stripped (no
        // .symtab)".
        if (found != mark.wanted)
            missing << QLatin1String(mark.name);
    }
    return missing;
}
