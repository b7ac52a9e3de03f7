#include "shell/TechSheet.h"

#include "catalogue/CollVariants.h"
#include "catalogue/Loaders.h"
#include "catalogue/Pictures.h"
#include "foundation/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/SystemInfo.h"
#include "foundation/Units.h"
#include "foundation/ValueConversions.h"
#include "platform/AppFolder.h"
#include "shell/PrtForm.h"
#include "shell/StaticTables.h"

#include <bit>

namespace shell {

QString gszTecImg;

namespace {

// Grid captions the sheet borrows (entries of gaszGridCap).
enum : int { capFinPitch = 2, capDefrost = 18, capPowerInput = 19, capSoundPower = 20 };

// The folder of the technical drawings under the program folder.
const QString kszTecFolder = QStringLiteral("IMG\\TecS\\");

// The dimension letters of the two lines under a drawing, and of the hidden
// grid with the first of each letter's two labels.
const char kaszDimLine[2][8] = {"ABCDEFG", "HLMNPQR"};
struct DimCell
{
    char letter;
    const char *label; // letter label; the value label is the next number
};
const DimCell kaDimGrid[] = {
    {'A', "Q000"}, {'B', "Q002"}, {'C', "Q004"}, {'D', "Q006"}, {'E', "Q008"}, {'F', "Q010"},
    {'G', "Q100"}, {'H', "Q102"}, {'I', "Q104"}, {'L', "Q106"}, {'M', "Q108"}, {'N', "Q110"},
    {'O', "Q200"}, {'P', "Q202"}, {'Q', "Q204"}, {'R', "Q206"}, {'S', "Q208"}, {'T', "Q210"},
    {'U', "Q300"}, {'V', "Q302"}, {'Z', "Q304"},
};

const QString &szQuota(const StItem &item, char letter)
{
    const QString *const fields[] = {
        &item.szQuotaA, &item.szQuotaB, &item.szQuotaC, &item.szQuotaD, &item.szQuotaE, &item.szQuotaF,
        &item.szQuotaG, &item.szQuotaH, &item.szQuotaI, &item.szQuotaJ, &item.szQuotaK, &item.szQuotaL,
        &item.szQuotaM, &item.szQuotaN, &item.szQuotaO, &item.szQuotaP, &item.szQuotaQ, &item.szQuotaR,
        &item.szQuotaS, &item.szQuotaT, &item.szQuotaU, &item.szQuotaV, &item.szQuotaW, &item.szQuotaX,
        &item.szQuotaY, &item.szQuotaZ};
    return *fields[letter - 'A'];
}

// The label after another in its line: "Q000" -> "Q001".
QString szNextLabel(const char *label)
{
    QString next = QString::fromLatin1(label);
    next[3] = QChar(next[3].unicode() + 1);
    return next;
}

// One row of the sheet: the caption, unit and value labels of line `line`
// from position `pos` (0 or 3). A row without a unit leaves its unit label
// as the reset left it.
class SheetRows
{
public:
    explicit SheetRows(PrtForm &form) : m_form(form) {}

    void row(int line, int pos, const QString &caption, const QString &unit, const QString &value)
    {
        m_form.setCaption(name(line, pos), caption);
        if (!unit.isNull())
            m_form.setCaption(name(line, pos + 1), unit);
        m_form.setCaption(name(line, pos + 2), value);
    }
    // A caption in the program's language.
    static QString tr(const char *text) { return szTranslate(QString::fromUtf8(text)); }

private:
    static QString name(int line, int pos) { return QStringLiteral("T%1%2").arg(line, 2, 10, QLatin1Char('0')).arg(pos); }

    PrtForm &m_form;
};

// Inlet and outlet connections of a water-side model: the header's
// connection, with the number of headers in front when there are several.
QString szWaterConnection(const StItem &item, int16 k)
{
    const int16 n = item.colleN(k >= 1 && k <= 4 ? k : 0);
    const QString prefix = n > 1 ? QString::number(n) + QStringLiteral(" x ") : QString();
    return prefix + szAttacco(item);
}

void vDefrostRows(SheetRows &t, const StItem &item, int16 iType, const QString &szDes, const QString &szSfx)
{
    const QString sfx = szSfx.toUpper();
    if (sfx.isEmpty())
        return;
    t.row(6, 0, gaszGridCap[capDefrost], szSfx, szDes);
    if (sfx == QLatin1String("ED")) {
        t.row(6, 3, gaszGridCap[capPowerInput], szUnitText(umPower), szFmtUnit(item.flAsSbWt, umPower));
    } else if (sfx == QLatin1String("WD")) {
        if (iType == ptBrine)
            t.row(6, 3, gaszGridCap[capDefrost], QString(), szFmtUnit(item.flAsSbLH, umLiqFlow));
        else
            t.row(6, 3, gaszGridCap[capPowerInput], szUnitText(umLiqFlow), szFmtUnit(item.flAsSbLH, umLiqFlow));
    }
}

void vWriteRows(PrtForm &form, const StItem &item, int16 iType, int16 iOrient, const QString &szDefrostDes,
                const QString &szDefrostSfx, int16 iVariant, const QString &szAlim, bool bOtherChosen)
{
    const bool hot = iType == ptConde || iType == ptDryCo;   // air-cooled, "Hot_Item"
    const bool cold = iType == ptAeroe || iType == ptBrine;  // coolers with a drain, "ColdItem"
    const bool water = iType == ptDryCo || iType == ptBrine; // headers and circuits
    const QString none;                                      // no unit label
    SheetRows t(form);

    t.row(0, 0, t.tr("Peso"), szUnitText(umMass), szFmtUnit(item.fl__Peso, umMass));
    if (hot) {
        form.setCaption(QStringLiteral("T003"), t.tr("Flusso aria"));
        form.setCaption(QStringLiteral("T005"), iOrient == 1 ? QStringLiteral("V") : QStringLiteral("H"));
    }
    t.row(2, 0, t.tr("Superficie esterna"), szUnitText(umArea), szFmtUnit(item.flSupUni, umArea));
    t.row(3, 0, t.tr("Capacità circuito"), szUnitText(umVolumeDm3), szFmtUnit(item.flVolInt, umVolumeDm3));
    const QString in = water ? szWaterConnection(item, iVariant) : item.szAtBaIn.trimmed();
    const QString out = water ? szWaterConnection(item, iVariant) : item.szAtBaOu.trimmed();
    t.row(2, 3, t.tr("Attacco entrata"), none, in);
    t.row(3, 3, t.tr("Attacco uscita"), none, out);
    t.row(4, 0, gaszGridCap[capFinPitch], szUnitText(umThick), szFmtUnitOrText(item.szPasAle, item.flPasAle, umThick));
    t.row(5, 0, t.tr("Superficie interna"), szUnitText(umArea), szFmtUnit(item.flFattC0, umArea));
    if (cold && !item.szAtSbOu.trimmed().isEmpty())
        t.row(4, 3, t.tr("Attacco scarico"), none, item.szAtSbOu.trimmed());
    if (cold)
        vDefrostRows(t, item, iType, szDefrostDes, szDefrostSfx);
    t.row(8, 0, t.tr("Ventilatori"), QStringLiteral("n."), QString::number(item.iNumMoto));
    t.row(8, 3, t.tr("Diametro"), szUnitText(umThick), szFmtUnit(item.flDiaVen, umThick));
    t.row(9, 0, t.tr("Portata aria"), szUnitText(umAirFlow0), szFmtUnit(item.flPorAri, umAirFlow0));
    if (cold)
        t.row(9, 3, t.tr("Freccia"), szUnitText(umLengthM), szFmtUnit(item.flFrecci, umLengthM));
    if (hot && item.iDelStar != 2)
        t.row(10, 0, t.tr("Collegamento"), none, item.iDelStar == 1 ? QStringLiteral("Delta") : QStringLiteral("Star"));
    t.row(10, 3, t.tr("Velocità di rotazione"), t.tr("g/min"), QString::number(iVar(item.flGirMin)));
    t.row(11, 0, bOtherChosen ? t.tr("Dati motore a") : t.tr("Alimentazione"), none, szAlim.trimmed());
    if (hot && item.iNumPoli != 0)
        t.row(11, 3, t.tr("Numero di poli"), QStringLiteral("n."), QString::number(item.iNumPoli));
    t.row(12, 0, gaszGridCap[capPowerInput], QStringLiteral("A"), szVar(item.flAssAmp));
    if (iType == ptConde)
        t.row(16, 0, t.tr("Potenza nominale"), szUnitText(umPower), szFmtUnit(item.flFattC1, umPower));
    t.row(12, 3, iType == ptConde ? t.tr("Potenza assorbita") : t.tr("Potenza totale"), szUnitText(umPower),
          szFmtUnit(item.flAsWatt, umPower));
    if (hot && item.flLivSon != 0)
        t.row(13, 0, gaszGridCap[capSoundPower], szUnitText(umSound), szFmtUnit(item.flLivSon, umSound));
    if (iType == ptConde && !item.szDesGe0.trimmed().isEmpty())
        t.row(15, 0, t.tr("Classe di efficienza"), none, item.szDesGe0.trimmed());
    if (water && item.iCircui0 != 0)
        t.row(14, 0, t.tr("Circuiti"), QStringLiteral("n."), QString::number(item.iCircuit));
}

// The hidden dimension grid: each letter with a dimension shows it; T is
// cleared when it has none.
void vDimGrid(PrtForm &form, const StItem &item)
{
    for (const DimCell &c : kaDimGrid) {
        const QString &dim = szQuota(item, c.letter);
        const QString letterLabel = QString::fromLatin1(c.label);
        if (!dim.isEmpty()) {
            form.setCaption(letterLabel, QString(QLatin1Char(c.letter)));
            form.setCaption(szNextLabel(c.label), c.letter == 'A' ? dim.trimmed() : dim);
        } else if (c.letter == 'T') {
            form.setCaption(letterLabel, QString());
            form.setCaption(szNextLabel(c.label), QString());
        }
    }
}

} // namespace

QString szDimLine(const StItem &item, bool bSecond)
{
    const char *letters = kaszDimLine[bSecond ? 1 : 0];
    QString line;
    for (int i = 0; letters[i]; ++i) {
        const QString &dim = szQuota(item, letters[i]);
        if (dim.isEmpty())
            continue;
        line += QLatin1Char(letters[i]) + QStringLiteral(" ") + dim.trimmed();
        if (letters[i + 1])
            line += QStringLiteral("  ");
    }
    return line;
}

void vFillTechSheet(PrtForm &form, StItem &item, int16 iType, int16 iOrient, const QString &szDefrostDes,
                    const QString &szDefrostSfx, int16 iVariant, int16 iSheetSupply)
{
    QString szName;
    if (iLoadItem(item, iType)) {
        szName = szImgTec(item, iType, iOrient);
        gszTecImg = szName.isEmpty() ? QString() : szResolvePath(kszTecFolder + szName);
        if (gszTecImg.isEmpty() || !iFileExists(gszTecImg))
            gszTecImg = szImgTecDef(iType);
        // A default drawing that cannot be read leaves the picture empty.
        form.setPicture(QStringLiteral("TechImg"), gszTecImg);

        if (iType == ptDryCo || iType == ptBrine)
            iSetCollVar(item, iVariant);
        vWriteRows(form, item, iType, iOrient, szDefrostDes, szDefrostSfx, iVariant, szOptAlim(item),
                   bOtherSupply(item, iSheetSupply));
    }
    // A drawing that carries only the letters has the dimensions under it.
    if (szName.startsWith(QLatin1Char('_'))) {
        form.setCaption(QStringLiteral("P003"), szDimLine(item, false));
        form.setCaption(QStringLiteral("P013"), szDimLine(item, true));
    }
    vDimGrid(form, item);
}

QString szAttacco(const StItem &item)
{
    StCol col;
    col.iCodColl = item.iCollett;
    return iLoadCol(col) ? col.szDiaGas : QString();
}

QString szSfxW(const StItem &item)
{
    return QStringLiteral(" W") + QString::number(item.iCircuit);
}

int16 iStdAlimBit(const StItem &item)
{
    // The bit number of the highest bit set (1 gives 0, 8 gives 3).
    return item.iStdAlim <= 0 ? int16(-1) : int16(std::bit_width(unsigned(item.iStdAlim)) - 1);
}

QString szOptAlim(const StItem &item)
{
    const int bit = iStdAlimBit(item);
    if (bit < 0)
        return {};
    CRecordset rs;
    if (!goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT szDes, szSfx FROM TbOpz WHERE iOpzT=3 AND iBitP=?"),
                             rs, {bit}))
        return {};
    if (rs.Eof())
        return {};
    return szVar(rs.Value(QStringLiteral("szDes")));
}

bool bOtherSupply(const StItem &item, int16 iSupply)
{
    return iSupply >= 0 && iSupply != iStdAlimBit(item) && !szOptAlim(item).isEmpty();
}

} // namespace shell
