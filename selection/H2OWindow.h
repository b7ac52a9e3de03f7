#pragma once
// What the brine-cooler and dry-cooler windows share beyond the selection
// window base, done once here: the head of their layout (the buttons, the
// mode, the first four rows of the duty) and the frame of the result grid;
// the duty's fluid side (the list that says whether the second fluid field
// holds the outlet temperature or the flow, the fluid category and fluid
// lists with the user fluid's dialog); the Calcolo driver around the
// window's own reading of its inputs; the run of the ratings with the coil
// library, the selection and the verification; the grid with its fluid
// column; and what both print of the current row.
//
// Each window keeps its controls beyond those below, its field table, its
// lists and its picture, and says through the hooks below how it reads its
// inputs, rates a candidate, selects and verifies.

#include "catalogue/SelectionRecords.h"
#include "selection/H2OResults.h"
#include "selection/SelWindow.h"

#include <initializer_list>
#include <vector>

// The "Dati Termici" frame of a window's layout: its width and height and
// the pitch of its rows (twips).
struct H2ODutyFrame
{
    int width;
    int height;
    int pitch;
    constexpr int rowY(int r) const { return 270 + pitch * r; }
};

class CH2OWindow : public CSelWindow
{
    Q_OBJECT
public:
    // The controls both windows have, at the same indexes (plain numbers,
    // so that a list of a window's fields may name its own and these).
    static constexpr int txtCapacity = 0;
    static constexpr int txtTInFlu = 1;
    static constexpr int txtFlu2 = 2; // the fluid's outlet temperature or flow, as Cmb 0 says
    static constexpr int txtTAir = 3;
    static constexpr int txtDpMax = 5;
    static constexpr int cmbFlu2 = 0;
    static constexpr int cmbFluCat = 1;
    static constexpr int cmbFlu = 2;
    static constexpr int cmdOutCat = 103;
    // The frames: duty, mode, options, model, result grid.
    enum : int { frmTerm = 0, frmCalc = 1, frmOpz = 2, frmModel = 4, frmProd = 5 };

    // The layout rows both windows begin with, in this order (the order of
    // the controls is the Tab order): "&Uscita", "&Calcolo" and "Calcolo
    // Fu&ori Catalogo"; the "Calcolo" frame with "Selezione" and "Verifica";
    // the "Dati Termici" frame with its first four rows (capacity, fluid
    // inlet, the second-fluid list with its field, air temperature).
    static std::vector<CtlSpec> aLayoutHead(const H2ODutyFrame &duty);
    // Field i at row r of the "Dati Termici" frame: caption Lbl(i), field
    // Txt(i), unit label Lbl(60 + i).
    static std::vector<CtlSpec> aDutyRow(const H2ODutyFrame &duty, int r, int i, const char *caption);
    // The "Prodotti" frame at its top, with its width and height, and the
    // four buttons along its bottom: "Scheda &Tecnica", "&Stampa",
    // "&Aggiungi al Carrello", "Stampa su &File".
    static std::vector<CtlSpec> aResultFrame(int top, int width, int height);
    // A window's layout table from its parts, in their order.
    static std::vector<CtlSpec> aJoin(std::initializer_list<std::vector<CtlSpec>> parts);

    // The warnings of the last calculation (kWarnStar, kWarnIce).
    int16 iWarn() const { return m_iWarn; }
    int16 iCalcMode() const override { return stWater().iCalcMode; }
    const StSelCommon &stCommon() const override { return stWater(); }

    // The Calcolo driver: mode 1 catalogue, 2 out of the catalogue. The
    // window reads its inputs (bReadInputs); a refusal ends the Calcolo
    // with an empty grid, else the ratings run (vRunRatings).
    void vCalcolo(int16 mode);

protected:
    // The window's selection spec, and the grid column of the fluid's
    // outlet temperature or flow, whose caption follows the fluid mode.
    CH2OWindow(SelWindowSpec spec, int fluidCol, QWidget *parent);

    void vCalcolo() override { vCalcolo(kModeCatalogue); }
    // The fluid's outlet temperature or flow is named by its list.
    QString szFieldCaption(int i) const override;
    // Columns 2 to 11 of the row.
    QStringList aszPrt0Row(int row) const override;
    // The fin-pitch or motors note goes with a starred selected row only.
    void vFillPrtForm(shell::PrtForm &frm, const shell::StPrt &rec) override;
    // The header variant of the current row, in the grid's last column.
    int16 iTechVariant() const override;

    // ---- what each window says
    // Its state record, as far as both windows keep the same.
    virtual const StSelWater &stWater() const = 0;
    virtual StSelWater &stWater() = 0;
    // True when the last Calcolo was given the fluid's flow (the record's
    // fluid mode 1).
    virtual bool bFlowGiven() const = 0;
    // Resets the state record and reads into it every input of a Calcolo,
    // in the window's order; true when the Calcolo ends there (a refusal
    // shown, no fluid chosen, or a scratch table that could not be emptied).
    virtual bool bReadInputs() = 0;
    // Rates variant k of a candidate for the state record with the chosen
    // exchanger (iRateModel).
    virtual int16 iRateCandidate(StItem &item, StRateRes &res, int16 k, int16 mode) = 0;
    // The window's whole selection into "ItmAppo" (its lSelect...); the
    // rows listed.
    virtual long lSelect(int16 mode, const RateModelFn &rate) = 0;
    // The window's verification of the chosen model (its eVerify...).
    virtual Verify eVerify(const RateModelFn &rate) = 0;

    // ---- the steps the windows share
    // The field table: the window's rows, then the two rows of the second
    // fluid field (the flow, refused at 0 or below, "0 < " and the field's
    // caption, the list's text, while bFlowGiven(); else the outlet
    // temperature with the window's rules on it). Then the
    // form's Load, and the buttons and lists handled here: "Calcolo
    // Fu&ori Catalogo", the second-fluid list and the fluid lists.
    void vLoadWindow(std::vector<FieldRow> fields, std::vector<FieldRule> outletRules);
    // The shared fields as the window opens: the user fluid forgotten, a
    // cold room's load taken over (its air, or the outside air for a unit
    // outdoors), the units of the shared fields and of the reserve, the
    // second-fluid list on the outlet temperature, the fluid lists, the
    // proposed pressure drop and no reserve, the suffix label empty.
    void vInitDuty(int txtReserve, bool outdoorAir);
    // Widens each shown grid column to its whole caption, in the language
    // in use.
    void vFitGridColumns();
    // Shows or hides field k with its caption and unit label.
    void vShowRow(int k, bool visible);
    // True when the second-fluid list says the field holds the flow.
    bool bFlowChosen() const;
    // The fluid lists into the state record; true when no fluid is chosen.
    bool iReadFluid();
    // The model the list shows into the decoded model and the state record
    // (family, range, code): the one rated, with its own family and range.
    void vReadModel(int cmbModel);
    // The user fluid, which the ratings take from the user fluid's dialog.
    void vAddRatedInputs(QVariantList &in) const override;

    int16 m_iWarn = 0;

private:
    // The clicks of the second-fluid list and of the fluid category list.
    void vFluidListClick(int i);
    // Runs the ratings of one Calcolo: the library object is made first (a
    // failure gives its one message and nothing is rated), then the
    // selection or the verification runs with the hourglass and the
    // window's buttons disabled. A run-time error of the library ends the
    // Calcolo with its message and an empty grid. A second Calcolo asked
    // for while one runs is ignored.
    void vRunRatings(int16 mode);
    // The search, the copy into "ItmAppo" and the grid, or the message that
    // no product answers.
    void vSelectModels(int16 mode);
    // The chosen model rated into "ItmAppo" and the grid, or the message
    // that it cannot be.
    void vVerifyModel();
    // The grid from "ItmAppo", the fluid column captioned for the fluid mode.
    void vFillGrid();
    // The end of a Calcolo without a result: the grid emptied and one
    // message, "Nessun prodotto rispondente", followed, when the library
    // refused ratings, by how many of how many and the library's text of
    // the first refusal.
    void vNoProduct(const StRateFailures &failures);

    int m_iFluidCol;
};
