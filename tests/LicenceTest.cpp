// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every file of the game says who holds its copyright and under which
// licence, in a notice of its own or, for the pictures and sounds, in
// .reuse/dep5, and each licence named has its text in LICENSES/: what
// `reuse lint` checks. The about window tells the player the licence too.
#include "RunTool.h"

#include "about/AboutWindow.h"

#include <QApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>

class LicenceTest : public QObject {
    Q_OBJECT

private slots:
    void everyFileSaysItsLicence()
    {
        QVERIFY2(!QStandardPaths::findExecutable("reuse").isEmpty(),
                 "reuse is missing: ./tabulix.sh test installs it");
        const ToolOutcome lint = runTool("reuse", {"--root", TABULIX_SOURCE_DIR, "lint"});
        QVERIFY2(lint.exitCode == 0, qPrintable(lint.output));
    }

    void aboutWindowNamesTheLicence()
    {
        AboutWindow window;
        const auto* notice = window.findChild<QLabel*>("texts(1)");
        QVERIFY(notice);
        QVERIFY2(notice->text().contains(QStringLiteral("Licença Pública Geral GNU, versão 3 ou")),
                 qPrintable(notice->text()));
    }
};

QTEST_MAIN(LicenceTest)
#include "LicenceTest.moc"
