// The grid-bag sizer: items at explicit cells, optionally spanning several
// rows and columns, in rows and columns sized like a flexible grid's.
#ifndef ZT_GBSIZER_H
#define ZT_GBSIZER_H

#include "zt/sizer.h"

class ztGridBagSizer;

// A cell: row and column.
class ZTDLLIMPEXP ztGBPosition
{
public:
    ztGBPosition() = default;
    ztGBPosition(int row, int col) : m_row(row), m_col(col) {}

    int GetRow() const { return m_row; }
    int GetCol() const { return m_col; }
    void SetRow(int row) { m_row = row; }
    void SetCol(int col) { m_col = col; }

    bool operator==(const ztGBPosition& p) const { return m_row == p.m_row && m_col == p.m_col; }
    bool operator!=(const ztGBPosition& p) const { return !(*this == p); }

private:
    int m_row = 0;
    int m_col = 0;
};

// How many rows and columns an item covers; at least one of each.
class ZTDLLIMPEXP ztGBSpan
{
public:
    ztGBSpan() = default;
    ztGBSpan(int rowspan, int colspan) { SetRowspan(rowspan), SetColspan(colspan); }

    int GetRowspan() const { return m_rowspan; }
    int GetColspan() const { return m_colspan; }
    void SetRowspan(int rowspan) { m_rowspan = rowspan < 1 ? 1 : rowspan; }
    void SetColspan(int colspan) { m_colspan = colspan < 1 ? 1 : colspan; }

    bool operator==(const ztGBSpan& o) const
    {
        return m_rowspan == o.m_rowspan && m_colspan == o.m_colspan;
    }
    bool operator!=(const ztGBSpan& o) const { return !(*this == o); }

private:
    int m_rowspan = 1;
    int m_colspan = 1;
};

extern ZTDLLIMPEXP const ztGBSpan ztDefaultSpan;

// A sizer item that knows its cells.
class ZTDLLIMPEXP ztGBSizerItem : public ztSizerItem
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztGBSizerItem);

public:
    ztGBSizerItem(int width, int height, const ztGBPosition& pos,
                  const ztGBSpan& span = ztDefaultSpan, int flag = 0, int border = 0,
                  ztObject* userData = nullptr);
    ztGBSizerItem(ztWindow* window, const ztGBPosition& pos, const ztGBSpan& span = ztDefaultSpan,
                  int flag = 0, int border = 0, ztObject* userData = nullptr);
    ztGBSizerItem(ztSizer* sizer, const ztGBPosition& pos, const ztGBSpan& span = ztDefaultSpan,
                  int flag = 0, int border = 0, ztObject* userData = nullptr);
    // At no cell: position (-1, -1).
    ztGBSizerItem();

    ztGBPosition GetPos() const { return m_pos; }
    void GetPos(int& row, int& col) const;
    ztGBSpan GetSpan() const { return m_span; }
    void GetSpan(int& rowspan, int& colspan) const;
    // The last cell covered.
    void GetEndPos(int& row, int& col) const;

    // Refused (false) when the item is in a sizer and the new cells would
    // overlap another of its items.
    bool SetPos(const ztGBPosition& pos);
    bool SetSpan(const ztGBSpan& span);

    bool Intersects(const ztGBSizerItem& other) const;
    bool Intersects(const ztGBPosition& pos, const ztGBSpan& span) const;

    ztGridBagSizer* GetGBSizer() const { return m_gbsizer; }
    void SetGBSizer(ztGridBagSizer* sizer) { m_gbsizer = sizer; }

private:
    ztGBPosition m_pos;
    ztGBSpan m_span;
    ztGridBagSizer* m_gbsizer = nullptr;
};

class ZTDLLIMPEXP ztGridBagSizer : public ztFlexGridSizer
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztGridBagSizer);

public:
    explicit ztGridBagSizer(int vgap = 0, int hgap = 0);

    // Items at a cell; none when the cells are taken.
    ztSizerItem* Add(ztWindow* window, const ztGBPosition& pos,
                     const ztGBSpan& span = ztDefaultSpan, int flag = 0, int border = 0,
                     ztObject* userData = nullptr);
    ztSizerItem* Add(ztSizer* sizer, const ztGBPosition& pos, const ztGBSpan& span = ztDefaultSpan,
                     int flag = 0, int border = 0, ztObject* userData = nullptr);
    ztSizerItem* Add(int width, int height, const ztGBPosition& pos,
                     const ztGBSpan& span = ztDefaultSpan, int flag = 0, int border = 0,
                     ztObject* userData = nullptr);
    // Refused (none, the item staying the caller's) when its cells are
    // taken or its position is not a cell.
    ztSizerItem* Add(ztGBSizerItem* item);
    // Items at the first empty cell; the proportion has no meaning here.
    ztSizerItem* Add(ztWindow* window, int proportion = 0, int flag = 0, int border = 0,
                     ztObject* userData = nullptr);
    ztSizerItem* Add(ztSizer* sizer, int proportion = 0, int flag = 0, int border = 0,
                     ztObject* userData = nullptr);
    ztSizerItem* Add(int width, int height, int proportion = 0, int flag = 0, int border = 0,
                     ztObject* userData = nullptr);

    // Items only go in at a cell: the generic insertion forms do nothing.
    ztSizerItem* Insert(size_t index, ztSizerItem* item) override;
    using ztSizer::Insert;
    // Only by another grid-bag item whose cells are free.
    bool Replace(size_t index, ztSizerItem* newItem) override;
    using ztSizer::Replace;

    ztSize GetEmptyCellSize() const { return m_emptyCellSize; }
    void SetEmptyCellSize(const ztSize& size) { m_emptyCellSize = size; }
    // (column width, row height) of the last layout; ztDefaultSize out of range.
    ztSize GetCellSize(int row, int col) const;

    ztGBPosition GetItemPosition(ztWindow* window);
    ztGBPosition GetItemPosition(ztSizer* sizer);
    ztGBPosition GetItemPosition(int index);
    bool SetItemPosition(ztWindow* window, const ztGBPosition& pos);
    bool SetItemPosition(ztSizer* sizer, const ztGBPosition& pos);
    bool SetItemPosition(int index, const ztGBPosition& pos);
    ztGBSpan GetItemSpan(ztWindow* window);
    ztGBSpan GetItemSpan(ztSizer* sizer);
    ztGBSpan GetItemSpan(int index);
    bool SetItemSpan(ztWindow* window, const ztGBSpan& span);
    bool SetItemSpan(ztSizer* sizer, const ztGBSpan& span);
    bool SetItemSpan(int index, const ztGBSpan& span);

    ztGBSizerItem* FindItem(ztWindow* window);
    ztGBSizerItem* FindItem(ztSizer* sizer);
    ztGBSizerItem* FindItemAtPosition(const ztGBPosition& pos);
    ztGBSizerItem* FindItemAtPoint(const ztPoint& pt);
    ztGBSizerItem* FindItemWithData(const ztObject* userData);

    bool CheckForIntersection(ztGBSizerItem* item, ztGBSizerItem* excludeItem = nullptr);
    bool CheckForIntersection(const ztGBPosition& pos, const ztGBSpan& span,
                              ztGBSizerItem* excludeItem = nullptr);
    // The first cell of the top-left 10 × 10 that no item covers; (-1, -1)
    // when all are taken.
    ztGBPosition FindEmptyCell();

    ztSize CalcMin() override;
    void RecalcSizes() override;

protected:
    // Takes back what the even split of a spanning item gave its last row
    // or column beyond its need.
    void AdjustForOverflow();
    ztGBSizerItem* ItemAt(int index);
    // A cell position (not negative) whose cells no item holds.
    bool CanPlace(const ztGBPosition& pos, const ztGBSpan& span);

    ztSize m_emptyCellSize;
};

#endif // ZT_GBSIZER_H
