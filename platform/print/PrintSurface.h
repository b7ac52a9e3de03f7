#pragma once
// One printed document, drawn in twips (1440 to the inch) on A4 portrait
// pages. The same drawing goes to a printer or a PDF file (PrinterSurface),
// onto a widget (PainterSurface) or into a list that tests read
// (RecordingSurface).
//
// Coordinates count from the top-left corner of the page's printable area,
// shifted by the offset in force: a caller that centres a band of width w on
// the paper sets the offset to ((pageSize().width() - w) / 2, 0) and then
// draws in the band's own coordinates.
//
// This piece knows nothing of the program or the coil library; both print
// through it.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPoint = 20;
inline constexpr int kA4WidthTw = 11906;  // 210 mm
inline constexpr int kA4HeightTw = 16838; // 297 mm

// A font as a window designs it. The faces of the original desktop ("MS Sans
// Serif", "Arial") are drawn with the sans face installed.
struct PrintFont
{
    QString family;
    double pointSize = 9.75;
    bool bold = false;
    bool italic = false;

    bool operator==(const PrintFont &) const = default;
};

enum class PrintAlign { Left, Center, Right };

class PrintSurface
{
public:
    virtual ~PrintSurface() = default;

    // Size of the printable area, in twips.
    virtual QSize pageSize() const = 0;

    // Everything drawn afterwards is shifted by this much (twips).
    void setOffset(QPoint offset) { m_offset = offset; }
    QPoint offset() const { return m_offset; }

    // One line of text whose top lies on the box's top. Left starts at the
    // box's left edge and may run past its right edge; Center and Right place
    // the text within the box's width. With clip, nothing shows outside the box.
    void drawText(const QRect &box, const QString &text, const PrintFont &font,
                  PrintAlign align = PrintAlign::Left, bool clip = false);
    // A thin black line.
    void drawLine(QPoint from, QPoint to);
    // The picture stretched to the box; a null picture draws nothing.
    void drawPicture(const QRect &box, const QImage &picture);
    // A new page; one the backend refuses leaves the document short: its
    // end reports it as not completed, and it is abandoned.
    void newPage();

    // Ends the document: the printer receives it, the PDF file is complete.
    // False when it could not be produced (a page was refused, the end
    // failed); errorText() then says why. Nothing is drawn after the end.
    bool endDocument();
    bool ended() const { return m_ended; }
    QString errorText() const { return m_error; }

    // The file the document was written to (a PDF), empty when it went to a
    // printer or nowhere.
    virtual QString outputFile() const { return {}; }

protected:
    // The drawing of each backend, in page coordinates (offset applied).
    virtual void doText(const QRect &box, const QString &text, const PrintFont &font, PrintAlign align, bool clip) = 0;
    virtual void doLine(QPoint from, QPoint to) = 0;
    virtual void doPicture(const QRect &box, const QImage &picture) = 0;
    // False when the page is refused.
    virtual bool doNewPage() = 0;
    virtual bool doEnd() = 0;

    void setError(const QString &text) { m_error = text; }

private:
    QPoint m_offset;
    QString m_error;
    bool m_ended = false;
    bool m_pageRefused = false;
};

// Where a document goes: the installed printer whose device name is exactly
// printerName (letter case included); when there is none, a PDF file named
// after documentName in pdfFolder.
struct PrintTarget
{
    QString printerName;
    QString pdfFolder;
    QString documentName;
};

// Opens a document on the target through the factory in use (a printer or
// PDF surface, unless a test installed a recorder).
std::unique_ptr<PrintSurface> openPrintSurface(const PrintTarget &target);

using PrintSurfaceFactory = std::function<std::unique_ptr<PrintSurface>(const PrintTarget &)>;
// Installs a factory (an empty one restores the printer factory) and returns
// the previous one.
PrintSurfaceFactory setPrintSurfaceFactory(PrintSurfaceFactory factory);
