// The icon bundle: choosing the icon of the size a place needs.
#include "zt/iconbndl.h"

const ztIconBundle ztNullIconBundle;

void ztIconBundle::AddIcon(const ztIcon& icon)
{
    ztCHECK_RET(icon.IsOk());
    for (ztIcon& held : m_icons)
    {
        // Holds at most one icon per size. Replacing in place keeps the order, and with it the
        // icon that GetIcon returns for size -1.
        if (held.GetSize() == icon.GetSize())
        {
            held = icon;
            return;
        }
    }
    m_icons.push_back(icon);
}

ztIcon ztIconBundle::GetIconOfExactSize(const ztSize& size) const
{
    for (const ztIcon& icon : m_icons)
    {
        // Width and height must both match; a miss yields an icon that is not OK, which GetIcon
        // tests for.
        if (icon.GetSize() == size)
            return icon;
    }
    return ztIcon();
}

ztIcon ztIconBundle::GetIcon(const ztSize& size, int flags) const
{
    if (m_icons.empty())
        return ztIcon();
    // A size of -1 asks for any icon: the first one added.
    if (size.x == -1 && size.y == -1)
        return m_icons.front();

    const ztIcon exact = GetIconOfExactSize(size);
    if (exact.IsOk() || !(flags & FALLBACK_NEAREST_LARGER))
        return exact;

    // Only widths are compared. With widths 16, 32 and 48, asking for 24 gives 32, while 64 falls
    // back to 48. The list is not empty here, so largest is set.
    const ztIcon* nearestLarger = nullptr;
    const ztIcon* largest = nullptr;
    for (const ztIcon& icon : m_icons)
    {
        const int w = icon.GetWidth();
        if (w >= size.x && (!nearestLarger || w < nearestLarger->GetWidth()))
            nearestLarger = &icon;
        if (!largest || w > largest->GetWidth())
            largest = &icon;
    }
    return nearestLarger ? *nearestLarger : *largest;
}
