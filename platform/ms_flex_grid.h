// CMSFlexGrid: the grid of the RSB viewer and the register browser. A thin wrapper over a Qt
// table view and one model that holds the cell texts, with the grid properties the windows
// use: Rows, Cols, FixedRows, Row, Col, Text, CellAlignment, ColWidth and TextMatrix, and the
// Click event. The fixed row (row 0) is drawn as the column header; every other row is a row
// of the model, so a grid of thousands of rows holds only their texts.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <QVector>

namespace kt {

// Cell alignments by the grid's codes: left, centre, right, each top, centre or bottom.
enum FlexAlignment : int {
    kFlexAlignLeftTop = 0,
    kFlexAlignLeftCenter = 1,
    kFlexAlignLeftBottom = 2,
    kFlexAlignCenterTop = 3,
    kFlexAlignCenterCenter = 4,
    kFlexAlignCenterBottom = 5,
    kFlexAlignRightTop = 6,
    kFlexAlignRightCenter = 7,
    kFlexAlignRightBottom = 8,
    kFlexAlignGeneral = 9,   // text left, vertically centred
};

Qt::Alignment flexAlignment(int code);

// Twips (1/1440 inch) at 96 DPI; Qt scales by the screen's device pixel ratio.
constexpr int twipsToPixels(int twips) { return (twips + 7) / 15; }

class CMSFlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit CMSFlexGrid(QWidget* parent = nullptr);

    // Rows and columns count the fixed row too. Growing keeps the texts of the cells that stay.
    void setRows(int rows);
    int rows() const;
    void setCols(int cols);
    int cols() const;
    // 0 or 1: with 1, row 0 is the header.
    void setFixedRows(int fixedRows);
    int fixedRows() const { return fixedRows_; }

    // The current cell, which Text and CellAlignment address.
    void setRow(int row) { row_ = row; }
    int row() const { return row_; }
    void setCol(int col) { col_ = col; }
    int col() const { return col_; }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }
    QString text() const { return textMatrix(row_, col_); }
    void setCellAlignment(int code);
    int cellAlignment() const;

    void setColWidth(int col, int twips);
    int colWidth(int col) const;   // twips

    void setTextMatrix(int row, int col, const QString& text);
    QString textMatrix(int row, int col) const;

    // How many cell texts the window has written (each TextMatrix or Text of a cell counts,
    // also one that leaves the text as it was): a refresh that changes nothing writes none.
    long cellWrites() const { return cellWrites_; }

signals:
    // A click on a cell; row and col are the grid's (the header is row 0).
    void clicked(int row, int col);

private:
    class Model;
    Model* model_;
    int fixedRows_ = 1;
    int row_ = 0;
    int col_ = 0;
    long cellWrites_ = 0;
    QVector<int> colTwips_;
};

}  // namespace kt
