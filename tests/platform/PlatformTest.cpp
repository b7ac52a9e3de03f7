/*
 * Tests the platform layer: how data file names resolve under the program folder, the program
 * folder and name, the recording message sink, the guard that turns exceptions into a standard
 * critical box, runtime error numbers and texts, and regional separators. Each Scoped helper
 * replaces one shared setting for the block it lives in and puts the previous one back when it
 * leaves. The tests nest these helpers and rely on that restore.
 */
#include "platform/AppFolder.h"
#include "platform/RecordingMessageSink.h"
#include "platform/RegionalSettings.h"
#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

namespace {

// Creates an empty file, making its parent folders first. An ASSERT inside a void helper returns
// only from the helper, so a failed open is reported but the calling test goes on.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST(PathHelper, DataFileNamesFindFilesWithoutRegardToCase)
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("Img/FreF/DefFreF.jpg")));
    touch(dir.filePath(QStringLiteral("IMG/TecS/Draw.Jpg")));
    touch(dir.filePath(QStringLiteral("Img/SorryNotImg.Jpg")));
    // Points the program folder at the temporary folder, so relative names resolve under base
    // until folder goes out of scope.
    ScopedAppFolder folder(dir.path());
    const QString base = dir.path() + u'/';

    struct Case { const char *name; const char *expected; };
    const Case cases[] = {
        {"Img\\FreF\\DefFreF.jpg", "Img/FreF/DefFreF.jpg"},
        {"img\\fref\\deffref.JPG", "Img/FreF/DefFreF.jpg"},
        {"\\IMG\\TecS\\draw.jpg", "IMG/TecS/Draw.Jpg"},
        {"Img\\SorryNotImg.Jpg", "Img/SorryNotImg.Jpg"},
        {"Img/FreF//DefFreF.jpg", "Img/FreF/DefFreF.jpg"},
        // Components that do not exist are kept as written.
        {"Img\\FreF\\Missing.jpg", "Img/FreF/Missing.jpg"},
        {"Img\\NoFolder\\x.jpg", "Img/NoFolder/x.jpg"},
    };
    // Backslashes, a leading separator and a doubled slash all collapse to single forward slashes,
    // and each component takes the case found on disk. For example, "img\\fref\\deffref.JPG" comes
    // back as base plus "Img/FreF/DefFreF.jpg".
    for (const Case &c : cases)
        EXPECT_EQ(szResolvePath(QString::fromUtf8(c.name)), base + QString::fromUtf8(c.expected)) << c.name;

    // An absolute path that exists is taken as it is.
    const QString absolute = dir.filePath(QStringLiteral("Img/FreF/DefFreF.jpg"));
    EXPECT_EQ(szResolvePath(absolute), absolute);
}

TEST(PathHelper, ProgramFolderAndNameCanBeSetAndRestored)
{
    // Remembers the folder in force, so the test can check that it returns once the scoped folder
    // ends.
    const QString before = szAppFolder();
    {
        ScopedAppFolder folder(QStringLiteral("/some/where"));
        EXPECT_EQ(szAppFolder(), QStringLiteral("/some/where"));
    }
    EXPECT_EQ(szAppFolder(), before);
    EXPECT_EQ(szAppName(), QStringLiteral("Tovira32"));
}

TEST(MessageSink, RecordingSinkAnswersFromItsScript)
{
    ScopedRecordingSink sink;
    // Queued answers are used in order, one per box. Once the queue is empty, the sink falls back
    // to its default.
    sink.answer(kAnsNo);
    EXPECT_EQ(iMsgBox(QStringLiteral("Q1"), MsgButtons::YesNo, MsgIcon::Question), kAnsNo);
    // Without a script: OK for an OK box, Yes for a question.
    EXPECT_EQ(iMsgBox(QStringLiteral("Q2"), MsgButtons::YesNo, MsgIcon::Question), kAnsYes);
    EXPECT_EQ(iMsgBox(QStringLiteral("E"), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("GetCfg")), kAnsOk);
    // This changes only the fallback. The queued Yes still answers Q3, and Q4, with nothing
    // queued, gets No.
    sink.setDefaultAnswer(kAnsNo);
    sink.answer(kAnsYes);
    EXPECT_EQ(iMsgBox(QStringLiteral("Q3"), MsgButtons::YesNo, MsgIcon::Question), kAnsYes);
    EXPECT_EQ(iMsgBox(QStringLiteral("Q4"), MsgButtons::YesNo, MsgIcon::Question), kAnsNo);
    ASSERT_EQ(sink.count(), 5);
    EXPECT_EQ(sink.texts(), (QStringList{"Q1", "Q2", "E", "Q3", "Q4"}));
    // A box shown without a title gets "Tovira"; the box given "GetCfg" keeps that title.
    EXPECT_EQ(sink.messages()[0].title, QStringLiteral("Tovira"));
    EXPECT_EQ(sink.messages()[2].title, QStringLiteral("GetCfg"));
}

TEST(MessageSink, ScopedSinksNestAndRestore)
{
    // The sink in force before either scoped sink. The inner box reaches only b, so a records just
    // "outer", and leaving both scopes restores this pointer.
    IMessageSink *outer = &messageSink();
    {
        ScopedRecordingSink a;
        {
            ScopedRecordingSink b;
            iMsgBox(QStringLiteral("inner"), MsgButtons::Ok, MsgIcon::None);
            EXPECT_EQ(b.count(), 1);
        }
        iMsgBox(QStringLiteral("outer"), MsgButtons::Ok, MsgIcon::None);
        EXPECT_EQ(a.texts(), QStringList{QStringLiteral("outer")});
    }
    EXPECT_EQ(&messageSink(), outer);
}

TEST(RuntimeGuard, ShowsTheStandardBoxAndGoesOn)
{
    ScopedRecordingSink sink;
    int after = 0;
    // Each case throws a different kind of error. The shown text is the number, a space, then the
    // message, and a std::runtime_error takes the number -2147467259 with its what() text.
    struct Case { const char *name; std::function<void()> code; QString text; };
    const Case cases[] = {
        {"overflow", [] { throw CRuntimeError(kErrOverflow); }, QStringLiteral("6 Overflow")},
        {"own text", [] { throw CRuntimeError(53, QStringLiteral("File not found")); }, QStringLiteral("53 File not found")},
        {"other exception", [] { throw std::runtime_error("boom"); }, QStringLiteral("-2147467259 boom")},
    };
    for (const Case &c : cases) {
        sink.clear();
        EXPECT_FALSE(vGuard(c.code)) << c.name;
        // This is reached only because vGuard returns false instead of letting the exception
        // escape, so after ends at 3.
        ++after;
        ASSERT_EQ(sink.count(), 1) << c.name;
        EXPECT_EQ(sink.lastText(), c.text) << c.name;
        EXPECT_EQ(sink.messages()[0].title, QStringLiteral("Tovira"));
        EXPECT_EQ(sink.messages()[0].icon, MsgIcon::Critical);
    }
    EXPECT_EQ(after, 3);

    sink.clear();
    // A body that throws nothing returns true and shows no box.
    EXPECT_TRUE(vGuard([] {}));
    EXPECT_EQ(sink.count(), 0);
}

TEST(RuntimeGuard, ErrorCarriesNumberAndStandardText)
{
    const CRuntimeError e(kErrNoCurrentRecord);
    EXPECT_EQ(e.number(), 3021);
    EXPECT_TRUE(e.text().startsWith(QLatin1String("Either BOF or EOF is True")));
    EXPECT_EQ(szErrorMessage(kErrOverflow), QStringLiteral("6 Overflow"));
    // A number with no text of its own gets the generic text.
    EXPECT_EQ(szErrorText(12345), QStringLiteral("Application-defined or object-defined error"));
}

TEST(RegionalSettings, SystemLocaleUnlessReplaced)
{
    EXPECT_EQ(regionalSettings().decimalSeparator(), QLocale::system().decimalPoint());
    {
        // The inner English settings hide these Italian ones only until its block ends; the
        // decimal separator then reads "," again.
        ScopedRegionalSettings italian(QStringLiteral(","), QStringLiteral("."));
        EXPECT_EQ(regionalSettings().decimalSeparator(), QStringLiteral(","));
        EXPECT_EQ(regionalSettings().thousandsSeparator(), QStringLiteral("."));
        {
            ScopedRegionalSettings english(QStringLiteral("."), QStringLiteral(","));
            EXPECT_EQ(regionalSettings().decimalSeparator(), QStringLiteral("."));
        }
        EXPECT_EQ(regionalSettings().decimalSeparator(), QStringLiteral(","));
    }
    EXPECT_EQ(regionalSettings().decimalSeparator(), QLocale::system().decimalPoint());
}

// A locale with separators of its own gives them; the C/POSIX locale names
// none, so the configured decimal symbol is the one in use there, with no
// thousands separator (the configured "," must not also group digits).
TEST(RegionalSettings, LocaleWithoutSeparatorsTakesTheConfiguredSymbol)
{
    // The configured symbol is used only where the locale names no separators. For example, "C"
    // with "," gives decimal "," and no thousands separator, while it_IT with "." configured still
    // gives its own "," and ".". An empty configured symbol under "C" gives ".".
    struct Case { const char *locale; const char *configured; const char *decimal; const char *thousands; };
    const Case cases[] = {
        {"C", ",", ",", ""},     {"C", ".", ".", ""},      {"C", "", ".", ""},
        {"it_IT", ".", ",", "."}, {"en_US", ",", ".", ","}, {"de_DE", "", ",", "."},
    };
    for (const Case &c : cases) {
        setFallbackDecimalSeparator(QString::fromUtf8(c.configured));
        const CSystemRegionalSettings rs{QLocale(QString::fromUtf8(c.locale))};
        EXPECT_EQ(rs.decimalSeparator(), QString::fromUtf8(c.decimal)) << c.locale << " / " << c.configured;
        EXPECT_EQ(rs.thousandsSeparator(), QString::fromUtf8(c.thousands)) << c.locale << " / " << c.configured;
    }
    // Clears the fallback so the last configured value does not carry into later tests.
    setFallbackDecimalSeparator(QString());
}

