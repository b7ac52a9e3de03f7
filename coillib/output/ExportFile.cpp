/*
 * Builds the export text for the rating a Calcoli holds and writes it in one replacing write to
 * VEKexp.txt in the library's folder. exportLines reads the coil parts and forms every value as a
 * label and value pair, in the order the lines appear in the file. OutputFile joins the pairs with
 * CRLF into one string before any file is touched. A CalcError raised while forming removes the
 * previous export and is rethrown. After that, leftovers of cut-short writes are cleared, a write
 * note is held beside the path for the write, and bWriteWholeFile writes the bytes; a failed write
 * raises errPathFileAccess with the path and the reason.
 */
#include "coillib/output/ExportFile.h"

#include "coillib/model/Calcoli.h"
#include "coillib/model/Database.h"
#include "coillib/model/Failure.h"
#include "coillib/model/Globals.h"
#include "coillib/model/NumberText.h"
#include "platform/files/HeldFolder.h"
#include "platform/files/WholeFile.h"
#include "platform/files/WriteNote.h"

#include <QFile>

#include <utility>
#include <vector>

namespace brumo::output {

namespace {

using text::singleText;

// A number value: a blank or the minus sign, the digits with the regional
// separator, a blank (" 0 ", "-2,5 ").
std::string number(double v)
{
    // The value is cut to a Single first, so the text shows it as a Single does. Only a
    // non-negative value gets the leading blank, which stands where a minus sign would be: both
    // signs start their digits in the same column.
    const float f = toSingle(v);
    return (f < 0.0f ? singleText(f) : " " + singleText(f)) + " ";
}

// The same Single text without the blanks, used inside the combined values whose parts carry their
// own separators ("  X  ", " x ").
std::string digits(double v) { return singleText(toSingle(v)); }

// Each part is read once here, and every value is formed before any line is written. A conversion
// or a division that fails raises out of this function while the file is still untouched.
std::vector<std::pair<const char *, std::string>> exportLines(Calcoli &c)
{
    const RefPtr<_clAletta> aletta = c.Aletta();
    const RefPtr<_clBatteria> batt = c.Batt();
    const RefPtr<_clTubi> tubi = c.Tubi();
    const RefPtr<_clRefrigeranti> refrig = c.Refrig();
    const RefPtr<_clVentilatori> vent = c.Vent();
    // Values that several lines use are read once and kept as doubles, so each product is formed
    // in double and only then cut to a Single by digits or number.
    const double palt = aletta->Palt(), ptr = aletta->Ptr();
    const double portglo = refrig->Portglo(), denl = c.Denl();
    // The pressure line adds PercCurva / 100 * PercCurva to dpv, as its label spells it: dpv 50
    // and PercCurva 10 give 50 + 0.1 * 10 = 51.
    const double percCurva = vent->PercCurva();

    // Labels as the file has always carried them (blanks included).
    return {
        {"siglaal()= ", c.siglaal()},
        {"(Aletta.Palt * 1000) & X & (Aletta.Ptr * 1000)= ",
         digits(palt * 1000.0) + "  X  " + digits(ptr * 1000.0) + "  " + globals().DisposizioneTubi},
        {"Tubi.Dit * 1000 & Tubi.TipoTuboS & Tubi.Mattub= ",
         digits(double(tubi->Dit()) * 1000.0) + "  " + tubi->TipoTuboS() + "  " + tubi->Mattub()},
        {"Refrig.Nome= ", refrig->Nome()},
        {"Batt.Ntubiutilizzati= ", number(batt->Ntubiutilizzati())},
        {"Batt.ntsalt= ", number(batt->ntsalt())},
        {"Batt.Volint= ", number(batt->Volint())},
        {"(Aletta.Palt * 1000 * Batt.ntubi) &  x  & (Batt.Lpacco * 1000) &  x  & (Batt.nr * Aletta.Ptr * 1000)= ",
         digits(palt * 1000.0 * batt->Ntubi()) + " x " + digits(double(batt->Lpacco()) * 1000.0) + " x "
             + digits(ptr * batt->nr() * 1000.0)},
        {"A0= ", number(c.A0())},
        {"af= ", number(c.af())},
        {"ai= ", number(c.ai())},
        {"Batt.Tariaingr= ", number(batt->Tariaingr())},
        {"Batt.Urariaingr= ", number(batt->Urariaingr())},
        {"tariausc= ", number(c.tariausc())},
        {"urariausc= ", number(c.urariausc())},
        {"Batt.Portaria= ", number(batt->Portaria())},
        {"Batt.Massica= ", number(batt->Massica())},
        {"Batt.Vf= ", number(batt->Vf())},
        {"dpv + ((Vent.PercCurva / 100) * Vent.PercCurva)= ", number(c.dpv() + percCurva / 100.0 * percCurva)},
        {"Batt.nts= ", number(batt->nts())},
        {"Batt.Patm= ", number(batt->Patm())},
        {"Batt.Altitudine= ", number(batt->Altitudine())},
        {"Refrig.tingrfl= ", number(refrig->tingrfl())},
        {"Refrig.tuscfl= ", number(refrig->tuscfl())},
        {"Refrig.Portglo * 3600= ", number(portglo * 3600.0)},
        {"((Refrig.Portglo / denl) * 3600) * 1000= ", number(divide(portglo, denl) * 3600.0 * 1000.0)},
        {"(((Refrig.Portglo / denl) * 3600) / Batt.Nalim) * 1000= ",
         number(divide(divide(portglo, denl) * 3600.0, batt->Nalim()) * 1000.0)},
        {"ul= ", number(c.Ul())},
        {"dpr= ", number(c.dpr())},
        {"media= ", c.Media()},
        {"resa= ", number(c.resa())},
        {"qqsens= ", number(c.qqsens())},
        {"denaria= ", number(c.denaria())},
        {"cparia= ", number(c.cparia())},
        {"tr= ", number(c.tr())},
        {"xingr= ", number(c.xingr())},
        {"xusc= ", number(c.xusc())},
        {"tmediasup= ", number(c.tmediasup())},
        {"denl= ", number(c.Denl())},
        {"cpl= ", number(c.cpl())},
        {"viscl= ", number(c.Viscl())},
        {"condl= ", number(c.condl())},
    };
}

// The export by the path the library writes it by, in its folder wherever
// that has moved.
QString exportFile()
{
    // libraryFile resolves the name in the library's folder; OutputFile and exportFilePath both go
    // through this, so they name the same file.
    return libraryFile(QStringLiteral("VEKexp.txt"));
}

} // namespace

// The path as it stands now, as text; OutputFile puts it in its access error.
std::string exportFilePath() { return szPathNow(exportFile()).toStdString(); }

void OutputFile(Calcoli &calc)
{
    // The path is resolved once, so the removal on a failed value and the write both act on the
    // same file.
    const QString path = exportFile();
    // The whole content is built in memory first; only after that do the leftover clearing and the
    // write run.
    std::string content;
    try {
        for (const auto &[label, value] : exportLines(calc))
            content += label + value + "\r\n";
    } catch (const CalcError &) {
        // The previous export goes, so no file from an earlier rating stays behind for this one.
        // The same CalcError is then rethrown to the caller.
        QFile::remove(path);
        throw;
    }
    // What an export a kill cut short left goes first; an export under way
    // in another process (the library has no instance lock) holds its note
    // and keeps its file. A failed write leaves the previous export as it
    // was.
    vRemoveWriteLeftoversBeside(path);
    // The note is a local object, so it stays in place from here until OutputFile returns, which
    // covers the write below.
    CWriteNote note(path, NotePlace::Beside);
    QString reason;
    // The bytes of the string are written as they are, with the note's steps passed to the write;
    // on failure `reason` holds the cause, which goes into the raised message.
    if (!bWriteWholeFile(path, QByteArray(content.data(), qsizetype(content.size())), &reason, std::nullopt,
                         note.steps()))
        raise(errPathFileAccess, "Path/File access error: " + exportFilePath() + ": " + reason.toStdString());
}

} // namespace brumo::output
