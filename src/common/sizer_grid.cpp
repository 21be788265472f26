/*
 * Lays items out in rows and columns, filled row by row in list order, with either one cell size
 * for the whole grid or a size of its own for each row and column. CalcMin measures, and
 * RecalcSizes then divides m_size into cells and places the items through SetItemBounds. In the
 * flexible variant two arrays link these steps: FindWidthsAndHeights fills them, -1 marking a row
 * or column with nothing shown, and AdjustForGrowables enlarges them in place. As
 * m_calculatedMinSize keeps the total from before that growth, CalcMin has to run before each
 * RecalcSizes.
 */
#include "zt/sizer.h"

#include "sizer_math.h"

#include <climits>

ztIMPLEMENT_ABSTRACT_CLASS(ztGridSizer, ztSizer);
ztIMPLEMENT_ABSTRACT_CLASS(ztFlexGridSizer, ztGridSizer);

namespace
{
int ItemCountAsInt(size_t count)
{
    // Saturates at INT_MAX, since the cast would not preserve a larger count.
    return count > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

// n cells of `cell` pixels with a gap between each two.
int SpanOf(int n, int cell, int gap)
{
    // Three cells of 20 with a gap of 5 take 3 * 20 + 2 * 5 = 70. The arithmetic is done in 64
    // bits so that it cannot overflow before the clamp. Callers pass an n of at least 1.
    return ztSizerClamp(static_cast<int64_t>(n) * cell + static_cast<int64_t>(n - 1) * gap);
}

// Shares delta among the growable rows or columns: by proportion when
// proportions are given and not all 0, equally otherwise. Indexes outside
// the array and rows or columns of hidden items (-1) take no part.
void DistributeExtra(int delta, const ztArrayInt& growable, ztArrayInt& sizes,
                     const ztArrayInt* proportions)
{
    // Growing never shrinks: without extra space the sizes keep their minimum.
    if (delta <= 0)
        return;

    // Both loops below use this one test, so that the totals of the first match the entries served
    // by the second. The sign is checked before the cast, which would turn a negative index into a
    // huge one.
    auto qualifies = [&](size_t k)
    {
        const int index = growable[k];
        return index >= 0 && static_cast<size_t>(index) < sizes.GetCount() && sizes[index] != -1;
    };

    // The totals must be complete before the first share can be worked out, hence the separate
    // loop.
    int64_t proportionSum = 0;
    int64_t count = 0;
    for (size_t k = 0; k < growable.GetCount(); ++k)
    {
        if (!qualifies(k))
            continue;
        ++count;
        if (proportions)
            proportionSum += ztSizerProportion((*proportions)[k]);
    }
    if (count == 0)
        return;

    // Each share is taken from what is left, divided by what is still to be served, so rounding
    // losses move on to later entries and the whole delta is used up. A delta of 10 over three
    // equal entries gives 10 / 3 = 3, then 7 / 2 = 3, then 4 / 1 = 4.
    int64_t left = delta;
    for (size_t k = 0; k < growable.GetCount(); ++k)
    {
        if (!qualifies(k))
            continue;
        int64_t extra;
        // After the last non-zero proportion has been served the sum is 0, and any entries left go
        // through the equal branch. By then left is 0 as well, so a proportion of 0 still earns
        // nothing.
        if (proportionSum != 0)
        {
            const int64_t proportion = ztSizerProportion((*proportions)[k]);
            extra = left * proportion / proportionSum;
            proportionSum -= proportion;
        }
        else
        {
            extra = left / count;
            --count;
        }
        int& size = sizes[growable[k]];
        size = ztSizerClamp(size + extra);
        left -= extra;
    }
}

// The total of the sizes that are not -1, with a gap before every entry
// that follows something.
int SumWithGaps(const ztArrayInt& sizes, int gap)
{
    // Sizes of -1, 30, 20 with a gap of 5 give 30 + 5 + 20 = 55: the skipped entry costs neither
    // space nor gap.
    int64_t sum = 0;
    for (size_t i = 0; i < sizes.GetCount(); ++i)
    {
        if (sizes[i] == -1)
            continue;
        if (sum != 0)
            sum += gap;
        sum += sizes[i];
    }
    return ztSizerClamp(sum);
}

// Stores an index and its proportion at the same position of two parallel arrays. A fixedCount of
// 0 means that the count follows from the items, so there is no upper limit to check here;
// DistributeExtra skips whatever lies outside the grid at layout time.
void AddGrowable(ztArrayInt& indexes, ztArrayInt& proportions, size_t index, int proportion,
                 int fixedCount)
{
    if (index > static_cast<size_t>(INT_MAX))
        return;
    if (fixedCount != 0 && index >= static_cast<size_t>(fixedCount))
        return;
    // There is no search for duplicates: an index added twice is stored twice and receives two
    // shares.
    indexes.Add(static_cast<int>(index));
    proportions.Add(proportion);
}

void RemoveGrowable(ztArrayInt& indexes, ztArrayInt& proportions, size_t index)
{
    if (index > static_cast<size_t>(INT_MAX))
        return;
    // Both arrays lose the same position, because DistributeExtra pairs them by position. One call
    // takes out one entry.
    const int at = indexes.Index(static_cast<int>(index));
    if (at == ztNOT_FOUND)
        return;
    indexes.RemoveAt(static_cast<size_t>(at));
    proportions.RemoveAt(static_cast<size_t>(at));
}
} // namespace

// --- grid sizer -------------------------------------------------------------

ztGridSizer::ztGridSizer(int cols, int vgap, int hgap)
    : m_rows(cols == 0 ? 1 : 0), m_cols(cols), m_vgap(vgap), m_hgap(hgap)
{
}

// A gap given as a size has the horizontal gap in x and the vertical one in y, while the delegated
// constructor takes the vertical one first.
ztGridSizer::ztGridSizer(int cols, const ztSize& gap) : ztGridSizer(cols, gap.y, gap.x) {}

// With both counts 0 neither could be derived from the other, so one row is assumed and the
// columns follow the number of items.
ztGridSizer::ztGridSizer(int rows, int cols, int vgap, int hgap)
    : m_rows(rows == 0 && cols == 0 ? 1 : rows), m_cols(cols), m_vgap(vgap), m_hgap(hgap)
{
}

ztGridSizer::ztGridSizer(int rows, int cols, const ztSize& gap)
    : ztGridSizer(rows, cols, gap.y, gap.x)
{
}

// In a grid of 2 rows and 3 columns the seventh item finds 6 >= 6, so m_rows becomes 0 and
// CalcRowsCols yields (7 + 3 - 1) / 3 = 3 rows. The column count stays, so that items already
// there keep their columns.
ztSizerItem* ztGridSizer::DoInsert(size_t index, ztSizerItem* item)
{
    // A full grid of fixed size grows by rows rather than losing the item.
    if (m_rows > 0 && m_cols > 0 &&
        static_cast<int64_t>(GetItemCount()) >= static_cast<int64_t>(m_rows) * m_cols)
        m_rows = 0;
    return ztSizer::DoInsert(index, item);
}

// Returns the number of items and fills in both counts. A count of 0 is derived from the other
// one, rounding up: 7 items in rows of 3 need 3 rows. Hidden items are counted, as they occupy a
// cell too. The results can be 0 or less, so the layout methods test them before dividing.
int ztGridSizer::CalcRowsCols(int& rows, int& cols) const
{
    const int count = ItemCountAsInt(GetItemCount());
    rows = m_rows;
    cols = m_cols;
    if (cols == 0 && m_rows > 0)
        cols = static_cast<int>((static_cast<int64_t>(count) + m_rows - 1) / m_rows);
    if (rows == 0 && m_cols > 0)
        rows = static_cast<int>((static_cast<int64_t>(count) + m_cols - 1) / m_cols);
    return count;
}

int ztGridSizer::GetEffectiveRowsCount() const
{
    int rows, cols;
    CalcRowsCols(rows, cols);
    return rows;
}

int ztGridSizer::GetEffectiveColsCount() const
{
    int rows, cols;
    CalcRowsCols(rows, cols);
    return cols;
}

ztSize ztGridSizer::CalcMin()
{
    int rows, cols;
    CalcRowsCols(rows, cols);
    // Without items, or with neither count given, there is no grid.
    if (IsEmpty() || rows <= 0 || cols <= 0)
        return ztSize();

    // The cell takes the largest width and the largest height, which may come from different
    // items: 40 x 10 and 20 x 30 make a cell of 40 x 30. Hidden items are measured as well.
    ztSize cell;
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        cell.IncTo(node->GetData()->CalcMin());

    // With the cell width known, items whose height depends on it may adapt. The -1 says that no
    // limit on the height is known.
    bool anyAdapted = false;
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        if (node->GetData()->InformFirstDirection(ztHORIZONTAL, cell.x, -1))
            anyAdapted = true;
    if (anyAdapted)
    {
        // The item that set the old height may have become lower, so the cell is built up again
        // from nothing. GetMinSizeWithBorder reads the adapted minimum, which another CalcMin on
        // the item could overwrite.
        cell = ztSize();
        for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
            cell.IncTo(node->GetData()->GetMinSizeWithBorder());
    }

    return ztSize(SpanOf(cols, cell.x, m_hgap), SpanOf(rows, cell.y, m_vgap));
}

void ztGridSizer::RecalcSizes()
{
    int rows, cols;
    CalcRowsCols(rows, cols);
    if (IsEmpty() || rows <= 0 || cols <= 0)
        return;

    // The gaps come off before the division: a width of 101 with 3 columns and a gap of 5 gives
    // (101 - 10) / 3 = 30, and the odd pixel stays unused at the right.
    const int cellWidth = ztSizerClamp((m_size.x - static_cast<int64_t>(cols - 1) * m_hgap) / cols);
    const int cellHeight =
        ztSizerClamp((m_size.y - static_cast<int64_t>(rows - 1) * m_vgap) / rows);

    int64_t index = 0;
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext(), ++index)
    {
        // With 3 columns, index 5 falls into row 1, column 2. Hidden items advance the index too
        // and so leave their cell blank.
        const int64_t row = index / cols;
        const int64_t col = index % cols;
        SetItemBounds(
            node->GetData(),
            ztSizerClamp(m_position.x + col * (static_cast<int64_t>(cellWidth) + m_hgap)),
            ztSizerClamp(m_position.y + row * (static_cast<int64_t>(cellHeight) + m_vgap)),
            cellWidth, cellHeight);
    }
}

// Places an item in its cell by its flags. Without an expanding flag it keeps its minimum size,
// even where the cell is smaller; without an alignment flag it sits at the top left.
void ztGridSizer::SetItemBounds(ztSizerItem* item, int x, int y, int w, int h)
{
    ztPoint pos(x, y);
    ztSize size = item->GetMinSizeWithBorder();
    const int flags = item->GetFlag();
    // A shaped item is given the whole cell too, because ztSizerItem::SetDimension cuts it to its
    // ratio and aligns it there.
    if (flags & (ztEXPAND | ztSHAPED))
    {
        size = ztSize(w, h);
    }
    else
    {
        // An item 40 wide, centred in a cell 100 wide at x = 10, starts at 10 + 60 / 2 = 40.
        // Centring wins if both flags are set.
        if (flags & ztALIGN_CENTER_HORIZONTAL)
            pos.x = x + (w - size.x) / 2;
        else if (flags & ztALIGN_RIGHT)
            pos.x = x + (w - size.x);
        if (flags & ztALIGN_CENTER_VERTICAL)
            pos.y = y + (h - size.y) / 2;
        else if (flags & ztALIGN_BOTTOM)
            pos.y = y + (h - size.y);
    }
    item->SetDimension(pos, size);
}

// --- flexible grid sizer -------------------------------------------------------

ztFlexGridSizer::ztFlexGridSizer(int cols, int vgap, int hgap) : ztGridSizer(cols, vgap, hgap) {}

ztFlexGridSizer::ztFlexGridSizer(int cols, const ztSize& gap) : ztGridSizer(cols, gap) {}

ztFlexGridSizer::ztFlexGridSizer(int rows, int cols, int vgap, int hgap)
    : ztGridSizer(rows, cols, vgap, hgap)
{
}

ztFlexGridSizer::ztFlexGridSizer(int rows, int cols, const ztSize& gap)
    : ztGridSizer(rows, cols, gap)
{
}

void ztFlexGridSizer::AddGrowableRow(size_t index, int proportion)
{
    // The limit is the fixed count, not the derived one, so where rows follow from the items a row
    // can be made growable before it has any.
    AddGrowable(m_growableRows, m_growableRowsProportions, index, proportion, m_rows);
}

void ztFlexGridSizer::AddGrowableCol(size_t index, int proportion)
{
    AddGrowable(m_growableCols, m_growableColsProportions, index, proportion, m_cols);
}

void ztFlexGridSizer::RemoveGrowableRow(size_t index)
{
    RemoveGrowable(m_growableRows, m_growableRowsProportions, index);
}

void ztFlexGridSizer::RemoveGrowableCol(size_t index)
{
    RemoveGrowable(m_growableCols, m_growableColsProportions, index);
}

bool ztFlexGridSizer::IsRowGrowable(size_t index) const
{
    // The range is tested first, since a larger index would not survive the cast and might match a
    // different row.
    return index <= static_cast<size_t>(INT_MAX) &&
           m_growableRows.Index(static_cast<int>(index)) != ztNOT_FOUND;
}

bool ztFlexGridSizer::IsColGrowable(size_t index) const
{
    return index <= static_cast<size_t>(INT_MAX) &&
           m_growableCols.Index(static_cast<int>(index)) != ztNOT_FOUND;
}

ztSize ztFlexGridSizer::CalcMin()
{
    int rows, cols;
    CalcRowsCols(rows, cols);
    if (IsEmpty() || rows <= 0 || cols <= 0)
    {
        // Clearing the arrays keeps sizes from an earlier layout from being reused once the grid
        // has items again.
        m_rowHeights.Empty();
        m_colWidths.Empty();
        m_calculatedMinSize = ztSize();
        return m_calculatedMinSize;
    }

    // 1. Every shown item refreshes its minimum.
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        if (node->GetData()->IsShown())
            node->GetData()->CalcMin();

    // This only reads the stored minimums, so it has to follow the loop that refreshes them.
    FindWidthsAndHeights(rows, cols);
    return m_calculatedMinSize;
}

// Needs positive counts, as it divides by cols. Besides the two arrays it sets
// m_calculatedMinSize, from which the extra space is worked out later.
void ztFlexGridSizer::FindWidthsAndHeights(int rows, int cols)
{
    // Each row and column takes the size of its largest shown item; one that
    // only holds hidden items stays -1 and takes neither space nor gap.
    m_rowHeights.Empty();
    m_rowHeights.SetCount(static_cast<size_t>(rows), -1);
    m_colWidths.Empty();
    m_colWidths.SetCount(static_cast<size_t>(cols), -1);

    int64_t index = 0;
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext(), ++index)
    {
        ztSizerItem* item = node->GetData();
        if (!item->IsShown())
            continue;
        const size_t row = static_cast<size_t>(index / cols);
        const size_t col = static_cast<size_t>(index % cols);
        // Keeps the array access within bounds should there be more items than cells.
        if (row >= m_rowHeights.GetCount())
            break;
        const ztSize size = item->GetMinSizeWithBorder();
        // Entries start at -1, so even a shown item of size 0 raises its row to 0 and marks it as
        // in use.
        if (size.y > m_rowHeights[row])
            m_rowHeights[row] = size.y;
        if (size.x > m_colWidths[col])
            m_colWidths[col] = size.x;
    }

    // 2. The direction that is not flexible gets uniform sizes.
    AdjustForFlexDirection();

    // 3. The total, with gaps only between rows and columns that take space.
    m_calculatedMinSize =
        ztSize(SumWithGaps(m_colWidths, m_hgap), SumWithGaps(m_rowHeights, m_vgap));
}

// With ztVERTICAL the rows keep their own heights and the columns become uniform; ztHORIZONTAL
// does the reverse. Widths of 30, -1, 50 turn into 50, -1, 50, as an entry without shown items
// must stay out of the layout.
void ztFlexGridSizer::AdjustForFlexDirection()
{
    if (m_flexDirection == ztBOTH)
        return;
    ztArrayInt* uniform = nullptr;
    if (m_flexDirection == ztVERTICAL)
        uniform = &m_colWidths;
    else if (m_flexDirection == ztHORIZONTAL)
        uniform = &m_rowHeights;
    if (!uniform)
        return;

    int largest = -1;
    for (size_t i = 0; i < uniform->GetCount(); ++i)
        if ((*uniform)[i] > largest)
            largest = (*uniform)[i];
    for (size_t i = 0; i < uniform->GetCount(); ++i)
        if ((*uniform)[i] != -1)
            (*uniform)[i] = largest;
}

// Columns can grow if they are the flexible direction; otherwise the grow mode decides.
bool ztFlexGridSizer::CanGrowColumns() const
{
    return (m_flexDirection & ztHORIZONTAL) || m_growMode != ztFLEX_GROWMODE_NONE;
}

bool ztFlexGridSizer::CanGrowRows() const
{
    return (m_flexDirection & ztVERTICAL) || m_growMode != ztFLEX_GROWMODE_NONE;
}

// Proportions count only in the specified mode; otherwise the growable
// rows and columns share equally.
void ztFlexGridSizer::GrowColumns(int extraWidth)
{
    if (CanGrowColumns())
        DistributeExtra(extraWidth, m_growableCols, m_colWidths,
                        m_growMode == ztFLEX_GROWMODE_SPECIFIED ? &m_growableColsProportions
                                                                : nullptr);
}

void ztFlexGridSizer::GrowRows(int extraHeight)
{
    if (CanGrowRows())
        DistributeExtra(extraHeight, m_growableRows, m_rowHeights,
                        m_growMode == ztFLEX_GROWMODE_SPECIFIED ? &m_growableRowsProportions
                                                                : nullptr);
}

void ztFlexGridSizer::AdjustForGrowables(const ztSize& size)
{
    int rows, cols;
    CalcRowsCols(rows, cols);
    // Evaluated at each call, because FindWidthsAndHeights changes m_calculatedMinSize between the
    // two uses.
    auto extraWidth = [&]
    { return ztSizerClamp(static_cast<int64_t>(size.x) - m_calculatedMinSize.x); };

    if (CanGrowColumns())
    {
        GrowColumns(extraWidth());

        // Now that the columns are known, items whose height depends on
        // their width may need other rows; if so the grid is measured again
        // and the columns grown from the new widths.
        bool anyAdapted = false;
        int64_t index = 0;
        const int heightLeft = ztSizerClamp(static_cast<int64_t>(size.y) - m_calculatedMinSize.y);
        for (ztSizerItemList::Node* node = m_children.GetFirst(); node;
             node = node->GetNext(), ++index)
        {
            const size_t col = static_cast<size_t>(index % cols);
            // The item learns the grown width of its column, which is -1 for a column with nothing
            // shown.
            if (node->GetData()->InformFirstDirection(ztHORIZONTAL, m_colWidths[col], heightLeft))
                anyAdapted = true;
        }
        if (anyAdapted)
        {
            // Measuring again puts the widths back to their minimum, so the columns have to be
            // grown a second time.
            FindWidthsAndHeights(rows, cols);
            GrowColumns(extraWidth());
        }
    }

    // Rows come last, as adapted items may have changed the minimum height that is subtracted
    // here.
    GrowRows(ztSizerClamp(static_cast<int64_t>(size.y) - m_calculatedMinSize.y));
}

void ztFlexGridSizer::RecalcSizes()
{
    int rows, cols;
    CalcRowsCols(rows, cols);
    if (IsEmpty() || rows <= 0 || cols <= 0)
        return;
    // The sizes come from the last CalcMin; items added since then would
    // not match them.
    if (m_rowHeights.GetCount() != static_cast<size_t>(rows) ||
        m_colWidths.GetCount() != static_cast<size_t>(cols))
        FindWidthsAndHeights(rows, cols);

    AdjustForGrowables(m_size);

    ztSizerItemList::Node* node = m_children.GetFirst();
    int64_t y = 0;
    for (int row = 0; row < rows && node; ++row)
    {
        const int rowHeight = m_rowHeights[static_cast<size_t>(row)];
        if (rowHeight == -1)
        {
            // The row takes no height and no gap, but its items must be stepped over, or the next
            // row would start with the wrong ones.
            for (int col = 0; col < cols && node; ++col)
                node = node->GetNext();
            continue;
        }
        int64_t x = 0;
        for (int col = 0; col < cols && node; ++col, node = node->GetNext())
        {
            const int colWidth = m_colWidths[static_cast<size_t>(col)];
            if (colWidth == -1)
                continue;
            // A cell is cut off at the edge of the sizer: with a width of 100 and x at 80, a
            // column of 30 gets 20.
            const int64_t w = colWidth < m_size.x - x ? colWidth : m_size.x - x;
            const int64_t h = rowHeight < m_size.y - y ? rowHeight : m_size.y - y;
            SetItemBounds(node->GetData(), ztSizerClamp(m_position.x + x),
                          ztSizerClamp(m_position.y + y), ztSizerClamp(w), ztSizerClamp(h));
            // The step uses the full column width, not the cut one, so positions depend on the
            // column sizes alone.
            x += static_cast<int64_t>(colWidth) + m_hgap;
        }
        y += static_cast<int64_t>(rowHeight) + m_vgap;
    }
}
