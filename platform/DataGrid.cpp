#include "platform/DataGrid.h"

#include "platform/Twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The grid's table view. Its rows are the grid's entries, as in a list:
// Home and End go to the first and the last row (a table view's own go to
// the first and the last column of the row).
class GridView : public QTableView
{
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const int rows = model() ? model()->rowCount() : 0;
        if ((action != MoveHome && action != MoveEnd) || rows == 0)
            return QTableView::moveCursor(action, modifiers);
        const QModelIndex current = currentIndex();
        return model()->index(action == MoveHome ? 0 : rows - 1, current.isValid() ? current.column() : 0);
    }
};

} // namespace

DataGridModel::DataGridModel(DataGrid *grid)
    : QAbstractTableModel(grid)
    , m_grid(grid)
{
}

int DataGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_grid->array())
        return 0;
    return m_grid->array()->rowCount();
}

int DataGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid->totalColumns();
}

QVariant DataGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return m_grid->cellText(index.row(), index.column());
}

QVariant DataGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return {};
    const GridColumn *c = m_grid->columnAt(section);
    return c ? c->caption : QString();
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const GridColumn *c = m_grid->columnAt(index.column());
    if (m_grid->editable() && c && !c->locked)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    return m_grid->editCell(index.row(), index.column(), value);
}

void DataGridModel::reset()
{
    beginResetModel();
    endResetModel();
}

void DataGridModel::cellsChanged()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DataGridModel::headersChanged()
{
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

DataGrid::DataGrid(QWidget *parent)
    : QWidget(parent)
    , m_splits(1)
    , m_captionLabel(new QLabel(this))
    , m_view(new GridView(this))
    , m_model(new DataGridModel(this))
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_captionLabel->setAlignment(Qt::AlignCenter);
    m_captionLabel->hide();
    box->addWidget(m_captionLabel);
    box->addWidget(m_view);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    // Tab leaves the grid for the next control; the arrow keys move its
    // current row (a table view's own Tab walks its cells round and round,
    // and the keyboard could never leave it).
    m_view->setTabKeyNavigation(false);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur, const QModelIndex &) {
                if (!cur.isValid())
                    return;
                m_row = cur.row();
                emit currentRowChanged(m_row);
            });
}

DataGrid::~DataGrid()
{
    // The view goes after this part of the grid: it must not report to it.
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
}

void DataGrid::setCaption(const QString &text)
{
    m_caption = text;
    m_captionLabel->setText(text);
    m_captionLabel->setVisible(!text.isEmpty());
}

void DataGrid::setSplitCount(int n)
{
    m_splits.resize(n < 1 ? 1 : n);
    m_model->reset();
}

QString DataGrid::splitCaption(int split) const
{
    return split >= 0 && split < splitCount() ? m_splits[split].caption : QString();
}

void DataGrid::setSplitCaption(int split, const QString &text)
{
    if (split >= 0 && split < splitCount())
        m_splits[split].caption = text;
}

int DataGrid::columnCount(int split) const
{
    return split >= 0 && split < splitCount() ? int(m_splits[split].columns.size()) : 0;
}

int DataGrid::addColumn(const QString &caption, const QString &dataField, int split)
{
    if (split < 0 || split >= splitCount())
        return -1;
    GridColumn c;
    c.caption = caption;
    c.dataField = dataField;
    m_splits[split].columns.push_back(c);
    m_model->reset();
    return int(m_splits[split].columns.size()) - 1;
}

GridColumn *DataGrid::col(int split, int c)
{
    if (split < 0 || split >= splitCount() || c < 0 || c >= m_splits[split].columns.size())
        return nullptr;
    return &m_splits[split].columns[c];
}

const GridColumn *DataGrid::col(int split, int c) const
{
    return const_cast<DataGrid *>(this)->col(split, c);
}

QString DataGrid::columnCaption(int split, int c) const
{
    const GridColumn *p = col(split, c);
    return p ? p->caption : QString();
}

void DataGrid::setColumnCaption(int split, int c, const QString &text)
{
    if (GridColumn *p = col(split, c)) {
        p->caption = text;
        m_model->headersChanged();
    }
}

QString DataGrid::dataField(int split, int c) const
{
    const GridColumn *p = col(split, c);
    return p ? p->dataField : QString();
}

void DataGrid::setDataField(int split, int c, const QString &field)
{
    if (GridColumn *p = col(split, c))
        p->dataField = field;
}

bool DataGrid::columnLocked(int split, int c) const
{
    const GridColumn *p = col(split, c);
    return p ? p->locked : true;
}

void DataGrid::setColumnLocked(int split, int c, bool locked)
{
    if (GridColumn *p = col(split, c))
        p->locked = locked;
}

int DataGrid::valueItemCount(int split, int c) const
{
    const GridColumn *p = col(split, c);
    return p ? int(p->valueItems.size()) : 0;
}

void DataGrid::addValueItem(int split, int c, const QVariant &value, const QString &display)
{
    if (GridColumn *p = col(split, c)) {
        p->valueItems.push_back({value, display});
        m_model->cellsChanged();
    }
}

GridValueItem DataGrid::valueItem(int split, int c, int item) const
{
    const GridColumn *p = col(split, c);
    if (!p || item < 0 || item >= p->valueItems.size())
        return {};
    return p->valueItems[item];
}

void DataGrid::setValueItemDisplay(int split, int c, int item, const QString &display)
{
    GridColumn *p = col(split, c);
    if (!p || item < 0 || item >= p->valueItems.size())
        return;
    p->valueItems[item].displayValue = display;
    m_model->cellsChanged();
}

int DataGrid::totalColumns() const
{
    int n = 0;
    for (const GridSplit &s : m_splits)
        n += int(s.columns.size());
    return n;
}

const GridColumn *DataGrid::columnAt(int overall) const
{
    return const_cast<DataGrid *>(this)->columnAt(overall);
}

GridColumn *DataGrid::columnAt(int overall)
{
    if (overall < 0)
        return nullptr;
    for (GridSplit &s : m_splits) {
        if (overall < s.columns.size())
            return &s.columns[overall];
        overall -= int(s.columns.size());
    }
    return nullptr;
}

void DataGrid::setEditable(bool on)
{
    m_editable = on;
    m_view->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               : QAbstractItemView::NoEditTriggers);
}

bool DataGrid::editCell(int row, int overallCol, const QVariant &value)
{
    const GridColumn *c = columnAt(overallCol);
    if (!m_editable || !c || c->locked || !m_array || !m_array->contains(row, overallCol + 1))
        return false;
    m_array->setValue(row, overallCol + 1, value);
    m_model->cellsChanged();
    emit cellEdited(row, overallCol);
    return true;
}

QString DataGrid::cellText(int row, int overallCol) const
{
    if (!m_array)
        return {};
    const QVariant v = m_array->value(row, overallCol + 1);
    if (const GridColumn *c = columnAt(overallCol)) {
        const QString s = v.toString();
        for (const GridValueItem &item : c->valueItems)
            if (item.value.toString() == s)
                return item.displayValue;
    }
    return v.toString();
}

void DataGrid::rebind()
{
    // A grid without a column layout shows every column of its array.
    if (totalColumns() == 0 && m_array)
        for (int c = 1; c <= m_array->colCount(); ++c)
            m_splits[0].columns.push_back(GridColumn{});
    const int row = m_row;
    m_model->reset();
    for (int c = 0; c < totalColumns(); ++c) {
        if (columnAt(c)->widthTw > 0)
            m_view->setColumnWidth(c, twipsToPx(columnAt(c)->widthTw));
        m_view->setColumnHidden(c, columnAt(c)->hidden);
    }
    setCurrentRow(row);
}

void DataGrid::setColumnHidden(int overallCol, bool hidden)
{
    if (GridColumn *c = columnAt(overallCol)) {
        c->hidden = hidden;
        m_view->setColumnHidden(overallCol, hidden);
    }
}

bool DataGrid::columnHidden(int overallCol) const
{
    const GridColumn *c = columnAt(overallCol);
    return c && c->hidden;
}

void DataGrid::refresh()
{
    m_model->cellsChanged();
    m_view->viewport()->update();
}

int DataGrid::currentRow() const
{
    return m_row;
}

void DataGrid::setCurrentRow(int row)
{
    if (!m_array || row < 0 || row >= m_array->rowCount())
        row = -1;
    m_row = row;
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0) {
        m_view->selectionModel()->clearCurrentIndex();
        m_row = row; // kept for the next rebind
        return;
    }
    // The current cell lies in a column that shows: from a hidden one the
    // view's arrow keys would not move to another row.
    int col = 0;
    while (col + 1 < m_model->columnCount() && m_view->isColumnHidden(col))
        ++col;
    const QModelIndex idx = m_model->index(row, col);
    m_view->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A grid that does not show yet has no height to scroll by: it scrolls
    // to its current row as it shows.
    if (m_view->isVisible())
        m_view->scrollTo(idx);
}

void DataGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first rows, and as many more as the current one needs to show (a
    // window coming back from the task bar keeps where the user had it).
    if (event->spontaneous())
        return;
    m_view->scrollToTop();
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid())
        m_view->scrollTo(current);
}

void DataGrid::setColumnWidthTw(int overallCol, int twips)
{
    GridColumn *c = columnAt(overallCol);
    if (!c)
        return;
    c->widthTw = twips;
    if (overallCol < m_model->columnCount() && twips > 0)
        m_view->setColumnWidth(overallCol, twipsToPx(twips));
}
