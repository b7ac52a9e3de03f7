#include "platform/ImageBox.h"

#include <QImage>

ImageBox::ImageBox(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

bool ImageBox::loadPicture(const QString &path)
{
    // Read apart from the application's pixmap cache, which would keep the
    // picture after its window has closed.
    const QImage image = path.isEmpty() ? QImage() : QImage(path);
    if (image.isNull()) {
        clearPicture();
        return false;
    }
    m_picture = QPixmap::fromImage(image);
    m_path = path;
    showPicture();
    return true;
}

void ImageBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    m_path.clear();
    if (picture.isNull())
        clear();
    else
        showPicture();
}

void ImageBox::clearPicture()
{
    m_picture = QPixmap();
    m_path.clear();
    clear();
}

void ImageBox::setStretch(bool on)
{
    m_stretch = on;
    showPicture();
}

void ImageBox::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showPicture();
}

void ImageBox::showPicture()
{
    if (m_picture.isNull())
        return;
    setPixmap(m_stretch && !size().isEmpty()
                  ? m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  : m_picture);
}
