#pragma once
// What the brine-cooler and dry-cooler windows share beyond the selection
// window base: the fluid lists (category, fluid, and the user fluid through
// its dialog), the list that says whether the second fluid field holds the
// outlet temperature or the flow, the window's look, and the run of the
// ratings with the coil library.

#include "catalogue/Records.h"
#include "foundation/FieldTable.h"

#include <functional>

class CSelWindow;
class ComboBox;
struct StRateFailures;

// Source texts of the two entries of the second-fluid-field list.
inline constexpr const char *kszTOutFlu = "Temperatura uscita fluido";
inline constexpr const char *kszPorFlu = "Portata fluido";

// The category of the user fluid.
inline constexpr int16 kCodUserFluid = 99;

// The maximum fluid pressure drop a window proposes, kPa.
inline constexpr double kDefaultDpMax = 70;

// The grid's small font, the picture's frame, the suffix label's look.
void vStyleH2OWindow(CSelWindow &w);
// Widens each shown grid column to its whole caption, in the language in use.
void vFitGridColumns(CSelWindow &w);

// Fills the second-fluid-field list with its two translated entries, on the
// outlet temperature, without raising its click.
void vFillFlu2Cbo(ComboBox &list);
// True when the list says the second fluid field holds the flow.
bool bFlowMode(const CSelWindow &w, int cmbFlu2);
// The click of that list: field txt takes the unit of the flow or of the
// temperature, and is emptied.
void vFlu2Click(CSelWindow &w, int txt, int cmbFlu2);
// The two rows of the second fluid field in a window's field table: the
// flow, refused at 0 or below ("0 < " and the field's caption, the list's
// text), while flow() holds; else the outlet temperature with the window's
// rules on it.
std::vector<FieldRow> aFlu2Rows(int txt, std::function<bool()> flow, double *porFlu, double *tOutFlu,
                                std::vector<FieldRule> tOutRules);
// The click of the category list: the user-fluid dialog first for the user
// fluid's category, then the fluids of the category, the first chosen.
void vFluCatClick(CSelWindow &w, int cmbCat, int cmbFlu);

// The chosen fluid: category and fluid texts (trimmed, at most 30 and 50
// characters) and the decoded fluid entry.
struct H2OFluid
{
    QString szCat;
    QString szDes;
    StRefBdy body;
};
H2OFluid stReadFluid(const CSelWindow &w, int cmbCat, int cmbFlu);

// Runs the ratings of one Calcolo: the library object is made first (a
// failure gives its one message and nothing is rated), then work runs with
// the hourglass and the window's buttons disabled. A run-time error of the
// library ends the Calcolo with its message and an empty grid. A second
// Calcolo asked for while one runs is ignored.
void vRunRatings(CSelWindow &w, const std::function<void()> &work);

// The end of a Calcolo without a result: the grid emptied and one message,
// "Nessun prodotto rispondente", followed, when the library refused ratings,
// by how many of how many and the library's text of the first refusal.
void vNoProduct(CSelWindow &w, const StRateFailures &failures);
