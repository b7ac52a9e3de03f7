/*
 * Describes the printed sheet and the text file of both windows as SelWindowSpec data: preview
 * labels bound to print-record slots, thermal-data file lines, header and footer slot lists,
 * column widths and grid column indices. Sheet line k uses slots 5+6k, 6+6k and 7+6k. Each
 * window's label list is built once into a function-local static, and the label names live in a
 * namespace deque whose string pointers the labels keep.
 */
#include "selection/H2OOutput.h"

#include "shell/PrtRecord.h"

#include <deque>
#include <string>

namespace {

// The labels Hkk0, Hkk1, Hkk2 of sheet line k. The base keeps the names as
// plain pointers: they live here for the program's life, made once.
std::deque<std::string> names;

void vLineLabels(std::vector<SelPrtLabel> &out, int k, int count, bool selOnly)
{
    for (int j = 0; j < count; ++j) {
        // A deque keeps earlier strings in place as it grows, so pointers already handed out stay
        // valid. Example: k=3, j=1 makes "H031", bound to slot 5+18+1=24.
        names.push_back(QStringLiteral("H%1%2").arg(k, 2, 10, QLatin1Char('0')).arg(j).toStdString());
        out.push_back({names.back().c_str(), 5 + 6 * k + j, selOnly});
    }
}

// Thermal-data line k of the file in the three-column form.
SelFileLine value(int k)
{
    // Label, unit and value slots; k=2 gives 17, 18 and 19.
    return {SelLine::Value, 5 + 6 * k, 6 + 6 * k, 7 + 6 * k};
}

std::vector<SelPrtLabel> brineLabels()
{
    std::vector<SelPrtLabel> l;
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 14})
        vLineLabels(l, k, 3, k == 4 || k == 5 || k == 14);
    for (int k = 9; k <= 13; ++k)
        vLineLabels(l, k, 2, false);
    // Caption, unit and foot labels follow slots 131+n, 142+n and 315+n: B003 is 134, B013 is 145,
    // F013 is 318; F000 is the model line at 307.
    l.insert(l.end(), {
        {"B003", 134}, {"B013", 145}, {"F013", 318},
        {"B004", 135, true}, {"B014", 146, true}, {"F014", 319, true},
        {"B005", 136}, {"B015", 147}, {"F015", 320},
        {"B006", 137}, {"B016", 148}, {"F016", 321},
        {"B007", 138}, {"B017", 149}, {"F017", 322},
        {"B008", 139}, {"B018", 150}, {"F018", 323},
        {"F000", 307},
    });
    return l;
}

std::vector<SelPrtLabel> dryLabels()
{
    std::vector<SelPrtLabel> l;
    for (int k = 0; k <= 11; ++k)
        vLineLabels(l, k, 3, false);
    vLineLabels(l, 16, 3, true);
    for (int k = 13; k <= 15; ++k)
        vLineLabels(l, k, 2, false);
    l.insert(l.end(), {
        {"B002", 133}, {"B012", 144}, {"F012", 317},
        {"B003", 134, true}, {"B013", 145, true}, {"F013", 318, true},
        {"B004", 135}, {"B014", 146}, {"F014", 319},
        {"B005", 136}, {"B015", 147}, {"F015", 320},
        {"B006", 137}, {"B016", 148}, {"F016", 321},
        {"B007", 138}, {"B017", 149}, {"F017", 322},
        {"B019", 151}, {"F019", 324},
        {"F000", 307},
    });
    return l;
}

} // namespace

void vBrineOutputSpec(SelWindowSpec &s)
{
    // Built on the first call only; later calls copy it, so the name deque is not refilled.
    static const std::vector<SelPrtLabel> labels = brineLabels();
    s.prtKind = shell::PrtKind::Brine;
    s.prtLabels = labels;
    // Lines 9 to 12 are option lines of two texts; the defrost line keeps
    // the three columns.
    for (int k = 0; k <= 14; ++k)
        s.fileLines.push_back(k >= 9 && k <= 12 ? SelFileLine{SelLine::Text, 5 + 6 * k, -1, 6 + 6 * k} : value(k));
    // Twenty header slots and ten foot slots, with ten widths below, as many as the foot slots.
    for (int slot = 131; slot <= 140; ++slot)
        s.fileHead.push_back(slot);
    for (int slot = 142; slot <= 151; ++slot)
        s.fileHead.push_back(slot);
    for (int slot = 315; slot <= 324; ++slot)
        s.fileFoot.push_back(slot);
    s.fileWidths = {7, -15, 7, 7, 11, 6, 8, 8, 8, 7};
    // These match the columns vBrineGridRow writes: 12 iFami, 13 iGamm, 14 szCod, 2 the unit
    // count, 3 szDes.
    s.iGridFamCol = 12;
    s.iGridGamCol = 13;
    s.iGridCodCol = 14;
    s.iGridQtyCol = 2;
    s.iGridDesCol = 3;
}

void vDryOutputSpec(SelWindowSpec &s)
{
    s.prtKind = shell::PrtKind::DryCo;
    static const std::vector<SelPrtLabel> labels = dryLabels();
    s.szGridSql = QStringLiteral("SELECT * FROM ItmAppo ORDER BY iNumUnit, iSelMain, iSel_Ndx");
    s.prtLabels = labels;
    for (int k = 0; k <= 16; ++k)
        s.fileLines.push_back(value(k));
    // The first two columns carry their captions in the unit group.
    s.fileHead = {-1, -1};
    // After the two placeholders come slots 133 to 141 and 142 to 152; the eleven foot slots match
    // the eleven widths.
    for (int slot = 133; slot <= 141; ++slot)
        s.fileHead.push_back(slot);
    for (int slot = 142; slot <= 152; ++slot)
        s.fileHead.push_back(slot);
    for (int slot = 315; slot <= 325; ++slot)
        s.fileFoot.push_back(slot);
    s.fileWidths = {7, -18, 7, 11, 6, 8, 8, 6, 9, 5, 5};
    // These match the columns vDryGridRow writes: 13 iFami, 14 iGamm, 15 szCod, 2 the unit count,
    // 3 the description.
    s.iGridFamCol = 13;
    s.iGridGamCol = 14;
    s.iGridCodCol = 15;
    s.iGridQtyCol = 2;
    s.iGridDesCol = 3;
}
