#pragma once
// Whether every text a filled print sheet shows reaches the paper and the
// screen whole, legible and clear of every other text.

#include "platform/print/PrtSheet.h"

#include <QStringList>

#include <memory>

class PrinterSurface;

// The faults of a sheet in one or more states (the same sheet with other
// texts in its labels), one fault a line:
//  - drawn on paper (a band `bandWidth` twips wide centred on A4, as the
//    preview windows print it) or on the screen, a shown text that is cut,
//    smaller than three quarters of its label's font, or whose ink runs into
//    another text's, past the sheet's label area or under a picture beside
//    its label;
//  - printed to a PDF file in `pdfFolder` named after `name`, the pages of
//    each state one after the other, a shown text that pdftotext does not find whole on its page
//    (allowing line breaks where the text was set on lines).
class SheetTextCheck
{
public:
    SheetTextCheck(int bandWidth, const QString &pdfFolder, const QString &name);
    ~SheetTextCheck();

    // Checks the sheet as it stands and prints its pages on the next pages.
    void add(const PrtSheet &sheet);
    // Ends the PDF file and reads its text: every fault found.
    QStringList faults();
    // The PDF file, once faults() has ended it.
    QString pdfFile() const { return m_pdfFile; }

private:
    int m_bandWidth;
    std::unique_ptr<PrinterSurface> m_pdf;
    QStringList m_faults;
    std::vector<QStringList> m_pages; // the texts each page must show whole
    QString m_pdfFile;
};

// How pdftotext gives a page's text: laid out as the page shows it, or in
// the order the texts were drawn (a text set on lines keeps its lines
// together there).
enum class PdfTextOrder { Layout, Drawn };

// The text of each page of a PDF file, each run of blanks made one blank;
// empty when the file cannot be read.
QStringList aszPdfPageTexts(const QString &pdfFile, PdfTextOrder order = PdfTextOrder::Layout);
