#include "shell/Artwork.h"

#include <QCoreApplication>
#include <QResource>

namespace shell {

namespace {

// A picture the build drew (scripts/drawartwork.cpp), as an image of the
// given size and format over the pixels the program carries; a null image
// when it does not carry them whole.
QImage imgDrawn(const QString &name, const QSize &size, QImage::Format format)
{
    const QResource res(QStringLiteral(":/artwork/") + name);
    const QByteArray pixels = res.uncompressedData();
    const QImage img(reinterpret_cast<const uchar *>(pixels.constData()), size.width(), size.height(), format);
    if (img.isNull() || pixels.size() != img.sizeInBytes())
        return QImage();
    // Pixels kept as they are lie in the program for its whole life: they
    // are shown where they lie, never copied.
    return res.compressionAlgorithm() == QResource::NoCompression ? img : img.copy();
}

// The icon made once, released with the application.
QIcon *gpIcon = nullptr;

} // namespace

QImage imgMainBack(const QSize &size)
{
    if (size == kMainBackgroundSize) {
        const QImage drawn = imgDrawn(QStringLiteral("background.rgb32"), size, QImage::Format_RGB32);
        if (!drawn.isNull())
            return drawn;
    }
    return imgMainBackground(size);
}

QIcon icoProgram()
{
    if (!gpIcon) {
        gpIcon = new QIcon;
        for (int s : kaiIconSizes) {
            const QImage drawn = imgDrawn(QStringLiteral("icon_%1.argb32").arg(s), QSize(s, s),
                                          QImage::Format_ARGB32_Premultiplied);
            gpIcon->addPixmap(QPixmap::fromImage(drawn.isNull() ? imgProgramIcon(s) : drawn));
        }
        qAddPostRoutine([] {
            delete gpIcon;
            gpIcon = nullptr;
        });
    }
    return *gpIcon;
}

} // namespace shell
