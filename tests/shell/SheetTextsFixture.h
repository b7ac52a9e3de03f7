#pragma once
// A print sheet with every catalogue and dictionary text in every slot that
// shows texts of its kind: checked whole on paper, on the screen and in its
// PDF's text (support/SheetTexts.h), as filled and then round after round
// with each slot showing the next of its texts.

#include "catalogue/Loaders.h"
#include "foundation/Database.h"
#include "foundation/Dictionary.h"
#include "platform/TextBox.h"
#include "platform/print/PainterSurface.h"
#include "shell/DialogResult.h"
#include "shell/FrmDefCus.h"
#include "shell/FrmSetup.h"
#include "shell/PrtForm.h"
#include "shell/PrtRecord.h"
#include "shell/StaticTables.h"
#include "support/PdfPages.h"
#include "support/Screenshot.h"
#include "support/Screenshot.h"
#include "support/SheetTexts.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

// The texts of the column szDes of a catalogue table, in the language in
// use when `translate` (as the lists show them), without duplicates.
inline QStringList aszCatalogueTexts(const QString &table, const QString &where = {}, bool translate = true)
{
    QStringList texts;
    CRecordset rs;
    const QString sql = QStringLiteral("SELECT szDes FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    if (goDatabase().RSOpen(kCatalogue, sql, rs))
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString t = rs.Value(QStringLiteral("szDes")).toString().trimmed();
            texts << (translate ? szTranslate(t) : t);
        }
    texts.removeDuplicates();
    return texts;
}

// The descriptions of one kind of option ("TbOpz"), as the option lists show them.
inline QStringList aszOptionTexts(int kind)
{
    return aszCatalogueTexts(QStringLiteral("TbOpz"), QStringLiteral("iOpzT=%1").arg(kind));
}

// The longest designation suffixes the options give, one of each kind,
// joined as the option-suffix label joins them ("AP - X6 - ...").
inline QString szLongestSuffixes()
{
    QStringList suffixes;
    for (int kind = 1; kind <= 5; ++kind) {
        QString longest;
        CRecordset rs;
        if (goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT szSfx FROM TbOpz WHERE iOpzT=%1").arg(kind), rs))
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString sfx = rs.Value(QStringLiteral("szSfx")).toString().trimmed();
                if (sfx.size() > longest.size())
                    longest = sfx;
            }
        if (!longest.isEmpty())
            suffixes << longest;
    }
    return suffixes.join(QStringLiteral(" - "));
}

// The codes of the models of a product type.
inline QStringList aszModelCodes(int16 type)
{
    QStringList codes;
    CRecordset rs;
    const QString table = type == ptAeroe || type == ptBrine ? QStringLiteral("ColdItem") : QStringLiteral("Hot_Item");
    const QString sql = QStringLiteral("SELECT szCod FROM ") + table + QStringLiteral(" WHERE ((iItmType/")
                        + QString::number(type) + QStringLiteral(")%2)=1");
    if (goDatabase().RSOpen(kCatalogue, sql, rs))
        for (; !rs.Eof(); rs.MoveNext())
            codes << rs.Value(QStringLiteral("szCod")).toString().trimmed();
    return codes;
}

// The model line of a sheet ("Modello Selezionato: ...") for every model
// of a product type, with the most units and the longest suffixes:
// `codeSuffix` follows each code as the grid shows it (the circuits of a
// brine or dry cooler).
inline QStringList aszModelLines(int16 type, const QString &codeSuffix = {})
{
    QStringList lines;
    for (const QString &code : aszModelCodes(type))
        lines << gaszGridCap[17] + QStringLiteral(":  * 12 x   ") + code + codeSuffix + u' ' + szLongestSuffixes();
    return lines;
}

// A text of distinct words, `length` characters long, from the `first` word
// of the list on, in capitals when `capitals`: a word lost on the way to the
// paper shows.
inline QString szWordsText(int length, int first = 0, bool capitals = false)
{
    static const char *const kWords[] = {"Alfa",  "Bravo",  "Charlie", "Delta",   "Echo",    "Foxtrot", "Golf",
                                         "Hotel", "India",  "Juliett", "Kilo",    "Lima",    "Mike",    "November",
                                         "Oscar", "Papa",   "Quebec",  "Romeo",   "Sierra",  "Tango",   "Uniform",
                                         "Victor", "Whiskey", "Xray",  "Yankee",  "Zulu"};
    constexpr int kCount = int(std::size(kWords));
    QString text;
    for (int i = first; text.size() < length; ++i) {
        // Past the list, the words take a number: still none twice.
        QString word = QString::fromLatin1(kWords[i % kCount]);
        if (i / kCount > 0)
            word += QString::number(i / kCount);
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    text.truncate(length);
    return capitals ? text.toUpper() : text;
}

// Types into the field, key by key, a text of distinct words longer than
// any field takes, and gives back what the field kept: the longest text a
// user can give it, trimmed as the windows store it. Texts that print on
// one sheet start far enough apart in the list that none holds another
// (the customer and notes from word 0, 8 and 16, the company from 30, the
// cold room's own material, product and packaging from 40, 48 and 56, a
// fluid's name from 70, the cart's references from 63 on).
inline QString szTypeLongest(TextBox *field, int first = 0, bool capitals = false)
{
    vType(field, szWordsText(300, first, capitals));
    return field->text().trimmed();
}

// The company as the user gives it in the settings window: the longest text
// its field takes, stored with "&Ok".
inline QString szSetLongestCompany(bool capitals)
{
    shell::FrmSetup setup;
    setup.show();
    const QString company = szTypeLongest(setup.Txt(shell::CSettingsForm::txtCompany), 30, capitals);
    vClick(setup.Cmd(cmdOk));
    return company;
}

// Types into each field the customer dialog shows the longest text that
// field takes and gives back the customer and the two notes (empty where
// the dialog hides them). The caller then clicks "&Ok".
inline QStringList aszTypeLongestCustomer(shell::FrmDefCus &cus, bool capitals)
{
    QStringList typed;
    for (int i = 0; i < 3; ++i)
        typed << (cus.Txt(i)->isHidden() ? QString() : szTypeLongest(cus.Txt(i), 8 * i, capitals));
    return typed;
}

// One slot of a sheet and the texts it may show.
struct SlotTexts
{
    QString label;
    QStringList texts;
};

// The titles of a selection sheet: "Selezione ..." and "Verifica ...".
inline SlotTexts titleTexts(int16 type)
{
    SlotTexts title{QStringLiteral("PRT"), {}};
    for (int16 selection : {1, 0}) {
        shell::StPrt rec;
        shell::vInitPrtRec(rec, type, selection);
        title.texts << rec[3];
    }
    return title;
}

// The defrost rows of the technical sheet (unit and brine coolers): the
// defrost caption, the option's suffix and description, the caption of its
// power or water.
inline std::vector<SlotTexts> defrostTexts(const QStringList &descriptions)
{
    return {{QStringLiteral("T060"), {gaszGridCap[18]}},
            {QStringLiteral("T061"), {QStringLiteral("ED"), QStringLiteral("WD"), QStringLiteral("HG")}},
            {QStringLiteral("T062"), descriptions},
            {QStringLiteral("T063"), {gaszGridCap[19], gaszGridCap[18]}}};
}

// The sheet as filled, then round after round with every slot showing the
// next of its texts (the widest first), until each text has been in its
// slot: every round keeps every text whole. The pages of the first two
// rounds are left as pictures (build/screenshots/sheets/<name>_<round>.png).
inline void expectSheetTextsWhole(shell::PrtForm &prt, std::vector<SlotTexts> fills, const QString &name)
{
    QTemporaryDir pdfs;
    ASSERT_TRUE(pdfs.isValid());
    int rounds = 0;
    for (SlotTexts &s : fills) {
        SCOPED_TRACE(s.label.toStdString());
        ASSERT_TRUE(prt.hasLabel(s.label));
        ASSERT_FALSE(s.texts.isEmpty());
        std::stable_sort(s.texts.begin(), s.texts.end(), [&](const QString &a, const QString &b) {
            return PainterSurface::textWidth(a, PrintFont{}) > PainterSurface::textWidth(b, PrintFont{});
        });
        rounds = std::max(rounds, int(s.texts.size()));
    }
    SheetTextCheck check(shell::PrtForm::kFormWidth, pdfs.path(), name);
    for (int round = 0; round <= rounds; ++round) {
        if (round > 0)
            for (const SlotTexts &s : fills)
                prt.setCaption(s.label, s.texts[(round - 1) % s.texts.size()]);
        check.add(prt.sheet());
    }
    const QStringList faults = check.faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    for (int page = 1; page <= std::min(2, rounds + 1); ++page) {
        EXPECT_TRUE(pdfPage(check.pdfFile(), page, 96)
                        .save(szShotFile(QStringLiteral("sheets"), QStringLiteral("%1_%2.png").arg(name).arg(page - 1))));
    }
}

// The sheet shows the company and the customer's texts in their slots, and
// keeps them and every other text whole (expectSheetTextsWhole).
inline void expectUserTextsWhole(shell::PrtForm &prt, const QString &company, const QStringList &customer,
                                 const QString &name)
{
    EXPECT_EQ(prt.caption(QStringLiteral("Usr")), company);
    EXPECT_EQ(prt.caption(QStringLiteral("Cus")), customer.value(0));
    if (prt.hasLabel(QStringLiteral("NO0"))) {
        EXPECT_EQ(prt.caption(QStringLiteral("NO0")), customer.value(1));
        EXPECT_EQ(prt.caption(QStringLiteral("NO1")), customer.value(2));
    }
    expectSheetTextsWhole(prt, {}, name);
}

// Clicks `print` and goes on as the user would: the customer dialog that
// comes first gets in each field it shows the longest text that field takes
// (aszTypeLongestCustomer), and the sheet that follows shows them and the
// company whole (expectUserTextsWhole); `inspect` then looks at it further.
inline void vPrintWithLongestTexts(QAbstractButton *print, const QString &company, bool capitals, const QString &name,
                                   const std::function<void(shell::PrtForm &)> &inspect = {})
{
    bool seen = false;
    vOnNextModal([&](QWidget *w) {
        auto *cus = qobject_cast<shell::FrmDefCus *>(w);
        ASSERT_NE(cus, nullptr);
        const QStringList typed = aszTypeLongestCustomer(*cus, capitals);
        vOnNextModal([&, typed](QWidget *p) {
            auto *prt = qobject_cast<shell::PrtForm *>(p);
            ASSERT_NE(prt, nullptr);
            seen = true;
            EXPECT_TRUE(bSaveShot(prt, name + QStringLiteral("_preview")));
            expectUserTextsWhole(*prt, company, typed, name);
            if (inspect)
                inspect(*prt);
        });
        vClick(cus->Cmd(cmdOk));
    });
    vClick(print);
    EXPECT_TRUE(seen);
}

// In Italian and English, in mixed case and in capitals: `open` brings a
// window to where it prints and gives back its print button, the company is
// given as the user gives it, and the sheet printed keeps what the user
// typed whole (vPrintWithLongestTexts, saved as `<sheet>_user_<lang>`,
// `_caps` added for capitals); `close` ends each round.
inline void vEachLanguageAndCase(const QString &sheet, const std::function<QPushButton *(const char *, bool)> &open,
                                 const std::function<void()> &close,
                                 const std::function<void(shell::PrtForm &)> &inspect = {})
{
    for (const char *lang : {"0", "1"})
        for (const bool capitals : {false, true}) {
            SCOPED_TRACE(std::string(lang) + (capitals ? " capitals" : ""));
            QPushButton *print = open(lang, capitals);
            ASSERT_NE(print, nullptr);
            const QString company = szSetLongestCompany(capitals);
            vPrintWithLongestTexts(print, company, capitals,
                                   sheet + QStringLiteral("_user_") + QLatin1String(lang)
                                       + QLatin1String(capitals ? "_caps" : ""),
                                   inspect);
            close();
        }
}
