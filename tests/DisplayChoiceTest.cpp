// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which display the game asks Qt for: X11 on a Wayland desktop that runs an
// X server, and whatever the player chose, untouched.
#include "platform/desktop/DisplayChoice.h"

#include <QTest>

#include <vector>

// Each row sets the three environment variables and a command line, calls preferX11OnWayland once
// and compares what QT_QPA_PLATFORM holds afterwards.
class DisplayChoiceTest : public QObject {
    Q_OBJECT

private slots:
    // An empty string in the first three columns means that the variable is not set; in the last
    // it means that none was set by the call.
    void choice_data()
    {
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        // Qt tries the names in such a list in turn, so Wayland remains the fallback when the X11
        // plugin cannot start.
        QTest::newRow("Wayland with Xwayland") << "wayland-0"
                                               << ":1"
                                               << "" << QStringList() << "xcb;wayland";
        QTest::newRow("Wayland alone") << "wayland-0"
                                       << ""
                                       << "" << QStringList() << "";
        QTest::newRow("X11 alone") << ""
                                   << ":0"
                                   << "" << QStringList() << "";
        QTest::newRow("the player chose Wayland") << "wayland-0"
                                                  << ":1"
                                                  << "wayland" << QStringList() << "wayland";
        // The variable stays unset here, as the choice is already made by the argument, which Qt
        // reads itself.
        QTest::newRow("the player chose on the command line")
            << "wayland-0"
            << ":1"
            << "" << QStringList{"-platform", "wayland"} << "";
        QTest::newRow("the command line's other spelling") << "wayland-0"
                                                           << ":1"
                                                           << "" << QStringList{"--platform=wayland"} << "";
        // Only a platform argument counts as a choice; any other leaves the preference for X11 in
        // force.
        QTest::newRow("another argument") << "wayland-0"
                                          << ":1"
                                          << "" << QStringList{"-reverse"} << "xcb;wayland";
    }

    void choice()
    {
        QFETCH(QString, wayland);
        QFETCH(QString, display);
        QFETCH(QString, chosen);
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        // Unsetting matters as much as setting: it clears what the previous row, or the desktop
        // running the test, left in the environment.
        const auto set = [](const char* name, const QString& value) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value.toLocal8Bit());
        };
        set("WAYLAND_DISPLAY", wayland);
        set("DISPLAY", display);
        set("QT_QPA_PLATFORM", chosen);
        // Owns the bytes that argv points into, so it must stay unchanged until the call is over.
        // The first word stands for the program's name, as in a real command line.
        std::vector<QByteArray> words{"tabulix"};
        for (const QString& argument : arguments)
            words.push_back(argument.toLocal8Bit());
        std::vector<const char*> argv;
        argv.reserve(words.size());
        for (const QByteArray& word : words)
            argv.push_back(word.constData());

        preferX11OnWayland(int(argv.size()), argv.data());
        // Reads an unset variable as an empty string, which is what the rows with an empty
        // platform expect.
        QCOMPARE(qEnvironmentVariable("QT_QPA_PLATFORM"), platform);
    }
};

// No application object is created: Qt reads the variable while a GUI application is being
// constructed, so the choice has to work before there is one.
QTEST_APPLESS_MAIN(DisplayChoiceTest)
#include "DisplayChoiceTest.moc"
