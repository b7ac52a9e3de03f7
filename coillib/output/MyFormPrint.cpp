// "Print Form": the result sheet on paper through the sheet renderer, which
// prints it the way the window has always printed it: each text and line at
// its container's place plus its own, every text of a shown frame in the
// printer's font (the layout's "printer" line), the logo last.
#include "coillib/output/MyForm.h"

#include "coillib/model/Calcoli.h"
#include "coillib/model/Database.h"
#include "coillib/model/Globals.h"
#include "coillib/model/Messages.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/Printers.h"

#include <QLineEdit>
#include <QScrollBar>

namespace brumo::output {

namespace {

// The printer of exactly that device name; otherwise the current printer,
// the system's default (a PDF file beside the library when there is none).
QString printerFor(const QString &deviceName)
{
    const QString exact = PrinterSurface::installedPrinter(deviceName);
    return exact.isEmpty() ? szDefaultPrinter() : exact;
}

} // namespace

void MyForm::printSheet()
{
    VScroll1()->setValue(0);   // the sheet back at its top
    // The sheet prints the frames where the window has them and the text
    // boxes' texts.
    for (const PrtFrameSpec &spec : m_sheet.layout().frames) {
        const QWidget *f = frame(spec.name);
        m_sheet.setFrame(spec.name, geometryTw(f), !f->isHidden());
    }
    for (const PrtLabelSpec &l : m_sheet.layout().labels)
        if (l.textBox)
            m_sheet.setCaption(l.name, static_cast<QLineEdit *>(control(l.name))->text());

    const QString device = QString::fromStdString(current().CalcComuni()->PrtName());
    std::unique_ptr<PrintSurface> paper = openPrintSurface(
        {printerFor(device), libraryFile(QString()), QStringLiteral("VEK result sheet")});
    // The window's width centred across the page.
    paper->setOffset(QPoint((paper->pageSize().width() - kMyFormWidthTw) / 2, 0));

    m_sheet.render(*paper, PrtSheet::Target::Paper);

    if (!paper->endDocument())
        showMessage("The sheet could not be printed: " + paper->errorText().toStdString(), msgCritical, "Ouput Video");
    else if (!paper->outputFile().isEmpty())
        showMessage("No printer is installed: the sheet was written to " + paper->outputFile().toStdString(),
                    msgInformation, "Ouput Video");
}

} // namespace brumo::output
