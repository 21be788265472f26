/*
 * Places sizer items in the cells of a grid, where an item may span several rows and columns, and
 * works out the row heights and column widths from them. Items enter through the various Add()
 * calls, which end in the one taking a ztGBSizerItem; there the cells are checked and the item is
 * tied to the sizer, after which its own SetPos() and SetSpan() check for collisions too. Layout
 * takes two steps: CalcMin() rebuilds the size arrays, and RecalcSizes() grows them into the given
 * space and sets the bounds of the items. CalcMin() must therefore run first, and again after
 * items or cells change. The lookups share a convention: a null item, or the position (-1, -1),
 * means that nothing was found.
 */
#include "zt/gbsizer.h"

#include "sizer_math.h"
#include "sizer_window.h"

#include <climits>
#include <vector>

const ztGBSpan ztDefaultSpan;

ztIMPLEMENT_DYNAMIC_CLASS(ztGBSizerItem, ztSizerItem);
ztIMPLEMENT_ABSTRACT_CLASS(ztGridBagSizer, ztFlexGridSizer);

namespace
{
// The rows r1..r2 and columns c1..c2 a position and span cover, in 64 bits
// so that a span reaching past the int range cannot wrap.
struct CellRange
{
    // Both ends are inclusive: position (2, 1) with a span of 1 row and 3 columns covers row 2 and
    // columns 1 to 3. Members are initialised in the order declared here, so r1 and c1 must stay
    // ahead of r2 and c2, which are computed from them.
    int64_t r1, c1, r2, c2;

    CellRange(const ztGBPosition& pos, const ztGBSpan& span)
        : r1(pos.GetRow()), c1(pos.GetCol()), r2(r1 + span.GetRowspan() - 1),
          c2(c1 + span.GetColspan() - 1)
    {
    }
    bool HoldsCell(int64_t row, int64_t col) const
    {
        return row >= r1 && row <= r2 && col >= c1 && col <= c2;
    }
};
} // namespace

// --- item ---------------------------------------------------------------------

ztGBSizerItem::ztGBSizerItem(int width, int height, const ztGBPosition& pos, const ztGBSpan& span,
                             int flag, int border, ztObject* userData)
    : ztSizerItem(width, height, 0, flag, border, userData), m_pos(pos), m_span(span)
{
}

// The proportion handed to the base class is 0 in these constructors, since the cells decide where
// an item goes.
ztGBSizerItem::ztGBSizerItem(ztWindow* window, const ztGBPosition& pos, const ztGBSpan& span,
                             int flag, int border, ztObject* userData)
    : ztSizerItem(window, 0, flag, border, userData), m_pos(pos), m_span(span)
{
}

ztGBSizerItem::ztGBSizerItem(ztSizer* sizer, const ztGBPosition& pos, const ztGBSpan& span,
                             int flag, int border, ztObject* userData)
    : ztSizerItem(sizer, 0, flag, border, userData), m_pos(pos), m_span(span)
{
}

// The position (-1, -1) marks an item without a place. Add() refuses it until SetPos() has given
// it real cells.
ztGBSizerItem::ztGBSizerItem() : m_pos(-1, -1) {}

void ztGBSizerItem::GetPos(int& row, int& col) const
{
    row = m_pos.GetRow();
    col = m_pos.GetCol();
}

void ztGBSizerItem::GetSpan(int& rowspan, int& colspan) const
{
    rowspan = m_span.GetRowspan();
    colspan = m_span.GetColspan();
}

void ztGBSizerItem::GetEndPos(int& row, int& col) const
{
    // The end is computed in 64 bits and then clamped to int. Callers take INT_MAX as a sign that
    // the item reaches too far to be laid out.
    const CellRange range(m_pos, m_span);
    row = ztSizerClamp(range.r2);
    col = ztSizerClamp(range.c2);
}

bool ztGBSizerItem::SetPos(const ztGBPosition& pos)
{
    // Inside a sizer the position indexes its rows and columns.
    if (m_gbsizer && (pos.GetRow() < 0 || pos.GetCol() < 0 ||
                      m_gbsizer->CheckForIntersection(pos, m_span, this)))
        return false;
    // The item itself was left out of the check, so it may move onto cells it holds now, such as
    // from (0, 0) to (0, 1) with a span of two columns. Nothing is laid out here; the new place
    // shows after the next layout.
    m_pos = pos;
    return true;
}

bool ztGBSizerItem::SetSpan(const ztGBSpan& span)
{
    // The item's own cells do not count against it, so it can grow or shrink in place. On a
    // refusal the old span stays.
    if (m_gbsizer && m_gbsizer->CheckForIntersection(m_pos, span, this))
        return false;
    m_span = span;
    return true;
}

bool ztGBSizerItem::Intersects(const ztGBSizerItem& other) const
{
    return Intersects(other.GetPos(), other.GetSpan());
}

// Only corner cells are compared: two spans crossing each other without
// holding a corner of the other do not intersect.
bool ztGBSizerItem::Intersects(const ztGBPosition& pos, const ztGBSpan& span) const
{
    const CellRange mine(m_pos, m_span);
    const CellRange other(pos, span);
    return mine.HoldsCell(other.r1, other.c1) || mine.HoldsCell(other.r2, other.c2) ||
           other.HoldsCell(mine.r1, mine.c1) || other.HoldsCell(mine.r2, mine.c2);
}

// --- sizer ----------------------------------------------------------------------

ztGridBagSizer::ztGridBagSizer(int vgap, int hgap)
    : ztFlexGridSizer(1, vgap, hgap), m_emptyCellSize(10, 20)
{
}

// The cast relies on every child being a ztGBSizerItem. Add() takes nothing else, Insert()
// refuses, and Replace() checks the class; any new way in must keep to this.
ztGBSizerItem* ztGridBagSizer::ItemAt(int index)
{
    return static_cast<ztGBSizerItem*>(GetItem(index));
}

bool ztGridBagSizer::CanPlace(const ztGBPosition& pos, const ztGBSpan& span)
{
    return pos.GetRow() >= 0 && pos.GetCol() >= 0 && !CheckForIntersection(pos, span);
}

// The cells are checked before the item is made, so that a refusal leaves
// the window or nested sizer exactly as it was.
ztSizerItem* ztGridBagSizer::Add(ztWindow* window, const ztGBPosition& pos, const ztGBSpan& span,
                                 int flag, int border, ztObject* userData)
{
    ztCHECK(window && CanPlace(pos, span), nullptr);
    return Add(new ztGBSizerItem(window, pos, span, flag, border, userData));
}

ztSizerItem* ztGridBagSizer::Add(ztSizer* sizer, const ztGBPosition& pos, const ztGBSpan& span,
                                 int flag, int border, ztObject* userData)
{
    ztCHECK(sizer && CanPlace(pos, span), nullptr);
    return Add(new ztGBSizerItem(sizer, pos, span, flag, border, userData));
}

ztSizerItem* ztGridBagSizer::Add(int width, int height, const ztGBPosition& pos,
                                 const ztGBSpan& span, int flag, int border, ztObject* userData)
{
    ztCHECK(CanPlace(pos, span), nullptr);
    return Add(new ztGBSizerItem(width, height, pos, span, flag, border, userData));
}

ztSizerItem* ztGridBagSizer::Add(ztGBSizerItem* item)
{
    // A refused item is neither attached nor deleted, so it remains the caller's.
    ztCHECK(item, nullptr);
    // A position outside the grid would index rows and columns that cannot
    // exist.
    ztCHECK(CanPlace(item->GetPos(), item->GetSpan()), nullptr);

    // Items are appended, as their order in the list has no bearing on their cells. It only
    // decides which one a search meets first.
    ztSizer::DoInsert(GetItemCount(), item);
    // From here on SetPos() and SetSpan() of the item check against the other items of this sizer.
    item->SetGBSizer(this);

    // The counts grow to include the last cell: an end row of 3 makes at least 4 rows. INT_MAX is
    // skipped because adding 1 to it would overflow.
    int endRow, endCol;
    item->GetEndPos(endRow, endCol);
    if (endRow != INT_MAX && endRow + 1 > m_rows)
        m_rows = endRow + 1;
    if (endCol != INT_MAX && endCol + 1 > m_cols)
        m_cols = endCol + 1;
    return item;
}

// Without a position the item goes to the first free cell that FindEmptyCell() meets. The unnamed
// parameter, the proportion of other sizers, is ignored.
ztSizerItem* ztGridBagSizer::Add(ztWindow* window, int, int flag, int border, ztObject* userData)
{
    const ztGBPosition pos = FindEmptyCell();
    ztCHECK(pos != ztGBPosition(-1, -1), nullptr);
    return Add(window, pos, ztDefaultSpan, flag, border, userData);
}

ztSizerItem* ztGridBagSizer::Add(ztSizer* sizer, int, int flag, int border, ztObject* userData)
{
    const ztGBPosition pos = FindEmptyCell();
    ztCHECK(pos != ztGBPosition(-1, -1), nullptr);
    return Add(sizer, pos, ztDefaultSpan, flag, border, userData);
}

ztSizerItem* ztGridBagSizer::Add(int width, int height, int, int flag, int border,
                                 ztObject* userData)
{
    const ztGBPosition pos = FindEmptyCell();
    ztCHECK(pos != ztGBPosition(-1, -1), nullptr);
    return Add(width, height, pos, ztDefaultSpan, flag, border, userData);
}

// Items are placed by cell and not by list index, so this always refuses and leaves the item
// untouched.
ztSizerItem* ztGridBagSizer::Insert(size_t, ztSizerItem*)
{
    return nullptr;
}

bool ztGridBagSizer::Replace(size_t index, ztSizerItem* newItem)
{
    // Only an item that knows its cells, and whose cells are free apart
    // from those of the item it replaces, can take an item's place.
    ztCHECK(newItem && newItem->IsKindOf(ztCLASSINFO(ztGBSizerItem)), false);
    ztCHECK(index < GetItemCount(), false);
    ztGBSizerItem* oldItem = ItemAt(static_cast<int>(index));
    ztGBSizerItem* item = static_cast<ztGBSizerItem*>(newItem);
    ztCHECK(item->GetPos().GetRow() >= 0 && item->GetPos().GetCol() >= 0, false);
    // The old item is excluded because its cells are about to become free. It is used only up to
    // this point, before the base class replaces it.
    if (CheckForIntersection(item->GetPos(), item->GetSpan(), oldItem))
        return false;
    if (!ztFlexGridSizer::Replace(index, newItem))
        return false;
    // The item is tied to the sizer only after the replacement has succeeded. The row and column
    // counts are left to the next CalcMin().
    item->SetGBSizer(this);
    return true;
}

ztSize ztGridBagSizer::GetCellSize(int row, int col) const
{
    // The sizes come from the last layout, so a cell outside it, or a call made before any layout,
    // gives ztDefaultSize.
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= m_rowHeights.GetCount() ||
        static_cast<size_t>(col) >= m_colWidths.GetCount())
        return ztDefaultSize;
    return ztSize(m_colWidths[static_cast<size_t>(col)], m_rowHeights[static_cast<size_t>(row)]);
}

// --- finding ----------------------------------------------------------------------

ztGBSizerItem* ztGridBagSizer::FindItem(ztWindow* window)
{
    ztCHECK(window, nullptr);
    // Only direct children are compared; the contents of nested sizers are not searched.
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        if (node->GetData()->GetWindow() == window)
            return static_cast<ztGBSizerItem*>(node->GetData());
    return nullptr;
}

ztGBSizerItem* ztGridBagSizer::FindItem(ztSizer* sizer)
{
    ztCHECK(sizer, nullptr);
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        if (node->GetData()->GetSizer() == sizer)
            return static_cast<ztGBSizerItem*>(node->GetData());
    return nullptr;
}

ztGBSizerItem* ztGridBagSizer::FindItemAtPosition(const ztGBPosition& pos)
{
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztGBSizerItem* item = static_cast<ztGBSizerItem*>(node->GetData());
        // Any cell of the item's span will do, not just its first. Hidden items are found as well,
        // since they keep their cells.
        if (CellRange(item->GetPos(), item->GetSpan()).HoldsCell(pos.GetRow(), pos.GetCol()))
            return item;
    }
    return nullptr;
}

ztGBSizerItem* ztGridBagSizer::FindItemAtPoint(const ztPoint& pt)
{
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztGBSizerItem* item = static_cast<ztGBSizerItem*>(node->GetData());
        // The gaps around an item count as the item's.
        const ztRect rect = item->GetRect();
        // The item's rectangle is widened by one gap on each side. With x = 10, a width of 50 and
        // a gap of 5, it takes the points from 5 to 64. The gap between two neighbours belongs to
        // both, and the one earlier in the list wins.
        const int64_t left = static_cast<int64_t>(rect.x) - m_hgap;
        const int64_t right = static_cast<int64_t>(rect.x) + rect.width + m_hgap;
        const int64_t top = static_cast<int64_t>(rect.y) - m_vgap;
        const int64_t bottom = static_cast<int64_t>(rect.y) + rect.height + m_vgap;
        if (pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom)
            return item;
    }
    return nullptr;
}

ztGBSizerItem* ztGridBagSizer::FindItemWithData(const ztObject* userData)
{
    // The pointers are compared, not the objects behind them, and the first match is returned.
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        if (node->GetData()->GetUserData() == userData)
            return static_cast<ztGBSizerItem*>(node->GetData());
    return nullptr;
}

ztGBPosition ztGridBagSizer::GetItemPosition(ztWindow* window)
{
    ztGBSizerItem* item = FindItem(window);
    return item ? item->GetPos() : ztGBPosition(-1, -1);
}

ztGBPosition ztGridBagSizer::GetItemPosition(ztSizer* sizer)
{
    ztGBSizerItem* item = FindItem(sizer);
    return item ? item->GetPos() : ztGBPosition(-1, -1);
}

ztGBPosition ztGridBagSizer::GetItemPosition(int index)
{
    ztGBSizerItem* item = ItemAt(index);
    return item ? item->GetPos() : ztGBPosition(-1, -1);
}

// False can mean either that the window is not in this sizer or that the new cells are refused.
bool ztGridBagSizer::SetItemPosition(ztWindow* window, const ztGBPosition& pos)
{
    ztGBSizerItem* item = FindItem(window);
    return item && item->SetPos(pos);
}

bool ztGridBagSizer::SetItemPosition(ztSizer* sizer, const ztGBPosition& pos)
{
    ztGBSizerItem* item = FindItem(sizer);
    return item && item->SetPos(pos);
}

bool ztGridBagSizer::SetItemPosition(int index, const ztGBPosition& pos)
{
    ztGBSizerItem* item = ItemAt(index);
    return item && item->SetPos(pos);
}

// For a window not found the result is a default span, which looks like that of a real item. Call
// FindItem() where the difference matters.
ztGBSpan ztGridBagSizer::GetItemSpan(ztWindow* window)
{
    ztGBSizerItem* item = FindItem(window);
    return item ? item->GetSpan() : ztGBSpan();
}

ztGBSpan ztGridBagSizer::GetItemSpan(ztSizer* sizer)
{
    ztGBSizerItem* item = FindItem(sizer);
    return item ? item->GetSpan() : ztGBSpan();
}

ztGBSpan ztGridBagSizer::GetItemSpan(int index)
{
    ztGBSizerItem* item = ItemAt(index);
    return item ? item->GetSpan() : ztGBSpan();
}

bool ztGridBagSizer::SetItemSpan(ztWindow* window, const ztGBSpan& span)
{
    ztGBSizerItem* item = FindItem(window);
    return item && item->SetSpan(span);
}

bool ztGridBagSizer::SetItemSpan(ztSizer* sizer, const ztGBSpan& span)
{
    ztGBSizerItem* item = FindItem(sizer);
    return item && item->SetSpan(span);
}

bool ztGridBagSizer::SetItemSpan(int index, const ztGBSpan& span)
{
    ztGBSizerItem* item = ItemAt(index);
    return item && item->SetSpan(span);
}

bool ztGridBagSizer::CheckForIntersection(ztGBSizerItem* item, ztGBSizerItem* excludeItem)
{
    ztCHECK(item, false);
    // An item already in this sizer has to be passed as excludeItem too, or it would collide with
    // itself.
    return CheckForIntersection(item->GetPos(), item->GetSpan(), excludeItem);
}

bool ztGridBagSizer::CheckForIntersection(const ztGBPosition& pos, const ztGBSpan& span,
                                          ztGBSizerItem* excludeItem)
{
    // Hidden items are compared too, so hiding an item does not free its cells for another.
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztGBSizerItem* item = static_cast<ztGBSizerItem*>(node->GetData());
        if (item != excludeItem && item->Intersects(pos, span))
            return true;
    }
    return false;
}

ztGBPosition ztGridBagSizer::FindEmptyCell()
{
    // The search goes along each row before the next and stops after 10 rows of 10 columns. If
    // those are full the result is (-1, -1), even when cells further out are free, and the Add()
    // calls without a position then fail.
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
            if (!FindItemAtPosition(ztGBPosition(row, col)))
                return ztGBPosition(row, col);
    return ztGBPosition(-1, -1);
}

// --- layout --------------------------------------------------------------------------

ztSize ztGridBagSizer::CalcMin()
{
    // 1. An empty grid is one empty cell.
    if (IsEmpty())
        return m_emptyCellSize;

    // 2. Rows and columns reach the last cell of every shown item; each
    //    spanned row and column takes an even share of the item's size.
    m_rowHeights.Empty();
    m_colWidths.Empty();
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztGBSizerItem* item = static_cast<ztGBSizerItem*>(node->GetData());
        // Hidden items add neither rows nor size.
        if (!item->IsShown())
            continue;
        // The arrays are lengthened with the empty cell size, so a row or column in which no item
        // ends or asks for more stays that large.
        int endRow, endCol;
        item->GetEndPos(endRow, endCol);
        // An item too far out for the memory to hold its rows is left out
        // rather than looped on.
        if (endRow == INT_MAX || endCol == INT_MAX ||
            !m_rowHeights.SetCount(static_cast<size_t>(endRow) + 1, m_emptyCellSize.y) ||
            !m_colWidths.SetCount(static_cast<size_t>(endCol) + 1, m_emptyCellSize.x))
            continue;

        const ztSize size = item->CalcMin();
        // The division drops the remainder and relies on spans of at least 1. A height of 100 over
        // 3 rows gives 33 each; with no gaps AdjustForOverflow() then raises the last row to 100 -
        // 66 = 34.
        const int rowShare = size.y / item->GetSpan().GetRowspan();
        const int colShare = size.x / item->GetSpan().GetColspan();
        for (int row = item->GetPos().GetRow(); row <= endRow; ++row)
            if (rowShare > m_rowHeights[static_cast<size_t>(row)])
                m_rowHeights[static_cast<size_t>(row)] = rowShare;
        for (int col = item->GetPos().GetCol(); col <= endCol; ++col)
            if (colShare > m_colWidths[static_cast<size_t>(col)])
                m_colWidths[static_cast<size_t>(col)] = colShare;
    }

    // 3. and 4.
    AdjustForOverflow();
    AdjustForFlexDirection();

    // 5. The total with a gap between each two rows and columns.
    auto total = [](const ztArrayInt& sizes, int gap)
    {
        int64_t sum = 0;
        // The first line has no gap before it: heights 20, 30 and 20 with a gap of 5 add up to 80.
        // Empty arrays, as when all items are hidden, give 0.
        for (size_t i = 0; i < sizes.GetCount(); ++i)
            sum += sizes[i] + (i == 0 ? 0 : gap);
        return ztSizerClamp(sum);
    };
    // The counts are taken afresh from the arrays, so rows at the end that hold only hidden items
    // drop out, although Add() had counted them.
    m_rows = static_cast<int>(m_rowHeights.GetCount());
    m_cols = static_cast<int>(m_colWidths.GetCount());
    m_calculatedMinSize = ztSize(total(m_colWidths, m_hgap), total(m_rowHeights, m_vgap));
    return m_calculatedMinSize;
}

void ztGridBagSizer::AdjustForOverflow()
{
    // The same pass for rows (heights, vertical gap) and columns (widths,
    // horizontal gap).
    struct Axis
    {
        // A reference to the member array, so a change made through the axis takes effect in the
        // sizer.
        ztArrayInt& sizes;
        int gap;
        bool rows;
    };
    const Axis axes[] = {{m_rowHeights, m_vgap, true}, {m_colWidths, m_hgap, false}};
    for (const Axis& axis : axes)
    {
        // The lines must be taken in ascending order, because the need in a later line is what
        // remains after the final sizes of the earlier ones.
        for (size_t line = 0; line < axis.sizes.GetCount(); ++line)
        {
            bool found = false;
            int64_t slack = INT64_MAX;
            for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
            {
                ztGBSizerItem* item = static_cast<ztGBSizerItem*>(node->GetData());
                if (!item->IsShown())
                    continue;
                int endRow, endCol;
                item->GetEndPos(endRow, endCol);
                const int64_t first = axis.rows ? item->GetPos().GetRow() : item->GetPos().GetCol();
                const int64_t last = axis.rows ? endRow : endCol;
                // An item is weighed only in its last line. In the lines before that it merely
                // passes through and sets no limit.
                if (last != static_cast<int64_t>(line))
                    continue;
                // What the item still needs in its last line, after the
                // lines above (or left of) it and their gaps.
                const ztSize size = item->GetMinSizeWithBorder();
                int64_t need = axis.rows ? size.y : size.x;
                for (int64_t before = first; before < last; ++before)
                    need -=
                        static_cast<int64_t>(axis.sizes[static_cast<size_t>(before)]) + axis.gap;
                // The earlier lines alone are large enough for the item, so it needs nothing from
                // this one.
                if (need < 0)
                    need = 0;
                // A negative slack means the line is too small for the item. The smallest slack
                // belongs to the item with the greatest need, and that item decides.
                const int64_t itemSlack = axis.sizes[line] - need;
                if (itemSlack < slack)
                    slack = itemSlack;
                found = true;
            }
            // The line can shrink as well as grow. Take an item 100 high over rows 0 and 1, a gap
            // of 5, and another 30 high ending in row 0. Both rows start at 50; row 0 has a slack
            // of 20 and drops to 30, then row 1 needs 100 - 35 = 65, has a slack of -15 and rises
            // to 65. Together with the gap that is 100 again.
            if (found && slack != 0)
                axis.sizes[line] = ztSizerClamp(axis.sizes[line] - slack);
        }
    }
}

void ztGridBagSizer::RecalcSizes()
{
    // CalcMin() builds no rows or columns for an empty grid, so there is nothing to place.
    if (IsEmpty())
        return;

    // 2. The counts of the last CalcMin, grown into the extra space.
    m_rows = static_cast<int>(m_rowHeights.GetCount());
    m_cols = static_cast<int>(m_colWidths.GetCount());
    // The extra space is what the sizer was given beyond its minimum; it is negative when it was
    // given less.
    GrowColumns(ztSizerClamp(static_cast<int64_t>(m_size.x) - m_calculatedMinSize.x));
    GrowRows(ztSizerClamp(static_cast<int64_t>(m_size.y) - m_calculatedMinSize.y));

    // 3. Where each row and column starts.
    std::vector<int64_t> rowStart(m_rowHeights.GetCount());
    std::vector<int64_t> colStart(m_colWidths.GetCount());
    int64_t y = m_position.y;
    // Each start is the one before it plus that row's height and a gap. From y = 10, with heights
    // 20 and 30 and a gap of 5, the rows start at 10 and 35.
    for (size_t row = 0; row < rowStart.size(); ++row)
    {
        rowStart[row] = y;
        y += static_cast<int64_t>(m_rowHeights[row]) + m_vgap;
    }
    int64_t x = m_position.x;
    for (size_t col = 0; col < colStart.size(); ++col)
    {
        colStart[col] = x;
        x += static_cast<int64_t>(m_colWidths[col]) + m_hgap;
    }

    // 4. Each shown item in the rectangle of its cells.
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztGBSizerItem* item = static_cast<ztGBSizerItem*>(node->GetData());
        if (!item->IsShown())
            continue;
        int endRow, endCol;
        item->GetEndPos(endRow, endCol);
        // Items added since the last CalcMin have no rows yet.
        if (static_cast<size_t>(endRow) >= rowStart.size() ||
            static_cast<size_t>(endCol) >= colStart.size())
            continue;
        const size_t row = static_cast<size_t>(item->GetPos().GetRow());
        const size_t col = static_cast<size_t>(item->GetPos().GetCol());
        // The far edge is that of the last cell, so the gaps inside a span belong to the item.
        // Columns 50 and 40 wide with a gap of 5 start at 0 and 55, and an item over both is 95
        // wide.
        const int64_t right =
            colStart[static_cast<size_t>(endCol)] + m_colWidths[static_cast<size_t>(endCol)];
        const int64_t bottom =
            rowStart[static_cast<size_t>(endRow)] + m_rowHeights[static_cast<size_t>(endRow)];
        // The sums are kept in 64 bits and clamped only here, so large sizes cannot wrap on the
        // way.
        SetItemBounds(item, ztSizerClamp(colStart[col]), ztSizerClamp(rowStart[row]),
                      ztSizerClamp(right - colStart[col]), ztSizerClamp(bottom - rowStart[row]));
    }
}
