/*
 * Checks a built Form for layout faults: controls outside their holder or overlapping a sibling,
 * captions the translation dictionary lacks, captions and texts wider than the room they are shown
 * in, and mnemonics two controls share. Each public function walks the form's controls (or a
 * window's children), skips those in `except`, and appends one text per fault, naming each control
 * through szName. The dictionary is read from Dictio.db in the built program folder on the first
 * call and kept for the rest of the process. The width checks compare
 * QFontMetrics::horizontalAdvance of a text with the control's visible width less allowances for
 * frames and margins.
 */
#include "support/LayoutCheck.h"

#include "platform/DataGrid.h"
#include "platform/Form.h"
#include "platform/VariantArray.h"
#include "support/ProgramFolder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

namespace {

// A control in a fault text is its class and its caption, as QLabel "Nome"; a control of any other
// kind gets an empty caption, as QLineEdit "".
QString szName(const QWidget *w)
{
    const QString text = qobject_cast<const QLabel *>(w)        ? qobject_cast<const QLabel *>(w)->text()
                         : qobject_cast<const QAbstractButton *>(w) ? qobject_cast<const QAbstractButton *>(w)->text()
                         : qobject_cast<const QGroupBox *>(w)       ? qobject_cast<const QGroupBox *>(w)->title()
                                                                    : QString();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), text);
}

// Source texts with an English translation, folded as the dictionary
// compares them.
QSet<QString> aszDictionary()
{
    QSet<QString> texts;
    // The connection has a name of its own, and the QSqlDatabase handle leaves scope in the inner
    // block before removeDatabase, because Qt warns and keeps the connection when it is removed
    // while a handle still uses it.
    const QString conn = QStringLiteral("layoutcheck_dictio");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(QDir(ProgramFolder::builtFolder()).filePath(QStringLiteral("Dictio.db")));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            // Only rows with a non-blank English text count, so an Italian text whose English is
            // NULL or only spaces is reported as missing.
            QSqlQuery q(QStringLiteral("SELECT szItalian FROM TBDICTIONARY WHERE TRIM(COALESCE(szEnglish,''))<>''"), db);
            // This folding must match the key built in aszCaptionsNotInDictionary, or every
            // caption would miss the set.
            while (q.next())
                texts.insert(q.value(0).toString().replace(QChar(0xB4), QLatin1Char('\'')).trimmed().toCaseFolded());
        }
    }
    QSqlDatabase::removeDatabase(conn);
    return texts;
}

// The width of the part of a control that its holders leave visible, up to
// the window's client area: a control that runs past the edge of its frame
// or of the window shows only what lies inside.
int iVisibleWidth(const QWidget &w, const QWidget *area)
{
    // The rect starts in the control's own coordinates; each step moves it into the parent's
    // coordinates and clips it to the parent's rect. A 100 px control at x=250 in a 300 px frame
    // becomes 250..349, is clipped to 250..299 and gives 50; a control wholly outside gives 0.
    QRect shown = w.rect();
    for (const QWidget *c = &w; c != area && c->parentWidget(); c = c->parentWidget())
        shown = shown.translated(c->pos()) & c->parentWidget()->rect();
    return shown.width();
}

} // namespace

QStringList aszLayoutFaults(const Form &form, const QList<const QWidget *> &except)
{
    QStringList faults;
    QList<const QWidget *> shown;
    for (QObject *o : form.controls()) {
        const auto *w = qobject_cast<const QWidget *>(o);
        // A control without a parent has no holder to lie inside, so it is left out of both
        // checks.
        if (!w || except.contains(w) || !w->parentWidget())
            continue;
        const QRect area = w->parentWidget()->rect();
        // geometry() is in the parent's coordinates, like the parent's rect(), so a control even
        // one pixel past the edge is a fault.
        if (!area.contains(w->geometry()))
            faults << QStringLiteral("%1 lies outside what holds it").arg(szName(w));
        // Hidden controls are still checked for their bounds but take no part in the overlap
        // pairs.
        if (!w->isHidden())
            shown << w;
    }
    // Each pair of siblings is compared once (j after i). Rects that only touch do not intersect,
    // since a QRect's right edge is left + width - 1.
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->parentWidget() == shown[j]->parentWidget()
                && shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << QStringLiteral("%1 overlaps %2").arg(szName(shown[i]), szName(shown[j]));
    return faults;
}

QStringList aszCaptionsNotInDictionary(const Form &form, const QList<const QWidget *> &except)
{
    // Kept for every later form; when the database cannot be opened the set is empty and every
    // non-blank caption is reported.
    static const QSet<QString> dictionary = aszDictionary();
    QStringList texts;
    if (!except.contains(&form))
        texts << form.caption();
    for (QObject *o : form.controls()) {
        const auto *w = qobject_cast<const QWidget *>(o);
        if (!w || except.contains(w))
            continue;
        if (const auto *l = qobject_cast<const QLabel *>(w))
            texts << l->text();
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            texts << b->text();
        else if (const auto *g = qobject_cast<const QGroupBox *>(w))
            texts << g->title();
    }
    QStringList missing;
    for (const QString &t : texts) {
        // A caption blank after trimming is never reported; the report keeps the text as written,
        // not the folded key.
        const QString key = QString(t).replace(QChar(0xB4), QLatin1Char('\'')).trimmed().toCaseFolded();
        if (!key.isEmpty() && !dictionary.contains(key))
            missing << t;
    }
    return missing;
}

QStringList aszCaptionsCut(const Form &form, const QList<const QWidget *> &except)
{
    QStringList faults;
    for (QObject *o : form.controls()) {
        const auto *w = qobject_cast<const QWidget *>(o);
        if (!w || w->isHidden() || except.contains(w))
            continue;
        QString text;
        // The room starts from the part of the control visible up to the form's client area.
        int room = iVisibleWidth(*w, form.client());
        if (const auto *l = qobject_cast<const QLabel *>(w)) {
            // A word-wrapped label breaks its text onto more lines instead of cutting it.
            if (l->wordWrap())
                continue;
            text = l->text();
            room -= 2 * l->frameWidth() + 2 * l->margin();
        } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
            text = b->text();
            // The box of an option or check button, or the button's frame.
            room -= b->inherits("QRadioButton") || b->inherits("QCheckBox") ? 20 : 8;
        } else {
            continue;
        }
        const QFontMetrics fm(w->font());
        int need = 0;
        // Each line of the text is measured alone and the widest counts; the & that marks a
        // mnemonic is not drawn, so it is removed before measuring.
        for (const QString &line : text.split(QLatin1Char('\n')))
            need = std::max(need, fm.horizontalAdvance(QString(line).remove(QLatin1Char('&'))));
        // An empty text is never a fault, even when the frame allowances leave a negative room.
        if (!text.isEmpty() && need > room)
            faults << QStringLiteral("%1 is cut (needs %2 px, has %3)").arg(szName(w)).arg(need).arg(room);
    }
    return faults;
}

QStringList aszGridTextsCut(const DataGrid &grid)
{
    QStringList faults;
    const QTableView *view = grid.view();
    const QFontMetrics fm(view->font());
    // The item's text is drawn inside the focus frame's margin on each side.
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    // A grid without an array has no rows, so it gives no faults.
    const int rows = grid.array() ? grid.array()->rowCount() : 0;
    for (int c = 0; c < grid.totalColumns(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        // With a focus-frame margin metric of 2 the margin is 2 * (2 + 1) = 6, so an 80 px column
        // leaves 74 px.
        const int room = view->columnWidth(c) - margin;
        for (int r = 0; r < rows; ++r) {
            const QString text = grid.cellText(r, c);
            if (fm.horizontalAdvance(text) > room)
                faults << QStringLiteral("%1 row %2 column %3 \"%4\" is cut (needs %5 px, has %6)")
                              .arg(grid.objectName())
                              .arg(r)
                              .arg(c)
                              .arg(text)
                              .arg(fm.horizontalAdvance(text))
                              .arg(room);
        }
    }
    return faults;
}

QStringList aszTextsCut(const Form &form, const QList<const QWidget *> &except)
{
    QStringList faults;
    for (QObject *o : form.controls()) {
        const auto *w = qobject_cast<const QWidget *>(o);
        if (!w || w->isHidden() || except.contains(w))
            continue;
        const QFontMetrics fm(w->font());
        QStringList texts;
        int room = 0;
        if (const auto *c = qobject_cast<const QComboBox *>(w)) {
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.frame = c->hasFrame();
            opt.editable = c->isEditable();
            // The field the entry is drawn in, less the style's margin around the text.
            room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 4;
            // Every entry of the list is measured, not only the one shown.
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
        } else if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
            // The frame and the box's own margin on each side.
            room = e->contentsRect().width() - e->textMargins().left() - e->textMargins().right() - 8;
            texts << e->text();
        } else if (const auto *g = qobject_cast<const DataGrid *>(w)) {
            faults << aszGridTextsCut(*g);
            continue;
        } else {
            continue;
        }
        for (const QString &text : texts)
            if (fm.horizontalAdvance(text) > room)
                faults << QStringLiteral("%1 \"%2\" is cut (needs %3 px, has %4)")
                              .arg(QString::fromLatin1(w->metaObject()->className()), text)
                              .arg(fm.horizontalAdvance(text))
                              .arg(room);
    }
    return faults;
}

namespace {

// The controls of one set that share a mnemonic, one fault per mnemonic.
QStringList aszShared(const QString &where, const QList<QPair<QString, QString>> &captions)
{
    // Keyed by the mnemonic's portable text (as "Alt+C"), so faults come out in key order; a
    // caption without a mnemonic gives an empty key and is skipped.
    QMap<QString, QStringList> byKey;
    for (const auto &[caption, name] : captions) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty())
            byKey[key.toString(QKeySequence::PortableText)] << name;
    }
    QStringList faults;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            faults << QStringLiteral("%1%2 is %3").arg(where, it.key(), it.value().join(QStringLiteral(" and ")));
    return faults;
}

} // namespace

QStringList aszMnemonicClashes(const QWidget &window, bool bHiddenToo)
{
    // isVisibleTo counts a control as shown when it would be visible with the window shown, so the
    // check works before the window is.
    const auto shown = [&](const QWidget *w) { return bHiddenToo || w->isVisibleTo(&window); };
    QList<QPair<QString, QString>> captions;
    QList<const QMenu *> menus;
    for (const QWidget *w : window.findChildren<const QWidget *>()) {
        // Widgets of another window parented to this one are skipped: their mnemonics act only in
        // their own window.
        if (w->window() != &window || !shown(w))
            continue;
        if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            captions.append({b->text(), szName(w)});
        else if (const auto *g = qobject_cast<const QGroupBox *>(w))
            captions.append({g->title(), szName(w)});
        else if (const auto *l = qobject_cast<const QLabel *>(w); l && l->buddy())
            captions.append({l->text(), szName(w)});
        else if (const auto *bar = qobject_cast<const QMenuBar *>(w)) {
            // The menu bar's titles join the window's own set; the menus they open are gathered to
            // be checked one by one.
            for (const QAction *a : bar->actions())
                if (bHiddenToo || a->isVisible()) {
                    captions.append({a->text(), QStringLiteral("menu \"%1\"").arg(a->text())});
                    if (a->menu())
                        menus << a->menu();
                }
        }
    }
    // The window's set has no prefix; each menu's entries are then compared only among themselves,
    // as they act only while that menu is open.
    QStringList faults = aszShared(QString(), captions);
    for (const QMenu *menu : menus) {
        QList<QPair<QString, QString>> entries;
        for (const QAction *a : menu->actions())
            if (!a->isSeparator() && (bHiddenToo || a->isVisible()))
                entries.append({a->text(), QStringLiteral("\"%1\"").arg(a->text())});
        faults += aszShared(QStringLiteral("in menu \"%1\": ").arg(menu->title()), entries);
    }
    return faults;
}
