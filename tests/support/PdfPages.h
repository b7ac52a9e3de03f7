#pragma once
// Turns a page of a PDF file into a picture with poppler's pdftoppm,
// so that a test can look at what a printed document shows.

#include <QImage>
#include <QString>

// A page (from 1) at the given resolution; a null image when the file
// cannot be read or pdftoppm is missing (errorText says which).
QImage pdfPage(const QString &pdfPath, int page, int dpi, QString *errorText = nullptr);
inline QImage pdfFirstPage(const QString &pdfPath, int dpi, QString *errorText = nullptr)
{
    return pdfPage(pdfPath, 1, dpi, errorText);
}

// Share of pixels that are not near-white (0 for a blank page).
double inkShare(const QImage &page);
