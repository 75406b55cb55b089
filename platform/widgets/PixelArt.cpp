// SPDX-FileCopyrightText: 2026 The Tabulix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/widgets/PixelArt.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

void PixelArtLabel::paintEvent(QPaintEvent* event)
{
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QSize size = picture.deviceIndependentSize().toSize();
    painter.drawPixmap(QStyle::alignedRect(layoutDirection(), alignment(), size, contentsRect()), picture);
}

QCursor pixelArtCursor(const QPixmap& picture, QPoint hotSpot)
{
    const qreal ratio = qGuiApp->devicePixelRatio();
    if (picture.isNull() || ratio == 1.0)
        return QCursor(picture, hotSpot.x(), hotSpot.y());
    QPixmap enlarged = picture.scaled((QSizeF(picture.size()) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                      Qt::FastTransformation);
    enlarged.setDevicePixelRatio(ratio);
    // X11 takes the hot spot in the pixels of the enlarged picture, Wayland
    // in logical pixels.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        hotSpot = (QPointF(hotSpot) * ratio).toPoint();
    return QCursor(enlarged, hotSpot.x(), hotSpot.y());
}

void paintWindowPicture(QWidget* window, const QPaintEvent* event, const QImage& picture)
{
    // Rows enough for a square or two, few enough that a band in true colour
    // stays small.
    constexpr int bandRows = 32;
    const QImage::Format trueColour =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QPainter painter(window);
    for (const QRect& area : event->region()) {
        const QRect shown = area & picture.rect();
        for (int top = shown.top(); top <= shown.bottom(); top += bandRows) {
            const QRect band(shown.left(), top, shown.width(), std::min(bandRows, shown.bottom() + 1 - top));
            painter.drawImage(band.topLeft(), picture.copy(band).convertToFormat(trueColour));
        }
    }
}
