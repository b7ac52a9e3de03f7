#pragma once
// Each caption of a window in the dictionary with its English text.

#include "foundation/Database.h"
#include "foundation/Recordset.h"
#include "platform/DataGrid.h"
#include "platform/Form.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>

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
