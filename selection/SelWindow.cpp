#include "selection/SelWindow.h"

#include "catalogue/ComboItems.h"
#include "catalogue/Pictures.h"
#include "catalogue/ScratchTables.h"
#include "catalogue/SelectionFormulas.h"
#include "foundation/ControlHelpers.h"
#include "foundation/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/FieldChecks.h"
#include "foundation/StdMessages.h"
#include "foundation/SystemInfo.h"
#include "foundation/ValueConversions.h"
#include "foundation/KeyFilter.h"
#include "foundation/Units.h"
#include "catalogue/Loaders.h"
#include "platform/AppFolder.h"
#include "platform/DataGrid.h"
#include "shell/DialogResult.h"
#include "shell/FanSpeed.h"
#include "shell/FrmMain.h"
#include "shell/StaticTables.h"
#include "shell/StsBar.h"
#include "shell/FrmHlp.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>

CSelWindow::CSelWindow(SelWindowSpec spec, QWidget *parent)
    : Form(parent)
    , m_aOpz(spec.options.size())
    , m_spec(std::move(spec))
{
}

CSelWindow::~CSelWindow() = default;

int CSelWindow::iMode() const
{
    const QRadioButton *sel = Opt.value(0);
    return sel && sel->isChecked() ? 0 : 1;
}

void CSelWindow::vLoad()
{
    on(FormEvent::CmdClick, [this](int i) { vCmdClick(i); });
    on(FormEvent::CmbClick, [this](int i) { vCmbClick(i); });
    on(FormEvent::OptClick, [this](int i) { vOptClick(i); });
    on(FormEvent::TxtGotFocus, [this](int i) { vSelAllText(Txt(i)); });
    on(FormEvent::TxtLostFocus, [this](int i) {
        vKeepRatedValue(i);
        vShowInDisplayForm(field(i), *Txt(i));
        // The field the focus leaves because a refused field takes it back
        // is not checked: two refused fields would pass the focus (and their
        // messages) to each other without end.
        if (!m_bRefusing)
            vTxtLostFocus(i);
        vWeighInputsSoon();
    });
    // The exit and the help read no field: pressed by their access keys they
    // leave the field the user is in as it is.
    vActsWithoutFields(cmdExit);
    vActsWithoutFields(cmdHelp);
    vAttachKeyFilter(*this);
    vGridInTabOrder();
    // Every input the user (or the window, for him) changes is weighed
    // against the inputs of the result the grid holds: a field once it is
    // left (above), a list or a button as it changes.
    for (const auto &[i, list] : Cmb) {
        connect(list, &QComboBox::currentIndexChanged, this, [this] { vWeighInputsSoon(); });
        connect(list, &ComboBox::click, this, [this] { vWeighInputsSoon(); });
    }
    for (const auto &[i, opt] : Opt)
        connect(opt, &QAbstractButton::toggled, this, [this] { vWeighInputsSoon(); });
    for (const auto &[i, chk] : Chk)
        connect(chk, &QAbstractButton::toggled, this, [this] { vWeighInputsSoon(); });
    vTranslateForm(*this);
    const StTitle &title = gaTitles.at(std::size_t(m_spec.iTitle));
    if (shell::FrmMain *main = shell::FrmMain::instance())
        main->setCaption(main->caption() + QLatin1Char(' ') + title.szTitle);
    vInitForm();
}

void CSelWindow::vGridInTabOrder()
{
    // Tab goes from the grid to the buttons that act on its current row.
    QWidget *previous = TG->view();
    for (int i : {cmdTech, cmdPrint, cmdCart, cmdFile})
        if (QPushButton *b = Cmd.value(i)) {
            QWidget::setTabOrder(previous, b);
            previous = b;
        }
}

bool CSelWindow::event(QEvent *e)
{
    const bool r = Form::event(e);
    if (e->type() == QEvent::WindowActivate)
        vActivate();
    return r;
}

void CSelWindow::vActivate()
{
    const StTitle &title = gaTitles.at(std::size_t(m_spec.iTitle));
    shell::vSetStsBar(title.szTitle, title.szKey);
    vShowSuffixes();
}

// ------------------------------------------------------------------ buttons

void CSelWindow::vCmdClick(int i)
{
    giContext = m_spec.iType;
    switch (i) {
    case cmdTech:
    case cmdPrint:
    case cmdCart:
    case cmdFile: {
        // The grid actions need a result of the inputs the window shows;
        // the help works without one.
        const Result result = weighResult();
        if (result == Result::Changed)
            vSayInputsChanged();
        if (result != Result::Current)
            return;
        if (i == cmdTech)
            vShowTechSheet();
        else if (i == cmdPrint)
            vPrintPreview();
        else if (i == cmdCart)
            vAddToCart();
        else if (i == cmdFile)
            vPrintToFile();
        return;
    }
    case cmdExit:
        giLastCmd = std::int16_t(cmdExit);
        close();
        return;
    case cmdCalc:
        vCalcolo();
        return;
    case cmdHelp:
        shell::vShowHlp(this);
        return;
    default:
        return;
    }
}

// ------------------------------------------------------------------ fields

void CSelWindow::vSetFieldUm(int i, int unit)
{
    vSetUmLblTxt(Lbl.value(kLblUnit + i), unit == kUnitDt ? int(umTemp) : unit, Txt(i));
}

double CSelWindow::flReadField(int i, int unit) const
{
    return flFieldValue(Txt(i), unit);
}

std::optional<double> CSelWindow::optAccepted(int i) const
{
    const FieldRow *f = field(i);
    if (!f)
        return std::nullopt;
    const FieldReading r = FieldTable::peek(*f, *Txt(i));
    if (!r.bRead || !r.refusal.isEmpty())
        return std::nullopt;
    return r.value;
}

void CSelWindow::vShowField(int i, double value, int unit)
{
    vShowFieldValue(Txt(i), value, unit);
}

bool CSelWindow::bRefuse(int i, const QString &message)
{
    vMsgErrTxt(message);
    vNoteRefusal();
    const bool outer = !m_bRefusing;
    m_bRefusing = true;
    Txt(i)->setFocus();
    if (outer)
        m_bRefusing = false;
    Txt(i)->clear();
    // The emptied field is a changed input: the result goes at once, before
    // a command the refusal holds up could find it.
    weighResult();
    return true;
}

QString CSelWindow::szFieldCaption(int i) const
{
    return Lbl.contains(i) ? Lbl(i)->text() : QString();
}

bool CSelWindow::iChkField(int i)
{
    const FieldRow *f = field(i);
    if (!f)
        return false;
    const FieldReading r = FieldTable::read(*f, *Txt(i), szFieldCaption(i));
    if (f->bShow && r.bRead)
        vShowField(i, r.value, f->unit);
    return !r.refusal.isEmpty() && bRefuse(i, r.refusal);
}

// ------------------------------------------------------------------ lists

void CSelWindow::vCmbClick(int i)
{
    const ComboBox *list = Cmb.value(i);
    if (!list || list->isHidden())
        return;
    const SelCascade &c = m_spec.cascade;
    if (i == c.fam)
        vFamClick();
    else if (i == c.gam)
        vGamClick();
    else if (i == c.item)
        vItemClick();
    else if (i == c.speed)
        vLoadModels();
    else if (std::any_of(m_spec.options.begin(), m_spec.options.end(), [i](const SelOption &o) { return o.cmb == i; }))
        vShowSuffixes();
    else
        vCmbOther(i);
}

void CSelWindow::vFamClick()
{
    const SelCascade &c = m_spec.cascade;
    ComboBox *fam = Cmb(c.fam);
    if (fam->listCount() > 0) {
        vParseFamCbo(*fam, m_spec.iType, m_stFam);
        if (ComboBox *gam = cascadeCmb(c.gam))
            vLoadGamCbo(*gam, m_spec.iType, m_stFam.iFami, 0);
        vLoadModels();
        vShowPicture();
    }
    if (ComboBox *speed = cascadeCmb(c.speed))
        speed->hide();
    vLoadOptions();
}

void CSelWindow::vGamClick()
{
    const SelCascade &c = m_spec.cascade;
    ComboBox *gam = Cmb(c.gam);
    if (gam->listCount() == 0)
        return;
    vParseGamCbo(*gam, m_spec.iType, m_stGam);
    if (ComboBox *speed = cascadeCmb(c.speed))
        speed->setHidden(m_stGam.iFlgF <= 1);
    const StGam chosen = m_stGam;
    if (ComboBox *fam = cascadeCmb(c.fam)) {
        vFindFamCbo(*fam, m_spec.iType, chosen.iFami);
        vParseFamCbo(*fam, m_spec.iType, m_stFam);
    }
    vLoadGamCbo(*gam, m_spec.iType, chosen.iFami, 0);
    vFindGamCbo(*gam, m_spec.iType, chosen.iFami, chosen.iGamm);
    vParseGamCbo(*gam, m_spec.iType, m_stGam);
    if (iMode() == 1)
        vLoadModels();
    vShowPicture();
    vLoadOptions();
}

void CSelWindow::vItemClick()
{
    const SelCascade &c = m_spec.cascade;
    ComboBox *item = Cmb(c.item);
    if (item->listCount() == 0)
        return;
    vParseItemCbo(*item, m_stItem);
    const StItem chosen = m_stItem;
    if (ComboBox *gam = cascadeCmb(c.gam))
        vFindGamCbo(*gam, m_spec.iType, chosen.iFami, chosen.iGamm);
    if (ComboBox *fam = cascadeCmb(c.fam)) {
        vFindFamCbo(*fam, m_spec.iType, chosen.iFami);
        vParseFamCbo(*fam, m_spec.iType, m_stFam);
    }
    if (ComboBox *gam = cascadeCmb(c.gam))
        vParseGamCbo(*gam, m_spec.iType, m_stGam);
    if (ComboBox *speed = cascadeCmb(c.speed))
        vSetSpeedCbo(*speed, m_stGam.iFlgF, chosen.iFluType);
    vLoadOptions();
    vShowPicture();
}

void CSelWindow::vLoadModels()
{
    const SelCascade &c = m_spec.cascade;
    ComboBox *item = cascadeCmb(c.item);
    if (!item)
        return;
    StFam fam;
    StGam gam;
    if (ComboBox *f = cascadeCmb(c.fam))
        vParseFamCbo(*f, m_spec.iType, fam);
    if (ComboBox *g = cascadeCmb(c.gam))
        vParseGamCbo(*g, m_spec.iType, gam);
    const ComboBox *speed = cascadeCmb(c.speed);
    const int16 iSpeed = speed ? iVelVent(*speed) : int16(3);
    const int16 iFami = (fam.iFami == 0 || gam.iGamm != 0) ? gam.iFami : fam.iFami;
    vLoadItemCbo(*item, m_spec.iType, iFami, gam.iGamm, iSpeed);
}

void CSelWindow::vItemMasks(const StItem &item, StGam &masks)
{
    masks.iFlgScam = item.iFlgScam;
    masks.iFlgCarr = item.iFlgCarr;
    masks.iFlgAlim = item.iFlgAlim;
    masks.iFlgMoto = item.iFlgMoto;
    masks.iFlgSbri = item.iFlgSbri;
    masks.iDefAlim = item.iStdAlim;
}

bool CSelWindow::bRoomLoadHandedOver()
{
    return gstCell.iCalculated != 0;
}

bool CSelWindow::bTakeRoomLoad(int txtTemp, bool outdoor, int txtCapacity)
{
    if (!bRoomLoadHandedOver())
        return false;
    if (txtTemp >= 0)
        vShowField(txtTemp, outdoor ? gstCell.flTExt : gstCell.flTCell, umTemp);
    vShowField(txtCapacity, gstCell.flQHourly / 1000, umPowerKw);
    return true;
}

void CSelWindow::vInitSoundFields(const SelSoundFields &f)
{
    QGroupBox *frame = Frm(f.frame);
    frame->setFlat(true);
    frame->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
    // No noise limit until the user asks for one: the level fields are
    // empty, and with "Si" the first "&Calcolo" could only refuse them.
    Opt(f.optNo)->setChecked(true);
    frame->hide();
    Opt(f.optPressure)->setChecked(true);
}

void CSelWindow::vShowSoundFields(const SelSoundFields &f)
{
    Frm(f.frame)->setVisible(iMode() == 0 && Opt(f.optYes)->isChecked());
}

void CSelWindow::vShowSoundKind(const SelSoundFields &f)
{
    const bool pressure = Opt(f.optPressure)->isChecked();
    Lbl(f.txtDistance)->setVisible(pressure);
    Txt(f.txtDistance)->setVisible(pressure);
    TG->setColumnHidden(f.gridDistance, !pressure);
    TG->setColumnCaption(0, f.gridSound, szCaptionUm(gaszGridCap.at(pressure ? 12 : 13), umSound));
}

bool CSelWindow::bReadSoundLimit(const SelSoundFields &f, int16 iGamm, StSelSound &rec)
{
    if (Opt(f.optNo)->isChecked()) {
        rec.iSonType = 0;
    } else if (Opt(f.optPower)->isChecked()) {
        if (iChkField(f.txtLimit))
            return true;
        rec.flSonRef = rec.flSonLim;
        rec.iSonType = 1;
    } else if (Opt(f.optPressure)->isChecked()) {
        if (iChkField(f.txtLimit) || iChkField(f.txtDistance))
            return true;
        rec.flSonRef = flSonDist(rec.flDistance, rec.flSonLim, 500, iGamm, false);
        rec.iSonType = 2;
    }
    return false;
}

void CSelWindow::vOptionMasks(StGam &masks)
{
    StItem item;
    if (ComboBox *list = cascadeCmb(m_spec.cascade.item))
        vParseItemCbo(*list, item);
    vResetGamFlg(masks);
    if (item.iGamm != 0) {
        vItemMasks(item, masks);
    } else if (ComboBox *gam = cascadeCmb(m_spec.cascade.gam)) {
        vParseGamCboFlg(*gam, m_spec.iType, masks);
    }
}

namespace {

// The mask and default of an option kind.
std::pair<int16, int16> maskOf(const StGam &g, int16 type)
{
    switch (type) {
    case opzScam: return {g.iFlgScam, g.iDefScam};
    case opzCarr: return {g.iFlgCarr, g.iDefCarr};
    case opzAlim: return {g.iFlgAlim, g.iDefAlim};
    case opzMoto: return {g.iFlgMoto, g.iDefMoto};
    case opzSbri: return {g.iFlgSbri, g.iDefSbri};
    default: return {0, 0};
    }
}

} // namespace

void CSelWindow::vLoadOptions()
{
    const bool selezione = iMode() == 0;
    StGam masks;
    vOptionMasks(masks);
    // With no range chosen, the supply is the one the models of every
    // listed range have, where they all have the same.
    if (selezione && masks.iDefAlim < 1)
        if (const ComboBox *ranges = cascadeCmb(m_spec.iRangeList))
            masks.iDefAlim = iRangesDefAlim(*ranges);
    // The exchanger list always follows the choice; in Verifica the others
    // keep their entries.
    for (std::size_t k = 0; k < m_spec.options.size(); ++k) {
        if (k > 0 && !selezione)
            continue;
        const SelOption &o = m_spec.options[k];
        const auto [mask, def] = maskOf(masks, o.type);
        vLoadOptCbo(*Cmb(o.cmb), o.type, mask, def);
    }
    vShowSuffixes();
}

QString CSelWindow::szSuffixes() const
{
    ComboBox *c[5] = {};
    for (std::size_t k = 0; k < m_spec.options.size() && k < 5; ++k)
        c[k] = Cmb(m_spec.options[k].cmb);
    return szJoinCboDes(int(m_spec.options.size()), c[0], c[1], c[2], c[3], c[4]);
}

void CSelWindow::vShowSuffixes()
{
    if (QLabel *label = Lbl.value(kLblSuffix))
        label->setText(szSuffixes());
}

bool CSelWindow::iChkOptStopAt(std::size_t k, StOpz &opz)
{
    const SelOption &o = m_spec.options.at(k);
    return iChkOptStop(*Cmb(o.cmb), opz, Lbl(o.lbl)->text());
}

bool CSelWindow::bReadExchanger()
{
    m_aOpz.assign(m_spec.options.size(), StOpz{});
    return iChkOptStopAt(0, m_aOpz[0]);
}

bool CSelWindow::bReadOtherOptions()
{
    for (std::size_t k = 1; k < m_aOpz.size(); ++k)
        if (iChkOptStopAt(k, m_aOpz[k]))
            return true;
    return false;
}

void CSelWindow::vTakeCommonOptions(StSelCommon &rec, bool bOthers) const
{
    for (std::size_t k = 0; k < m_aOpz.size(); ++k) {
        const StOpz &opz = k == 0 || bOthers ? m_aOpz[k] : StOpz{};
        switch (m_spec.options[k].type) {
        case opzScam:
            vTakeOption(opz, rec.iBitScam, rec.szDesScam);
            rec.flOptFact = opz.flCo0;
            break;
        case opzAlim:
            vTakeOption(opz, rec.iBitAlim, rec.szDesAlim);
            break;
        case opzMoto:
            vTakeOption(opz, rec.iBitMoto, rec.szDesMoto);
            break;
        default:
            break; // the casing and the defrost: the windows that have them
        }
    }
}

// ------------------------------------------------------------------ picture

void CSelWindow::vAddResultGrid(int left, int top, int width, int height, int frame)
{
    TG = addGrid(left, top, width, height, frame);
    QFont small = TG->font();
    small.setPointSizeF(7.5);
    TG->setFont(small);
    TG->view()->verticalHeader()->setDefaultSectionSize(QFontMetrics(small).height() + 6);
    Img(0)->setStretch(true);
    Img(0)->setFrameShape(QFrame::Box);
    Lbl(kLblSuffix)->setFrameShape(QFrame::Box);
    Lbl(kLblSuffix)->setStyleSheet(kszLightBack);
}

bool CSelWindow::iLoadPicture(const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    const QString path = szResolvePath(m_spec.szImgFolder + name.trimmed());
    if (!iFileExists(path))
        return false;
    ImageBox *img = Img.value(0);
    return img && img->loadPicture(path);
}

void CSelWindow::vShowPicture()
{
    const SelCascade &c = m_spec.cascade;
    StItem item;
    if (ComboBox *list = cascadeCmb(c.item))
        vParseItemCbo(*list, item);
    StGam gam;
    if (ComboBox *list = cascadeCmb(c.gam))
        vParseGamCbo(*list, m_spec.iType, gam);
    StFam fam;
    if (ComboBox *list = cascadeCmb(c.fam))
        vParseFamCbo(*list, m_spec.iType, fam);
    if (item.iGamm != 0 && iLoadPicture(szImgItm(m_spec.iType, item.iFami, item.iGamm, item.szCod)))
        return;
    if (gam.iGamm != 0 && iLoadPicture(szImgGam(gam)))
        return;
    if (fam.iFami != 0 && iLoadPicture(szImgFam(fam)))
        return;
    iLoadPicture(m_spec.szImgDefault);
}

// ------------------------------------------------------------------ grid

void CSelWindow::vSetGridCaptions()
{
    // The captions keep their weight whichever row is current: a selected
    // row would otherwise draw every caption bold and wider than its column.
    TG->view()->horizontalHeader()->setHighlightSections(false);
    for (std::size_t k = 0; k < m_spec.gridCols.size(); ++k) {
        const SelGridCol &g = m_spec.gridCols[k];
        const QString text = g.cap >= 0 ? gaszGridCap.at(std::size_t(g.cap)) : QString();
        QString caption;
        if (g.unit == kCapLineBreak)
            caption = QStringLiteral("\r\n") + text;
        else
            caption = szCaptionUm(text, g.unit == kUnitDt ? int(umTemp) : g.unit);
        if (int(k) < TG->columnCount())
            TG->setColumnCaption(0, int(k), caption);
        else
            TG->addColumn(caption);
        if (g.widthTw > 0)
            TG->setColumnWidthTw(int(k), g.widthTw);
        TG->setColumnHidden(int(k), g.widthTw < 0);
    }
}

void CSelWindow::vShowResultButtons()
{
    // The grid buttons show while there is a result to act on: on an
    // empty grid they could do nothing.
    const bool result = iArrHasRows(xaGrid);
    for (int i : {cmdTech, cmdPrint, cmdCart, cmdFile})
        if (QPushButton *b = Cmd.value(i))
            b->setVisible(result);
}

void CSelWindow::vClearGrid()
{
    m_resultFields.clear();
    TG->setCurrentRow(-1);
    xaGrid.clear();
    TG->setArray(&xaGrid);
    TG->rebind();
    TG->refresh();
    vShowResultButtons();
}

void CSelWindow::vListNothing(const QString &why)
{
    vClearGrid();
    QString text = szTranslate(QStringLiteral("Nessun prodotto rispondente"));
    if (!why.isEmpty())
        text += u'\n' + why;
    vMsgErrTxt(text);
}

QString CSelWindow::szModelMissing(const QString &szCod)
{
    if (szCod.trimmed().isEmpty())
        return szTranslate(QStringLiteral("Nessun modello scelto"));
    return szTranslate(QStringLiteral("Modello non presente nel catalogo")) + QStringLiteral(": ") + szCod.trimmed();
}

bool CSelWindow::bScratchStep(const std::function<void()> &step)
{
    try {
        step();
    } catch (const CScratchError &e) {
        vClearGrid();
        vMsgErrTxt(e.text());
        return false;
    }
    return true;
}

void CSelWindow::vLoadGrid(int maxRows)
{
    vClearGrid();
    CRecordset rs;
    gszSql = m_spec.szGridSql;
    if (!goDatabase().RSOpen(kCatalogue, gszSql, rs))
        return;
    if (rs.Eof()) {
        vMsgErr(QStringLiteral("Nessun prodotto rispondente"));
        return;
    }
    int n = int(rs.RecordCount());
    if (maxRows >= 0 && n > maxRows)
        n = maxRows;
    xaGrid.redim(n - 1, m_spec.iGridCols);
    for (int row = 0; row < n && !rs.Eof(); ++row, rs.MoveNext())
        vFillGridRow(rs, row);
    TG->setArray(&xaGrid);
    // The first row is the current one, as a grid bound afresh puts it: the
    // output buttons always have a row to act on, in Verifica too.
    if (n > 0)
        TG->setCurrentRow(0);
    TG->rebind();
    TG->refresh();
    m_resultInputs = ratedInputs();
    for (const auto &[i, box] : Txt)
        if (double value = 0; box->heldValue(&value))
            m_resultFields[i] = {box->text(), value};
    vShowResultButtons();
    update();
}

// ------------------------------------------------------------------ the inputs of a result

QVariantList CSelWindow::ratedInputs() const
{
    QVariantList in;
    const auto shown = [this](const QWidget *w) { return w->isVisibleTo(this) && w->isEnabled(); };
    for (const auto &[i, box] : Txt) {
        const QString text = box->text().trimmed();
        double value = 0;
        if (const FieldRow *row = field(i); row && row->computed)
            in << row->computed();
        else if (!shown(box))
            in << QVariant();
        else if (box->heldValue(&value))
            in << value;
        else if (const FieldRow *row = field(i); row && iIsNumeric(text))
            in << FieldTable::value(text, row->unit);
        else
            in << text;
    }
    const bool selezione = iMode() == 0;
    for (const auto &[i, list] : Cmb) {
        const auto option = std::find_if(m_spec.options.begin(), m_spec.options.end(),
                                         [i](const SelOption &o) { return o.cmb == i; });
        if (!shown(list)) {
            in << QVariant();
        } else if (option == m_spec.options.end()) {
            in << list->text();
        } else {
            // A rating takes of an option whether it stops the Calcolo, the
            // models its bit admits in a Selezione, and the exchanger's
            // coefficient; the rest only names the product.
            StOpz opz;
            vGetOptCbo(*list, opz);
            in << opz.iStop << (selezione ? szFlgFilter(QStringLiteral("Opz"), opz.iBitP) : QString());
            if (option == m_spec.options.begin() && m_spec.iRatedCoef >= 0)
                in << double(m_spec.iRatedCoef == 0 ? opz.flCo0 : opz.flCo1);
        }
    }
    for (const auto &[i, opt] : Opt)
        in << (shown(opt) && opt->isChecked());
    vAddRatedInputs(in);
    return in;
}

void CSelWindow::vKeepRatedValue(int i)
{
    const auto rated = m_resultFields.find(i);
    if (rated == m_resultFields.end())
        return;
    const auto &[shown, value] = rated->second;
    TextBox *box = Txt(i);
    // A field that holds a value shows it: the rated one, or another typed
    // with more digits than it shows ("5,001" shown "5,00").
    double held = 0;
    if (box->heldValue(&held))
        return;
    // The number of the text typed, not its digits: "10.1530" is the
    // "10.153" shown, "4" the "4,0".
    double typed = 0, showed = 0;
    const QString text = box->text().trimmed();
    const bool same = text == shown
                      || (iIsNumeric(text, &typed) && iIsNumeric(shown, &showed) && typed == showed);
    if (same)
        box->setShownValue(shown, value);
}

bool CSelWindow::bSameNumber(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

bool CSelWindow::bSameInputs(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k) {
        const QVariant &x = a[k];
        const QVariant &y = b[k];
        if (x.typeId() == QMetaType::Double && y.typeId() == QMetaType::Double) {
            if (!bSameNumber(x.toDouble(), y.toDouble()))
                return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

void CSelWindow::vShowDerived(int i, double value, int unit)
{
    vShowField(i, value, unit);
    if (std::find(m_derivedFields.begin(), m_derivedFields.end(), i) == m_derivedFields.end())
        m_derivedFields.push_back(i);
    m_resultInputs = ratedInputs();
}

void CSelWindow::vWeighInputsSoon()
{
    // Weighed once the event that changed it is handled: a list the window
    // empties and fills again in one go is weighed as it ends, not empty.
    if (m_bCheckPending)
        return;
    m_bCheckPending = true;
    QTimer::singleShot(0, this, [this] {
        m_bCheckPending = false;
        // A field left for a grid button the user holds down: the click that
        // left it is that output's, which finds no result once the button
        // hides, so the output's word is said here.
        const bool pressed = bOutputPressed();
        if (weighResult() == Result::Changed && pressed)
            vSayInputsChanged();
    });
}

bool CSelWindow::bOutputPressed() const
{
    for (int i : {cmdTech, cmdPrint, cmdCart, cmdFile})
        if (const QPushButton *b = Cmd.value(i); b && b->isVisible() && b->isDown())
            return true;
    return false;
}

void CSelWindow::vSayInputsChanged()
{
    vMsgErr(QStringLiteral("I dati sono cambiati dopo il Calcolo: premere Calcolo"));
}

CSelWindow::Result CSelWindow::weighResult()
{
    const bool grid = iArrHasRows(xaGrid);
    if (!grid && m_derivedFields.empty())
        return Result::None;
    // A field typed back to the number it showed, whether or not it has been
    // left since, is the value rated.
    for (const auto &[i, box] : Txt)
        vKeepRatedValue(i);
    if (!bSameInputs(ratedInputs(), m_resultInputs)) {
        vClearGrid();
        // A derived field goes with the inputs it came from, unless it has
        // become an input itself.
        for (int i : m_derivedFields)
            if (!Txt(i)->isEnabled())
                Txt(i)->clear();
        m_derivedFields.clear();
        return grid ? Result::Changed : Result::None;
    }
    if (!grid)
        return Result::None;
    // The same rating: the product takes the names its options give it now.
    for (std::size_t k = 0; k < m_aOpz.size(); ++k)
        vGetOptCbo(*Cmb(m_spec.options[k].cmb), m_aOpz[k]);
    if (m_pSfx)
        *m_pSfx = szSuffixes();
    vTakeOptions();
    return Result::Current;
}
