// The wrap sizer: items follow each other along the orientation and wrap to
// a new line, like words, when the next one would not fit. Its minimum size
// depends on the extent its container offers in one direction.
#ifndef ZT_WRAPSIZER_H
#define ZT_WRAPSIZER_H

#include "zt/sizer.h"

#include <utility>
#include <vector>

enum
{
    // The last item of each line takes the line's free space.
    ztEXTEND_LAST_ON_EACH_LINE = 0x1,
    // Spacers are dropped at the start (and end) of a line.
    ztREMOVE_LEADING_SPACES = 0x2,
    ztWRAPSIZER_DEFAULT_FLAGS = ztEXTEND_LAST_ON_EACH_LINE | ztREMOVE_LEADING_SPACES
};

class ZTDLLIMPEXP ztWrapSizer : public ztBoxSizer
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztWrapSizer);

public:
    explicit ztWrapSizer(int orient = ztHORIZONTAL, int flags = ztWRAPSIZER_DEFAULT_FLAGS);
    ~ztWrapSizer() override;

    bool InformFirstDirection(int direction, int size, int availableOtherDir) override;
    ztSize CalcMin() override;
    void RecalcSizes() override;

protected:
    virtual bool IsSpaceItem(ztSizerItem* item) const;

    int Major(const ztSize& size) const { return Main(size); }
    int Minor(const ztSize& size) const { return Cross(size); }
    ztSize FromMajorMinor(int major, int minor) const { return MakeSize(major, minor); }

    // The candidate minimum sizes.
    ztSize CalcMaxSingleItemSize();
    ztSize CalcMinFromMajor(int totMajor);
    ztSize CalcMinFromMinor(int totMinor);
    ztSize CalcMinFittingSize(const ztSize& boundary);

private:
    ztBoxSizer* GetLine(size_t index);
    void FinishLine(int lineMajor, int lineMinor, ztSizerItem* lastItem);
    // Empties the line sizers (their items belong to this sizer) and gives
    // back the proportions lent to the last items of the lines.
    void ClearRows();

    int m_flags;
    int m_dirInform = 0;
    int m_availSize = -1;
    int m_availableOtherDir = 0;
    bool m_lastUsed = true;
    int m_minSizeMinor = 0;
    int m_maxSizeMajor = 0;
    int m_minItemMajor;
    ztBoxSizer m_rows;
    std::vector<std::pair<ztSizerItem*, int>> m_lentProportions;
};

#endif // ZT_WRAPSIZER_H
