#include "zt/wrapsizer.h"

#include "sizer_math.h"

#include <climits>

ztIMPLEMENT_DYNAMIC_CLASS(ztWrapSizer, ztBoxSizer);

ztWrapSizer::ztWrapSizer(int orient, int flags)
    : ztBoxSizer(orient), m_flags(flags), m_minItemMajor(INT_MAX), m_rows(orient ^ ztBOTH)
{
}

ztWrapSizer::~ztWrapSizer()
{
    // The lines only borrow this sizer's items; emptied, they delete none.
    ClearRows();
}

bool ztWrapSizer::IsSpaceItem(ztSizerItem* item) const
{
    return item->IsSpacer();
}

bool ztWrapSizer::InformFirstDirection(int direction, int size, int availableOtherDir)
{
    if (direction == 0)
        return false;
    m_dirInform = direction;
    m_availSize = size;
    const int current = direction == ztHORIZONTAL ? m_calculatedMinSize.y : m_calculatedMinSize.x;
    m_availableOtherDir = ztSizerClamp(static_cast<int64_t>(availableOtherDir) + current);
    m_lastUsed = false;
    return true;
}

ztSize ztWrapSizer::CalcMaxSingleItemSize()
{
    ztSize largest;
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        if (node->GetData()->IsShown())
            largest.IncTo(node->GetData()->CalcMin());
    return largest;
}

ztSize ztWrapSizer::CalcMinFromMajor(int totMajor)
{
    // A greedy line break: an item starts a new line when it would make the
    // current one longer than totMajor.
    int64_t longest = 0, totalMinor = 0, lineMajor = 0;
    int lineMinor = 0;
    bool lineEmpty = true;
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztSizerItem* item = node->GetData();
        if (!item->IsShown())
            continue;
        const ztSize size = item->CalcMin();
        const int major = Major(size);
        if (!lineEmpty && lineMajor + major > totMajor)
        {
            longest = lineMajor > longest ? lineMajor : longest;
            totalMinor += lineMinor;
            lineMajor = 0;
            lineMinor = 0;
        }
        lineMajor += major;
        lineMinor = Minor(size) > lineMinor ? Minor(size) : lineMinor;
        lineEmpty = false;
    }
    longest = lineMajor > longest ? lineMajor : longest;
    totalMinor += lineMinor;
    return FromMajorMinor(ztSizerClamp(longest), ztSizerClamp(totalMinor));
}

ztSize ztWrapSizer::CalcMinFittingSize(const ztSize& boundary)
{
    const ztSize lastLayout = FromMajorMinor(m_maxSizeMajor, m_minSizeMinor);
    // The last layout already fits with room to spare, or it gives nothing
    // to shorten the lines by.
    if ((m_minSizeMinor < Minor(m_size) && m_maxSizeMajor < Major(m_size)) ||
        m_minItemMajor == INT_MAX || m_maxSizeMajor <= 0)
        return lastLayout;

    // Try lines one smallest item shorter.
    const ztSize shorter = CalcMinFromMajor(m_maxSizeMajor - m_minItemMajor);
    if (shorter.x <= boundary.x && shorter.y <= boundary.y)
        return shorter;
    return lastLayout;
}

ztSize ztWrapSizer::CalcMinFromMinor(int totMinor)
{
    // The items' sizes along and across, once.
    std::vector<ztSize> sizes;
    int64_t sumMajor = 0;
    int maxMinor = 0, maxMajor = 0;
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztSizerItem* item = node->GetData();
        if (!item->IsShown())
            continue;
        const ztSize size = item->CalcMin();
        sizes.push_back(size);
        sumMajor += Major(size);
        maxMinor = Minor(size) > maxMinor ? Minor(size) : maxMinor;
        maxMajor = Major(size) > maxMajor ? Major(size) : maxMajor;
    }
    if (sizes.empty())
        return ztSize();

    const int64_t linesThatFit = maxMinor > 0 ? totMinor / maxMinor : 0;
    if (linesThatFit < 2)
        return FromMajorMinor(ztSizerClamp(sumMajor), maxMinor);

    // Start from an even split over the lines that fit and lengthen the
    // lines until the layout fits across. Each attempt moves at least the
    // first item of some line up into the line before it, so the loop ends
    // by the time everything is on one line.
    int64_t lineLength = sumMajor / linesThatFit;
    if (lineLength < maxMajor)
        lineLength = maxMajor;
    for (;;)
    {
        int64_t totalMinor = 0, lineMajor = 0, smallestStep = INT64_MAX;
        int lineMinor = 0;
        bool lineEmpty = true;
        for (const ztSize& size : sizes)
        {
            const int major = Major(size);
            if (!lineEmpty && lineMajor + major > lineLength)
            {
                const int64_t step = lineMajor + major - lineLength;
                smallestStep = step < smallestStep ? step : smallestStep;
                totalMinor += lineMinor;
                lineMajor = 0;
                lineMinor = 0;
            }
            lineMajor += major;
            lineMinor = Minor(size) > lineMinor ? Minor(size) : lineMinor;
            lineEmpty = false;
        }
        totalMinor += lineMinor;
        if (totalMinor <= totMinor || smallestStep == INT64_MAX)
            return FromMajorMinor(ztSizerClamp(lineLength), ztSizerClamp(totalMinor));
        lineLength += smallestStep;
    }
}

ztSize ztWrapSizer::CalcMin()
{
    // 1. Nothing to wrap.
    if (IsEmpty())
    {
        m_calculatedMinSize = ztSize();
        return m_calculatedMinSize;
    }

    // 2. The rectangle the container offers, once it has said.
    ztSize available;
    if (m_availSize > 0)
        available = m_dirInform == ztHORIZONTAL ? ztSize(m_availSize, m_availableOtherDir)
                                                : ztSize(m_availableOtherDir, m_availSize);

    if (m_lastUsed)
    {
        // 3. No new information.
        m_calculatedMinSize =
            m_availSize <= 0 ? CalcMaxSingleItemSize() : CalcMinFittingSize(available);
        return m_calculatedMinSize;
    }

    // 4. Fresh information: wrap for it, unless the result would not fit.
    m_lastUsed = true;
    const ztSize previous = m_calculatedMinSize;
    const ztSize fresh =
        m_dirInform == m_orient ? CalcMinFromMajor(m_availSize) : CalcMinFromMinor(m_availSize);
    m_calculatedMinSize = fresh.x <= available.x && fresh.y <= available.y ? fresh : previous;
    return m_calculatedMinSize;
}

ztBoxSizer* ztWrapSizer::GetLine(size_t index)
{
    if (index < m_rows.GetItemCount())
        return static_cast<ztBoxSizer*>(m_rows.GetItem(static_cast<int>(index))->GetSizer());
    ztBoxSizer* line = new ztBoxSizer(m_orient);
    m_rows.Add(line, 0, ztEXPAND);
    return line;
}

void ztWrapSizer::FinishLine(int lineMajor, int lineMinor, ztSizerItem* lastItem)
{
    m_minSizeMinor = ztSizerClamp(static_cast<int64_t>(m_minSizeMinor) + lineMinor);
    if (lineMajor > m_maxSizeMajor)
        m_maxSizeMajor = lineMajor;
    if ((m_flags & ztEXTEND_LAST_ON_EACH_LINE) && lastItem)
    {
        // The largest proportion takes all the line's free space.
        m_lentProportions.emplace_back(lastItem, lastItem->GetProportion());
        lastItem->SetProportion(INT_MAX);
    }
}

void ztWrapSizer::ClearRows()
{
    for (const auto& lent : m_lentProportions)
        lent.first->SetProportion(lent.second);
    m_lentProportions.clear();
    for (size_t i = 0; i < m_rows.GetItemCount(); ++i)
        if (ztSizer* line = m_rows.GetItem(static_cast<int>(i))->GetSizer())
            line->GetChildren().Clear(); // the nodes only: the items are ours
}

void ztWrapSizer::RecalcSizes()
{
    // 1. Lines from an earlier layout are gone already (see below).
    ClearRows();

    // 2.
    if (IsEmpty())
        return;
    const int64_t majorSize = Major(m_size);
    m_minSizeMinor = 0;
    m_maxSizeMajor = 0;
    m_minItemMajor = INT_MAX;
    m_rows.SetContainingWindow(m_containingWindow);

    // 3. Break the shown items into lines.
    size_t lineIndex = 0;
    ztBoxSizer* line = GetLine(lineIndex);
    int64_t lineMajor = 0;
    int lineMinor = 0;
    ztSizerItem* lastInLine = nullptr;
    std::vector<ztSizerItem*> heldSpacers;
    const bool removeSpaces = (m_flags & ztREMOVE_LEADING_SPACES) != 0;
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztSizerItem* item = node->GetData();
        if (!item->IsShown())
            continue;
        const ztSize size = item->GetMinSizeWithBorder();
        const int major = Major(size);
        const int minor = Minor(size);
        if (major > 0 && major < m_minItemMajor)
            m_minItemMajor = major;

        if (lastInLine && lineMajor + major > majorSize)
        {
            FinishLine(ztSizerClamp(lineMajor), lineMinor, lastInLine);
            line = GetLine(++lineIndex);
            lineMajor = major;
            lineMinor = minor;
            lastInLine = nullptr;
            heldSpacers.clear(); // trailing spacers of the finished line
        }
        else
        {
            lineMajor += major;
            lineMinor = minor > lineMinor ? minor : lineMinor;
        }

        if (removeSpaces && IsSpaceItem(item))
        {
            // Kept only if something follows on the same line.
            if (lastInLine)
                heldSpacers.push_back(item);
            continue;
        }
        // The items join the line without changing owner: their windows keep
        // this sizer as their containing sizer.
        for (ztSizerItem* spacer : heldSpacers)
            line->GetChildren().Append(spacer);
        heldSpacers.clear();
        line->GetChildren().Append(item);
        lastInLine = item;
    }

    // 4. The last line, then the lines laid out in this sizer's rectangle.
    FinishLine(ztSizerClamp(lineMajor), lineMinor, lastInLine);
    m_rows.SetDimension(m_position, m_size);

    // The layout is applied to the items; letting go of the lines at once
    // means no line ever points at an item this sizer has since removed.
    ClearRows();
}
