#pragma once
// A picture that acts as a button: shown unscaled at its own size, with a
// pointer of its own while the mouse is over it, and a click signal.

#include <QLabel>

class PictureButton : public QLabel {
    Q_OBJECT

public:
    PictureButton(const QPixmap& picture, const QCursor& pointer, QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
