/*
 * Maps each of the 438 print-record texts to the name of the label that shows it, and back,
 * through five fixed header names and a table of blocks laid one after another. It also fills a
 * new record and copies it onto a preview form by those names.
 */
#include "shell/PrtRecord.h"

#include "foundation/Dictionary.h"
#include "foundation/Globals.h"
#include "foundation/ReportText.h"
#include "foundation/ValueConversions.h"
#include "shell/PrtForm.h"

#include <QDate>

#include <stdexcept>

namespace shell {

namespace {

// The five header texts, by index.
const char *const kaszHeadName[] = {"Ver", "Ute", "Usr", "PRT", "Dat"};

// The blocks of the record: a group letter, the lines first..last, the
// texts per line, how many of them have a label, and the index of the first
// text of the first line.
struct Block
{
    char group;
    int firstLine, lastLine;
    int perLine, labelled;
    int base;
};
constexpr Block kaBlocks[] = {
    {'H', 0, 20, 6, 6, 5},
    {'B', 0, 15, 11, 10, 131},
    {'F', 0, 0, 8, 8, 307},
    {'F', 1, 1, 11, 10, 315},
    {'F', 2, 15, 8, 8, 326},
};

} // namespace

QString &StPrt::operator[](const QString &label)
{
    const int i = iPrtNdx(label);
    if (i < 0)
        throw std::out_of_range("no print-record text for label " + label.toStdString());
    return sz[i];
}

int iPrtNdx(const QString &label)
{
    for (int i = 0; i < 5; ++i)
        if (label.compare(QLatin1String(kaszHeadName[i]), Qt::CaseInsensitive) == 0)
            return i;
    if (label.size() != 4)
        return -1;
    // Only the three characters after the group must be digits; the group letter is matched
    // against the table, case aside.
    for (int k = 1; k < 4; ++k)
        if (label[k].unicode() < u'0' || label[k].unicode() > u'9')
            return -1;
    const char group = char(label[0].toUpper().unicode());
    const int line = (label[1].unicode() - '0') * 10 + (label[2].unicode() - '0');
    const int pos = label[3].unicode() - '0';
    for (const Block &b : kaBlocks)
        if (b.group == group && line >= b.firstLine && line <= b.lastLine && pos < b.labelled)
            return b.base + (line - b.firstLine) * b.perLine + pos;
    return -1;
}

QString szPrtName(int index)
{
    if (index >= 0 && index < 5)
        return QString::fromLatin1(kaszHeadName[index]);
    for (const Block &b : kaBlocks) {
        const int count = (b.lastLine - b.firstLine + 1) * b.perLine;
        if (index < b.base || index >= b.base + count)
            continue;
        const int line = b.firstLine + (index - b.base) / b.perLine;
        const int pos = (index - b.base) % b.perLine;
        if (pos >= b.labelled)
            return {};
        return QStringLiteral("%1%2%3").arg(QLatin1Char(b.group)).arg(line, 2, 10, QLatin1Char('0')).arg(pos);
    }
    return {};
}

void vInitPrtRec(StPrt &rec, std::int16_t iType, std::int16_t iSelection)
{
    // Cleared first so that no text of an earlier sheet stays in the record.
    rec.sz.fill(QString());
    rec[0] = gszVersion.trimmed();
    rec[1] = szTranslate(QStringLiteral("Utente"));
    rec[2] = gszSocieta.trimmed();
    if (iType == 16)
        rec[3] = szTypeName(16);
    else
        rec[3] = szTranslate(iSelection ? QStringLiteral("Selezione") : QStringLiteral("Verifica")) + QLatin1Char(' ')
            + szTypeName(iType);
    rec[4] = szVar(QDate::currentDate());
}

void vCopyPrtRec(const StPrt &rec, PrtForm &form)
{
    for (int i = 0; i < kPrtRecSize; ++i) {
        const QString name = szPrtName(i);
        // Unnamed texts are skipped.
        if (!name.isEmpty())
            form.setCaption(name, rec[i]);
    }
}

} // namespace shell
