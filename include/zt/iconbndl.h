// ztIconBundle: the same picture at several sizes, from which a window
// takes the one that fits each place it is shown (caption, task bar).
#ifndef ZT_ICONBNDL_H
#define ZT_ICONBNDL_H

#include "zt/icon.h"

#include <vector>

class ZTDLLIMPEXP ztIconBundle
{
public:
    // What GetIcon returns when no icon has the size asked for.
    enum
    {
        FALLBACK_NONE = 0,
        FALLBACK_SYSTEM = 1,
        FALLBACK_NEAREST_LARGER = 2
    };

    ztIconBundle() {}
    explicit ztIconBundle(const ztIcon& icon) { AddIcon(icon); }

    // An icon of a size already held replaces the old one; invalid icons
    // are ignored.
    void AddIcon(const ztIcon& icon);

    // The icon of exactly that size; otherwise, with FALLBACK_NEAREST_LARGER,
    // the smallest larger one, else the largest; invalid when empty.
    ztIcon GetIcon(const ztSize& size, int flags = FALLBACK_NEAREST_LARGER) const;
    ztIcon GetIcon(int size = -1) const { return GetIcon(ztSize(size, size)); }
    // The icon of exactly that size, invalid when there is none.
    ztIcon GetIconOfExactSize(const ztSize& size) const;

    size_t GetIconCount() const { return m_icons.size(); }
    ztIcon GetIconByIndex(size_t n) const { return n < m_icons.size() ? m_icons[n] : ztIcon(); }
    bool IsEmpty() const { return m_icons.empty(); }
    bool IsOk() const { return !m_icons.empty(); }

private:
    std::vector<ztIcon> m_icons;
};

extern ZTDLLIMPEXP const ztIconBundle ztNullIconBundle;

#endif // ZT_ICONBNDL_H
