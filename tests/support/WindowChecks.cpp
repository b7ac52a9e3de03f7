/*
 * Checks a Form's layout, leaves fields, shows windows active and saves a widget's picture at the
 * path szShotFile gives. aszLayoutFaults walks the form's controls once, grouping them by parent
 * as it goes, and uses nameOf and captionWidth to name a control and measure its caption.
 */
#include "support/WindowChecks.h"

#include "support/Screenshots.h"
#include "support/UserInput.h"

#include "platform/Form.h"
#include "platform/TextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>

namespace {

QString nameOf(const QWidget *w)
{
    QString text;
    if (auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (auto *g = qobject_cast<const QGroupBox *>(w))
        text = g->title();
    // A label reading Name: comes out as QLabel "Name:".
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), text);
}

// Width a caption needs: the widest of its lines.
int captionWidth(const QWidget *w, const QString &text)
{
    const QFontMetrics fm(w->font());
    int width = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        width = std::max(width, fm.horizontalAdvance(QString(line).remove(QLatin1Char('&'))));
    return width;
}

} // namespace

QStringList aszLayoutFaults(const Form &form)
{
    QStringList faults;
    QMap<QWidget *, QList<QWidget *>> byParent;
    for (QObject *o : form.controls()) {
        auto *w = qobject_cast<QWidget *>(o);
        // isHidden tests the control's own flag, so a control inside a hidden parent is still
        // checked.
        if (!w || w->isHidden() || !w->parentWidget())
            continue;
        const QRect inside = w->parentWidget()->rect();
        if (!inside.contains(w->geometry()))
            faults << nameOf(w) + QStringLiteral(" reaches outside its parent");
        // Each control meets only the siblings seen before it, so each overlapping pair is
        // reported once.
        for (QWidget *other : byParent.value(w->parentWidget()))
            if (other->geometry().intersects(w->geometry()))
                faults << nameOf(w) + QStringLiteral(" overlaps ") + nameOf(other);
        byParent[w->parentWidget()].append(w);

        int room = w->width();
        QString text;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            text = l->text();
            room -= 2 * l->frameWidth() + 2 * l->margin();
            // A wrapping label breaks its caption into lines, so it gets no width check, though
            // its place was checked above.
            if (l->wordWrap())
                continue;
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            text = b->text();
            // A check box 100 px wide keeps 80 px; a caption measuring 86 px gives "is cut (needs
            // 86 px, has 80)".
            room -= b->inherits("QRadioButton") || b->inherits("QCheckBox") ? 20 : 8;
        } else {
            continue;
        }
        if (!text.isEmpty() && captionWidth(w, text) > room)
            faults << nameOf(w) + QStringLiteral(" is cut (needs %1 px, has %2)").arg(captionWidth(w, text)).arg(room);
    }
    return faults;
}

void vLeave(TextBox *box, QWidget *clickInto)
{
    if (clickInto) {
        clickInto->setFocus(Qt::MouseFocusReason);
    } else {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(box, &tab);
    }
    QApplication::processEvents();
}

void vTypeAndLeave(TextBox *box, const QString &text, QWidget *clickInto)
{
    vType(box, text);
    vLeave(box, clickInto);
}

void vShowActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

QString szSaveShot(QWidget *widget, const QString &area, const QString &name)
{
    const QString path = szShotFile(area, name + QStringLiteral(".png"));
    // The path comes back empty when the picture could not be written.
    return widget->grab().save(path) ? path : QString();
}
