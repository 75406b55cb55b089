#include "Lettering.h"

#include <QTransform>

QPainterPath letteringIn(const QString& text, const QFont& font, const QRectF& box, double slant)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    path = QTransform(1, 0, -slant, 1, 0, 0).map(path);
    const QRectF bounds = path.boundingRect();
    QTransform fit;
    fit.translate(box.left(), box.top());
    fit.scale(box.width() / bounds.width(), box.height() / bounds.height());
    fit.translate(-bounds.left(), -bounds.top());
    return fit.map(path);
}
