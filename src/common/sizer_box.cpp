#include "zt/sizer.h"

#include "zt/button.h"
#include "zt/statbox.h"

#include "sizer_math.h"
#include "sizer_window.h"

#include <vector>

ztIMPLEMENT_ABSTRACT_CLASS(ztBoxSizer, ztSizer);

namespace
{
// Marks a hidden item in the per-item array of main sizes.
const int kHiddenItem = -2;
const int kUnsized = -1;

// The per-item array of main sizes: on the stack for the usual handful of
// items, so that a layout pass allocates nothing.
class MainSizes
{
public:
    explicit MainSizes(size_t count)
    {
        if (count > kInline)
        {
            m_heap.resize(count);
            m_sizes = m_heap.data();
        }
    }
    int& operator[](size_t index) { return m_sizes[index]; }

private:
    static const size_t kInline = 64;
    int m_inline[kInline];
    std::vector<int> m_heap;
    int* m_sizes = m_inline;
};
} // namespace

ztBoxSizer::ztBoxSizer(int orient) : m_orient(orient) {}

ztSizerItem* ztBoxSizer::AddSpacer(int size)
{
    return IsVertical() ? Add(0, size) : Add(size, 0);
}

ztSize ztBoxSizer::CalcMin()
{
    // 1. Start from nothing.
    m_totalProportion = 0;
    int64_t main = 0;
    int cross = 0;
    float ratio = 0.0f;

    // 2. Fixed items add their size; proportional ones only record the
    //    largest size per unit of proportion.
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztSizerItem* item = node->GetData();
        if (!item->IsShown())
            continue;
        const ztSize minSize = item->CalcMin();
        const int proportion = ztSizerProportion(item->GetProportion());
        if (proportion != 0)
        {
            const float perUnit = static_cast<float>(Main(minSize)) / proportion;
            if (perUnit > ratio)
                ratio = perUnit;
            m_totalProportion += proportion;
        }
        else
        {
            main += Main(minSize);
        }
        if (Cross(minSize) > cross)
            cross = Cross(minSize);
    }

    // 3. Room for every proportional item to get its minimum while the
    //    proportions hold.
    const float proportional = ratio * static_cast<float>(m_totalProportion);
    main += ztSizerTruncate(proportional);
    m_calculatedMinSize = MakeSize(ztSizerClamp(main), cross);
    return m_calculatedMinSize;
}

void ztBoxSizer::RecalcSizes()
{
    const size_t count = GetItemCount();
    if (count == 0)
        return;

    const int64_t total = Main(m_size);
    const int minor = Cross(m_size);
    MainSizes sizes(count);

    // 1. Items whose extent across depends on their length along (wrapping
    //    text, shaped windows) learn the cross size; what they grow by comes
    //    out of the free space.
    int64_t delta = total - Main(m_calculatedMinSize);
    int64_t sumOfMinimums = 0;
    int64_t totalProportion = 0;
    const int otherDirection = m_orient ^ ztBOTH;
    size_t index = 0;
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext(), ++index)
    {
        ztSizerItem* item = node->GetData();
        if (!item->IsShown())
        {
            sizes[index] = kHiddenItem;
            continue;
        }
        // 2. Every shown item starts unsized.
        sizes[index] = kUnsized;
        const int before = Main(item->GetMinSizeWithBorder());
        item->InformFirstDirection(otherDirection, minor, ztSizerClamp(delta));
        const int after = Main(item->GetMinSizeWithBorder());
        delta -= static_cast<int64_t>(after) - before;
        sumOfMinimums += after;
        totalProportion += ztSizerProportion(item->GetProportion());
    }
    m_calculatedMinSize = MakeSize(ztSizerClamp(sumOfMinimums), Cross(m_calculatedMinSize));

    int64_t remaining = total;
    auto minimumOf = [this](ztSizerItem* item)
    {
        const int m = Main(item->GetMinSizeWithBorder());
        return m < 0 ? 0 : m;
    };

    if (total < sumOfMinimums)
    {
        // 3. Not enough room: fixed items first, then proportional ones, each
        //    in list order, get their minimum while the space lasts.
        for (int pass = 0; pass < 2; ++pass)
        {
            const bool proportionalPass = pass == 1;
            index = 0;
            for (ztSizerItemList::Node* node = m_children.GetFirst(); node;
                 node = node->GetNext(), ++index)
            {
                ztSizerItem* item = node->GetData();
                if (sizes[index] == kHiddenItem ||
                    (ztSizerProportion(item->GetProportion()) != 0) != proportionalPass)
                    continue;
                int64_t size = 0;
                if (remaining > 0)
                    size = minimumOf(item) < remaining ? minimumOf(item) : remaining;
                sizes[index] = static_cast<int>(size);
                remaining -= size;
            }
        }
    }
    else
    {
        // 4. Fixed-size items take their minimum; a proportional item whose
        //    share would fall short of its minimum becomes fixed at it. Each
        //    such fixing only lowers the share per unit of proportion, so an
        //    item that does not fit never fits later: fixing them sweep by
        //    sweep ends with the same items fixed as restarting after every
        //    one would, and in one sweep when everything fits.
        index = 0;
        for (ztSizerItemList::Node* node = m_children.GetFirst(); node;
             node = node->GetNext(), ++index)
        {
            ztSizerItem* item = node->GetData();
            if (sizes[index] == kUnsized && ztSizerProportion(item->GetProportion()) == 0)
            {
                sizes[index] = minimumOf(item);
                remaining -= sizes[index];
            }
        }
        for (bool fixedOne = true; fixedOne && totalProportion > 0;)
        {
            fixedOne = false;
            index = 0;
            for (ztSizerItemList::Node* node = m_children.GetFirst(); node;
                 node = node->GetNext(), ++index)
            {
                if (sizes[index] != kUnsized)
                    continue;
                ztSizerItem* item = node->GetData();
                const int64_t proportion = ztSizerProportion(item->GetProportion());
                const int m = minimumOf(item);
                if (remaining * proportion / totalProportion >= m)
                    continue;
                sizes[index] = m;
                remaining -= m;
                totalProportion -= proportion;
                fixedOne = true;
            }
        }

        // The rest is shared by proportion; truncation leaves the remainder
        // to the later items, so that the total comes out exact.
        index = 0;
        for (ztSizerItemList::Node* node = m_children.GetFirst(); node;
             node = node->GetNext(), ++index)
        {
            if (sizes[index] != kUnsized)
                continue;
            const int64_t proportion = ztSizerProportion(node->GetData()->GetProportion());
            const int64_t share =
                totalProportion > 0 ? remaining * proportion / totalProportion : 0;
            sizes[index] = ztSizerClamp(share);
            remaining -= share;
            totalProportion -= proportion;
        }
    }

    // 5. Placement along the main direction, with each item's alignment
    //    across it.
    const int farAlign = IsVertical() ? ztALIGN_RIGHT : ztALIGN_BOTTOM;
    const int centreAlign =
        ztCENTRE | (IsVertical() ? ztALIGN_CENTRE_HORIZONTAL : ztALIGN_CENTRE_VERTICAL);
    int64_t along = IsVertical() ? m_position.y : m_position.x;
    const int acrossStart = IsVertical() ? m_position.x : m_position.y;
    index = 0;
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext(), ++index)
    {
        if (sizes[index] == kHiddenItem)
            continue;
        ztSizerItem* item = node->GetData();
        const int mainSize = sizes[index];
        const int flags = item->GetFlag();
        int crossSize = Cross(item->GetMinSizeWithBorder());
        int across = acrossStart;
        if (crossSize > minor)
            crossSize = minor;
        else if (flags & (ztEXPAND | ztSHAPED))
            crossSize = minor;
        else if (flags & farAlign)
            across += minor - crossSize;
        else if (flags & centreAlign)
            across += (minor - crossSize) / 2;

        ztPoint pos = IsVertical() ? ztPoint(across, ztSizerClamp(along))
                                   : ztPoint(ztSizerClamp(along), across);
        if (!IsVertical() && m_containingWindow)
            pos.x = ztSizerWindow::AdjustForLayoutDirection(m_containingWindow, pos.x, mainSize,
                                                            m_size.x);
        item->SetDimension(pos, MakeSize(mainSize, crossSize));
        along += mainSize;
    }
}

// --- static box sizer ---------------------------------------------------------

ztIMPLEMENT_ABSTRACT_CLASS(ztStaticBoxSizer, ztBoxSizer);

ztStaticBoxSizer::ztStaticBoxSizer(ztStaticBox* box, int orient)
    : ztBoxSizer(orient), m_staticBox(box)
{
    if (m_staticBox)
        ztSizerWindow::SetContainingSizer(m_staticBox, this);
}

ztStaticBoxSizer::ztStaticBoxSizer(int orient, ztWindow* parent, const ztString& label)
    : ztBoxSizer(orient), m_staticBox(new ztStaticBox(parent, ztID_ANY, label, ztDefaultPosition,
                                                      ztDefaultSize, 0, L"groupBox"))
{
    ztSizerWindow::SetContainingSizer(m_staticBox, this);
}

ztStaticBoxSizer::~ztStaticBoxSizer()
{
    if (ztStaticBox* box = m_staticBox)
    {
        m_staticBox = nullptr;
        ztSizerWindow::SetContainingSizer(box, nullptr);
        ztSizerWindow::Destroy(box);
    }
}

void ztStaticBoxSizer::GetBoxBorders(int* top, int* other) const
{
    *top = 0;
    *other = 0;
    if (m_staticBox)
        m_staticBox->GetBordersForSizer(top, other);
}

ztSize ztStaticBoxSizer::CalcMin()
{
    int top = 0, other = 0;
    GetBoxBorders(&top, &other);
    const ztSize inner = ztBoxSizer::CalcMin();
    const int boxWidth = m_staticBox ? ztSizerWindow::GetBestSize(m_staticBox).x : 0;
    const int width = ztSizerClamp(static_cast<int64_t>(inner.x) + 2 * static_cast<int64_t>(other));
    return ztSize(width > boxWidth ? width : boxWidth,
                  ztSizerClamp(static_cast<int64_t>(inner.y) + top + other));
}

void ztStaticBoxSizer::RecalcSizes()
{
    int top = 0, other = 0;
    GetBoxBorders(&top, &other);
    if (m_staticBox)
        ztSizerWindow::SetBoundsAuto(m_staticBox, ztRect(m_position, m_size));

    // The items are laid out inside the frame: in the box's own coordinates
    // when they are its children, in the parent's otherwise.
    const ztPoint oldPosition = m_position;
    const ztSize oldSize = m_size;
    m_size.x = ztSizerClamp(static_cast<int64_t>(m_size.x) - 2 * static_cast<int64_t>(other));
    m_size.y = ztSizerClamp(static_cast<int64_t>(m_size.y) - top - other);
    if (m_staticBox && ztSizerWindow::HasChildren(m_staticBox))
        m_position = ztPoint(other, top);
    else
        m_position = ztPoint(m_position.x + other, m_position.y + top);
    ztBoxSizer::RecalcSizes();
    m_position = oldPosition;
    m_size = oldSize;
}

void ztStaticBoxSizer::ShowItems(bool show)
{
    if (m_staticBox)
        ztSizerWindow::Show(m_staticBox, show);
    ztBoxSizer::ShowItems(show);
}

bool ztStaticBoxSizer::Detach(ztWindow* window)
{
    if (window && window == m_staticBox)
    {
        // The box is no longer this sizer's to delete, and must not call
        // back into it when it is destroyed.
        m_staticBox = nullptr;
        ztSizerWindow::SetContainingSizer(window, nullptr);
        return true;
    }
    return ztBoxSizer::Detach(window);
}

// --- standard dialog button sizer ----------------------------------------------

ztIMPLEMENT_DYNAMIC_CLASS(ztStdDialogButtonSizer, ztBoxSizer);

namespace
{
// The stock identifiers and the role each gives a button.
enum ButtonRole
{
    Role_Affirmative,
    Role_Apply,
    Role_Negative,
    Role_Cancel,
    Role_Help
};

struct ButtonRoleEntry
{
    int id;
    ButtonRole role;
};

const ButtonRoleEntry kButtonRoles[] = {
    {ztID_OK, Role_Affirmative}, {ztID_YES, Role_Affirmative}, {ztID_SAVE, Role_Affirmative},
    {ztID_APPLY, Role_Apply},    {ztID_NO, Role_Negative},     {ztID_CANCEL, Role_Cancel},
    {ztID_CLOSE, Role_Cancel},   {ztID_HELP, Role_Help},       {ztID_CONTEXT_HELP, Role_Help},
};
} // namespace

// Hand-held screens would stack the buttons; the desktop lays them in a row.
ztStdDialogButtonSizer::ztStdDialogButtonSizer() : ztBoxSizer(ztHORIZONTAL) {}

void ztStdDialogButtonSizer::AddButton(ztButton* button)
{
    ztCHECK_RET(button);
    const int id = ztSizerWindow::GetId(button);
    for (const ButtonRoleEntry& entry : kButtonRoles)
    {
        if (entry.id != id)
            continue;
        ztButton** slots[] = {&m_buttonAffirmative, &m_buttonApply, &m_buttonNegative,
                              &m_buttonCancel, &m_buttonHelp};
        *slots[entry.role] = button;
        return;
    }
}

void ztStdDialogButtonSizer::Realize()
{
    // The stretch spacer pushes the buttons to the right.
    Add(0, 0, 1, ztEXPAND);
    ztButton* const ordered[] = {m_buttonAffirmative, m_buttonNegative, m_buttonCancel,
                                 m_buttonApply, m_buttonHelp};
    for (ztButton* button : ordered)
    {
        if (!button)
            continue;
        const int border = ztSizerWindow::ConvertDialogToPixels(button, ztPoint(2, 0)).x;
        Add(button, 0, ztALIGN_CENTRE | ztLEFT | ztRIGHT, border);
    }
}
