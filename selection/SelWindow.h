#pragma once
// The base of the selection windows. Each window is a form built from its
// own tables: the layout (controls in twips), the numeric fields with their
// units and checks, the catalogue lists of the family -> range -> model ->
// fan speed chain, the option lists and the result-grid columns. The base
// wires what the windows share: the buttons, the chain of lists, the option
// lists with their suffix label, the picture, the checks of the fields, the
// result grid fed from "ItmAppo", the status bar and the help. Each window
// adds its set-up, its calculation and the content of its grid rows.
//
// Control indexes common to every selection window:
//   Cmd 0 "Scheda &Tecnica", 1 "&Stampa", 2 "&Aggiungi al carrello",
//       3 "Stampa su &File" (these four act on the grid), 100 "&Uscita",
//       101 "&Calcolo", 110 help
//   Opt 0 "Selezione", 1 "Verifica"
//   Txt i numeric fields, caption Lbl(i), unit label Lbl(60 + i)
//   Lbl 30 the suffixes of the chosen options

#include "catalogue/Records.h"
#include "platform/Form.h"
#include "platform/VariantArray.h"

#include <QString>

#include <variant>
#include <vector>

class CRecordset;
class DataGrid;

// How a field's typed value is read and shown.
inline constexpr int kUnitDt = -2;    // a temperature difference (K, or degrees F without offset)
inline constexpr int kUnitCount = -1; // a whole number without unit
inline constexpr int kUnitPlain = -3; // a number read as typed, in no unit

// How a field is refused, with the message each kind shows.
enum class SelCheck {
    None,
    Range,    // lo <= v <= hi, else "lo <= caption <= hi" (bounds in the display unit)
    Positive, // v > 0, else "0 < caption"
    Count,    // lo <= n <= hi, else "0 <= caption <= hi + 1"
};

// One numeric input field.
struct SelField
{
    int index;                  // Txt(index)
    int unit;                   // unit index, kUnitDt or kUnitCount
    SelCheck check;
    double lo = 0, hi = 0;      // bounds of the check
    bool bShow = false;         // the check rewrites the field in display form
    std::variant<double *, int16 *> target{}; // where the check stores the value
};

// One option list: the list, its caption and the option kind of "TbOpz".
struct SelOption
{
    int cmb;
    int lbl;
    int16 type;
};

// One column of the result grid: its caption (an entry of gaszGridCap) and
// the unit shown under it (a unit index, kUnitDt, or kCapLineBreak for a
// caption with a line break above it), and its width.
inline constexpr int kCapLineBreak = -10;
struct SelGridCol
{
    int cap;
    int unit;
    int widthTw;
};

// The lists of the family -> range -> model -> fan speed chain (-1: absent).
struct SelCascade
{
    int fam = -1;
    int gam = -1;
    int item = -1;
    int speed = -1;
};

struct SelWindowSpec
{
    int16 iType = 0;            // product type, also the help and customer context
    int iTitle = 0;             // pair of gaTitles
    QString szImgFolder;        // product pictures ("Img\FreF\")
    QString szImgDefault;       // picture shown when no other exists
    int iGridCols = 0;          // columns of the grid array
    QString szGridSql;          // the query of the grid rows
    SelCascade cascade;
    std::vector<SelOption> options;
    std::vector<SelGridCol> gridCols;
};

class CSelWindow : public Form
{
    Q_OBJECT
public:
    // Command buttons.
    enum : int {
        cmdTech = 0,
        cmdPrint = 1,
        cmdCart = 2,
        cmdFile = 3,
        cmdExit = 100,
        cmdCalc = 101,
        cmdHelp = 110,
    };
    static constexpr int kLblSuffix = 30;
    static constexpr int kLblUnit = 60;

    CSelWindow(SelWindowSpec spec, QWidget *parent);
    ~CSelWindow() override;

    const SelWindowSpec &spec() const { return m_spec; }
    DataGrid *TG = nullptr;
    VariantArray xaGrid;

    // 0 Selezione, 1 Verifica.
    int iMode() const;

    // The dispatch of the buttons (also called by the tests for the hidden ones).
    void vCmdClick(int i);

    // True when field i was refused (message shown, field emptied, focus back).
    bool iChkField(int i);

    void vClearGrid();
    // Fills the grid from the window's query; maxRows < 0: every row.
    void vLoadGrid(int maxRows = -1);
    void vLoadOptions();
    void vShowSuffixes();
    virtual void vLoadModels();
    virtual void vShowPicture();

    // The decoded choices of the lists.
    const StFam &stFam() const { return m_stFam; }
    const StGam &stGam() const { return m_stGam; }
    const StItem &stItem() const { return m_stItem; }

protected:
    // The form's Load: translation, the main window's caption, set-up.
    void vLoad();
    virtual void vInitForm() = 0;
    virtual void vCalcolo() = 0;
    // One grid row from the current row of the grid query.
    virtual void vFillGridRow(const CRecordset &rs, int row) = 0;
    // Option masks and defaults for the option lists (cleared: all options).
    virtual void vOptionMasks(StGam &masks);
    virtual void vOptClick(int) {}
    // The click of a list that is neither in the chain nor an option list.
    virtual void vCmbOther(int) {}
    virtual void vTxtLostFocus(int) {}
    // A window's own test of field i before the table's, run on the value
    // already stored: the message when refused, else empty.
    virtual QString szChkFirst(int, double) { return {}; }
    virtual void vActivate();

    // The field table.
    void vSetFields(std::vector<SelField> fields) { m_fields = std::move(fields); }
    const SelField *field(int i) const;
    void vSetFieldUm(int i, int unit);
    // The metric value typed in field i, read through a unit.
    double flReadField(int i, int unit) const;
    // Writes a metric value into field i in the display form of a unit.
    void vShowField(int i, double value, int unit);
    // Shows a refusal: message, focus back, field emptied; returns true.
    bool bRefuse(int i, const QString &message);

    // The stop check of option list k (of the spec's options).
    bool iChkOptStopAt(std::size_t k, StOpz &opz);
    void vSetGridCaptions();
    // Loads a picture of the window's folder; false for an empty name or a
    // missing file.
    bool iLoadPicture(const QString &name);

    ComboBox *cascadeCmb(int index) const { return index < 0 ? nullptr : Cmb(index); }

    bool event(QEvent *e) override;

    StFam m_stFam;
    StGam m_stGam;
    StItem m_stItem;

private:
    void vCmbClick(int i);
    void vFamClick();
    void vGamClick();
    void vItemClick();

    SelWindowSpec m_spec;
    std::vector<SelField> m_fields;
    bool m_bRefusing = false;
};

// The text of a number in a field: the value in the display form of a unit
// (kUnitDt: a temperature difference; kUnitCount: the trimmed whole number).
QString szFmtField(double value, int unit);
