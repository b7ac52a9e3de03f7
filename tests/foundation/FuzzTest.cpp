// Random input, from fixed seeds, for the configuration reader and the
// keystroke filter: nothing crashes, hangs or throws, and what comes out
// still makes sense.
#include "foundation/Config.h"
#include "foundation/Globals.h"
#include "foundation/KeyFilter.h"
#include "foundation/TextFile.h"
#include "foundation/ValueConversions.h"
#include "platform/AppFolder.h"
#include "platform/RecordingMessageSink.h"
#include "support/FuzzInput.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The user keys the save rewrites from the settings globals.
const QStringList kUserKeys = {
    QStringLiteral("SOCIETA"), QStringLiteral("INDIRIZZO"), QStringLiteral("CAP"), QStringLiteral("CITTA"),
    QStringLiteral("NAZIONE"), QStringLiteral("REFERENTE"), QStringLiteral("E-MAIL"), QStringLiteral("TELEFONO"),
    QStringLiteral("FAX"), QStringLiteral("LINGUA"), QStringLiteral("SISTEMA METRICO"), QStringLiteral("REPORTDIR"),
    QStringLiteral("DEFAULT PRINTER"), QStringLiteral("SEPARATORE DECIMALE")};

// The keys of the key lines of a configuration's text.
QStringList keysOf(const QByteArray &bytes)
{
    QStringList keys;
    for (const QString &line : aszSplitLines(szDecodeText(bytes))) {
        const qsizetype eq = line.indexOf(u'=');
        if (line.isEmpty() || line.startsWith(QLatin1String("\\\\")) || eq < 0)
            continue;
        const QString key = szTrimSpaces(line.left(eq)).toUpper();
        if (!key.isEmpty() && !keys.contains(key))
            keys << key;
    }
    return keys;
}

} // namespace

// Random files (key lines, comments, lone carriage returns, NUL bytes, text
// that is no UTF-8) load silently; every key line answers; the save
// rewrites the user keys and keeps every other key's value.
TEST(Fuzz, ConfigurationFilesLoadAndSurviveTheirSave)
{
    QTemporaryDir dir;
    ScopedAppFolder folder(dir.path());
    ScopedRecordingSink sink;
    struct Keep
    {
        QString societa = gszSocieta;
        ~Keep() { gszSocieta = societa; }
    } keep;
    gszSocieta = QStringLiteral("Frigo\nNord");   // a line break must not add a key
    static const char kSpecial[] = "==\\\\\r\n\n  \tSOCIETA LINGUA TOVIRADataBase \xe8\xc3\xa8\x80";
    const QByteArray special = QByteArray(kSpecial, sizeof kSpecial);   // the closing NUL too
    for (quint32 seed = 1; seed <= fuzzCases(300); ++seed) {
        SCOPED_TRACE(seed);
        FuzzInput in(seed);
        const QByteArray bytes = in.bytes(300, special);
        {
            QFile f(dir.filePath(QStringLiteral("Tovira32.CFG")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        CConfig cfg;
        sink.clear();
        ASSERT_TRUE(cfg.Init());
        const QStringList keys = keysOf(bytes);
        QStringList values;
        for (const QString &key : keys) {
            values << cfg.GetCfg(key);
            EXPECT_FALSE(values.back().contains(u'\n'));
        }
        EXPECT_EQ(sink.count(), 0) << "every key line answers";
        EXPECT_LE(cfg.Count(), int(keys.size()) + 1);   // the empty key counts too

        ASSERT_TRUE(cfg.vSaveUsrCfg());
        CConfig saved;
        ASSERT_TRUE(saved.Init());
        EXPECT_EQ(saved.Count(), cfg.Count());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (keys[i] == u"SOCIETA") {
                EXPECT_EQ(saved.GetCfg(keys[i]), QStringLiteral("Frigo Nord"));
            } else if (!kUserKeys.contains(keys[i])) {
                EXPECT_EQ(saved.GetCfg(keys[i]), values[i]) << keys[i].toStdString();
            }
        }
        EXPECT_EQ(sink.count(), 0);
    }
}

namespace {

const QString kTags[] = {
    QStringLiteral("###,##"), QStringLiteral("-###,#"), QStringLiteral("####"), QStringLiteral("##.###"),
    QStringLiteral("-##"),    QStringLiteral("#"),      QStringLiteral("a"),    QStringLiteral("A"),
    QStringLiteral("x"),      QStringLiteral("X"),      QStringLiteral("D"),    QStringLiteral("d"),
    QStringLiteral("hh:mm"),  QString(),                QStringLiteral(",##"),  QStringLiteral("-"),
};

// A text as a number field may hold it: an optional leading "-", digits,
// and at most one decimal separator.
bool isNumberShape(const QString &text, QChar sep)
{
    const QString s = QRegularExpression::escape(QString(sep));
    return QRegularExpression(QStringLiteral("^-?[0-9]*(%1[0-9]*)?$").arg(s)).match(text).hasMatch();
}

int randomKey(FuzzInput &in)
{
    static const int keys[] = {'0', '5', '9', '-', ',', '.', '/', ':', 'a', 'Z', ' ', kKeyBack, kKeyEnter, kKeyApostrophe};
    return in.chance(60) ? in.pick(keys) : in.between(0, in.chance(90) ? 0xff : 0xffff);
}

} // namespace

// Single keys against any state of a field: the answer is the key, its
// capital, the acute accent for the apostrophe, or a refusal; never more
// than the field's length; a sign only in front of a number.
TEST(Fuzz, KeystrokeFilterDecisionsStayInTheirKind)
{
    for (quint32 seed = 1; seed <= fuzzCases(3000); ++seed) {
        SCOPED_TRACE(seed);
        FuzzInput in(seed);
        KeyContext c;
        c.tag = in.chance(85) ? in.pick(kTags) : in.text(6, QStringLiteral("#,.-aAxXDd"));
        c.text = in.text(12, QStringLiteral("0123456789-,./:"));
        c.selStart = in.between(0, int(c.text.size()));
        c.selLength = in.chance(70) ? 0 : in.between(0, int(c.text.size()) - c.selStart);
        c.maxLength = in.chance(30) ? 0 : in.between(1, 12);
        const QString seps[] = {QStringLiteral(","), QStringLiteral("."), QString()};
        c.decSep = in.pick(seps);
        const int key = randomKey(in);
        int out = -1;
        ASSERT_NO_THROW(out = filterKey(c, key));

        if (key == kKeyBack) {
            EXPECT_EQ(out, kKeyBack);
            continue;
        }
        if (out == 0)
            continue;
        const bool upper = (c.tag.startsWith(u'A') || c.tag.startsWith(u'X')) && key >= 'a' && key <= 'z';
        // A number field takes "." and "," alike as the decimal symbol in use.
        const bool pointOrComma = (key == '.' || key == ',') && (c.decSep == u"." || c.decSep == u",");
        const int typed = pointOrComma && out == c.decSep.at(0).unicode() ? out : key;
        EXPECT_EQ(out, key == kKeyApostrophe ? kKeyAcute : upper ? key - 32 : typed);
        if (c.maxLength > 0) {
            EXPECT_LE(c.text.size() - c.selLength + 1, c.maxLength);
        }
        if (key == '-' && (c.tag.startsWith(u'#') || c.tag.startsWith(u'-'))) {
            EXPECT_EQ(c.selStart, 0);
            EXPECT_FALSE(QString(c.text).remove(c.selStart, c.selLength).contains(u'-'));
        }
    }
}

// Keys typed one after another into an empty field, at any caret place:
// a number field always holds a number's shape within its mask's integer
// digits, a date or time field never more than its own length.
TEST(Fuzz, TypingKeepsEveryFieldInShape)
{
    const QString numberTags[] = {QStringLiteral("###,##"), QStringLiteral("-###,#"), QStringLiteral("####"),
                                  QStringLiteral("-##")};
    for (quint32 seed = 1; seed <= fuzzCases(400); ++seed) {
        SCOPED_TRACE(seed);
        FuzzInput in(seed);
        const bool number = in.chance(75);
        const QString dateTags[] = {QStringLiteral("D"), QStringLiteral("hh:mm")};
        KeyContext c;
        c.tag = number ? in.pick(numberTags) : in.pick(dateTags);
        c.maxLength = c.tag.size();
        c.decSep = QStringLiteral(",");
        for (int typed = 0; typed < 25; ++typed) {
            c.selStart = in.chance(50) ? int(c.text.size()) : in.between(0, int(c.text.size()));
            c.selLength = 0;
            // The apostrophe becomes the acute accent in every field,
            // whatever its Tag: not a key of a number's shape.
            const int key = randomKey(in);
            const int out = key == kKeyApostrophe ? 0 : filterKey(c, key);
            if (out == 0 || out == kKeyBack)
                continue;
            c.text.insert(c.selStart, QChar(char16_t(out)));
            ASSERT_LE(c.text.size(), c.maxLength) << c.text.toStdString();
            if (number) {
                ASSERT_TRUE(isNumberShape(c.text, u',')) << c.tag.toStdString() << " -> " << c.text.toStdString();
                const QString digits = QString(c.text).remove(u'-');
                const qsizetype sep = digits.indexOf(u',');
                // The decimals only the box's length limits: the field rounds them.
                EXPECT_LE(sep < 0 ? digits.size() : sep, iMaskIntDigits(c.tag, c.maxLength, c.decSep))
                    << c.text.toStdString();
            }
        }
    }
}
