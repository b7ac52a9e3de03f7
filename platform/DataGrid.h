#pragma once
// A result grid: a Qt table view over a VariantArray that the window owns
// (rows from 0, columns from 1). The grid has a caption, one or more splits
// with captions, and per split its columns, each with a caption, an optional
// data field name, a locked flag and value items (a stored value shown as a
// display text). The columns of all splits are shown side by side; the n-th
// column overall (counting from 0) shows array column n + 1.
//
// The window fills the array, assigns it (setArray), makes a row current,
// then calls rebind() (columns and rows re-read) and refresh() (cells
// re-read). The current row is the array's row index, -1 when none. As it
// shows, the grid shows its first rows and its current row; Home and End go
// to its first and last row, as in a list.

#include "platform/VariantArray.h"

#include <QAbstractTableModel>
#include <QVector>
#include <QWidget>

class QLabel;
class QTableView;

struct GridValueItem
{
    QVariant value;
    QString displayValue;
};

struct GridColumn
{
    QString caption;
    QString dataField;
    bool locked = true;
    int widthTw = 0; // 0: the view's default
    bool hidden = false;
    QVector<GridValueItem> valueItems;
};

struct GridSplit
{
    QString caption;
    QVector<GridColumn> columns;
};

class DataGrid;

class DataGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataGridModel(DataGrid *grid);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    void reset();
    void cellsChanged();
    void headersChanged();

private:
    DataGrid *m_grid;
};

class DataGrid : public QWidget
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    QString caption() const { return m_caption; }
    void setCaption(const QString &text);

    // Splits (at least one).
    int splitCount() const { return int(m_splits.size()); }
    void setSplitCount(int n);
    QString splitCaption(int split) const;
    void setSplitCaption(int split, const QString &text);

    // Columns of one split.
    int columnCount(int split = 0) const;
    int addColumn(const QString &caption, const QString &dataField = {}, int split = 0);
    QString columnCaption(int split, int col) const;
    void setColumnCaption(int split, int col, const QString &text);
    QString dataField(int split, int col) const;
    void setDataField(int split, int col, const QString &field);
    bool columnLocked(int split, int col) const;
    void setColumnLocked(int split, int col, bool locked);

    // Value items of one column.
    int valueItemCount(int split, int col) const;
    void addValueItem(int split, int col, const QVariant &value, const QString &display);
    GridValueItem valueItem(int split, int col, int item) const;
    void setValueItemDisplay(int split, int col, int item, const QString &display);

    // Width of a column (overall index) in twips.
    void setColumnWidthTw(int overallCol, int twips);
    // Hides or shows a column (overall index); it keeps its place in the array.
    void setColumnHidden(int overallCol, bool hidden);
    bool columnHidden(int overallCol) const;

    // Columns of all splits in display order.
    int totalColumns() const;
    const GridColumn *columnAt(int overall) const;
    GridColumn *columnAt(int overall);

    // Editing: off by default; when on, the user edits the cells of columns
    // that are not locked, and each edit lands in the array.
    bool editable() const { return m_editable; }
    void setEditable(bool on);
    // An edit as if typed by the user (also used by the view).
    bool editCell(int row, int overallCol, const QVariant &value);

    // Data.
    void setArray(VariantArray *array) { m_array = array; }
    VariantArray *array() const { return m_array; }
    void rebind();
    void refresh();
    // The text a cell shows (value items applied).
    QString cellText(int row, int overallCol) const;

    int currentRow() const;
    void setCurrentRow(int row);

    QTableView *view() const { return m_view; }

signals:
    void currentRowChanged(int row);
    void cellEdited(int row, int overallCol);

protected:
    void showEvent(QShowEvent *event) override;

private:
    GridColumn *col(int split, int c);
    const GridColumn *col(int split, int c) const;

    QString m_caption;
    QVector<GridSplit> m_splits;
    VariantArray *m_array = nullptr;
    QLabel *m_captionLabel;
    QTableView *m_view;
    DataGridModel *m_model;
    int m_row = -1;
    bool m_editable = false;
};
