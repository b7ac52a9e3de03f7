#pragma once
// Report text and number helpers: product-type names, logarithms, and the
// fixed-width columns of the result lists written to text files.

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cstdint>
#include <vector>

// The (translated) name of a product type: gaszTypeName[iLog2(iType)].
// A code whose name index lies outside 0..9 raises CRuntimeError 9.
QString szTypeName(std::int16_t iType);

// log2(x) brought to the nearest integer, an exact half to the even
// neighbour (1 -> 0, 3 -> 2, 16 -> 4). x must be above 0 (else error 5).
std::int16_t iLog2(std::int16_t x);

// log10(x); x must be above 0 (else error 5).
double flLog10(double x);

// The text left-justified in n characters, cut without a mark when longer.
QString szPadL(const QString &text, int n);
// The text right-justified in n characters; a longer text is cut to n - 1
// characters followed by ".".
QString szPadR(const QString &text, int n);

// A line of texts in fixed-width columns joined by sep: a width above 0
// right-justifies its text, one below 0 left-justifies it. A text is always
// whole: one longer than its column pushes the rest of the line on, and the
// blanks of the columns after it take the push back where they can, so the
// line returns to its columns. Widths count characters.
QString szFixedLine(const QStringList &texts, const std::vector<int> &widths, const QString &sep = QString());

// Writes n empty lines (CR LF each) to a result file.
void vPrintBlank(QTextStream &file, int n);
