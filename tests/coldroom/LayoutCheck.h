#pragma once
// What every window's layout must satisfy, checked on the window as built:
// each control inside its parent, controls that share a parent not
// overlapping, and each caption in the dictionary with its English text.

#include "foundation/Database.h"
#include "foundation/Recordset.h"
#include "platform/DataGrid.h"
#include "platform/Form.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>

// "name: problem" for every control out of its parent or overlapping a
// sibling; controls hidden by their own flag are left out.
inline QStringList aszLayoutFaults(const Form &form)
{
    QStringList faults;
    QList<QWidget *> shown;
    for (QObject *o : form.controls())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isHidden())
            shown << w;
    const auto name = [](const QWidget *w) {
        if (auto *l = qobject_cast<const QLabel *>(w))
            return QStringLiteral("label \"%1\"").arg(l->text());
        if (auto *b = qobject_cast<const QAbstractButton *>(w))
            return QStringLiteral("button \"%1\"").arg(b->text());
        if (auto *g = qobject_cast<const QGroupBox *>(w))
            return QStringLiteral("frame \"%1\"").arg(g->title());
        return QString::fromLatin1(w->metaObject()->className());
    };
    for (int i = 0; i < shown.size(); ++i) {
        QWidget *a = shown[i];
        if (!a->parentWidget()->rect().contains(a->geometry()))
            faults << name(a) + QStringLiteral(": outside its parent");
        for (int j = i + 1; j < shown.size(); ++j) {
            QWidget *b = shown[j];
            if (a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
                faults << name(a) + QStringLiteral(": overlaps ") + name(b);
        }
    }
    return faults;
}

// The captions of a window built in Italian (the source texts) that the
// dictionary lacks or holds without an English text. Unit labels ("[m]")
// and numbers are not captions, nor the texts the window composes itself
// (given in composed).
inline QStringList aszCaptionsNotInDictionary(const Form &form, const QStringList &composed = {})
{
    QStringList texts{form.caption()};
    for (QObject *o : form.controls()) {
        if (auto *l = qobject_cast<QLabel *>(o); l && !l->inherits("ImageBox"))
            texts << l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(o))
            texts << b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(o))
            texts << g->title();
        else if (auto *grid = qobject_cast<DataGrid *>(o))
            for (int c = 0; c < grid->columnCount(0); ++c)
                texts << grid->columnCaption(0, c);
    }
    QStringList missing;
    for (QString t : texts) {
        t = t.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('[')) || composed.contains(t))
            continue;
        bool number = false;
        t.toDouble(&number);
        if (number)
            continue;
        CRecordset rs;
        const QString stored = QString(t).replace(QLatin1Char('\''), QChar(0x00B4));
        if (!goDatabase().RSOpen(QStringLiteral("DICTIO"),
                                 QStringLiteral("SELECT szEnglish FROM TBDICTIONARY WHERE szItalian=? AND szEnglish<>''"), rs,
                                 {stored})
            || rs.Eof())
            missing << t;
    }
    return missing;
}
