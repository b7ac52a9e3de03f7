// The output actions of the selection windows on the current grid row: the
// printed sheet, the text file, the cart row and the technical sheet.
#include "selection/SelWindow.h"

#include "catalogue/Loaders.h"
#include "catalogue/Pictures.h"
#include "catalogue/ScratchTables.h"
#include "foundation/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/ReportText.h"
#include "foundation/SqlText.h"
#include "foundation/StdMessages.h"
#include "foundation/TextFile.h"
#include "foundation/ValueConversions.h"
#include "foundation/WriteNote.h"
#include "platform/AppFolder.h"
#include "platform/DataGrid.h"
#include "platform/MessageSink.h"
#include "platform/WaitCursor.h"
#include "platform/files/Descriptor.h"
#include "selection/ProgramFiles.h"
#include "shell/DialogResult.h"
#include "shell/PrtForm.h"
#include "shell/StaticTables.h"
#include "shell/TechSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>

#include <fcntl.h>

namespace {

QString slotText(const shell::StPrt &rec, int slot)
{
    return slot < 0 ? QString() : rec[slot];
}

QString szFolderRefusal(const QString &path)
{
    return szTranslate(QStringLiteral("Il nome indica una cartella, non un file")) + QLatin1Char('\n')
        + QDir::toNativeSeparators(QDir::cleanPath(path));
}

// Why the result list may not be written to the name in the folder open as
// `folder` (reached by `path`), as the message that says so: a folder, or a
// file of the program (named); empty when it may.
QString szRefusalIn(int folder, const QString &name, const QString &path)
{
    if (fileEntryBehind(folder, name).kind == FileEntry::Kind::Folder)
        return szFolderRefusal(path);
    const QString own = szProgramFileIn(folder, QFileInfo(path).absolutePath(), name);
    if (!own.isEmpty())
        return szTranslate(QStringLiteral("Il file è usato dal programma e non può essere sostituito"))
            + QLatin1Char('\n') + own;
    return {};
}

// Where the list goes, as the user was asked about it: the folder the path
// led to and what stood at the name.
struct StListPlace
{
    FileEntry folder;
    FileEntry atName;
};

// Whether the result list may be written to `path`: never over a folder or
// a file of the program (a message names it), and over anything else that
// stands at the name only when the user says so; a link is shown with where
// it points. `shown` gets the place as it was when the user was asked.
bool bMayWriteList(const QString &path, StListPlace &shown)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty()) {
        vMsgErrTxt(szFolderRefusal(path));
        return false;
    }
    const QByteArray folderPath = QFile::encodeName(info.absolutePath());
    const Descriptor folder(::open(folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return true; // nothing to ask: the write says that it cannot
    const QString refusal = szRefusalIn(folder.get(), info.fileName(), path);
    if (!refusal.isEmpty()) {
        vMsgErrTxt(refusal);
        return false;
    }
    shown = {fileEntryOf(folder.get()), fileEntryAt(folder.get(), info.fileName())};
    if (!shown.atName.exists())
        return true;
    QString name = QDir::toNativeSeparators(QDir::cleanPath(path));
    if (shown.atName.kind == FileEntry::Kind::Link)
        name += QStringLiteral(" -> ") + QDir::toNativeSeparators(shown.atName.linkTarget);
    // Return answers No: nothing is replaced without a deliberate Yes.
    const MsgRequest question{szTranslate(QStringLiteral("Il file esiste già. Sostituirlo?")) + QLatin1Char('\n') + name,
                              kMsgTitle, MsgIcon::Question, MsgButtons::YesNo, kAnsNo};
    return messageSink().show(question) == kAnsYes;
}

} // namespace

QString szPrintRow(const QStringList &cells, const std::vector<int> &widths)
{
    return szFixedLine(cells, widths, QStringLiteral(" | "));
}

void CSelWindow::vSetCustomerFields(QString *cus, QString *no0, QString *no1, QString *sfx)
{
    m_pCus = cus;
    m_pNo0 = no0;
    m_pNo1 = no1;
    m_pSfx = sfx;
}

QString CSelWindow::szCurCell(int col) const
{
    return xaGrid.value(TG->currentRow(), col).toString().trimmed();
}

StItem CSelWindow::stCurItem() const
{
    StItem item;
    item.iFami = int16(iVar(xaGrid.value(TG->currentRow(), m_spec.iGridFamCol)));
    item.iGamm = int16(iVar(xaGrid.value(TG->currentRow(), m_spec.iGridGamCol)));
    item.szCod = szCurCell(m_spec.iGridCodCol);
    return item;
}

int16 CSelWindow::iChosenSupply() const
{
    const StSelCommon &sel = stCommon();
    return sel.szDesAlim.trimmed().isEmpty() ? int16(-1) : sel.iBitAlim;
}

QStringList CSelWindow::aszPrt0Row(int row) const
{
    QStringList cells;
    for (int c = 1; c <= 10; ++c)
        cells << xaGrid.value(row, c).toString().trimmed();
    return cells;
}

QString CSelWindow::szCartOptions() const
{
    return m_pSfx ? m_pSfx->trimmed() : QString();
}

// ------------------------------------------------------------------ print record

shell::StPrt CSelWindow::stPrtRec()
{
    shell::StPrt rec;
    shell::vInitPrtRec(rec, m_spec.iType, iCalcMode() == 0 ? 1 : 0);
    vFillPrtRec(rec);
    return rec;
}

namespace {

// Copies the grid into "TbPrt0", one row per grid row, in one transaction.
void vGridToPrt0(const VariantArray &xa, const std::function<QStringList(int)> &rowTexts)
{
    vClearPrt0();
    CScratchBatch batch;
    for (int row = 0; row <= xa.upperRow(); ++row) {
        QVariantList values;
        const QStringList cells = rowTexts(row);
        for (int c = 0; c < 10; ++c)
            values << szSqlText(c < cells.size() ? cells[c] : QString());
        values << szSqlText(cells.size() > 10 ? cells[10] : QString());
        vSavePrt0Row(values);
    }
    batch.vCommit();
}

// The header every sheet carries: version, "Utente", company, title, date.
void vFillSheetHeader(shell::PrtForm &frm, const shell::StPrt &rec)
{
    for (const char *name : {"Ver", "Ute", "Usr", "PRT", "Dat"})
        frm.setCaption(QString::fromLatin1(name), rec[shell::iPrtNdx(QString::fromLatin1(name))]);
}

} // namespace

// ------------------------------------------------------------------ actions

void CSelWindow::vShowTechSheet()
{
    shell::PrtForm frm(m_spec.prtKind, this);
    {
        WaitCursor wait(this);
        const shell::StPrt rec = stPrtRec();
        shell::vPrtFormReset(frm);
        vFillSheetHeader(frm, rec);
        // The chosen row's model line, then its data sheet; the sheet shown
        // alone names the defrost only for a selection. Its fan data say
        // which supply they hold for, as on the printed sheet.
        frm.setCaption(QStringLiteral("F000"), rec[307]);
        StItem item = stCurItem();
        const auto [des, sfx] = iCalcMode() == 0 ? techSheetTexts() : std::pair<QString, QString>{};
        shell::vFillTechSheet(frm, item, m_spec.iType, iTechOrient(), des, sfx, iTechVariant(), iChosenSupply());
    }
    frm.exec();
}

void CSelWindow::vPrintPreview()
{
    vAskCustomer();
    shell::PrtForm frm(m_spec.prtKind, this);
    {
        WaitCursor wait(this);
        try {
            vGridToPrt0(xaGrid, [this](int row) { return aszPrt0Row(row); });
        } catch (const CScratchError &e) {
            // No sheet of a stale list.
            vMsgErrTxt(e.text());
            return;
        }
        CRecordset rs;
        gszSql = QStringLiteral("Select * from TbPrt0");
        if (!goDatabase().RSOpen(kCatalogue, gszSql, rs))
            return;
        const shell::StPrt rec = stPrtRec();
        shell::vPrtFormReset(frm);
        vFillSheetHeader(frm, rec);
        const QString cus = m_pCus ? m_pCus->trimmed() : QString();
        if (!cus.isEmpty())
            frm.setCaption(QStringLiteral("Cli"), szTranslate(QStringLiteral("Riferimento Cliente")));
        frm.setCaption(QStringLiteral("Cus"), cus);
        frm.setCaption(QStringLiteral("NO0"), m_pNo0 ? m_pNo0->trimmed() : QString());
        frm.setCaption(QStringLiteral("NO1"), m_pNo1 ? m_pNo1->trimmed() : QString());
        const bool selezione = iCalcMode() == 0;
        for (const SelPrtLabel &l : m_spec.prtLabels)
            if (selezione || !l.bSelOnly)
                frm.setCaption(QString::fromLatin1(l.label), rec[l.slot]);
        vFillPrtForm(frm, rec);
        // Below the results, the data sheet of the current row's model,
        // whose fan data say which supply they hold for when the sheet
        // states another one for the unit.
        StItem item = stCurItem();
        const auto [des, sfx] = techSheetTexts();
        shell::vFillTechSheet(frm, item, m_spec.iType, iTechOrient(), des, sfx, iTechVariant(), iChosenSupply());
    }
    // The preview is the user's to read and print: the normal pointer.
    frm.exec();
}

QStringList CSelWindow::aszFileLines()
{
    const shell::StPrt rec = stPrtRec();
    QStringList lines;
    auto blank = [&lines](int n) {
        for (int i = 0; i < n; ++i)
            lines << QString();
    };
    const StTitle &title = gaTitles.at(std::size_t(m_spec.iTitle));
    // Every text is whole: one longer than its column (a long company, a
    // date such as "14 Dec 2024", an option) pushes its line on.
    lines << szFixedLine({szTranslate(QStringLiteral("Stampa")) + QLatin1Char(' ') + title.szTitle, rec[0]}, {-40, -8},
                         QStringLiteral("   "));
    blank(2);
    lines << szFixedLine({rec[1], rec[2], rec[4]}, {-40, -30, -10});
    blank(2);
    const QString cus = m_pCus ? m_pCus->trimmed() : QString();
    if (!cus.isEmpty())
        lines << szTranslate(QStringLiteral("Riferimento Cliente")) + QLatin1Char(' ') + cus;
    for (const QString *note : {m_pNo0, m_pNo1})
        if (note && !note->trimmed().isEmpty())
            lines << note->trimmed();
    blank(2);
    for (const SelFileLine &l : m_spec.fileLines) {
        const QString label = slotText(rec, l.label);
        switch (l.kind) {
        case SelLine::Value:
            lines << szFixedLine({label, slotText(rec, l.unit), slotText(rec, l.value)}, {-55, -15, 15});
            break;
        case SelLine::Option:
            lines << szFixedLine({label, slotText(rec, l.unit), slotText(rec, l.value)}, {-55, -15, -15});
            break;
        case SelLine::Text:
            lines << szFixedLine({label, slotText(rec, l.value)}, {-55, -30});
            break;
        case SelLine::Blank:
            lines << QString();
            break;
        }
    }
    blank(3);
    const std::size_t half = m_spec.fileHead.size() / 2;
    QStringList captions, units;
    for (std::size_t k = 0; k < m_spec.fileHead.size(); ++k)
        (k < half ? captions : units) << slotText(rec, m_spec.fileHead[k]);
    lines << szPrintRow(captions, m_spec.fileWidths) << szPrintRow(units, m_spec.fileWidths);

    vGridToPrt0(xaGrid, [this](int row) { return aszPrt0Row(row); });
    CRecordset rs;
    gszSql = QStringLiteral("Select * from TbPrt0 ORDER BY iPri_Key");
    if (goDatabase().RSOpen(kCatalogue, gszSql, rs))
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (std::size_t k = 0; k < m_spec.fileWidths.size(); ++k)
                cells << szVar(rs.Value(k < 10 ? QStringLiteral("sz%1").arg(k) : QStringLiteral("szA")));
            lines << szPrintRow(cells, m_spec.fileWidths);
        }

    lines << szFixedLine({rec[435].trimmed()}, {-180});
    blank(2);
    lines << szFixedLine({rec[307].trimmed()}, {-180});
    QStringList foot;
    for (int slot : m_spec.fileFoot)
        foot << slotText(rec, slot);
    lines << szPrintRow(foot, m_spec.fileWidths);
    return lines;
}

bool CSelWindow::bWriteFile(const QString &name)
{
    const QString path = QDir(szAppFolder()).absoluteFilePath(QDir::fromNativeSeparators(name.trimmed()));
    QStringList lines;
    try {
        lines = aszFileLines();
    } catch (const CScratchError &e) {
        // The list could not be written to "TbPrt0": no file of a stale list.
        vMsgErrTxt(e.text());
        return false;
    }
    StListPlace shown;
    if (!bMayWriteList(path, shown))
        return false;
    // The checks hold in the folder the write opened, whatever the path
    // leads to meanwhile, from before anything is made there to the moment
    // the list takes the name: the name there is still no folder or file of
    // the program, and the folder and the name hold what the user was shown
    // (nothing at the name, when no question came). The write replaces what
    // stands at the name, a link too, and never writes where a link points.
    const QString fileName = QFileInfo(path).fileName();
    QString refusal;
    WholeFileSteps steps;
    steps.mayWriteIn = [&](int folder, const FileEntry &now) {
        refusal = szRefusalIn(folder, fileName, path);
        return refusal.isEmpty() && fileEntryOf(folder) == shown.folder && now == shown.atName;
    };
    // A list that replaces a file is noted while it has a name of its own
    // (foundation/WriteNote.h): a kill there leaves nothing the next start
    // does not remove.
    CWriteNote note(szWriteNotePath());
    if (iWriteTextLines(path, lines, note.steps(steps)))
        return true;
    vMsgErrTxt(!refusal.isEmpty() ? refusal
                                  : szTranslate(QStringLiteral("Impossibile scrivere il file")) + QLatin1Char('\n')
                                        + QDir::toNativeSeparators(path));
    return false;
}
