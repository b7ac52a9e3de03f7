// The control stand-ins the windows are built from: the fixed-column combo,
// the grid over its variant array, the tool bar and the form with its
// control arrays.
#include "platform/ComboBox.h"
#include "platform/DataGrid.h"
#include "platform/Form.h"
#include "platform/TextBox.h"
#include "platform/ToolBar.h"
#include "platform/VariantArray.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {

QString fixedItem(const QString &visible, int code)
{
    return visible.leftJustified(100, QLatin1Char(' '), true) + QLatin1Char('-') +
           QString::number(code).rightJustified(5, QLatin1Char(' '));
}

} // namespace

TEST(ComboBoxStandIn, KeepsFullTextShowsVisiblePart)
{
    ComboBox cmb;
    cmb.addItemText(fixedItem(QStringLiteral("Serie compatta"), 12));
    cmb.addItemText(QStringLiteral("W4"));
    ASSERT_EQ(cmb.listCount(), 2);
    EXPECT_EQ(cmb.itemText(0), "Serie compatta");
    EXPECT_EQ(cmb.list(0).size(), 106);
    EXPECT_EQ(cmb.list(0).mid(101, 5).trimmed(), "12");
    EXPECT_EQ(cmb.itemText(1), "W4");
    EXPECT_EQ(cmb.list(5), "");
    // Right-aligned entries keep their leading blanks.
    EXPECT_EQ(ComboBox::visiblePart(QStringLiteral("   2,1   ")), "   2,1");
}

TEST(ComboBoxStandIn, SelectionAndClick)
{
    ComboBox cmb;
    int clicks = 0;
    QObject::connect(&cmb, &ComboBox::click, [&] { ++clicks; });
    cmb.addItemText(QStringLiteral("uno"));
    cmb.addItemText(QStringLiteral("due"));
    // Adding items selects nothing and fires nothing.
    EXPECT_EQ(cmb.listIndex(), -1);
    EXPECT_EQ(cmb.text(), "");
    EXPECT_EQ(clicks, 0);
    // Selecting by code fires Click, also when the entry is already chosen.
    cmb.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cmb.text(), "due");
    cmb.setListIndex(1);
    EXPECT_EQ(clicks, 2);
    // Adding to a list with a selection keeps it.
    cmb.addItemText(QStringLiteral("tre"));
    EXPECT_EQ(cmb.listIndex(), 1);
    EXPECT_EQ(clicks, 2);
    // Clearing or selecting nothing is no click.
    cmb.setListIndex(-1);
    cmb.clearItems();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(cmb.listIndex(), -1);
}

TEST(ControlVisibleFlag, IsTheControlsOwnFlag)
{
    QWidget window; // never shown
    ComboBox cmb(&window);
    EXPECT_TRUE(bVisible(&cmb)); // not on screen, but not hidden either
    cmb.hide();
    EXPECT_FALSE(bVisible(&cmb));
    cmb.show();
    EXPECT_TRUE(bVisible(&cmb));
    EXPECT_FALSE(bVisible(nullptr));
}

TEST(VariantArrayStandIn, BoundsRowsFromZeroColumnsFromOne)
{
    VariantArray a;
    EXPECT_EQ(a.upperRow(), -1);
    a.redim(2, 3);
    EXPECT_EQ(a.rowCount(), 3);
    EXPECT_EQ(a.upperRow(), 2);
    a.setValue(0, 1, 10);
    a.setValue(2, 3, QStringLiteral("x"));
    a.setValue(3, 1, 99); // outside: ignored
    a.setValue(0, 0, 99);
    EXPECT_EQ(a.value(0, 1).toInt(), 10);
    EXPECT_EQ(a.value(2, 3).toString(), "x");
    EXPECT_FALSE(a.value(3, 1).isValid());
    EXPECT_FALSE(a.value(0, 0).isValid());
    EXPECT_FALSE(a.value(-1, 1).isValid());
    a.redim(0, 1); // re-dimensioning clears
    EXPECT_FALSE(a.value(0, 1).isValid());
    a.redim(-1, 2);
    EXPECT_EQ(a.rowCount(), 0);
}

TEST(DataGridStandIn, ShowsArrayWithColumnsAndValueItems)
{
    VariantArray data;
    data.redim(2, 2);
    for (int r = 0; r <= 2; ++r) {
        data.setValue(r, 1, QStringLiteral("M%1").arg(r));
        data.setValue(r, 2, r);
    }
    DataGrid grid;
    grid.setCaption(QStringLiteral("Risultati"));
    grid.addColumn(QStringLiteral("Modello"));
    grid.addColumn(QStringLiteral("Stato"));
    grid.addValueItem(0, 1, 1, QStringLiteral("Scelto"));
    grid.setArray(&data);
    grid.setCurrentRow(2);
    grid.rebind();
    grid.refresh();

    QAbstractItemModel *m = grid.view()->model();
    ASSERT_EQ(m->rowCount(), 3);
    ASSERT_EQ(m->columnCount(), 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Modello");
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), "M1");
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), "Scelto"); // value item 1
    EXPECT_EQ(m->data(m->index(2, 1)).toString(), "2");
    EXPECT_EQ(grid.currentRow(), 2);

    // New data: the window changes the array, rebinds, the row stays.
    data.setValue(2, 1, QStringLiteral("nuovo"));
    grid.refresh();
    EXPECT_EQ(m->data(m->index(2, 0)).toString(), "nuovo");
    grid.setColumnCaption(0, 0, QStringLiteral("Model"));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Model");

    // A row the array does not have is no current row.
    grid.setCurrentRow(7);
    EXPECT_EQ(grid.currentRow(), -1);
    data.redim(-1, 2);
    grid.rebind();
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(grid.currentRow(), -1);
}

TEST(DataGridStandIn, SplitsShowTheirColumnsSideBySide)
{
    VariantArray data;
    data.redim(0, 3);
    data.setValue(0, 1, QStringLiteral("a"));
    data.setValue(0, 2, QStringLiteral("b"));
    data.setValue(0, 3, QStringLiteral("c"));
    DataGrid grid;
    grid.setSplitCount(2);
    grid.setSplitCaption(1, QStringLiteral("Dati"));
    grid.addColumn(QStringLiteral("Uno"));
    grid.addColumn(QStringLiteral("Due"), {}, 1);
    grid.addColumn(QStringLiteral("Tre"), {}, 1);
    grid.setArray(&data);
    grid.rebind();
    EXPECT_EQ(grid.totalColumns(), 3);
    EXPECT_EQ(grid.cellText(0, 2), "c");
    EXPECT_EQ(grid.view()->model()->headerData(2, Qt::Horizontal).toString(), "Tre");
    EXPECT_EQ(grid.splitCaption(1), "Dati");
    // Widths in twips survive a rebind.
    grid.setColumnWidthTw(1, 1500);
    grid.rebind();
    EXPECT_EQ(grid.view()->columnWidth(1), 100);

    // A grid with no column layout shows all the array's columns.
    DataGrid bare;
    bare.setArray(&data);
    bare.rebind();
    EXPECT_EQ(bare.totalColumns(), 3);
}

TEST(ToolBarStandIn, ButtonsFromOne)
{
    ToolBar bar;
    EXPECT_EQ(bar.addButton(QStringLiteral("Stampa"), QStringLiteral("Stampa il foglio")), 1);
    EXPECT_EQ(bar.addButton(QStringLiteral("Esci")), 2);
    EXPECT_EQ(bar.buttonCount(), 2);
    EXPECT_EQ(bar.buttonCaption(1), "Stampa");
    EXPECT_EQ(bar.buttonToolTip(1), "Stampa il foglio");
    EXPECT_EQ(bar.buttonToolTip(2), ""); // not the caption
    EXPECT_EQ(bar.button(0), nullptr);
    EXPECT_EQ(bar.button(3), nullptr);
    int clicked = 0;
    QObject::connect(&bar, &ToolBar::buttonClick, [&](int n) { clicked = n; });
    bar.button(2)->trigger();
    EXPECT_EQ(clicked, 2);
}

TEST(FormStandIn, BuildsControlArraysFromLayoutTable)
{
    Form f;
    f.setDesignSize(6000, 3000);
    f.build({
        {Ctl::Frame, 0, 150, 150, 3000, 1500, "Condizioni"},
        {Ctl::Label, 0, 150, 300, 1500, 300, "Temperatura", 0},
        {Ctl::TextBox, 0, 1650, 300, 900, 300, "", 0, "###,#", 5},
        {Ctl::OptionButton, 6, 150, 900, 600, 300, "H", 0},
        {Ctl::OptionButton, 7, 900, 900, 600, 300, "V", 0},
        {Ctl::ComboBox, 4, 3300, 150, 2000, 300},
        {Ctl::CheckBox, 1, 3300, 600, 2000, 300, "Verifica"},
        {Ctl::CommandButton, 100, 4500, 2400, 1200, 450, "&Uscita"},
    });
    EXPECT_EQ(f.client()->width(), 400);
    EXPECT_EQ(f.Lbl(0)->text(), "Temperatura");
    EXPECT_EQ(f.Txt(0)->tag(), "###,#");
    EXPECT_EQ(f.Txt(0)->maxLen(), 5);
    EXPECT_EQ(f.Cmd(100)->text(), "&Uscita");
    EXPECT_EQ(f.Chk(1)->text(), "Verifica");
    // Twips to pixels, relative to the frame that holds the control.
    EXPECT_EQ(f.Txt(0)->parentWidget(), f.Frm(0));
    EXPECT_EQ(f.Txt(0)->geometry(), QRect(110, 20, 60, 20));
    EXPECT_EQ(f.Cmd(100)->geometry(), QRect(300, 160, 80, 30));
    // Option buttons in one frame exclude each other.
    f.Opt(6)->setChecked(true);
    f.Opt(7)->setChecked(true);
    EXPECT_FALSE(f.Opt(6)->isChecked());
    // The window's order is the table's order.
    ASSERT_EQ(f.controls().size(), 8);
    EXPECT_EQ(f.controls().at(0), f.Frm(0));
    EXPECT_EQ(f.controls().at(7), f.Cmd(100));
    // A missing index is an error, not a null pointer.
    EXPECT_THROW(f.Txt(9), std::out_of_range);
    EXPECT_EQ(f.Txt.value(9), nullptr);

    QMenu *m = f.addMenu(QStringLiteral("&Calcolo"));
    QAction *a = f.addMenuItem(m, QStringLiteral("Cella"));
    DataGrid *g = f.addGrid(150, 1800, 3000, 900);
    ToolBar *t = f.addToolBar();
    ASSERT_EQ(f.controls().size(), 12);
    EXPECT_EQ(f.controls().at(8), m);
    EXPECT_EQ(f.controls().at(9), a);
    EXPECT_EQ(f.controls().at(10), g);
    EXPECT_EQ(f.controls().at(11), t);
}

TEST(FormStandIn, ArrayEventsCarryTheIndex)
{
    Form f;
    f.build({
        {Ctl::TextBox, 3, 0, 0, 900, 300},
        {Ctl::ComboBox, 5, 0, 400, 900, 300},
        {Ctl::OptionButton, 6, 0, 800, 900, 300, "H"},
        {Ctl::OptionButton, 7, 0, 1200, 900, 300, "V"},
        {Ctl::CheckBox, 2, 0, 1600, 900, 300, "Verifica"},
        {Ctl::CommandButton, 101, 0, 2000, 900, 300, "&Ok"},
    });
    QStringList events;
    auto record = [&](const char *what) { return [&events, what](int i) { events << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(i); }; };
    f.on(FormEvent::CmdClick, record("cmd"));
    f.on(FormEvent::CmbClick, record("cmb"));
    f.on(FormEvent::OptClick, record("opt"));
    f.on(FormEvent::ChkClick, record("chk"));
    f.on(FormEvent::TxtChange, record("txt"));
    f.Txt(3)->setText(QStringLiteral("12"));
    f.Cmb(5)->addItemText(QStringLiteral("uno"));
    f.Cmb(5)->setListIndex(0);
    f.Opt(7)->setChecked(true);
    f.Opt(6)->setChecked(true); // 7 goes off: no click for it
    f.Chk(2)->setChecked(true);
    f.Cmd(101)->click();
    EXPECT_EQ(events, QStringList({"txt 3", "cmb 5", "opt 7", "opt 6", "chk 2", "cmd 101"}));
}

// The option buttons of a container are one group and those of a frame
// inside it another: a click on the chosen one keeps it chosen, and a choice
// in one group leaves the other's as it is.
TEST(FormStandIn, OptionButtonsGroupByTheirContainer)
{
    Form f;
    f.build({
        {Ctl::Frame, 0, 0, 0, 4000, 2000, "Modello"},
        {Ctl::OptionButton, 3, 120, 240, 900, 285, "Si", 0},
        {Ctl::OptionButton, 2, 1200, 240, 900, 285, "No", 0},
        {Ctl::Frame, 1, 120, 600, 3600, 1200, "", 0},
        {Ctl::OptionButton, 4, 60, 30, 3000, 285, "Livello pressione sonora", 1},
        {Ctl::OptionButton, 5, 60, 330, 3000, 285, "Livello potenza sonora", 1},
    });
    f.show();
    f.Opt(2)->setChecked(true);
    f.Opt(4)->setChecked(true);
    f.Opt(2)->click();
    EXPECT_TRUE(f.Opt(2)->isChecked());
    EXPECT_TRUE(f.Opt(4)->isChecked());
    f.Opt(3)->click();
    EXPECT_FALSE(f.Opt(2)->isChecked());
    EXPECT_TRUE(f.Opt(4)->isChecked());
    f.Opt(5)->click();
    EXPECT_TRUE(f.Opt(3)->isChecked());
    EXPECT_FALSE(f.Opt(4)->isChecked());
}

TEST(FormStandIn, PictureControl)
{
    Form f;
    f.build({{Ctl::Image, 0, 0, 0, 1500, 1500}});
    ImageBox *img = f.Img(0);
    EXPECT_FALSE(img->loadPicture(QStringLiteral("/no/such/picture.jpg")));
    EXPECT_FALSE(img->hasPicture());
    QPixmap p(10, 10);
    p.fill(Qt::red);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(p.save(file));
    EXPECT_TRUE(img->loadPicture(file));
    EXPECT_EQ(img->pixmap().size(), QSize(100, 100)); // stretched to the control
    img->setStretch(false);
    EXPECT_EQ(img->pixmap().size(), QSize(10, 10));
    // A picture drawn by the program replaces the file's.
    QPixmap drawn(20, 30);
    drawn.fill(Qt::blue);
    img->setPicture(drawn);
    EXPECT_TRUE(img->hasPicture());
    EXPECT_TRUE(img->picturePath().isEmpty());
    EXPECT_EQ(img->pixmap().size(), QSize(20, 30));
}

TEST(FormStandIn, RejectsBadLayouts)
{
    Form f;
    EXPECT_THROW(f.build({{Ctl::Label, 0, 0, 0, 100, 100, "a"}, {Ctl::Label, 0, 0, 0, 100, 100, "b"}}),
                 std::invalid_argument);
    EXPECT_THROW(f.build({{Ctl::Label, 1, 0, 0, 100, 100, "a", 3}}), std::invalid_argument);
}
