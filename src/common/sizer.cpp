/*
 * Manages an ordered list of items, each holding a window, a nested sizer or a blank area, and
 * derives window sizes from the minimum that CalcMin reports. The Add, Insert and Prepend
 * overloads lead to Insert and from there to DoInsert, which links the content to this sizer or
 * its containing window. Lookups and changes walk the same list, some of them descending into
 * nested sizers. For layout, SetDimension stores the area and Layout runs CalcMin and then
 * RecalcSizes, while Fit, SetSizeHints and FitInside pass the computed size on to a window.
 */
#include "zt/sizer.h"

#include "sizer_window.h"

#include <utility>

ztIMPLEMENT_ABSTRACT_CLASS(ztSizer, ztObject);

ztSizer::ztSizer() = default;

ztSizer::~ztSizer()
{
    // Deleting the items lets every window forget this sizer and deletes the
    // nested sizers with their own items.
    Clear(false);
}

// --- adding ---------------------------------------------------------------

template <typename... Args> ztSizerItem* ztSizer::InsertNew(size_t index, Args&&... args)
{
    // Checked before anything is allocated. The index may equal the count, which means append.
    if (index > GetItemCount())
        return nullptr;
    ztSizerItem* item = new ztSizerItem(std::forward<Args>(args)...);
    if (Insert(index, item))
        return item;
    // A sizer that does not take generic items: the content stays the
    // caller's, only the wrapper goes.
    item->ForgetContent();
    delete item;
    return nullptr;
}

ztSizerItem* ztSizer::Add(ztWindow* window, int proportion, int flag, int border,
                          ztObject* userData)
{
    return InsertNew(GetItemCount(), window, proportion, flag, border, userData);
}

ztSizerItem* ztSizer::Add(ztSizer* sizer, int proportion, int flag, int border, ztObject* userData)
{
    return InsertNew(GetItemCount(), sizer, proportion, flag, border, userData);
}

ztSizerItem* ztSizer::Add(int width, int height, int proportion, int flag, int border,
                          ztObject* userData)
{
    return InsertNew(GetItemCount(), width, height, proportion, flag, border, userData);
}

ztSizerItem* ztSizer::Add(ztWindow* window, const ztSizerFlags& flags)
{
    return InsertNew(GetItemCount(), window, flags);
}

ztSizerItem* ztSizer::Add(ztSizer* sizer, const ztSizerFlags& flags)
{
    return InsertNew(GetItemCount(), sizer, flags);
}

ztSizerItem* ztSizer::Add(int width, int height, const ztSizerFlags& flags)
{
    return InsertNew(GetItemCount(), width, height, flags);
}

ztSizerItem* ztSizer::Add(ztSizerItem* item)
{
    return Insert(GetItemCount(), item);
}

ztSizerItem* ztSizer::AddSpacer(int size)
{
    return Add(size, size);
}

ztSizerItem* ztSizer::AddStretchSpacer(int proportion)
{
    return Add(0, 0, proportion);
}

ztSizerItem* ztSizer::Insert(size_t index, ztWindow* window, int proportion, int flag, int border,
                             ztObject* userData)
{
    return InsertNew(index, window, proportion, flag, border, userData);
}

ztSizerItem* ztSizer::Insert(size_t index, ztSizer* sizer, int proportion, int flag, int border,
                             ztObject* userData)
{
    return InsertNew(index, sizer, proportion, flag, border, userData);
}

ztSizerItem* ztSizer::Insert(size_t index, int width, int height, int proportion, int flag,
                             int border, ztObject* userData)
{
    return InsertNew(index, width, height, proportion, flag, border, userData);
}

ztSizerItem* ztSizer::Insert(size_t index, ztWindow* window, const ztSizerFlags& flags)
{
    return InsertNew(index, window, flags);
}

ztSizerItem* ztSizer::Insert(size_t index, ztSizer* sizer, const ztSizerFlags& flags)
{
    return InsertNew(index, sizer, flags);
}

ztSizerItem* ztSizer::Insert(size_t index, int width, int height, const ztSizerFlags& flags)
{
    return InsertNew(index, width, height, flags);
}

ztSizerItem* ztSizer::Insert(size_t index, ztSizerItem* item)
{
    return DoInsert(index, item);
}

ztSizerItem* ztSizer::InsertSpacer(size_t index, int size)
{
    return Insert(index, size, size);
}

ztSizerItem* ztSizer::InsertStretchSpacer(size_t index, int proportion)
{
    return Insert(index, 0, 0, proportion);
}

ztSizerItem* ztSizer::Prepend(ztWindow* window, int proportion, int flag, int border,
                              ztObject* userData)
{
    return Insert(0, window, proportion, flag, border, userData);
}

ztSizerItem* ztSizer::Prepend(ztSizer* sizer, int proportion, int flag, int border,
                              ztObject* userData)
{
    return Insert(0, sizer, proportion, flag, border, userData);
}

ztSizerItem* ztSizer::Prepend(int width, int height, int proportion, int flag, int border,
                              ztObject* userData)
{
    return Insert(0, width, height, proportion, flag, border, userData);
}

ztSizerItem* ztSizer::Prepend(ztWindow* window, const ztSizerFlags& flags)
{
    return Insert(0, window, flags);
}

ztSizerItem* ztSizer::Prepend(ztSizer* sizer, const ztSizerFlags& flags)
{
    return Insert(0, sizer, flags);
}

ztSizerItem* ztSizer::Prepend(int width, int height, const ztSizerFlags& flags)
{
    return Insert(0, width, height, flags);
}

ztSizerItem* ztSizer::Prepend(ztSizerItem* item)
{
    return Insert(0, item);
}

ztSizerItem* ztSizer::PrependSpacer(int size)
{
    return Prepend(size, size);
}

ztSizerItem* ztSizer::PrependStretchSpacer(int proportion)
{
    return Prepend(0, 0, proportion);
}

ztSizerItem* ztSizer::DoInsert(size_t index, ztSizerItem* item)
{
    ztCHECK(item, nullptr);
    // A refused item is left untouched and still belongs to the caller; InsertNew depends on this
    // when it deletes its wrapper.
    ztCHECK(index <= GetItemCount(), nullptr);

    // There is no node at a position equal to the count, so that case appends. With children A and
    // B, inserting X at index 1 gives A, X, B and at index 2 gives A, B, X.
    if (index == GetItemCount())
        m_children.Append(item);
    else
        m_children.Insert(m_children.Item(index), item);

    // The two kinds of content need different links: a window remembers the sizer that holds it, a
    // nested sizer the window that the whole tree serves. m_containingWindow may still be null
    // here; SetContainingWindow passes a later value down.
    if (ztWindow* window = item->GetWindow())
        ztSizerWindow::SetContainingSizer(window, this);
    if (ztSizer* sizer = item->GetSizer())
        sizer->SetContainingWindow(m_containingWindow);
    return item;
}

// --- finding ----------------------------------------------------------------

ztSizerItemList::Node* ztSizer::FindNode(const ztWindow* window) const
{
    // The null test matters because items without a window return null from GetWindow, and a null
    // argument would otherwise match the first of them.
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        if (window && node->GetData()->GetWindow() == window)
            return node;
    return nullptr;
}

ztSizerItemList::Node* ztSizer::FindNode(const ztSizer* sizer) const
{
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        if (sizer && node->GetData()->GetSizer() == sizer)
            return node;
    return nullptr;
}

ztSizerItemList::Node* ztSizer::FindNode(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= GetItemCount())
        return nullptr;
    return m_children.Item(static_cast<size_t>(index));
}

ztSizerItem* ztSizer::GetItem(ztWindow* window, bool recursive)
{
    ztCHECK(window, nullptr);
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztSizerItem* item = node->GetData();
        if (item->GetWindow() == window)
            return item;
        if (recursive && item->IsSizer())
            if (ztSizerItem* found = item->GetSizer()->GetItem(window, true))
                return found;
    }
    return nullptr;
}

ztSizerItem* ztSizer::GetItem(ztSizer* sizer, bool recursive)
{
    // Null is refused because items that hold no sizer would match it. This sizer itself is not
    // considered, only the items below it.
    ztCHECK(sizer, nullptr);
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztSizerItem* item = node->GetData();
        if (item->GetSizer() == sizer)
            return item;
        if (recursive && item->IsSizer())
            if (ztSizerItem* found = item->GetSizer()->GetItem(sizer, true))
                return found;
    }
    return nullptr;
}

ztSizerItem* ztSizer::GetItem(int index)
{
    ztSizerItemList::Node* node = FindNode(index);
    return node ? node->GetData() : nullptr;
}

ztSizerItem* ztSizer::GetItemById(int id, bool recursive)
{
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztSizerItem* item = node->GetData();
        // Ids are not checked for being unique; the first match in depth-first order wins. If a
        // nested sizer holding an item with id 7 is followed by a direct item with id 7, a
        // recursive search returns the nested one and a flat search the direct one.
        if (item->GetId() == id)
            return item;
        if (recursive && item->IsSizer())
            if (ztSizerItem* found = item->GetSizer()->GetItemById(id, true))
                return found;
    }
    return nullptr;
}

// --- removing and replacing -------------------------------------------------

bool ztSizer::Remove(ztSizer* sizer)
{
    ztSizerItemList::Node* node = FindNode(sizer);
    ztCHECK(node, false);
    // Deleting the item deletes the nested sizer with it; Detach is the way to keep the sizer.
    delete node->GetData();
    m_children.DeleteNode(node);
    return true;
}

bool ztSizer::Remove(int index)
{
    ztSizerItemList::Node* node = FindNode(index);
    ztCHECK(node, false);
    // For a nested sizer this deletes the sizer too, while a window is only let go of.
    delete node->GetData();
    m_children.DeleteNode(node);
    return true;
}

bool ztSizer::Detach(ztWindow* window)
{
    ztSizerItemList::Node* node = FindNode(window);
    ztCHECK(node, false);
    // Deleting the item makes the window forget this sizer; the window
    // itself lives on.
    delete node->GetData();
    m_children.DeleteNode(node);
    return true;
}

bool ztSizer::Detach(ztSizer* sizer)
{
    ztSizerItemList::Node* node = FindNode(sizer);
    ztCHECK(node, false);
    ztSizerItem* item = node->GetData();
    // The item has to give up its sizer first, or deleting the item would delete the sizer as
    // well. The caller is responsible for the sizer afterwards.
    item->DetachSizer();
    delete item;
    m_children.DeleteNode(node);
    return true;
}

bool ztSizer::Detach(int index)
{
    ztSizerItemList::Node* node = FindNode(index);
    ztCHECK(node, false);
    ztSizerItem* item = node->GetData();
    item->DetachSizer();
    delete item;
    m_children.DeleteNode(node);
    return true;
}

bool ztSizer::Replace(ztWindow* oldWindow, ztWindow* newWindow, bool recursive)
{
    ztCHECK(oldWindow && newWindow, false);
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztSizerItem* item = node->GetData();
        if (item->GetWindow() == oldWindow)
        {
            item->AssignWindow(newWindow);
            // A recursive call runs on the nested sizer, so this is the sizer that directly holds
            // the window, not the one the search began with.
            ztSizerWindow::SetContainingSizer(newWindow, this);
            return true;
        }
        if (recursive && item->IsSizer() && item->GetSizer()->Replace(oldWindow, newWindow, true))
            return true;
    }
    return false;
}

bool ztSizer::Replace(ztSizer* oldSizer, ztSizer* newSizer, bool recursive)
{
    ztCHECK(oldSizer && newSizer && oldSizer != newSizer, false);
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
    {
        ztSizerItem* item = node->GetData();
        if (item->GetSizer() == oldSizer)
        {
            item->AssignSizer(newSizer);
            // The new sizer may have been built on its own, so it and its nested sizers are told
            // which window they now serve.
            newSizer->SetContainingWindow(m_containingWindow);
            return true;
        }
        if (recursive && item->IsSizer() && item->GetSizer()->Replace(oldSizer, newSizer, true))
            return true;
    }
    return false;
}

bool ztSizer::Replace(size_t index, ztSizerItem* newItem)
{
    ztCHECK(newItem && index < GetItemCount(), false);
    ztSizerItemList::Node* node = m_children.Item(index);
    ztSizerItem* oldItem = node->GetData();
    // Without this the code below would delete the very item it has just put in the node.
    ztCHECK(oldItem != newItem, false);
    node->SetData(newItem);
    // The old item goes first, so that a window moving into the new item
    // keeps this sizer as its containing sizer.
    delete oldItem;
    if (ztWindow* window = newItem->GetWindow())
        ztSizerWindow::SetContainingSizer(window, this);
    if (ztSizer* sizer = newItem->GetSizer())
        sizer->SetContainingWindow(m_containingWindow);
    return true;
}

void ztSizer::Clear(bool deleteWindows)
{
    // Direct windows drop their link first, so none of them points at this sizer while windows and
    // items are being deleted.
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        if (ztWindow* window = node->GetData()->GetWindow())
            ztSizerWindow::SetContainingSizer(window, nullptr);

    if (deleteWindows)
        DeleteWindows();

    while (ztSizerItemList::Node* node = m_children.GetFirst())
    {
        ztSizerItem* item = node->GetData();
        // The node leaves the list before its item is deleted, so the list does not hold a
        // dangling pointer meanwhile. Taking the first node each time ends the loop once the list
        // is empty.
        m_children.DeleteNode(node);
        delete item;
    }
}

void ztSizer::DeleteWindows()
{
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        node->GetData()->DeleteWindows();
}

// --- showing ----------------------------------------------------------------

bool ztSizer::Show(ztWindow* window, bool show, bool recursive)
{
    ztSizerItem* item = GetItem(window, recursive);
    ztCHECK(item, false);
    item->Show(show);
    return true;
}

bool ztSizer::Show(ztSizer* sizer, bool show, bool recursive)
{
    ztSizerItem* item = GetItem(sizer, recursive);
    ztCHECK(item, false);
    item->Show(show);
    return true;
}

bool ztSizer::Show(int index, bool show)
{
    ztSizerItem* item = GetItem(index);
    ztCHECK(item, false);
    item->Show(show);
    return true;
}

bool ztSizer::IsShown(ztWindow* window) const
{
    // Unlike Show, this looks at direct children only, and false can also mean that the window is
    // not here.
    ztSizerItemList::Node* node = FindNode(window);
    return node && node->GetData()->IsShown();
}

bool ztSizer::IsShown(ztSizer* sizer) const
{
    ztSizerItemList::Node* node = FindNode(sizer);
    return node && node->GetData()->IsShown();
}

bool ztSizer::IsShown(int index) const
{
    ztSizerItemList::Node* node = FindNode(index);
    return node && node->GetData()->IsShown();
}

void ztSizer::ShowItems(bool show)
{
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        node->GetData()->Show(show);
}

bool ztSizer::AreAnyItemsShown() const
{
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        if (node->GetData()->IsShown())
            return true;
    return false;
}

// --- sizes ------------------------------------------------------------------

void ztSizer::DoSetMinSize(int width, int height)
{
    m_minSize = ztSize(width, height);
}

bool ztSizer::DoSetItemMinSize(ztWindow* window, int width, int height)
{
    ztCHECK(window, false);
    // Direct children are tried first across the whole list and only then the nested sizers,
    // unlike GetItem, which searches depth first.
    if (ztSizerItemList::Node* node = FindNode(window))
    {
        node->GetData()->SetMinSize(width, height);
        return true;
    }
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        if (ztSizer* nested = node->GetData()->GetSizer())
            if (nested->DoSetItemMinSize(window, width, height))
                return true;
    return false;
}

bool ztSizer::DoSetItemMinSize(ztSizer* sizer, int width, int height)
{
    ztCHECK(sizer, false);
    if (FindNode(sizer))
    {
        // The minimum goes to the nested sizer rather than to the item around it, so the sizer's
        // own GetMinSize takes it into account from then on.
        sizer->DoSetMinSize(width, height);
        return true;
    }
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        if (ztSizer* nested = node->GetData()->GetSizer())
            if (nested->DoSetItemMinSize(sizer, width, height))
                return true;
    return false;
}

bool ztSizer::DoSetItemMinSize(int index, int width, int height)
{
    ztSizerItem* item = GetItem(index);
    ztCHECK(item, false);
    // An item with a nested sizer passes the size on to it, as the overload for sizers does; for a
    // window or a blank area the item keeps it.
    if (ztSizer* nested = item->GetSizer())
        nested->DoSetMinSize(width, height);
    else
        item->SetMinSize(width, height);
    return true;
}

ztSize ztSizer::GetMinSize()
{
    ztSize size = CalcMin();
    // m_minSize only raises the result. If CalcMin gives 80 by 40 and m_minSize is 100 by 30, the
    // answer is 100 by 40.
    size.IncTo(m_minSize);
    return size;
}

bool ztSizer::InformFirstDirection(int, int, int)
{
    return false;
}

void ztSizer::Layout()
{
    // The result is dropped: the call is there so that whatever CalcMin works out from the current
    // items is fresh when RecalcSizes runs.
    CalcMin();
    RecalcSizes();
}

void ztSizer::SetDimension(const ztPoint& pos, const ztSize& size)
{
    // RecalcSizes takes no arguments, so the area has to be stored before Layout runs.
    m_position = pos;
    m_size = size;
    Layout();
    InformFirstDirection(ztHORIZONTAL, size.x, size.y);
}

void ztSizer::SetContainingWindow(ztWindow* window)
{
    // Stopping here assumes that the nested sizers already agree, which is why DoInsert and
    // Replace hand them the current window when they join.
    if (window == m_containingWindow)
        return;
    m_containingWindow = window;
    for (ztSizerItemList::Node* node = m_children.GetFirst(); node; node = node->GetNext())
        if (ztSizer* nested = node->GetData()->GetSizer())
            nested->SetContainingWindow(window);
}

// --- fitting a window to the sizer --------------------------------------------

ztSize ztSizer::GetMaxClientSize(ztWindow* window) const
{
    return ztSizerWindow::WindowToClientSize(window, ztSizerWindow::GetMaxSize(window));
}

ztSize ztSizer::GetMinClientSize(ztWindow*)
{
    return GetMinSize();
}

ztSize ztSizer::VirtualFitSize(ztWindow* window)
{
    ztSize size = GetMinSize();
    const ztSize limit = GetMaxClientSize(window);
    // A limit of -1 means that direction is unbounded. A minimum of 300 by 500 against a limit of
    // -1 by 400 gives 300 by 400.
    if (limit.x != -1 && limit.x < size.x)
        size.x = limit.x;
    if (limit.y != -1 && limit.y < size.y)
        size.y = limit.y;
    return size;
}

ztSize ztSizer::ComputeFittingClientSize(ztWindow* window)
{
    ztCHECK(window, ztDefaultSize);

    ztSize size = GetMinClientSize(window);
    ztSize limit;
    // A child window is held to its own maximum size, a top-level window to the display area
    // instead.
    if (!ztSizerWindow::IsTopLevel(window))
    {
        limit = GetMaxClientSize(window);
    }
    else
    {
        // A top-level window must fit on the display (the primary one: the
        // display showing the window is not known at this level).
        const ztRect area = ztGetClientDisplayRect();
        // An empty display area gives nothing to measure against, and clamping to it could shrink
        // the window to nothing, so the minimum is returned as it is.
        if (area.width == 0 || area.height == 0)
            return size;
        // The display area has to hold the whole window with its frame, so it is converted before
        // being compared with a client size.
        limit = ztSizerWindow::WindowToClientSize(window, area.GetSize());
    }
    if (limit.x != -1 && size.x > limit.x)
        size.x = limit.x;
    if (limit.y != -1 && size.y > limit.y)
        size.y = limit.y;
    return size;
}

ztSize ztSizer::ComputeFittingWindowSize(ztWindow* window)
{
    ztCHECK(window, ztDefaultSize);
    return ztSizerWindow::ClientToWindowSize(window, ComputeFittingClientSize(window));
}

ztSize ztSizer::Fit(ztWindow* window)
{
    ztCHECK(window, ztDefaultSize);
    ztSizerWindow::SetClientSize(window, ComputeFittingClientSize(window));
    // The size is read back from the window, since it covers more than the client area and may
    // differ from what was asked for.
    return ztSizerWindow::GetSize(window);
}

void ztSizer::SetSizeHints(ztWindow* window)
{
    ztCHECK_RET(window);
    // Computed once, so that the minimum and the actual client size are given the same value.
    const ztSize size = ComputeFittingClientSize(window);
    ztSizerWindow::SetMinClientSize(window, size);
    ztSizerWindow::SetClientSize(window, size);
}

void ztSizer::FitInside(ztWindow* window)
{
    ztCHECK_RET(window);
    // Only the virtual size is set here, not the window's real size. For a top-level window it is
    // capped by the window's maximum client size; another window gets the full minimum, however
    // large.
    const ztSize size = ztSizerWindow::IsTopLevel(window) ? VirtualFitSize(window) : GetMinSize();
    ztSizerWindow::SetVirtualSize(window, size);
}
