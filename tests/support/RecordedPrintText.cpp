#include "support/RecordedPrintText.h"

#include <QStringList>

namespace {

QString rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString point(QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }

QString align(PrintAlign a)
{
    switch (a) {
    case PrintAlign::Left: return QStringLiteral("L");
    case PrintAlign::Center: return QStringLiteral("C");
    case PrintAlign::Right: return QStringLiteral("R");
    }
    return QStringLiteral("?");
}

} // namespace

QString szRecordedPrintText(const RecordedDocument &doc, const QString &volatileText)
{
    QStringList out;
    out << QStringLiteral("document \"%1\" printer \"%2\"").arg(doc.target.documentName, doc.target.printerName);
    for (const PrintOp &op : doc.ops) {
        switch (op.kind) {
        case PrintOp::Text: {
            QString text = op.text;
            if (!volatileText.isEmpty())
                text.replace(volatileText, QStringLiteral("<volatile>"));
            out << QStringLiteral("text %1 %2 \"%3\" %4").arg(rect(op.box), align(op.align), op.font.family)
                           .arg(op.font.pointSize, 0, 'g', 6)
                       + (op.font.bold ? QStringLiteral(" bold") : QString())
                       + (op.font.italic ? QStringLiteral(" italic") : QString())
                       + (op.clip ? QStringLiteral(" clip") : QStringLiteral(" free"))
                       + QStringLiteral(" \"%1\"").arg(text);
            break;
        }
        case PrintOp::Line:
            out << QStringLiteral("line %1 %2").arg(point(op.from), point(op.to));
            break;
        case PrintOp::Picture:
            out << QStringLiteral("picture %1 of %2x%3")
                       .arg(rect(op.box))
                       .arg(op.pictureSize.width())
                       .arg(op.pictureSize.height());
            break;
        case PrintOp::NewPage:
            out << QStringLiteral("new page");
            break;
        case PrintOp::End:
            out << QStringLiteral("end");
            break;
        }
    }
    return out.join(u'\n') + u'\n';
}

