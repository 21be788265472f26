/*
 * Holds one entry of a sizer, which is a window, a nested sizer, a spacer or nothing, as m_kind
 * tells. During layout CalcMin refreshes m_minSize, InformFirstDirection may revise it once one
 * dimension is known, and SetDimension turns the space granted into the rectangle of the content.
 * Sizes exchanged with the parent sizer include the border, while m_minSize and m_rect do not. The
 * item deletes its spacer, nested sizer and user data, but merely unlinks a window unless
 * DeleteWindows is called.
 */
#include "zt/sizer.h"

#include "sizer_math.h"
#include "sizer_window.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztSizerItem, ztObject);

namespace
{
// Width over height, so 200 x 100 gives 2. A zero on either side has no usable ratio and counts as
// square.
float RatioOf(const ztSize& size)
{
    if (size.x == 0 || size.y == 0)
        return 1.0f;
    return static_cast<float>(size.x) / static_cast<float>(size.y);
}

// The borders on the two sides of one direction.
int64_t BorderAlong(int flags, int border, int direction)
{
    // Expects a single direction; any other value yields 0. The 64-bit result lets callers add it
    // to an int size before clamping.
    int64_t total = 0;
    if (direction == ztHORIZONTAL)
    {
        if (flags & ztLEFT)
            total += border;
        if (flags & ztRIGHT)
            total += border;
    }
    else if (direction == ztVERTICAL)
    {
        if (flags & ztTOP)
            total += border;
        if (flags & ztBOTTOM)
            total += border;
    }
    return total;
}
} // namespace

ztSizerItem::ztSizerItem() : m_window(nullptr), m_id(ztID_NONE) {}

ztSizerItem::ztSizerItem(ztWindow* window, int proportion, int flag, int border, ztObject* userData)
    : m_window(nullptr), m_id(ztID_NONE)
{
    // The options must be stored first, since DoSetWindow reads m_flag.
    Init(proportion, flag, border, userData);
    DoSetWindow(window);
}

ztSizerItem::ztSizerItem(ztWindow* window, const ztSizerFlags& flags)
    : ztSizerItem(window, flags.GetProportion(), flags.GetFlags(), flags.GetBorderInPixels())
{
}

ztSizerItem::ztSizerItem(ztSizer* sizer, int proportion, int flag, int border, ztObject* userData)
    : m_window(nullptr), m_id(ztID_NONE)
{
    Init(proportion, flag, border, userData);
    DoSetSizer(sizer);
}

ztSizerItem::ztSizerItem(ztSizer* sizer, const ztSizerFlags& flags)
    : ztSizerItem(sizer, flags.GetProportion(), flags.GetFlags(), flags.GetBorderInPixels())
{
}

ztSizerItem::ztSizerItem(int width, int height, int proportion, int flag, int border,
                         ztObject* userData)
    : m_window(nullptr), m_id(ztID_NONE)
{
    Init(proportion, flag, border, userData);
    DoSetSpacer(ztSize(width, height));
}

ztSizerItem::ztSizerItem(int width, int height, const ztSizerFlags& flags)
    : ztSizerItem(width, height, flags.GetProportion(), flags.GetFlags(), flags.GetBorderInPixels())
{
}

ztSizerItem::~ztSizerItem()
{
    delete m_userData;
    m_userData = nullptr;
    Free();
}

void ztSizerItem::Init(int proportion, int flag, int border, ztObject* userData)
{
    m_proportion = proportion;
    m_flag = flag;
    m_border = border;
    m_userData = userData;
}

void ztSizerItem::DoSetWindow(ztWindow* window)
{
    // After AssignWindow a null window leaves the item empty, because Free has already set
    // Item_None.
    if (!window)
        return;
    m_kind = Item_Window;
    m_window = window;
    // The size the window has at this moment becomes the first minimum and also fixes the ratio
    // for ztSHAPED.
    m_minSize = ztSizerWindow::GetSize(window);
    // The window has to be told as well, because CalcMin replaces m_minSize with what the window
    // reports.
    if ((m_flag & ztFIXED_MINSIZE))
        ztSizerWindow::SetMinSize(window, m_minSize);
    m_ratio = RatioOf(m_minSize);
}

void ztSizerItem::DoSetSizer(ztSizer* sizer)
{
    if (!sizer)
        return;
    m_kind = Item_Sizer;
    // Minimum and ratio are not set here; CalcMin obtains them from the sizer.
    m_sizer = sizer;
}

void ztSizerItem::DoSetSpacer(const ztSize& size)
{
    m_kind = Item_Spacer;
    m_spacer = new ztSizerSpacer(size);
    m_minSize = size;
    m_ratio = RatioOf(size);
}

void ztSizerItem::AssignWindow(ztWindow* window)
{
    Free();
    DoSetWindow(window);
}

void ztSizerItem::AssignSizer(ztSizer* sizer)
{
    // Free deletes the sizer held so far, so the new one must not be the same object.
    Free();
    DoSetSizer(sizer);
}

void ztSizerItem::AssignSpacer(const ztSize& size)
{
    Free();
    DoSetSpacer(size);
}

// Hands the sizer over without deleting it: with Item_None set, Free will no longer touch it, and
// the caller has to look after it.
void ztSizerItem::DetachSizer()
{
    if (m_kind != Item_Sizer)
        return;
    m_sizer = nullptr;
    m_kind = Item_None;
}

// Unlike Free, this neither calls the window nor deletes a nested sizer. The spacer is still
// deleted, since the item created it itself.
void ztSizerItem::ForgetContent()
{
    if (m_kind == Item_Spacer)
        delete m_spacer;
    m_window = nullptr;
    m_kind = Item_None;
}

// Releases the content according to who owns it: a window lives on and only loses its link to the
// sizer, while a nested sizer or spacer is deleted. Ending in Item_None makes a second call do
// nothing.
void ztSizerItem::Free()
{
    switch (m_kind)
    {
    case Item_Window:
        if (m_window)
            ztSizerWindow::SetContainingSizer(m_window, nullptr);
        break;
    case Item_Sizer:
        delete m_sizer;
        break;
    case Item_Spacer:
        delete m_spacer;
        break;
    case Item_None:
        break;
    }
    m_window = nullptr;
    m_kind = Item_None;
}

void ztSizerItem::SetUserData(ztObject* userData)
{
    // Without this test, setting the same object again would delete it and keep the dangling
    // pointer.
    if (userData == m_userData)
        return;
    delete m_userData;
    m_userData = userData;
}

ztSize ztSizerItem::GetSpacer() const
{
    return m_kind == Item_Spacer ? m_spacer->GetSize() : ztSize();
}

void ztSizerItem::SetRatio(int width, int height)
{
    m_ratio = RatioOf(ztSize(width, height));
}

void ztSizerItem::SetMinSize(const ztSize& size)
{
    // For a window the value must reach the window too, as CalcMin reads the minimum back from
    // there. For a nested sizer it lasts only until the next CalcMin.
    if (m_kind == Item_Window && m_window)
        ztSizerWindow::SetMinSize(m_window, size);
    m_minSize = size;
}

ztSize ztSizerItem::GetMinSizeWithBorder() const
{
    // A minimum of 40 x 20 with a border of 5 on ztLEFT and ztRIGHT gives 50 x 20.
    return ztSize(ztSizerClamp(m_minSize.x + BorderAlong(m_flag, m_border, ztHORIZONTAL)),
                  ztSizerClamp(m_minSize.y + BorderAlong(m_flag, m_border, ztVERTICAL)));
}

ztSize ztSizerItem::CalcMin()
{
    if (m_kind == Item_Sizer)
    {
        m_minSize = m_sizer->GetMinSize();
        // The ratio of a nested sizer comes from its minimum, and only while m_ratio is 0, so
        // later changes of the minimum do not alter the shape.
        if ((m_flag & ztSHAPED) && m_ratio == 0.0f)
            SetRatio(m_minSize);
    }
    else if (m_kind == Item_Window && m_window)
    {
        m_minSize = ztSizerWindow::GetEffectiveMinSize(m_window);
    }
    // A spacer has nothing to query and keeps the m_minSize it was given.
    return GetMinSizeWithBorder();
}

// Asks the content for its present size and adds the border, so the result can differ from the
// minimum.
ztSize ztSizerItem::GetSize() const
{
    ztSize size;
    switch (m_kind)
    {
    case Item_Window:
        if (m_window)
            size = ztSizerWindow::GetSize(m_window);
        break;
    case Item_Sizer:
        size = m_sizer->GetSize();
        break;
    case Item_Spacer:
        size = m_spacer->GetSize();
        break;
    case Item_None:
        break;
    }
    return ztSize(ztSizerClamp(size.x + BorderAlong(m_flag, m_border, ztHORIZONTAL)),
                  ztSizerClamp(size.y + BorderAlong(m_flag, m_border, ztVERTICAL)));
}

void ztSizerItem::SetDimension(const ztPoint& posIn, const ztSize& sizeIn)
{
    ztPoint pos = posIn;
    ztSize size = sizeIn;

    // 1. A shaped item keeps its ratio, shrinking whichever dimension is too
    //    large and aligning itself in the space it gives up. A ratio that is
    //    not positive has no shape to keep.
    if ((m_flag & ztSHAPED) && m_ratio > 0.0f)
    {
        // With a ratio of 2, a space of 100 x 80 would need a width of 160, so the height drops to
        // 100 / 2 = 50 and centring moves the item down by 15. A space of 300 x 80 is cut to 160
        // wide instead. The border is still included in these sizes.
        const int rwidth = ztSizerTruncate(static_cast<double>(m_ratio) * size.y);
        if (size.x < rwidth)
        {
            const int rheight = ztSizerTruncate(size.x / static_cast<double>(m_ratio));
            if (m_flag & ztALIGN_CENTER_VERTICAL)
                pos.y += (size.y - rheight) / 2;
            else if (m_flag & ztALIGN_BOTTOM)
                pos.y += size.y - rheight;
            size.y = rheight;
        }
        else if (rwidth < size.x)
        {
            if (m_flag & ztALIGN_CENTER_HORIZONTAL)
                pos.x += (size.x - rwidth) / 2;
            else if (m_flag & ztALIGN_RIGHT)
                pos.x += size.x - rwidth;
            size.x = rwidth;
        }
    }

    // 2. The position is remembered before the border comes off.
    m_pos = pos;

    // 3. The border comes off the sides the flags name.
    int64_t x = pos.x, y = pos.y, w = size.x, h = size.y;
    // A left border moves the content and narrows it; a right border only narrows it. The same
    // holds for top and bottom.
    if (m_flag & ztLEFT)
    {
        x += m_border;
        w -= m_border;
    }
    if (m_flag & ztRIGHT)
        w -= m_border;
    if (m_flag & ztTOP)
    {
        y += m_border;
        h -= m_border;
    }
    if (m_flag & ztBOTTOM)
        h -= m_border;
    // Borders wider than the space leave a size of 0, not a negative one.
    m_rect = ztRect(ztSizerClamp(x), ztSizerClamp(y), w < 0 ? 0 : ztSizerClamp(w),
                    h < 0 ? 0 : ztSizerClamp(h));

    // 4. The content takes the rectangle.
    switch (m_kind)
    {
    case Item_Window:
        if (m_window)
            ztSizerWindow::SetBounds(m_window, m_rect);
        break;
    case Item_Sizer:
        m_sizer->SetDimension(m_rect.GetPosition(), m_rect.GetSize());
        break;
    case Item_Spacer:
        m_spacer->SetSize(m_rect.GetSize());
        break;
    case Item_None:
        break;
    }
}

// Tells the content its size in one direction so that it can adapt the other. A result of true
// means m_minSize may have changed and the caller should measure again.
bool ztSizerItem::InformFirstDirection(int direction, int size, int availableOtherDir)
{
    // The content learns its size without the border. Zero and negative values pass unchanged, so
    // that a -1 from the caller remains recognisable.
    if (size > 0)
        size = ztSizerClamp(size - BorderAlong(m_flag, m_border, direction));

    if (m_kind == Item_Sizer)
    {
        const bool used = m_sizer->InformFirstDirection(direction, size, availableOtherDir);
        // The nested sizer has to be measured again, as its items may have adapted to the new
        // size.
        if (used)
            m_minSize = m_sizer->CalcMin();
        return used;
    }
    if (m_kind != Item_Window || !m_window)
        return false;

    bool used = ztSizerWindow::InformFirstDirection(m_window, direction, size, availableOtherDir);
    if (used)
        m_minSize = ztSizerWindow::GetEffectiveMinSize(m_window);

    // An expanding shaped item's other dimension follows from the one now
    // known, within the space available for it.
    if (direction != 0 && (m_flag & ztEXPAND) && (m_flag & ztSHAPED) && m_ratio > 0.0f)
    {
        if (m_proportion != 0)
            return false;
        const double ratio = m_ratio;
        if (direction == ztHORIZONTAL)
        {
            // The available space counts on top of the present minimum, and a negative value sets
            // no limit. With a ratio of 2, size 200, minimum height 30 and 50 available, the
            // height of 100 would grow by 70, so size becomes (50 + 30) * 2 = 160 and the minimum
            // 160 x 80.
            if (availableOtherDir >= 0 &&
                static_cast<int64_t>(ztSizerTruncate(size / ratio)) - m_minSize.y >
                    availableOtherDir)
                size =
                    ztSizerTruncate((static_cast<double>(availableOtherDir) + m_minSize.y) * ratio);
            m_minSize = ztSize(size, ztSizerTruncate(size / ratio));
        }
        else if (direction == ztVERTICAL)
        {
            // The mirror case, with width from height: ratio 2, size 100, minimum width 60 and 100
            // available. A width of 200 would grow by 140, so size becomes (100 + 60) / 2 = 80 and
            // the minimum 160 x 80.
            if (availableOtherDir >= 0 &&
                static_cast<int64_t>(ztSizerTruncate(size * ratio)) - m_minSize.x >
                    availableOtherDir)
                size =
                    ztSizerTruncate((static_cast<double>(availableOtherDir) + m_minSize.x) / ratio);
            m_minSize = ztSize(ztSizerTruncate(size * ratio), size);
        }
        // m_minSize was changed here, so the caller must hear of it even if the window itself did
        // not adapt.
        used = true;
    }
    return used;
}

void ztSizerItem::Show(bool show)
{
    switch (m_kind)
    {
    case Item_Window:
        if (m_window)
            ztSizerWindow::Show(m_window, show);
        break;
    case Item_Sizer:
        m_sizer->ShowItems(show);
        break;
    case Item_Spacer:
        m_spacer->Show(show);
        break;
    case Item_None:
        break;
    }
}

bool ztSizerItem::IsShown() const
{
    // Counting as shown keeps the item in the measuring and placing loops of the sizers, which
    // skip items that are not.
    if (m_flag & ztRESERVE_SPACE_EVEN_IF_HIDDEN)
        return true;
    switch (m_kind)
    {
    case Item_Window:
        return m_window && ztSizerWindow::IsShown(m_window);
    case Item_Sizer:
        return m_sizer->AreAnyItemsShown();
    case Item_Spacer:
        return m_spacer->IsShown();
    case Item_None:
        break;
    }
    return false;
}

void ztSizerItem::DeleteWindows()
{
    if (m_kind == Item_Window)
    {
        // The item lets go of the window before destroying it, so that nothing running during the
        // destruction can reach it through this item.
        ztWindow* window = m_window;
        m_window = nullptr;
        m_kind = Item_None;
        if (window)
        {
            ztSizerWindow::SetContainingSizer(window, nullptr);
            ztSizerWindow::Destroy(window);
        }
    }
    else if (m_kind == Item_Sizer)
    {
        // The nested sizer stays with the item; only the request is passed on.
        m_sizer->DeleteWindows();
    }
}
