#include "foundation/ReportText.h"

#include "foundation/Globals.h"
#include "platform/RuntimeError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::int16_t iLog2(std::int16_t x)
{
    if (x <= 0)
        throw CRuntimeError(kErrInvalidCall);
    return static_cast<std::int16_t>(std::nearbyint(std::log(double(x)) / std::log(2.0)));
}

QString szTypeName(std::int16_t iType)
{
    const int index = iLog2(iType);
    if (index < 0 || index >= kTypeNameCount)
        throw CRuntimeError(kErrSubscript);
    return gaszTypeName[index];
}

double flLog10(double x)
{
    if (!(x > 0))
        throw CRuntimeError(kErrInvalidCall);
    return std::log(x) / std::log(10.0);
}

QString szPadL(const QString &text, int n)
{
    if (n < 0)
        throw CRuntimeError(kErrInvalidCall);
    return (text + QString(n, u' ')).left(n);
}

QString szPadR(const QString &text, int n)
{
    if (n < 0)
        throw CRuntimeError(kErrInvalidCall);
    if (text.size() > n) {
        if (n < 1)
            throw CRuntimeError(kErrInvalidCall);
        return text.left(n - 1) + u'.';
    }
    return (QString(n, u' ') + text).right(n);
}

QString szFixedLine(const QStringList &texts, const std::vector<int> &widths, const QString &sep)
{
    QStringList cells;
    int over = 0; // characters the line stands past its columns
    for (std::size_t k = 0; k < widths.size(); ++k) {
        const QString text = int(k) < texts.size() ? texts[int(k)] : QString();
        const int column = std::abs(widths[k]);
        const int width = std::max(int(text.size()), column - over);
        over += width - column;
        cells << (widths[k] < 0 ? szPadL(text, width) : szPadR(text, width));
    }
    return cells.join(sep);
}

void vPrintBlank(QTextStream &file, int n)
{
    for (int i = 0; i < n; ++i)
        file << "\r\n";
}
