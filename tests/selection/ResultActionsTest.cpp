// The four selection windows driven through their result buttons as a user
// drives them: a "&Calcolo", a row of the grid, the cart and its order
// sheet, the text file and the technical sheet; and the mode the sheets and
// the file state.
#include "ResultActionsFixture.h"

// From a finished selection: the grid buttons show; the chosen row goes to
// the cart (the customer asked once) with its model, description, units and
// options, and the order sheet prints it; the text file is written under the
// name given; the technical sheet is the current row's, as the printed sheet
// has it.
TEST_P(ResultActions, FromACalculationToTheCartTheOrderTheFileAndTheTechnicalSheet)
{
    open();
    EXPECT_EQ(resultButtonsShown(), QStringList());
    ASSERT_TRUE(choose(wc().cmbMoto, "Ventilatori elettronici"));
    calcolo(0);
    EXPECT_EQ(resultButtonsShown(), (QStringList{QStringLiteral("Scheda &Tecnica"), QStringLiteral("&Stampa"),
                                                 frm->Cmd(CSelWindow::cmdCart)->text(), QStringLiteral("Stampa su &File")}));
    EXPECT_TRUE(frm->Cmd(CSelWindow::cmdCart)->text().startsWith(QStringLiteral("&Aggiungi al ")));

    const int row = frm->xaGrid.rowCount() - 1;
    clickRow(row);
    const QString shot = QString::fromLatin1(wc().name).toLower();
    EXPECT_TRUE(bSaveShot(frm.get(), QStringLiteral("result_buttons_") + shot));
    const QString units = frm->TG->cellText(row, wc().unitsCol);
    const QString model = frm->TG->cellText(row, wc().modelCol).trimmed();
    const QString code = frm->stCurItem().szCod;
    const QString options = frm->Lbl(CSelWindow::kLblSuffix)->text().trimmed();
    const int qty = unitsOf(units);
    ASSERT_GT(qty, 0) << units.toStdString();
    ASSERT_TRUE(options.contains(QStringLiteral("EC"))) << options.toStdString();
    const QString cartLine = QString::number(qty) + u'|' + code + u'|' + options + QStringLiteral("|Frigo Nord");

    ScopedPrintRecorder printer;
    QStringList listed;
    QString orderLine;
    clickThroughCustomer(frm->Cmd(CSelWindow::cmdCart), [&](QWidget *w) {
        auto *cart = qobject_cast<shell::FrmCart *>(w);
        ASSERT_NE(cart, nullptr);
        EXPECT_TRUE(bSaveShot(cart, QStringLiteral("cart_row_") + shot));
        for (int r = 0; r < cart->xaCart.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < cart->TG->totalColumns(); ++c)
                cells << cart->TG->cellText(r, c);
            listed << cells.join(u'|');
        }
        // "S&tampa Ordine": the customer of the order, then its sheet, printed.
        clickThroughCustomer(cart->Cmd(shell::FrmCart::cmdOrder), [&](QWidget *p) {
            auto *prt = qobject_cast<PrtForm *>(p);
            ASSERT_NE(prt, nullptr);
            EXPECT_EQ(prt->kind(), shell::PrtKind::Cart);
            orderLine = prt->caption(QStringLiteral("H011")) + u'|' + prt->caption(QStringLiteral("H012"));
            vClick(prt->Cmd(PrtForm::cmdPrint));
            vClick(prt->Cmd(PrtForm::cmdExit));
        });
        vClick(cart->Cmd(shell::FrmCart::cmdExit));
    });
    EXPECT_EQ(customerAsked, 2); // the row's, then the order's
    EXPECT_EQ(listed, QStringList{cartLine});
    EXPECT_EQ(orderLine, QString::number(qty) + u'|' + code + u' ' + options);
    ASSERT_EQ(printer.count(), 1);
    EXPECT_NE(printer.last().text(code + u' ' + options), nullptr);

    CRecordset rs;
    ASSERT_TRUE(goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT * FROM TbCart"), rs));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Value(QStringLiteral("iType")).toInt(), wc().type);
    EXPECT_EQ(rs.Value(QStringLiteral("szDes")).toString(), model);
    EXPECT_EQ(rs.Value(QStringLiteral("i_Qta")).toInt(), qty);
    EXPECT_EQ(rs.Value(QStringLiteral("szCus")).toString(), QStringLiteral("Frigo Nord"));
    rs.Close();

    // The reference given stays with this result: the next row goes
    // straight to the cart.
    customerAsked = 0;
    QStringList second;
    clickThroughCustomer(frm->Cmd(CSelWindow::cmdCart), [&](QWidget *w) {
        auto *cart = qobject_cast<shell::FrmCart *>(w);
        ASSERT_NE(cart, nullptr);
        second << QString::number(cart->xaCart.rowCount());
        vClick(cart->Cmd(shell::FrmCart::cmdExit));
    });
    EXPECT_EQ(customerAsked, 0);
    EXPECT_EQ(second, QStringList{QStringLiteral("2")});

    // "Stampa su &File": the file of the name typed, with the chosen row;
    // its header carries today's date whole.
    const QString file = QStringLiteral("lista_%1.txt").arg(QString::fromLatin1(wc().name));
    const QString before = szTodayShort();
    const QStringList lines = writtenFile(file);
    const QString after = szTodayShort();
    EXPECT_EQ(lines, frm->aszFileLines());
    ASSERT_GT(lines.size(), 20);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Stampa Selezione "))) << lines[0].toStdString();
    const QString dated = lines[3].mid(70).trimmed();
    EXPECT_TRUE(dated == before || dated == after) << lines[3].toStdString() << " | " << before.toStdString();
    EXPECT_TRUE(lines.join(u'\n').contains(model));

    // "Scheda &Tecnica": the current row's model with its data sheet, the
    // one the printed sheet carries below the results.
    QMap<QString, QString> tech;
    QString modelLine, title;
    bool drawing = false;
    vOnNextModal([&](QWidget *w) {
        auto *prt = qobject_cast<PrtForm *>(w);
        ASSERT_NE(prt, nullptr);
        EXPECT_EQ(prt->kind(), wc().sheet);
        EXPECT_TRUE(prt->fraTop->grab().toImage().save(szShotPath(QStringLiteral("tech_sheet_") + shot)));
        tech = techTexts(*prt);
        modelLine = prt->caption(QStringLiteral("F000"));
        title = prt->caption(QStringLiteral("PRT"));
        drawing = !prt->sheet().picture(QStringLiteral("TechImg")).isNull();
        vClick(prt->Cmd(PrtForm::cmdExit));
    });
    vClick(frm->Cmd(CSelWindow::cmdTech));
    EXPECT_EQ(title, QStringLiteral("Selezione ") + QString::fromUtf8(wc().typeName));
    EXPECT_TRUE(modelLine.contains(model)) << modelLine.toStdString();
    EXPECT_TRUE(drawing);
    ASSERT_FALSE(tech.isEmpty());
    EXPECT_NE(tech.value(QStringLiteral("T002")), QString());
    const QMap<QString, QString> sheet = printedSheet();
    for (auto it = tech.cbegin(); it != tech.cend(); ++it)
        EXPECT_EQ(it.value(), sheet.value(it.key())) << it.key().toStdString();
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
}

// Each window chooses first the power supply of the models its lists stand
// for: the own supply of every model of the chosen range or, while the range
// list says "Tutti", of every range it lists; where those models have
// different ones, the catalogue's first supply. As the window opens, then
// for each family and each range, in Italian with metric units and in
// English with imperial ones.
TEST_P(ResultActions, TheSupplyChosenFirstIsTheListedModelsOwn)
{
    for (const char *lang : {"0", "1"}) {
        SCOPED_TRACE(lang);
        restart(lang, lang);
        const auto expectOwnSupply = [&] {
            const QStringList ranges = listedRanges();
            ASSERT_FALSE(ranges.isEmpty());
            EXPECT_EQ(shownSupply(), ownSupplyOf(ranges))
                << ComboBox::visiblePart(frm->Cmb(wc().cmbRange)->text()).toStdString();
        };
        expectOwnSupply();
        ComboBox *families = wc().cmbFam >= 0 ? frm->Cmb(wc().cmbFam) : nullptr;
        for (int f = 0; f < (families ? families->listCount() : 1); ++f) {
            if (families)
                vChoose(families, f);
            expectOwnSupply();
            const int ranges = frm->Cmb(wc().cmbRange)->listCount();
            for (int r = 0; r < ranges; ++r) {
                if (families)
                    vChoose(families, f);
                vChoose(frm->Cmb(wc().cmbRange), r);
                expectOwnSupply();
            }
        }
        EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
    }
}

// A unit ordered with a supply other than its model's own: its cart row and
// the printed order name that supply after the options' suffixes, so that
// it reads apart from the same unit with its own supply, which the row does
// not name; the technical sheet says the fan data hold for the model's own
// supply ("Dati motore a"), as the printed sheet does.
TEST_P(ResultActions, AnotherSupplyIsNamedOnTheCartTheOrderAndTheTechnicalSheet)
{
    open();
    // The unit coolers of range UCC have the 230 V single phase fans, every
    // other model here the 400 V three phase ones.
    if (wc().kind == Kind::Aeroe) {
        ASSERT_TRUE(choose(FrmSelAeroe::cmbGam, "UCC"));
    }
    const QString own = shownSupply();
    const QString other = own == QStringLiteral("400V / 3ph / 50Hz") ? QStringLiteral("230V / 1ph / 50Hz")
                                                                     : QStringLiteral("400V / 3ph / 50Hz");
    QStringList expected;
    for (const QString &supply : {own, other}) {
        SCOPED_TRACE(supply.toStdString());
        ASSERT_TRUE(choose(wc().cmbAlim, supply.toUtf8().constData()));
        calcolo(0);
        const QString code = frm->stCurItem().szCod;
        const QString options = frm->Lbl(CSelWindow::kLblSuffix)->text().trimmed();
        QString named = supply == own ? options : options + QStringLiteral(" - ") + supply;
        if (options.isEmpty() && supply != own)
            named = supply;
        expected << (code + u' ' + named).trimmed();

        QString caption, value;
        vOnNextModal([&](QWidget *w) {
            auto *prt = qobject_cast<PrtForm *>(w);
            ASSERT_NE(prt, nullptr);
            caption = prt->caption(QStringLiteral("T110"));
            value = prt->caption(QStringLiteral("T112"));
            vClick(prt->Cmd(PrtForm::cmdExit));
        });
        vClick(frm->Cmd(CSelWindow::cmdTech));
        EXPECT_EQ(caption, supply == own ? QStringLiteral("Alimentazione") : QStringLiteral("Dati motore a"));
        EXPECT_EQ(value, own);
        EXPECT_EQ(printedSheet().value(QStringLiteral("T110")), caption);

        clickThroughCustomer(frm->Cmd(CSelWindow::cmdCart), [&](QWidget *w) {
            auto *cart = qobject_cast<shell::FrmCart *>(w);
            ASSERT_NE(cart, nullptr);
            vClick(cart->Cmd(shell::FrmCart::cmdExit));
        });
    }

    // The order lists both rows, each as its cart row has it.
    CRecordset rs;
    ASSERT_TRUE(goDatabase().RSOpen(kCatalogue, QStringLiteral("SELECT szCod, szOpt FROM TbCart ORDER BY iRowN"), rs));
    QStringList stored;
    for (; !rs.Eof(); rs.MoveNext())
        stored << (rs.Value(QStringLiteral("szCod")).toString() + u' ' + rs.Value(QStringLiteral("szOpt")).toString()).trimmed();
    rs.Close();
    EXPECT_EQ(stored, expected);
    ScopedPrintRecorder printer;
    vOnNextModal([&](QWidget *w) {
        auto *cart = qobject_cast<shell::FrmCart *>(w);
        ASSERT_NE(cart, nullptr);
        clickThroughCustomer(cart->Cmd(shell::FrmCart::cmdOrder), [&](QWidget *p) {
            auto *prt = qobject_cast<PrtForm *>(p);
            ASSERT_NE(prt, nullptr);
            vClick(prt->Cmd(PrtForm::cmdPrint));
            vClick(prt->Cmd(PrtForm::cmdExit));
        });
        vClick(cart->Cmd(shell::FrmCart::cmdExit));
    });
    shell::vShowCart(frm.get());
    ASSERT_EQ(printer.count(), 1);
    QStringList printed;
    for (const PrintOp &op : printer.last().all(PrintOp::Text))
        if (expected.contains(op.text.trimmed()))
            printed << op.text.trimmed();
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
}

// "Stampa su &File" never takes the place of a file that the program or the
// coil library uses, however the name leads to it (a step through another
// folder, a link, the full path), nor of a folder: one message names it and
// the file stays as it was. Another file that exists is replaced only when
// the user answers Yes.
TEST_P(ResultActions, PrintToFileNeverReplacesTheProgramsFiles)
{
    open();
    calcolo(0);
    const QString db = folder.file(QStringLiteral("Tovira.db"));
    ASSERT_TRUE(QFile::link(db, folder.file(QStringLiteral("link.db"))));
    std::error_code ec;
    std::filesystem::create_hard_link(db.toStdString(), folder.file(QStringLiteral("hard.db")).toStdString(), ec);
    ASSERT_FALSE(ec) << ec.message();
    const QString drawing = QDir(folder.file(QStringLiteral("IMG/TecS"))).entryList(QDir::Files).value(0);
    ASSERT_FALSE(drawing.isEmpty());

    struct Case { QString typed; QString ours; };
    const Case ours[] = {
        {QStringLiteral("Tovira.db"), QStringLiteral("Tovira.db")},
        {QStringLiteral("./Tovira.db"), QStringLiteral("Tovira.db")},
        {QStringLiteral(" data/../Tovira.db "), QStringLiteral("Tovira.db")},
        {db, QStringLiteral("Tovira.db")},
        {QStringLiteral("link.db"), QStringLiteral("Tovira.db")},
        {QStringLiteral("hard.db"), QStringLiteral("Tovira.db")},
        {QStringLiteral("Dictio.db"), QStringLiteral("Dictio.db")},
        {QStringLiteral("Tovira.db-journal"), QStringLiteral("Tovira.db-journal")},
        {QStringLiteral("Tovira32.CFG"), QStringLiteral("Tovira32.CFG")},
        {QStringLiteral("Tovira32.BCK"), QStringLiteral("Tovira32.BCK")},
        {QStringLiteral("Tovira32.lock"), QStringLiteral("Tovira32.lock")},
        {QStringLiteral("Tovira32.SAV"), QStringLiteral("Tovira32.SAV")},
        {QStringLiteral("Tovira32.CHK"), QStringLiteral("Tovira32.CHK")},
        {QStringLiteral("Tovira32"), QStringLiteral("Tovira32")},
        {QStringLiteral("Components.reg"), QStringLiteral("Components.reg")},
        {QStringLiteral("Components.reg.lock"), QStringLiteral("Components.reg.lock")},
        {QStringLiteral("libBrumoH2OS.so"), QStringLiteral("libBrumoH2OS.so")},
        {QStringLiteral("data/Brumo.db"), QStringLiteral("data/Brumo.db")},
        {QStringLiteral("data/Brumo.cfg"), QStringLiteral("data/Brumo.cfg")},
        {QStringLiteral("Img/TecDef.Jpg"), QStringLiteral("Img/TecDef.Jpg")},
        {QStringLiteral("IMG/TecS/") + drawing, QStringLiteral("IMG/TecS/") + drawing},
    };
    auto bytes = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    for (const Case &c : ours) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString path = folder.file(c.ours);
        const QByteArray before = bytes(path);
        vFileThroughDialog(c.typed);
        EXPECT_EQ(sink.texts().join(u'|').toStdString(),
                  ("Il file è usato dal programma e non può essere sostituito\n" + QDir::toNativeSeparators(path)).toStdString());
        EXPECT_EQ(bytes(path), before);
    }
    for (const QString &typed : {QStringLiteral("data"), QStringLiteral("."), QStringLiteral("Img/"), folder.path()}) {
        SCOPED_TRACE(typed.toStdString());
        const QString path = QDir::cleanPath(QDir(folder.path()).absoluteFilePath(typed));
        vFileThroughDialog(typed);
        EXPECT_EQ(sink.texts().join(u'|').toStdString(),
                  ("Il nome indica una cartella, non un file\n" + QDir::toNativeSeparators(path)).toStdString());
        EXPECT_TRUE(QFileInfo(path).isDir());
    }
    // The catalogue still opens: nothing of it was touched.
    EXPECT_EQ(frm->aszFileLines().size(), writtenFile(QStringLiteral("nuova.txt")).size());

    // Another name that differs from the catalogue's in letter case only
    // names the same file where the file system folds case, else a file of
    // its own.
    const QString other = folder.file(QStringLiteral("TOVIRA.DB"));
    const bool folds = QFileInfo::exists(other);
    vFileThroughDialog(QStringLiteral("TOVIRA.DB"));
    EXPECT_EQ(sink.count(), folds ? 1 : 0);
    EXPECT_EQ(bytes(db).startsWith("SQLite format 3"), true);

    // A list written before: replaced only on Yes.
    const QString old = folder.file(QStringLiteral("lista vecchia.txt"));
    ASSERT_TRUE(iWriteTextLines(old, {QStringLiteral("da tenere")}));
    const QString question = QStringLiteral("Il file esiste già. Sostituirlo?\n") + QDir::toNativeSeparators(old);
    vFileThroughDialog(QStringLiteral("lista vecchia.txt"), kAnsNo);
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.messages()[0].text, question);
    EXPECT_EQ(sink.messages()[0].buttons, MsgButtons::YesNo);
    QStringList lines;
    ASSERT_TRUE(iReadTextLines(old, lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("da tenere")});
    vFileThroughDialog(QStringLiteral("lista vecchia.txt"), kAnsYes);
    EXPECT_EQ(sink.texts(), QStringList{question});
    ASSERT_TRUE(iReadTextLines(old, lines));
    EXPECT_EQ(lines, frm->aszFileLines());
}

// "Stampa su &File" writes where it checked, as it checked it, at the moment
// it writes. A link at the typed name is never written through: one that
// leads to a file of the program, there or not yet, is refused as the file
// itself; any other is shown in the question with where it points, and Yes
// replaces the link, never what it points to. What is swapped in while the
// question is open (a link for the file, a link to the program folder for a
// folder on the way) is not replaced. Return answers the question No.
TEST_P(ResultActions, PrintToFileWritesOnlyWhatItChecked)
{
    open();
    calcolo(0);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString kept = elsewhere.filePath(QStringLiteral("kept.txt"));
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not to be touched");
    }
    auto bytes = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    auto isLink = [](const QString &path) { return QFileInfo(path).isSymLink(); };
    const QString typed = QStringLiteral("lista.txt");
    const QString name = folder.file(typed);
    const QString db = folder.file(QStringLiteral("Tovira.db"));
    const QByteArray dbBytes = bytes(db);
    const QString refused = QStringLiteral("Il file è usato dal programma e non può essere sostituito\n");
    const QString question = QStringLiteral("Il file esiste già. Sostituirlo?\n");
    const QString failed = QStringLiteral("Impossibile scrivere il file\n") + QDir::toNativeSeparators(name);
    const QStringList list = frm->aszFileLines();
    auto place = [&](const QString &target) {
        QFile::remove(name);
        ASSERT_TRUE(QFile::link(target, name));
    };

    // Links to files of the program that are not there yet.
    for (const QString &own : {QStringLiteral("Tovira32.SAV"), QStringLiteral("Tovira.db-journal"),
                               QStringLiteral("Tovira32.BCK")}) {
        SCOPED_TRACE(own.toStdString());
        const QString target = folder.file(own);
        QFile::remove(target);
        place(target);
        vFileThroughDialog(typed, kAnsYes);
        EXPECT_EQ(sink.texts(), QStringList{refused + QDir::toNativeSeparators(target)});
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_TRUE(isLink(name));
    }

    // Links that lead out of the folder, to a file and to none: asked with
    // where they point; Return keeps them, Yes replaces the link alone.
    for (const QString &target : {kept, elsewhere.filePath(QStringLiteral("new.txt"))}) {
        SCOPED_TRACE(target.toStdString());
        const QByteArray before = bytes(target);
        place(target);
        vFileThroughDialog(typed);
        ASSERT_EQ(sink.count(), 1);
        EXPECT_EQ(sink.messages()[0].text, question + QDir::toNativeSeparators(name) + QStringLiteral(" -> ") + target);
        EXPECT_EQ(sink.messages()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(sink.messages()[0].defaultButton, kAnsNo);
        EXPECT_TRUE(isLink(name));
        vFileThroughDialog(typed, kAnsYes);
        EXPECT_EQ(sink.count(), 1) << sink.lastText().toStdString();
        EXPECT_FALSE(isLink(name));
        QStringList lines;
        ASSERT_TRUE(iReadTextLines(name, lines));
        EXPECT_EQ(lines, list);
        EXPECT_EQ(bytes(target), before);
    }
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")});

    // A file that stands at the name: Return keeps it.
    QFile::remove(name);
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's list");
    }
    vFileThroughDialog(typed);
    ASSERT_EQ(sink.count(), 1);
    EXPECT_EQ(sink.messages()[0].text, question + QDir::toNativeSeparators(name));
    EXPECT_EQ(sink.messages()[0].defaultButton, kAnsNo);
    EXPECT_EQ(bytes(name), "the user's list");

    // Swaps made while the question is open, answered Yes.
    struct Swap
    {
        const char *what;
        QString typed;
        std::function<void()> swap;
        QString message;
    };
    const QString sub = folder.file(QStringLiteral("sub"));
    const Swap swaps[] = {
        {"the file for a link to the catalogue", typed, [&] { place(db); }, refused + QDir::toNativeSeparators(db)},
        {"the file for a link to the settings note, not there yet", typed,
         [&] { place(folder.file(QStringLiteral("Tovira32.SAV"))); },
         refused + QDir::toNativeSeparators(folder.file(QStringLiteral("Tovira32.SAV")))},
        {"the file for a link to a file elsewhere", typed, [&] { place(kept); }, failed},
        {"the file for a link to no file elsewhere", typed,
         [&] { place(elsewhere.filePath(QStringLiteral("new.txt"))); }, failed},
        {"a folder on the way for a link to the program folder", QStringLiteral("sub/Tovira.db"),
         [&] {
             ASSERT_TRUE(QDir(folder.path()).rename(QStringLiteral("sub"), QStringLiteral("sub.old")));
             ASSERT_TRUE(QFile::link(folder.path(), sub));
         },
         refused + QDir::toNativeSeparators(db)},
    };
    for (const Swap &c : swaps) {
        SCOPED_TRACE(c.what);
        QFile::remove(name);
        QFile::remove(sub);
        QDir(folder.file(QStringLiteral("sub.old"))).removeRecursively();
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("sub")));
        for (const QString &path : {name, folder.file(QStringLiteral("sub/Tovira.db"))}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the user's list");
        }
        const QString shown = QDir::toNativeSeparators(folder.file(c.typed));
        vFileThroughDialog(c.typed, kAnsYes, c.swap);
        EXPECT_EQ(sink.texts(), (QStringList{question + shown, c.message}));
        EXPECT_EQ(bytes(db), dbBytes);
        EXPECT_EQ(bytes(kept), "not to be touched");
        EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")});
        EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("Tovira32.SAV"))));
    }
    EXPECT_EQ(bytes(folder.file(QStringLiteral("sub.old/Tovira.db"))), "the user's list");
    QFile::remove(sub);
    // The catalogue is whole: a new list is still written from it.
    QFile::remove(name);
    EXPECT_EQ(writtenFile(typed), list);
}

// The sheet and the file state the mode of the Calcolo; the other mode
// chosen afterwards leaves nothing of that result to print or write (the
// mode is an input of the rating).
TEST_P(ResultActions, SheetAndFileStateTheModeCalculated)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "Selezione" : "Verifica");
        open();
        calcolo(mode);
        EXPECT_EQ(resultButtonsShown().size(), 4);
        const QMap<QString, QString> sheet = printedSheet();
        writtenFile(QStringLiteral("mode%1.txt").arg(mode));

        EXPECT_EQ(sheet.value(QStringLiteral("PRT")),
                  QString::fromUtf8(mode == 0 ? "Selezione " : "Verifica ") + QString::fromUtf8(wc().typeName));
        // The margin column is a selection's only.
        const QString margin = wc().kind == Kind::Aeroe || wc().kind == Kind::Brine ? QStringLiteral("B004")
                                                                                    : QStringLiteral("B003");
        EXPECT_EQ(sheet.value(margin), mode == 0 ? QStringLiteral("Margine") : QString());

        vClick(frm->Opt(1 - mode));
        ASSERT_EQ(frm->iMode(), 1 - mode);
        QApplication::processEvents();
        EXPECT_EQ(resultButtonsShown(), QStringList());
        EXPECT_EQ(frm->xaGrid.rowCount(), 0);
        EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
    }
}

// A Verifica rates the model its list shows: the one the list shows as the
// window opens (the family and range lists still on "Tutti"), and one picked
// from the list.
TEST_P(ResultActions, VerificaRatesTheModelTheListShows)
{
    open();
    vClick(frm->Opt(1));
    ComboBox *models = frm->Cmb(wc().cmbModel);
    ASSERT_GT(models->listCount(), 1);
    const QString shown = ComboBox::visiblePart(models->text()).trimmed();
    calcolo(1, false);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(frm->xaGrid.rowCount(), 1);
    EXPECT_EQ(frm->stCurItem().szCod, shown);

    vChoose(models, models->listCount() - 1);
    const QString picked = ComboBox::visiblePart(models->text()).trimmed();
    ASSERT_NE(picked, shown);
    sink.clear();
    vClick(frm->Cmd(CSelWindow::cmdCalc));
    ASSERT_EQ(frm->xaGrid.rowCount(), 1) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(frm->stCurItem().szCod, picked);
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
}

// A Verifica that finds nothing to rate says why: the model shown is no
// longer in the catalogue (another program changed it), or the list holds
// no model at all.
TEST_P(ResultActions, AVerificaWithNothingToRateSaysWhy)
{
    open();
    vClick(frm->Opt(1));
    ComboBox *models = frm->Cmb(wc().cmbModel);
    const QString shown = ComboBox::visiblePart(models->text()).trimmed();
    ASSERT_FALSE(shown.isEmpty());
    const QString table = wc().kind == Kind::Aeroe || wc().kind == Kind::Brine ? QStringLiteral("ColdItem")
                                                                              : QStringLiteral("Hot_Item");
    ASSERT_TRUE(goDatabase().Execute(kCatalogue, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE szCod=?"),
                                     {shown}));
    enter(1, false);
    ASSERT_FALSE(HasFatalFailure());
    vClick(frm->Cmd(CSelWindow::cmdCalc));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Nessun prodotto rispondente\nModello non presente nel catalogo: ")
                                        + shown});
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);

    ASSERT_TRUE(goDatabase().Execute(kCatalogue, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ((iItmType/")
                                                     + QString::number(wc().type) + QStringLiteral(")%2)=1")));
    vClick(frm->Opt(0));
    vClick(frm->Opt(1));
    ASSERT_EQ(models->listCount(), 0);
    sink.clear();
    vClick(frm->Cmd(CSelWindow::cmdCalc));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Nessun prodotto rispondente\nNessun modello scelto")});
    EXPECT_EQ(frm->xaGrid.rowCount(), 0);
}

// The result grid from the keyboard: Tab reaches the grid and goes on to the
// buttons that act on its current row; the arrow keys move that row, and the
// buttons pressed from the keyboard act on the row moved to.
TEST_P(ResultActions, TheGridFromTheKeyboard)
{
    open();
    calcolo(0);
    ASSERT_GE(frm->xaGrid.rowCount(), 2);
    QTableView *view = frm->TG->view();
    const auto focused = [] { return QApplication::focusWidget(); };
    // From "&Calcolo", Tab by Tab round the window to the grid.
    frm->Cmd(CSelWindow::cmdCalc)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    int tabs = 0;
    while (focused() != view && tabs < 80) {
        vPressKey(focused(), Qt::Key_Tab);
        ++tabs;
    }
    ASSERT_EQ(focused(), view) << "Tab never reached the grid";
    EXPECT_EQ(frm->TG->currentRow(), 0);
    vPressKey(view, Qt::Key_Down);
    EXPECT_EQ(frm->TG->currentRow(), 1);
    vPressKey(view, Qt::Key_Up);
    EXPECT_EQ(frm->TG->currentRow(), 0);
    vPressKey(view, Qt::Key_Down);
    ASSERT_EQ(frm->TG->currentRow(), 1);
    EXPECT_TRUE(bSaveShot(frm.get(), QStringLiteral("grid_keyboard_") + QString::fromLatin1(wc().name).toLower()));
    const QString model = frm->TG->cellText(1, wc().modelCol).trimmed();
    ASSERT_NE(model, frm->TG->cellText(0, wc().modelCol).trimmed());

    // The next Tab leaves the grid for its first button; "Stampa su &File"
    // pressed with the space bar writes the row moved to as the chosen one.
    vPressKey(view, Qt::Key_Tab);
    EXPECT_EQ(focused(), frm->Cmd(CSelWindow::cmdTech));
    while (focused() != frm->Cmd(CSelWindow::cmdFile) && tabs < 160) {
        vPressKey(focused(), Qt::Key_Tab);
        ++tabs;
    }
    ASSERT_EQ(focused(), frm->Cmd(CSelWindow::cmdFile));
    vOnNextModal([&](QWidget *w) {
        auto *dlg = qobject_cast<shell::FrmFileName *>(w);
        ASSERT_NE(dlg, nullptr);
        vType(dlg->Txt(0), QStringLiteral("tastiera.txt"));
        vClick(dlg->Cmd(cmdOk));
    });
    vPressKey(frm->Cmd(CSelWindow::cmdFile), Qt::Key_Space);
    QStringList lines;
    ASSERT_TRUE(iReadTextLines(folder.file(QStringLiteral("tastiera.txt")), lines));
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[lines.size() - 2].contains(model)) << lines[lines.size() - 2].toStdString();
    EXPECT_EQ(frm->TG->currentRow(), 1);
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, ResultActions, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WindowCase> &info) {
                             return std::string(info.param.name);
                         });

// What "Stampa su &File" does is the selection base's, the same in every
// window: one window shows it.
class PrintToFile : public ResultActions
{
protected:
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    const QString refused = QStringLiteral("Il file è usato dal programma e non può essere sostituito\n");
};

// The list is written in the folder the write opened, and the checks are
// made there: a user's folder on the typed path, swapped for a link to the
// program folder right as the list is written and swapped back before the
// list would take its name (as a second process swapping the two in a loop
// can), is refused as the program folder for the program's names that do
// not exist yet. Nothing is made in either folder.
TEST_P(PrintToFile, DecidesInTheFolderItOpened)
{
    open();
    calcolo(0);
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    const QByteArray d = QFile::encodeName(user.filePath(QStringLiteral("d")));
    const QByteArray p = QFile::encodeName(user.filePath(QStringLiteral("p")));
    ASSERT_TRUE(QDir(user.path()).mkdir(QStringLiteral("d")));
    ASSERT_TRUE(QFile::link(folder.path(), user.filePath(QStringLiteral("p"))));
    bool swapped = false;
    auto swap = [&] {
        ASSERT_EQ(::renameat2(AT_FDCWD, d.constData(), AT_FDCWD, p.constData(), RENAME_EXCHANGE), 0);
        swapped = !swapped;
    };
    vSetWholeFileTestHook([&](WholeFileMoment moment) {
        if (moment == WholeFileMoment::OpeningTheFolder || swapped)
            swap();
    });
    const auto restore = qScopeGuard([] { vSetWholeFileTestHook({}); });
    const auto entries = [](const QString &path) {
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        return QDir(path).entryList(all).join(u' ').toStdString();
    };
    const std::string programFolder = entries(folder.path());
    for (const QString &own : {QStringLiteral("Tovira32.SAV"), QStringLiteral("Tovira.db-journal"),
                               QStringLiteral("Dictio.db-journal"), QStringLiteral("Tovira32.BCK")}) {
        SCOPED_TRACE(own.toStdString());
        ASSERT_FALSE(QFileInfo::exists(folder.file(own)));
        vFileThroughDialog(user.filePath(QStringLiteral("d/")) + own);
        if (swapped)
            swap();
        EXPECT_EQ(sink.texts().join(u'|').toStdString(),
                  (refused + QDir::toNativeSeparators(folder.file(own))).toStdString());
        EXPECT_EQ(entries(folder.path()), programFolder);
        EXPECT_EQ(entries(user.filePath(QStringLiteral("d"))), "");
    }
    // Without a swap, the user's folder takes the list under such a name.
    vSetWholeFileTestHook({});
    const QString list = user.filePath(QStringLiteral("d/Tovira32.SAV"));
    vFileThroughDialog(list);
    EXPECT_EQ(sink.count(), 0) << sink.lastText().toStdString();
    QStringList lines;
    ASSERT_TRUE(iReadTextLines(list, lines));
    EXPECT_EQ(lines, frm->aszFileLines());
}

// The program's files are known by what they are, not by the path they had
// at the start: with the program folder renamed while the program runs, the
// catalogue, the dictionary, the configuration, the library's database and
// a journal not there yet are refused under the folder's new name, Yes
// answered to any question; the catalogue still opens and reads.
TEST_P(PrintToFile, KnowsTheProgramsFilesInAFolderRenamedMeanwhile)
{
    open();
    calcolo(0);
    const QString moved = folder.path() + QStringLiteral(".moved");
    ASSERT_TRUE(QDir().rename(folder.path(), moved));
    const auto back = qScopeGuard([&] { QDir().rename(moved, folder.path()); });
    for (const QString &own : {QStringLiteral("Tovira.db"), QStringLiteral("Dictio.db"), QStringLiteral("Tovira32.CFG"),
                               QStringLiteral("data/Brumo.db"), QStringLiteral("Tovira.db-journal")}) {
        SCOPED_TRACE(own.toStdString());
        const QString path = moved + QLatin1Char('/') + own;
        const QByteArray before = bytes(path);
        vFileThroughDialog(path, kAnsYes);
        EXPECT_EQ(sink.texts().join(u'|').toStdString(), (refused + QDir::toNativeSeparators(path)).toStdString());
        EXPECT_EQ(bytes(path), before);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("moved catalogue"));
        db.setDatabaseName(moved + QStringLiteral("/Tovira.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery families(QStringLiteral("SELECT count(*) FROM TbFam"), db);
        ASSERT_TRUE(families.next()) << families.lastError().text().toStdString();
        EXPECT_GT(families.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("moved catalogue"));
}

INSTANTIATE_TEST_SUITE_P(UnitCoolerWindow, PrintToFile, ::testing::Values(kCases[0]),
                         [](const ::testing::TestParamInfo<WindowCase> &info) {
                             return std::string(info.param.name);
                         });
