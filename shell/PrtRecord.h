#pragma once
// The print-sheet record: the 438 texts that a selection or cold-room
// window writes for its printed sheet, each shown by the label of the
// preview window whose name it carries (Ver, Ute, Usr, PRT, Dat, then the
// header, middle and footer blocks H, B and F).

#include <QString>

#include <array>
#include <cstdint>

namespace shell {

class PrtForm;

inline constexpr int kPrtRecSize = 438;

struct StPrt
{
    std::array<QString, kPrtRecSize> sz;

    QString &operator[](int index) { return sz.at(index); }
    const QString &operator[](int index) const { return sz.at(index); }
    // The text shown by the label of that name; throws std::out_of_range
    // when no text of the record has a label of that name.
    QString &operator[](const QString &label);
};

// The index of the text a label shows ("H013" -> 14, "F155" -> 435, "Ver"
// -> 0), -1 for a label that shows no text of the record (T, Q, P, Cli, ...).
// Names are compared without regard to case.
int iPrtNdx(const QString &label);
// The name of the label that shows text i, empty for the texts that no
// label shows (the last text of each middle line and of footer line 01).
QString szPrtName(int index);

// Fills the record for a new sheet: version, "Utente", company, title, date,
// and every other text empty. The title is the type's name for a cold room
// (type 16), else "Selezione" or "Verifica" and the type's name.
void vInitPrtRec(StPrt &rec, std::int16_t iType, std::int16_t iSelection);

// Copies every text of the record onto the label of its name, where the
// window has one.
void vCopyPrtRec(const StPrt &rec, PrtForm &form);

} // namespace shell
