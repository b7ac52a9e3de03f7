#pragma once
// The numbers a recorded result sheet prints, each under the caption of its
// row, and their tolerance record (ToleranceRecord.h) kept beside the
// sheet's exact recording: recorded/<sheet>.quantities.txt, one number a
// line, "<caption> <number as printed>" (a caption's second number on its
// row reads "<caption> (2)"). A change of the numbers the sheet prints must
// keep each within its tolerance, widened by the printed resolution: a
// number printed to one decimal may move by one unit of that decimal when
// the value behind it moves by a hair.
//
// The record is a tolerance record (support/Recordings.h): re-recording the
// sheets does not re-record it.

#include "coillib/ToleranceRecord.h"
#include "support/Recordings.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cmath>
#include <map>
#include <vector>

namespace sheetquantities {

// One text of a recorded print: its place and what it prints.
struct PrintedText
{
    int x, y;
    QString text;
};

inline std::vector<PrintedText> texts(const QString &recordedPrint)
{
    static const QRegularExpression line(QStringLiteral(R"re(^text (-?\d+),(-?\d+) \S+ .* "(.*)"$)re"));
    std::vector<PrintedText> out;
    for (const QString &l : recordedPrint.split(u'\n')) {
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch())
            out.push_back({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3)});
    }
    return out;
}

inline bool isNumber(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok && !text.trimmed().isEmpty();
}

// The record of a recorded print: every number with the caption to its
// left on the same row (the nearest text that is no number).
inline QString record(const QString &recordedPrint)
{
    const std::vector<PrintedText> all = texts(recordedPrint);
    QStringList lines;
    QHash<QString, int> seen;
    for (const PrintedText &t : all) {
        if (!isNumber(t.text))
            continue;
        const PrintedText *caption = nullptr;
        for (const PrintedText &c : all)
            if (c.y == t.y && c.x < t.x && !isNumber(c.text) && !c.text.trimmed().isEmpty()
                && (!caption || c.x > caption->x))
                caption = &c;
        if (!caption)
            continue;
        const QString name = caption->text.trimmed();
        const int n = ++seen[name];
        lines << (n == 1 ? name : QStringLiteral("%1 (%2)").arg(name).arg(n)) + u' ' + t.text.trimmed();
    }
    return lines.join(u'\n') + u'\n';
}

// One unit of the last digit a number text prints ("15.8": 0.1, "4878": 1,
// "1.3060E-06": 1e-10).
inline double printedUnit(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype e = t.indexOf(QRegularExpression(QStringLiteral("[eE]")));
    const QString mantissa = e < 0 ? t : t.left(e);
    const int exponent = e < 0 ? 0 : t.mid(e + 1).toInt();
    const qsizetype point = mantissa.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(mantissa.size() - point - 1);
    return std::pow(10.0, exponent - decimals);
}

// The kind of a number by its caption: temperatures in °C to 0.01 K, every
// other quantity to 0.1 %.
inline tolerance::Kind kindOf(const QString &caption)
{
    return caption.contains(QStringLiteral("[°C]")) ? tolerance::Kind::temperature : tolerance::Kind::relative;
}

// What differs beyond its tolerance between the kept record and the one of
// today's print; empty when the record holds.
inline QStringList outside(const QString &kept, const QString &now)
{
    auto parse = [](const QString &text) {
        std::map<QString, QString> out;
        for (const QString &l : text.split(u'\n', Qt::SkipEmptyParts)) {
            const qsizetype blank = l.lastIndexOf(u' ');
            out[l.left(blank)] = l.mid(blank + 1);
        }
        return out;
    };
    const auto was = parse(kept), is = parse(now);
    QStringList out;
    for (const auto &[name, text] : was) {
        const auto n = is.find(name);
        if (n == is.end()) {
            out << name + QStringLiteral(" no longer printed");
            continue;
        }
        const double a = text.toDouble(), b = n->second.toDouble();
        // The sheet drops trailing zeros ("16" for 16.0): the finer of the
        // two is the resolution both were printed to.
        const double unit = std::min(printedUnit(text), printedUnit(n->second));
        const QString base = name.section(QStringLiteral(" ("), 0, 0);
        if (std::fabs(b - a) > tolerance::allowed(kindOf(base), a) + unit)
            out << QStringLiteral("%1 was %2, now %3").arg(name, text, n->second);
    }
    for (const auto &[name, text] : is)
        if (!was.count(name))
            out << name + QStringLiteral(" not recorded");
    return out;
}

// Compares the print's numbers with the tolerance record beside its exact
// recording `file` (x.txt: x.quantities.txt); empty when they agree.
inline QString compare(const QString &recordedPrint, const QString &file)
{
    const QString quantities = file.chopped(4) + QStringLiteral(".quantities.txt");
    return szCompareToleranceRecord(record(recordedPrint), quantities, outside);
}

} // namespace sheetquantities
