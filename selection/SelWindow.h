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
//       3 "Stampa su &File" (these four act on the grid and show only
//       while it holds a result), 100 "&Uscita",
//       101 "&Calcolo", 110 help
//   Opt 0 "Selezione", 1 "Verifica"
//   Txt i numeric fields, caption Lbl(i), unit label Lbl(60 + i)
//   Lbl 30 the suffixes of the chosen options

#include "catalogue/SelectionRecords.h"
#include "foundation/FieldTable.h"
#include "platform/Form.h"
#include "shell/PrtKinds.h"
#include "shell/PrtRecord.h"
#include "platform/VariantArray.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

class CRecordset;
class DataGrid;

// The altitudes of a site (m), in the condenser and dry-cooler windows:
// from sea level to 20,000 ft, above the highest towns, mines and
// observatories (about 5,100 to 5,600 m). The pressure formula of the coil
// library serves -3,000 to 9,000 m and turns back at 13,078 m; the
// condenser's altitude factor reaches 0 at 13,333 m.
inline constexpr double kLowestSite = 0;
inline constexpr double kHighestSite = 6096;

// A range more than one window's fields share: a noise limit from 2 to 120.
inline constexpr FieldBounds kSoundLimits = boundsFrom(2).upTo(120);

// One option list: the list, its caption and the option kind of "TbOpz".
struct SelOption
{
    int cmb;
    int lbl;
    int16 type;
};

// One column of the result grid: its caption (an entry of gaszGridCap) and
// the unit shown under it (a unit index, kUnitDt, or kCapLineBreak for a
// caption with a line break above it), and its width (negative: a column
// that holds data but is not shown).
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

// One label of the print-preview sheet and the text of the print record
// it shows (only in Selezione when bSelOnly).
struct SelPrtLabel
{
    const char *label;
    int slot;
    bool bSelOnly = false;
};

// One line of the conditions in the text file: caption, unit and value
// texts of the print record (-1: none).
enum class SelLine {
    Value,  // caption in 55, unit in 15, value right-aligned in 15
    Option, // caption in 55, unit in 15, value left-aligned in 15
    Text,   // caption in 55, text in 30
    Blank,  // an empty line
};
struct SelFileLine
{
    SelLine kind;
    int label = -1, unit = -1, value = -1;
};

// The noise limit of a Selezione (condenser, dry cooler): the switch "No" /
// "Si", the frame without border that holds the choice of a sound pressure
// at a distance or a sound power with the limit and distance fields, and
// the grid columns of the sound level and of its distance.
struct SelSoundFields
{
    int optNo, optYes, frame;
    int optPressure, optPower, txtLimit, txtDistance;
    int gridSound, gridDistance;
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
    int iRangeList = -1;        // the list of the ranges in Selezione
    std::vector<SelOption> options;
    // The coefficient of the exchanger option (the first option list) that
    // the window's ratings use: 0 flCo0, 1 flCo1, -1 none.
    int iRatedCoef = -1;
    std::vector<SelGridCol> gridCols;

    // Printed sheet and text file.
    shell::PrtKind prtKind = shell::PrtKind::AeroE;
    std::vector<SelPrtLabel> prtLabels;
    std::vector<SelFileLine> fileLines;
    std::vector<int> fileHead;   // texts of the two head rows of the table (-1: empty)
    std::vector<int> fileFoot;   // texts of the row of the chosen model
    std::vector<int> fileWidths; // cells of a table row; negative: left-aligned
    int iGridFamCol = 0;         // grid array columns of the family, range
    int iGridGamCol = 0;         // and code of a row
    int iGridCodCol = 0;
    int iGridQtyCol = 1;         // grid array columns of a row's units ("* 3 x")
    int iGridDesCol = 2;         // and of its model as the grid shows it
    int16 iTechOrient = 0;       // orientation passed to the technical sheet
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

    // The mode the option buttons choose now: 0 Selezione, 1 Verifica.
    int iMode() const;
    // The mode of the last "&Calcolo", from the window's state record: the
    // sheets and the text file state what was calculated, whatever the
    // option buttons say by the time they are printed.
    virtual int16 iCalcMode() const = 0;
    // What every window's state record keeps of the last "&Calcolo".
    virtual const StSelCommon &stCommon() const = 0;

    // The dispatch of the buttons.
    void vCmdClick(int i);

    // True when field i was refused (message shown, field emptied, focus back).
    bool iChkField(int i);
    // The caption field i's messages name: its label's, unless the window
    // names the field otherwise.
    virtual QString szFieldCaption(int i) const;

    // The actions of the grid buttons (Cmd 0 to 3), on the current row.
    // The technical sheet is the preview of the window's sheet with its
    // header, the row's model line and the model's data sheet alone.
    void vShowTechSheet();
    void vPrintPreview();
    void vPrintToFile();
    // Adds the current row to the cart, its options as their suffixes and
    // a supply other than the model's own by its description, and shows the
    // cart (a row that cannot be stored is reported and the cart stays
    // closed).
    void vAddToCart();
    // Asks for the customer reference when the calculation has none yet.
    void vAskCustomer();
    // The texts of the print record for the current result.
    shell::StPrt stPrtRec();
    // Writes the result list to a file (a relative name in the program
    // folder), replacing it whole; false, after a message, when it cannot.
    bool bWriteFile(const QString &name);
    // The lines of the result list.
    QStringList aszFileLines();
    // The trimmed text of a column of the grid's current row.
    QString szCurCell(int col) const;
    // The family, range and code of the grid's current row.
    StItem stCurItem() const;
    // The bit of the power supply the last "&Calcolo" chose for the unit, -1
    // when it chose none.
    int16 iChosenSupply() const;

    // The figures of the last "&Calcolo" (its grid, the fields it derived)
    // weighed against the window's inputs as they stand: Current while the
    // grid holds a result of these inputs, and then the state record takes
    // the names the options now give the product (a suffix, a description),
    // for every output to name it as the window does; Changed when an input
    // the rating took has changed since, and then the grid is emptied (its
    // buttons hide) and the derived fields with it; None without a result.
    enum class Result { None, Current, Changed };
    Result weighResult();

    // Empties the grid; the grid buttons hide with it.
    void vClearGrid();
    // The end of a Calcolo that lists nothing: the grid emptied and one
    // message, "Nessun prodotto rispondente", with the reason on the lines
    // below it when one is known (already in the language in use).
    void vListNothing(const QString &why = {});
    // Why a Verifica has no model to rate: none is chosen (the list is
    // empty), or the chosen one is no longer in the catalogue.
    static QString szModelMissing(const QString &szCod);
    // Runs a step of a Calcolo that writes the scratch tables; when one of
    // its writes fails the grid is emptied, the failure shown in one
    // message, and the answer is false (the Calcolo ends).
    bool bScratchStep(const std::function<void()> &step);
    // Fills the grid from the window's query; maxRows < 0: every row. With
    // rows, the four grid buttons show, and the window's inputs as they
    // stand are those of the result.
    void vLoadGrid(int maxRows = -1);
    virtual void vLoadOptions();
    void vShowSuffixes();
    // The suffixes of the chosen options, joined as the suffix label shows them.
    QString szSuffixes() const;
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
    // The option masks of a model and its default power supply.
    static void vItemMasks(const StItem &item, StGam &masks);
    // True when the cold-room calculation of this session handed a load over.
    static bool bRoomLoadHandedOver();
    // Writes the handed-over room load into the window's fields: the air
    // temperature (the room's own, or outside for a unit that rejects its
    // heat outdoors; txtTemp < 0: none) and the hourly load in kW. False,
    // writing nothing, when no load was handed over.
    bool bTakeRoomLoad(int txtTemp, bool outdoor, int txtCapacity);
    // The noise limit's controls as the window is built: no limit asked
    // for, a sound pressure chosen, the frame hidden and without border.
    void vInitSoundFields(const SelSoundFields &f);
    // The frame of the limit shows exactly while a Selezione asks for one
    // ("Si"): a Verifica, or "No", has no use for it.
    void vShowSoundFields(const SelSoundFields &f);
    // A sound pressure shows the distance, its caption and its grid column;
    // the sound column is captioned for the kind chosen.
    void vShowSoundKind(const SelSoundFields &f);
    // The noise limit of a Selezione: none (type 0) with "No", a sound
    // power (type 1) or a sound pressure at a distance (type 2), read
    // through the field table, whose rows store the limit and the distance
    // in rec. True when a field was refused.
    bool bReadSoundLimit(const SelSoundFields &f, int16 iGamm, StSelSound &rec);
    virtual void vOptClick(int) {}
    // The click of a list that is neither in the chain nor an option list.
    virtual void vCmbOther(int) {}
    virtual void vTxtLostFocus(int) {}
    virtual void vActivate();
    // The texts of the print record: header, conditions, captions and the
    // current row (after vInitPrtRec).
    virtual void vFillPrtRec(shell::StPrt &rec) = 0;
    // The texts of one grid row in "TbPrt0" (sz0 to sz9, and szA when the
    // list holds an eleventh).
    virtual QStringList aszPrt0Row(int row) const;
    // The window's own texts of the preview after the record's labels.
    virtual void vFillPrtForm(shell::PrtForm &, const shell::StPrt &) {}
    // The air-flow orientation and header variant of the current row's
    // technical sheet.
    virtual int16 iTechOrient() const { return m_spec.iTechOrient; }
    virtual int16 iTechVariant() const { return 6; }
    // The options text of the cart row.
    virtual QString szCartOptions() const;
    // The defrost option's description and suffix for the technical sheet
    // (the printed one in both modes, the one shown alone in Selezione).
    virtual std::pair<QString, QString> techSheetTexts() const { return {}; }
    // Where the customer reference and notes of the calculation are kept.
    void vSetCustomerFields(QString *cus, QString *no0, QString *no1, QString *sfx);

    // The field table.
    void vSetFields(std::vector<FieldRow> fields) { m_fields = FieldTable(std::move(fields)); }
    const FieldRow *field(int i) const { return m_fields.row(i, !Txt(i)->isHidden()); }
    void vSetFieldUm(int i, int unit);
    // The metric value of field i: the value the window showed in it, while
    // the user has not typed over it, else its text read through a unit.
    double flReadField(int i, int unit) const;
    // The metric value of field i when its check would accept it now
    // (nothing said, nothing stored), else none.
    std::optional<double> optAccepted(int i) const;
    // Writes a metric value into field i in the display form of a unit,
    // holding the value whole behind the rounded text.
    void vShowField(int i, double value, int unit);
    // Shows a refusal: message, focus back, field emptied; returns true.
    bool bRefuse(int i, const QString &message);

    // The stop check of option list k (of the window table's option lists).
    bool iChkOptStopAt(std::size_t k, StOpz &opz);
    // The exchanger option (the first option list) read into m_aOpz, every
    // other option cleared; true when its stop flag ends the Calcolo.
    bool bReadExchanger();
    // The other options read into m_aOpz, in the order of the option lists;
    // true when one's stop flag ends the Calcolo.
    bool bReadOtherOptions();
    // Takes the options of m_aOpz into the state record (bits, descriptions,
    // the exchanger's coefficient), as the Calcolo of the mode it records
    // takes them. Run by the Calcolo, and again after a choice that only
    // names the product (a suffix, a description) has changed, so that
    // every output of the result names the product as the window does.
    virtual void vTakeOptions() = 0;
    // What of vTakeOptions every state record keeps: the exchanger with its
    // coefficient, the supply and the motors, the last two only with
    // bOthers (a window whose Verifica records neither clears them).
    void vTakeCommonOptions(StSelCommon &rec, bool bOthers) const;
    // What a window rates beyond its fields, lists and buttons (the user
    // fluid), appended to the inputs of a result.
    virtual void vAddRatedInputs(QVariantList &) const {}
    // What the ratings of a Calcolo depend on, as the window shows it now:
    // the value of each field shown (a number as its unit reads it, whatever
    // its display form, else its text) or, for a field whose row the window
    // computes, the value it computes; the entry of each list shown, each
    // option button shown, of an option list only what a rating takes of it
    // (its stop flag, in Selezione the catalogue filter of its bit, the
    // exchanger's rated coefficient), and what the window adds
    // (vAddRatedInputs). A field the window fills itself (disabled) is none
    // of them, nor is a check box: one only shows a field, whose value
    // counts (a box that shows the humidity the rating used changes nothing).
    QVariantList ratedInputs() const;
    // True when two lists of rated inputs are the same inputs: numbers the
    // same by bSameNumber.
    static bool bSameInputs(const QVariantList &a, const QVariantList &b);
    // Two rated numbers are the same when they differ only in the last
    // digits a unit's conversion leaves (39.2 degF typed again is the room
    // temperature it was): no one types a difference that small.
    static bool bSameNumber(double a, double b);
    // Shows in field i a value the Calcolo derived from the window's inputs
    // (the condenser's heat rejection from its refrigerating capacity): it
    // stays while they stay and empties as the grid does once one changes,
    // unless the window has since made the field an input (enabled it).
    void vShowDerived(int i, double value, int unit);
    void vSetGridCaptions();
    // The parts every selection window has below its layout: the result
    // grid (in the small font of a data grid) at its place in a frame, the
    // framed picture and the framed suffix label on the light background.
    void vAddResultGrid(int left, int top, int width, int height, int frame);
    // Loads a picture of the window's folder; false for an empty name or a
    // missing file.
    bool iLoadPicture(const QString &name);

    ComboBox *cascadeCmb(int index) const { return index < 0 ? nullptr : Cmb(index); }

    bool event(QEvent *e) override;

    StFam m_stFam;
    StGam m_stGam;
    StItem m_stItem;
    // The options read by the last Calcolo, one per option list (cleared
    // until it reads them).
    std::vector<StOpz> m_aOpz;

private:
    // An input of the window may have changed: once the window is done with
    // it (the change and what follows from it, whoever made it), the result
    // is weighed (weighResult). A field is weighed as it is left, not while
    // it is typed (the "-" typed on the way to "-4" is no input); a list, an
    // option button or a check box as it changes; and everything again when
    // a grid button acts.
    void vWeighInputsSoon();
    // Tells the user that the output he asked for has no result to act on:
    // the inputs changed since the Calcolo.
    static void vSayInputsChanged();
    // True when one of the grid buttons is held down (a click under way).
    bool bOutputPressed() const;
    // Shows the grid buttons that need a result exactly while the grid has rows.
    void vShowResultButtons();
    // The result grid in the Tab order, just before the buttons that act on
    // its current row.
    void vGridInTabOrder();
    void vCmbClick(int i);
    void vFamClick();
    void vGamClick();
    void vItemClick();

    // A field typed back to the number it showed when the result was made
    // stands for the value that was rated, not for its rounded text: 10.153
    // or 10.1530 psi typed over the 10.153 psi that 70 kPa shows is 70 kPa
    // again, not 70.0018 kPa. Run as the field is left, before anything
    // reads it, and on every field as the result is weighed.
    void vKeepRatedValue(int i);

    SelWindowSpec m_spec;
    FieldTable m_fields;
    bool m_bRefusing = false;
    // The inputs of the last Calcolo's figures: the result the grid holds
    // and the fields it derived.
    QVariantList m_resultInputs;
    std::vector<int> m_derivedFields;
    // Of each field that held a value when the result was made, the text it
    // showed and the value rated (emptied with the grid).
    std::map<int, std::pair<QString, double>> m_resultFields;
    bool m_bCheckPending = false;
    QString *m_pCus = nullptr, *m_pNo0 = nullptr, *m_pNo1 = nullptr, *m_pSfx = nullptr;
};

// An option's bit and description into the fields of a state record; an
// option not read (cleared) clears them.
inline void vTakeOption(const StOpz &opz, int16 &bit, QString &des)
{
    bit = opz.iBitP;
    des = opz.szDes;
}

// A row of the text file's table: the cells joined by " | ", each in its
// width (negative: left-aligned; positive: right-aligned), each whole
// (szFixedLine).
QString szPrintRow(const QStringList &cells, const std::vector<int> &widths);

// The light background of the suffix label and of the fields the window
// writes itself.
inline const QString kszLightBack = QStringLiteral("background-color: rgb(180, 255, 255);");

// The number of units of a grid row's units cell ("* 12 x" -> 12): a
// leading star and the blank after it dropped, then the number before " x".
int16 iCartQty(const QString &cell);
