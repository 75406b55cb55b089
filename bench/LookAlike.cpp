// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick of start-up: a window that a player would take for the
// game's start window, written the plain Qt way with nothing done for speed:
// the same picture behind four line edits, a push button and a link label,
// in the same font, with the focus and its blinking caret in the first box.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace {

class StartLookAlike : public QWidget {
public:
    StartLookAlike() : picture_(QStringLiteral(":/start.png"))
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setWindowTitle(QStringLiteral("Look-alike"));
        setFixedSize(349, 249);
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(11);
        setFont(font);
        for (int k = 0; k < 4; ++k) {
            auto* box = new QLineEdit(this);
            box->setGeometry(173, 134 + 22 * k, 172, 21);
            boxes_[k] = box;
        }
        auto* start = new QPushButton(QStringLiteral("Iniciar"), this);
        start->setGeometry(9, 135, 66, 30);
        QFont bold = font;
        bold.setBold(true);
        start->setFont(bold);
        auto* link = new QLabel(QStringLiteral("www.tabulix.example"), this);
        link->setGeometry(12, 118, 126, 13);
        QFont underlined = font;
        underlined.setUnderline(true);
        link->setFont(underlined);
        QPalette blue = link->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        link->setPalette(blue);
        link->setCursor(Qt::PointingHandCursor);
    }

    void showCentred()
    {
        move(screen()->geometry().center() - rect().center());
        boxes_[0]->setFocus();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, picture_); }

private:
    QPixmap picture_;
    QLineEdit* boxes_[4] = {};
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StartLookAlike window;
    window.showCentred();
    return QApplication::exec();
}
