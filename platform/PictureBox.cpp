/*
 * A label that takes the size of its picture and lets the mouse through to what lies beneath.
 */
#include "platform/PictureBox.h"

PictureBox::PictureBox(QWidget* parent, const QRect& geometry) : PixelArtLabel(parent)
{
    setGeometry(geometry);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::setPicture(const QPixmap& picture)
{
    // A null picture clears the label but keeps its size.
    if (!picture.isNull())
        resize(picture.deviceIndependentSize().toSize());
    setPixmap(picture);
}
