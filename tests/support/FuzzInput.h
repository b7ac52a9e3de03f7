#pragma once
// Seeded random input for robustness tests. Half of the characters come from
// a list of those the code under test treats specially, so that short inputs
// reach its edges; the rest are any byte or any character. A failing case is
// reproduced from its seed.
//
// The suite runs a quick number of cases; TOVIRA_FUZZ_CASES=n runs n (a
// longer run by hand).

#include <QByteArray>
#include <QtGlobal>
#include <QRandomGenerator>
#include <QString>

inline quint32 fuzzCases(quint32 quick)
{
    bool ok = false;
    const uint n = qEnvironmentVariable("TOVIRA_FUZZ_CASES").toUInt(&ok);
    return ok && n > 0 ? n : quick;
}

class FuzzInput
{
public:
    explicit FuzzInput(quint32 seed) : m_gen(seed) {}

    // A number in [low, high].
    int between(int low, int high)
    {
        const quint64 span = quint64(qint64(high) - qint64(low)) + 1; // up to 2^32
        const quint64 offset = span > 0xffffffffu ? m_gen.generate() : m_gen.bounded(quint32(span));
        return int(qint64(low) + qint64(offset));
    }
    bool chance(int percent) { return between(1, 100) <= percent; }

    // Up to maxLength bytes.
    QByteArray bytes(int maxLength, const QByteArray &special)
    {
        QByteArray out(between(0, maxLength), '\0');
        for (char &c : out)
            c = special.isEmpty() || chance(50) ? char(between(0, 255)) : special.at(between(0, int(special.size()) - 1));
        return out;
    }

    // Up to maxLength characters; the others are Latin-1, or any character
    // of the basic plane (surrogate halves included) one time in ten.
    QString text(int maxLength, const QString &special)
    {
        QString out(between(0, maxLength), QChar());
        for (QChar &c : out) {
            if (!special.isEmpty() && chance(50))
                c = special.at(between(0, int(special.size()) - 1));
            else
                c = QChar(char16_t(chance(10) ? between(0, 0xffff) : between(0, 0xff)));
        }
        return out;
    }

    template <typename T, size_t N>
    const T &pick(const T (&items)[N])
    {
        return items[between(0, int(N) - 1)];
    }

private:
    QRandomGenerator m_gen;
};
