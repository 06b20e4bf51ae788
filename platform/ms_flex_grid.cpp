#include "platform/ms_flex_grid.h"

#include <QHeaderView>

namespace kt {

Qt::Alignment flexAlignment(int code) {
    static const Qt::Alignment kHorizontal[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment kVertical[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (code < 0 || code > 8) return Qt::AlignLeft | Qt::AlignVCenter;
    return kHorizontal[code / 3] | kVertical[code % 3];
}

// The cells as one block of texts and alignment codes, row after row, the fixed row first.
class CMSFlexGrid::Model : public QAbstractTableModel {
public:
    explicit Model(QObject* parent) : QAbstractTableModel(parent) {}

    int gridRows() const { return rows_; }
    int gridCols() const { return cols_; }
    int fixed = 1;

    void resize(int rows, int cols) {
        rows = std::max(rows, 0);
        cols = std::max(cols, 0);
        if (rows == rows_ && cols == cols_) return;
        beginResetModel();
        QVector<QString> texts(qsizetype(rows) * cols);
        QVector<qint8> aligns(qsizetype(rows) * cols, qint8(kFlexAlignGeneral));
        for (int r = 0; r < std::min(rows, rows_); ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c) {
                texts[qsizetype(r) * cols + c] = texts_[index(r, c)];
                aligns[qsizetype(r) * cols + c] = aligns_[index(r, c)];
            }
        texts_.swap(texts);
        aligns_.swap(aligns);
        rows_ = rows;
        cols_ = cols;
        endResetModel();
    }
    void setFixed(int f) {
        beginResetModel();
        fixed = f;
        endResetModel();
    }

    bool inside(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }
    qsizetype index(int r, int c) const { return qsizetype(r) * cols_ + c; }
    const QString& text(int r, int c) const { return texts_[index(r, c)]; }
    int align(int r, int c) const { return aligns_[index(r, c)]; }

    bool setText(int r, int c, const QString& t) {
        QString& cell = texts_[index(r, c)];
        if (cell == t) return false;
        cell = t;
        changed(r, c);
        return true;
    }
    void setAlign(int r, int c, int code) {
        qint8& a = aligns_[index(r, c)];
        if (a == code) return;
        a = qint8(code);
        changed(r, c);
    }

    // QAbstractTableModel: the rows below the fixed one.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : std::max(rows_ - fixed, 0); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : cols_; }
    QVariant data(const QModelIndex& i, int role) const override {
        const int r = i.row() + fixed;
        if (!inside(r, i.column())) return {};
        if (role == Qt::DisplayRole) return text(r, i.column());
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(flexAlignment(align(r, i.column())));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || fixed == 0 || !inside(0, section)) return {};
        if (role == Qt::DisplayRole) return text(0, section);
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(flexAlignment(align(0, section)));
        return {};
    }

private:
    void changed(int r, int c) {
        if (r < fixed) {
            emit headerDataChanged(Qt::Horizontal, c, c);
        } else {
            const QModelIndex i = createIndex(r - fixed, c);
            emit dataChanged(i, i, {Qt::DisplayRole, Qt::TextAlignmentRole});
        }
    }

    int rows_ = 0;
    int cols_ = 0;
    QVector<QString> texts_;
    QVector<qint8> aligns_;
};

CMSFlexGrid::CMSFlexGrid(QWidget* parent) : QTableView(parent), model_(new Model(this)) {
    setModel(model_);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) {
        row_ = i.row() + fixedRows_;
        col_ = i.column();
        emit clicked(row_, col_);
    });
}

void CMSFlexGrid::setRows(int rows) { model_->resize(rows, model_->gridCols()); }
int CMSFlexGrid::rows() const { return model_->gridRows(); }

void CMSFlexGrid::setCols(int cols) {
    model_->resize(model_->gridRows(), cols);
    colTwips_.resize(std::max(cols, 0), 0);
    for (int c = 0; c < colTwips_.size(); ++c)
        if (colTwips_[c] > 0) setColumnWidth(c, twipsToPixels(colTwips_[c]));
}
int CMSFlexGrid::cols() const { return model_->gridCols(); }

void CMSFlexGrid::setFixedRows(int fixedRows) {
    fixedRows_ = fixedRows > 0 ? 1 : 0;
    model_->setFixed(fixedRows_);
    horizontalHeader()->setVisible(fixedRows_ == 1);
}

void CMSFlexGrid::setCellAlignment(int code) {
    if (model_->inside(row_, col_)) model_->setAlign(row_, col_, code);
}

int CMSFlexGrid::cellAlignment() const {
    return model_->inside(row_, col_) ? model_->align(row_, col_) : kFlexAlignGeneral;
}

void CMSFlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols()) return;
    colTwips_[col] = twips;
    setColumnWidth(col, twipsToPixels(twips));
}

int CMSFlexGrid::colWidth(int col) const { return col >= 0 && col < colTwips_.size() ? colTwips_[col] : 0; }

void CMSFlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (!model_->inside(row, col)) return;
    ++cellWrites_;
    model_->setText(row, col, text);
}

QString CMSFlexGrid::textMatrix(int row, int col) const {
    return model_->inside(row, col) ? model_->text(row, col) : QString();
}

}  // namespace kt
