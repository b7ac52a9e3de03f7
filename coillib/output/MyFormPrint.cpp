// "Print Form": the result sheet on paper, each text and line at its
// container's place plus its own, the way the window has always printed it.
#include "coillib/output/MyForm.h"

#include "coillib/model/Calcoli.h"
#include "coillib/model/Database.h"
#include "coillib/model/Globals.h"
#include "coillib/model/Messages.h"
#include "coillib/output/MyFormLayout.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrinterSurface.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QScrollBar>

namespace brumo::output {

namespace {

// The printer's own font: only bold and italic follow the control.
PrintFont printerFont(const QWidget *w)
{
    return PrintFont{QStringLiteral("Arial"), 8.25, w->font().bold(), w->font().italic()};
}

// The printer of exactly that device name; otherwise the current printer,
// the system's default (a PDF file beside the library when there is none).
QString printerFor(const QString &deviceName)
{
    const QString exact = PrinterSurface::installedPrinter(deviceName);
    return exact.isEmpty() ? QPrinterInfo::defaultPrinterName() : exact;
}

} // namespace

void MyForm::printSheet()
{
    VScroll1()->setValue(0);   // the sheet back at its top

    const QString device = QString::fromStdString(current().CalcComuni()->PrtName());
    std::unique_ptr<PrintSurface> paper = openPrintSurface(
        {printerFor(device), QString::fromStdString(libraryFolder()), QStringLiteral("VEK result sheet")});
    // The window's width centred across the page.
    paper->setOffset(QPoint((paper->pageSize().width() - kMyFormWidthTw) / 2, 0));

    // Only the immediate container's place is added, and only its own
    // visibility counts: a hidden label of a visible frame prints, nothing
    // of a hidden frame does.
    for (const Control &c : m_controls) {
        if (c.container == this || c.container->isHidden())
            continue;
        const QPoint origin = geometryTw(c.container).topLeft();
        const CtlDef &d = *c.def;
        switch (d.kind) {
        case CtlKind::Label:
        case CtlKind::TextBox: {
            const QString text = d.kind == CtlKind::Label ? static_cast<QLabel *>(c.widget)->text()
                                                          : static_cast<QLineEdit *>(c.widget)->text();
            paper->drawText(geometryTw(c.widget).translated(origin), text, printerFont(c.widget));
            break;
        }
        case CtlKind::Line:
            paper->drawLine(origin + QPoint(d.left, d.top), origin + QPoint(d.width, d.height));
            break;
        default:
            break;
        }
    }
    paper->drawPicture(QRect(8618, 510, 1701, 851), m_logo);

    if (!paper->endDocument())
        showMessage("The sheet could not be printed: " + paper->errorText().toStdString(), msgCritical, "Ouput Video");
    else if (!paper->outputFile().isEmpty())
        showMessage("No printer is installed: the sheet was written to " + paper->outputFile().toStdString(),
                    msgInformation, "Ouput Video");
}

} // namespace brumo::output
