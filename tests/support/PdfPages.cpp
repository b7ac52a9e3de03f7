/*
 * Renders one page of a PDF file into a QImage by running pdftoppm into a temporary folder, and
 * measures how much of a page image is ink. pdfPage reports each failure through errorText and
 * returns a null image, which inkShare takes as a blank page.
 */
#include "support/PdfPages.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

QImage pdfPage(const QString &pdfPath, int page, int dpi, QString *errorText)
{
    auto fail = [errorText](const QString &text) {
        if (errorText)
            *errorText = text;
        return QImage();
    };
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty())
        return fail(QStringLiteral("pdftoppm is not installed (poppler-utils)"));
    // The folder and the PNG in it are removed when pdfPage returns, after the picture has been
    // read into memory.
    QTemporaryDir dir;
    if (!dir.isValid())
        return fail(QStringLiteral("no temporary folder"));
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess p;
    // -singlefile makes pdftoppm write prefix.png with no page number in the name, and -f and -l
    // with the same number limit it to that one page.
    p.start(tool, {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"), QString::number(dpi),
                   QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdfPath, prefix});
    // A run past 60 seconds, a crash or a non-zero exit code all fail, with pdftoppm's error
    // output as the text.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fail(QStringLiteral("pdftoppm failed: ") + QString::fromLocal8Bit(p.readAllStandardError()));
    QImage picture(prefix + QStringLiteral(".png"));
    if (picture.isNull())
        return fail(QStringLiteral("pdftoppm wrote no page"));
    return picture;
}

double inkShare(const QImage &page)
{
    // A null image returns 0 here, before its zero area could be divided by.
    if (page.isNull())
        return 0.0;
    const QImage img = page.convertToFormat(QImage::Format_RGB32);
    qint64 ink = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        // A pixel whose grey value is below 200 of 255 counts as ink; a light grey of 210 counts
        // as blank.
        for (int x = 0; x < img.width(); ++x)
            if (qGray(line[x]) < 200)
                ++ink;
    }
    return double(ink) / (double(img.width()) * img.height());
}
