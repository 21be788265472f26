// Sizers: the layout engine. A sizer owns an ordered list of items (windows,
// nested sizers and spacers), computes the minimum size of the arrangement
// and positions every item inside the rectangle it is given.
#ifndef ZT_SIZER_H
#define ZT_SIZER_H

#include "zt/alignment.h"
#include "zt/array.h"
#include "zt/clntdata.h"
#include "zt/defs.h"
#include "zt/gdicmn.h"
#include "zt/list.h"
#include "zt/object.h"

#include <cstddef>
#include <cstdint>

#include "zt/window.h"

class ztButton;
class ztSizer;
class ztStaticBox;
class ztWindow;

// Item flags: one word per item, together with the direction bits (the
// sides on which the border applies) and the alignment bits of alignment.h.
enum
{
    ztCENTRE = 0x0001, // legacy: in a box sizer, centre across the main direction
    ztCENTER = ztCENTRE,
    ztRESERVE_SPACE_EVEN_IF_HIDDEN = 0x0002,

    ztSTRETCH_NOT = 0,
    ztADJUST_MINSIZE = 0,
    ztEXPAND = 0x2000,
    ztGROW = ztEXPAND,
    ztSHAPED = 0x4000,
    ztFIXED_MINSIZE = 0x8000
};

// How a flexible grid sizer grows in its non-flexible direction.
enum ztFlexSizerGrowMode
{
    ztFLEX_GROWMODE_NONE = 0,
    ztFLEX_GROWMODE_SPECIFIED = 1,
    ztFLEX_GROWMODE_ALL = 2
};

// Builds an item's settings fluently: sizer->Add(w, ztSizerFlags(1).Expand().Border()).
class ZTDLLIMPEXP ztSizerFlags
{
public:
    explicit ztSizerFlags(int proportion = 0) : m_proportion(proportion) {}

    ztSizerFlags& Proportion(int proportion)
    {
        m_proportion = proportion;
        return *this;
    }
    ztSizerFlags& Align(int alignment)
    {
        m_flags = (m_flags & ~ztALIGN_MASK) | (alignment & ztALIGN_MASK);
        return *this;
    }
    ztSizerFlags& Expand()
    {
        m_flags |= ztEXPAND;
        return *this;
    }
    ztSizerFlags& Centre() { return Align(ztALIGN_CENTRE); }
    ztSizerFlags& Center() { return Centre(); }
    ztSizerFlags& CentreHorizontal() { return Align(ztALIGN_CENTRE_HORIZONTAL); }
    ztSizerFlags& CentreVertical() { return Align(ztALIGN_CENTRE_VERTICAL); }
    ztSizerFlags& Left() { return Align(ztALIGN_LEFT); }
    ztSizerFlags& Right() { return Align(ztALIGN_RIGHT); }
    ztSizerFlags& Top() { return Align(ztALIGN_TOP); }
    ztSizerFlags& Bottom() { return Align(ztALIGN_BOTTOM); }

    ztSizerFlags& Border(int direction, int pixels)
    {
        m_flags = (m_flags & ~ztALL) | (direction & ztALL);
        m_border = pixels;
        return *this;
    }
    ztSizerFlags& Border(int direction = ztALL) { return Border(direction, GetDefaultBorder()); }
    ztSizerFlags& DoubleBorder(int direction = ztALL)
    {
        return Border(direction, 2 * GetDefaultBorder());
    }
    ztSizerFlags& TripleBorder(int direction = ztALL)
    {
        return Border(direction, 3 * GetDefaultBorder());
    }
    ztSizerFlags& HorzBorder() { return Border(ztLEFT | ztRIGHT); }
    ztSizerFlags& DoubleHorzBorder() { return DoubleBorder(ztLEFT | ztRIGHT); }

    ztSizerFlags& Shaped()
    {
        m_flags |= ztSHAPED;
        return *this;
    }
    ztSizerFlags& FixedMinSize()
    {
        m_flags |= ztFIXED_MINSIZE;
        return *this;
    }
    ztSizerFlags& ReserveSpaceEvenIfHidden()
    {
        m_flags |= ztRESERVE_SPACE_EVEN_IF_HIDDEN;
        return *this;
    }

    static int GetDefaultBorder() { return 5; }

    int GetProportion() const { return m_proportion; }
    int GetFlags() const { return m_flags; }
    int GetBorderInPixels() const { return m_border; }

private:
    int m_proportion;
    int m_flags = 0;
    int m_border = 0;
};

// The content of a spacer item: an empty area that only takes space.
class ZTDLLIMPEXP ztSizerSpacer
{
public:
    explicit ztSizerSpacer(const ztSize& size) : m_size(size) {}

    void SetSize(const ztSize& size) { m_size = size; }
    const ztSize& GetSize() const { return m_size; }
    void Show(bool show) { m_isShown = show; }
    bool IsShown() const { return m_isShown; }

private:
    ztSize m_size;
    bool m_isShown = true;
};

// One entry of a sizer: a window (not owned), a nested sizer (owned) or a
// spacer (owned), with its proportion, flags, border and layout results.
class ZTDLLIMPEXP ztSizerItem : public ztObject
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztSizerItem);

public:
    ztSizerItem(ztWindow* window, int proportion = 0, int flag = 0, int border = 0,
                ztObject* userData = nullptr);
    ztSizerItem(ztWindow* window, const ztSizerFlags& flags);
    ztSizerItem(ztSizer* sizer, int proportion = 0, int flag = 0, int border = 0,
                ztObject* userData = nullptr);
    ztSizerItem(ztSizer* sizer, const ztSizerFlags& flags);
    ztSizerItem(int width, int height, int proportion = 0, int flag = 0, int border = 0,
                ztObject* userData = nullptr);
    ztSizerItem(int width, int height, const ztSizerFlags& flags);
    ztSizerItem();
    ~ztSizerItem() override;

    // Destroys the window (a nested sizer destroys its windows); the item
    // becomes empty.
    virtual void DeleteWindows();
    // The content's current size plus the border.
    virtual ztSize GetSize() const;
    // Refreshes the minimum size from the content; returns it with border.
    virtual ztSize CalcMin();
    // Places the item in the rectangle (pos, size), border included.
    virtual void SetDimension(const ztPoint& pos, const ztSize& size);
    virtual ztRect GetRect() { return m_rect; }

    // Lets the item adapt its minimum once one dimension is known; true
    // when it did.
    bool InformFirstDirection(int direction, int size, int availableOtherDir = -1);

    ztSize GetMinSize() const { return m_minSize; }
    ztSize GetMinSizeWithBorder() const;
    void SetMinSize(const ztSize& size);
    void SetMinSize(int width, int height) { SetMinSize(ztSize(width, height)); }
    void SetInitSize(int width, int height) { SetMinSize(ztSize(width, height)); }

    // Width divided by height, for ztSHAPED items; 1 when either is 0.
    void SetRatio(int width, int height);
    void SetRatio(const ztSize& size) { SetRatio(size.x, size.y); }
    void SetRatio(float ratio) { m_ratio = ratio; }
    float GetRatio() const { return m_ratio; }

    bool IsWindow() const { return m_kind == Item_Window; }
    bool IsSizer() const { return m_kind == Item_Sizer; }
    bool IsSpacer() const { return m_kind == Item_Spacer; }

    void SetProportion(int proportion) { m_proportion = proportion; }
    int GetProportion() const { return m_proportion; }
    void SetFlag(int flag) { m_flag = flag; }
    int GetFlag() const { return m_flag; }
    void SetBorder(int border) { m_border = border; }
    int GetBorder() const { return m_border; }
    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }
    ztPoint GetPosition() const { return m_pos; }

    ztWindow* GetWindow() const { return m_kind == Item_Window ? m_window : nullptr; }
    ztSizer* GetSizer() const { return m_kind == Item_Sizer ? m_sizer : nullptr; }
    // The spacer's size; (0, 0) for other kinds.
    ztSize GetSpacer() const;

    // Each drops the current content (as Free does) and takes the new one.
    void AssignWindow(ztWindow* window);
    void AssignSizer(ztSizer* sizer);
    void AssignSpacer(const ztSize& size);
    void AssignSpacer(int width, int height) { AssignSpacer(ztSize(width, height)); }
    void SetWindow(ztWindow* window) { AssignWindow(window); }
    void SetSizer(ztSizer* sizer) { AssignSizer(sizer); }
    void SetSpacer(const ztSize& size) { AssignSpacer(size); }
    void SetSpacer(int width, int height) { AssignSpacer(width, height); }

    // Lets go of a nested sizer without deleting it; the item becomes empty.
    void DetachSizer();

    void Show(bool show);
    bool IsShown() const;

    void SetUserData(ztObject* userData);
    ztObject* GetUserData() const { return m_userData; }

    // Drops the content: a nested sizer is deleted, a spacer freed, a window
    // forgets its containing sizer. The item becomes empty.
    void Free();

private:
    friend class ztSizer;

    // Lets go of a window or nested sizer without touching it, for an item
    // whose insertion was refused and whose content stays the caller's.
    void ForgetContent();

    enum Kind
    {
        Item_None = 0,
        Item_Window = 1,
        Item_Sizer = 2,
        Item_Spacer = 3
    };

    void Init(int proportion, int flag, int border, ztObject* userData);
    void DoSetWindow(ztWindow* window);
    void DoSetSizer(ztSizer* sizer);
    void DoSetSpacer(const ztSize& size);

    Kind m_kind = Item_None;
    union
    {
        ztWindow* m_window;
        ztSizer* m_sizer;
        ztSizerSpacer* m_spacer;
    };
    ztPoint m_pos;
    ztSize m_minSize;
    int m_proportion = 0;
    int m_border = 0;
    int m_flag = 0;
    int m_id;
    ztRect m_rect;
    float m_ratio = 0.0f;
    ztObject* m_userData = nullptr;
};

ztDECLARE_LIST(ztSizerItem, ztSizerItemList);

// The sizer base: the item list, its operations and the fitting helpers.
class ZTDLLIMPEXP ztSizer : public ztObject, public ztClientDataContainer
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztSizer);

public:
    ztSizer();
    ~ztSizer() override;

    // --- adding ---------------------------------------------------------
    ztSizerItem* Add(ztWindow* window, int proportion = 0, int flag = 0, int border = 0,
                     ztObject* userData = nullptr);
    ztSizerItem* Add(ztSizer* sizer, int proportion = 0, int flag = 0, int border = 0,
                     ztObject* userData = nullptr);
    ztSizerItem* Add(int width, int height, int proportion = 0, int flag = 0, int border = 0,
                     ztObject* userData = nullptr);
    ztSizerItem* Add(ztWindow* window, const ztSizerFlags& flags);
    ztSizerItem* Add(ztSizer* sizer, const ztSizerFlags& flags);
    ztSizerItem* Add(int width, int height, const ztSizerFlags& flags);
    ztSizerItem* Add(ztSizerItem* item);
    virtual ztSizerItem* AddSpacer(int size);
    ztSizerItem* AddStretchSpacer(int proportion = 1);

    // An index equal to the count appends; a larger one is refused (null,
    // and a passed item stays the caller's).
    ztSizerItem* Insert(size_t index, ztWindow* window, int proportion = 0, int flag = 0,
                        int border = 0, ztObject* userData = nullptr);
    ztSizerItem* Insert(size_t index, ztSizer* sizer, int proportion = 0, int flag = 0,
                        int border = 0, ztObject* userData = nullptr);
    ztSizerItem* Insert(size_t index, int width, int height, int proportion = 0, int flag = 0,
                        int border = 0, ztObject* userData = nullptr);
    ztSizerItem* Insert(size_t index, ztWindow* window, const ztSizerFlags& flags);
    ztSizerItem* Insert(size_t index, ztSizer* sizer, const ztSizerFlags& flags);
    ztSizerItem* Insert(size_t index, int width, int height, const ztSizerFlags& flags);
    virtual ztSizerItem* Insert(size_t index, ztSizerItem* item);
    ztSizerItem* InsertSpacer(size_t index, int size);
    ztSizerItem* InsertStretchSpacer(size_t index, int proportion = 1);

    ztSizerItem* Prepend(ztWindow* window, int proportion = 0, int flag = 0, int border = 0,
                         ztObject* userData = nullptr);
    ztSizerItem* Prepend(ztSizer* sizer, int proportion = 0, int flag = 0, int border = 0,
                         ztObject* userData = nullptr);
    ztSizerItem* Prepend(int width, int height, int proportion = 0, int flag = 0, int border = 0,
                         ztObject* userData = nullptr);
    ztSizerItem* Prepend(ztWindow* window, const ztSizerFlags& flags);
    ztSizerItem* Prepend(ztSizer* sizer, const ztSizerFlags& flags);
    ztSizerItem* Prepend(int width, int height, const ztSizerFlags& flags);
    ztSizerItem* Prepend(ztSizerItem* item);
    ztSizerItem* PrependSpacer(int size);
    ztSizerItem* PrependStretchSpacer(int proportion = 1);

    // --- removing and replacing -------------------------------------------
    // Remove deletes the item with its nested sizer; Detach keeps the
    // content alive. Windows are never deleted by either.
    virtual bool Remove(ztSizer* sizer);
    virtual bool Remove(int index);
    virtual bool Detach(ztWindow* window);
    virtual bool Detach(ztSizer* sizer);
    virtual bool Detach(int index);
    virtual bool Replace(ztWindow* oldWindow, ztWindow* newWindow, bool recursive = false);
    virtual bool Replace(ztSizer* oldSizer, ztSizer* newSizer, bool recursive = false);
    virtual bool Replace(size_t index, ztSizerItem* newItem);
    virtual void Clear(bool deleteWindows = false);
    virtual void DeleteWindows();

    // --- finding ----------------------------------------------------------
    ztSizerItemList& GetChildren() { return m_children; }
    const ztSizerItemList& GetChildren() const { return m_children; }
    size_t GetItemCount() const { return m_children.GetCount(); }
    bool IsEmpty() const { return m_children.IsEmpty(); }
    ztSizerItem* GetItem(ztWindow* window, bool recursive = false);
    ztSizerItem* GetItem(ztSizer* sizer, bool recursive = false);
    ztSizerItem* GetItem(int index);
    ztSizerItem* GetItemById(int id, bool recursive = false);

    // --- showing ----------------------------------------------------------
    bool Show(ztWindow* window, bool show = true, bool recursive = false);
    bool Show(ztSizer* sizer, bool show = true, bool recursive = false);
    bool Show(int index, bool show = true);
    bool Hide(ztWindow* window, bool recursive = false) { return Show(window, false, recursive); }
    bool Hide(ztSizer* sizer, bool recursive = false) { return Show(sizer, false, recursive); }
    bool Hide(int index) { return Show(index, false); }
    bool IsShown(ztWindow* window) const;
    bool IsShown(ztSizer* sizer) const;
    bool IsShown(int index) const;
    // Whether any item is shown (false without items).
    bool AreAnyItemsShown() const;

    // --- sizes ------------------------------------------------------------
    void SetMinSize(const ztSize& size) { DoSetMinSize(size.x, size.y); }
    void SetMinSize(int width, int height) { DoSetMinSize(width, height); }
    bool SetItemMinSize(ztWindow* window, int width, int height)
    {
        return DoSetItemMinSize(window, width, height);
    }
    bool SetItemMinSize(ztWindow* window, const ztSize& size)
    {
        return DoSetItemMinSize(window, size.x, size.y);
    }
    bool SetItemMinSize(ztSizer* sizer, int width, int height)
    {
        return DoSetItemMinSize(sizer, width, height);
    }
    bool SetItemMinSize(ztSizer* sizer, const ztSize& size)
    {
        return DoSetItemMinSize(sizer, size.x, size.y);
    }
    bool SetItemMinSize(int index, int width, int height)
    {
        return DoSetItemMinSize(index, width, height);
    }
    bool SetItemMinSize(int index, const ztSize& size)
    {
        return DoSetItemMinSize(index, size.x, size.y);
    }

    ztSize GetSize() const { return m_size; }
    ztPoint GetPosition() const { return m_position; }
    // CalcMin raised to the own minimum size.
    ztSize GetMinSize();

    virtual bool InformFirstDirection(int direction, int size, int availableOtherDir);
    virtual ztSize CalcMin() = 0;
    virtual void RecalcSizes() = 0;
    virtual void Layout();
    // Show or Hide on every item.
    virtual void ShowItems(bool show);

    // Stores the rectangle and lays the items out in it.
    void SetDimension(const ztPoint& pos, const ztSize& size);
    void SetDimension(int x, int y, int width, int height)
    {
        SetDimension(ztPoint(x, y), ztSize(width, height));
    }

    // --- fitting a window to the sizer --------------------------------------
    ztSize GetMinClientSize(ztWindow* window);
    ztSize GetMaxClientSize(ztWindow* window) const;
    ztSize ComputeFittingClientSize(ztWindow* window);
    ztSize ComputeFittingWindowSize(ztWindow* window);
    ztSize Fit(ztWindow* window);
    void FitInside(ztWindow* window);
    void SetSizeHints(ztWindow* window);
    void SetVirtualSizeHints(ztWindow* window) { FitInside(window); }

    ztWindow* GetContainingWindow() const { return m_containingWindow; }
    void SetContainingWindow(ztWindow* window);

protected:
    virtual void DoSetMinSize(int width, int height);
    virtual bool DoSetItemMinSize(ztWindow* window, int width, int height);
    virtual bool DoSetItemMinSize(ztSizer* sizer, int width, int height);
    virtual bool DoSetItemMinSize(int index, int width, int height);
    virtual ztSizerItem* DoInsert(size_t index, ztSizerItem* item);

    ztSize VirtualFitSize(ztWindow* window);

    ztSize m_size;
    ztSize m_minSize;
    ztPoint m_position;
    ztSizerItemList m_children;
    ztWindow* m_containingWindow = nullptr;

private:
    // Builds the item only when the index is acceptable, so that a refused
    // insertion leaves nothing behind.
    template <typename... Args> ztSizerItem* InsertNew(size_t index, Args&&... args);
    ztSizerItemList::Node* FindNode(const ztWindow* window) const;
    ztSizerItemList::Node* FindNode(const ztSizer* sizer) const;
    ztSizerItemList::Node* FindNode(int index) const;
};

// Items follow each other along the orientation; proportional items share
// the free space.
class ZTDLLIMPEXP ztBoxSizer : public ztSizer
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztBoxSizer);

public:
    explicit ztBoxSizer(int orient);

    ztSizerItem* AddSpacer(int size) override;

    int GetOrientation() const { return m_orient; }
    void SetOrientation(int orient) { m_orient = orient; }
    bool IsVertical() const { return m_orient == ztVERTICAL; }

    ztSize CalcMin() override;
    void RecalcSizes() override;

protected:
    // Sizes along the orientation (main) and across it (cross).
    int Main(const ztSize& size) const { return IsVertical() ? size.y : size.x; }
    int Cross(const ztSize& size) const { return IsVertical() ? size.x : size.y; }
    ztSize MakeSize(int main, int cross) const
    {
        return IsVertical() ? ztSize(cross, main) : ztSize(main, cross);
    }

    int m_orient;
    int64_t m_totalProportion = 0;
    ztSize m_calculatedMinSize;
};

// A box sizer drawn inside a static box: the items sit within the box's
// borders. The box is a window owned by the sizer unless detached.
class ZTDLLIMPEXP ztStaticBoxSizer : public ztBoxSizer
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztStaticBoxSizer);

public:
    // The box's containing sizer becomes this sizer.
    ztStaticBoxSizer(ztStaticBox* box, int orient);
    // Creates the box as a child of parent, named "groupBox".
    ztStaticBoxSizer(int orient, ztWindow* parent, const ztString& label = ztString());
    ~ztStaticBoxSizer() override;

    ztStaticBox* GetStaticBox() const { return m_staticBox; }

    ztSize CalcMin() override;
    void RecalcSizes() override;
    void ShowItems(bool show) override;
    bool Detach(ztWindow* window) override;
    using ztBoxSizer::Detach;

protected:
    // The space the box's frame and label take: the top border (the label
    // line) and the border on the three other sides; the box's own
    // GetBordersForSizer, or nothing without a box.
    virtual void GetBoxBorders(int* top, int* other) const;

    ztStaticBox* m_staticBox;
};

// The standard button row of a dialog, ordered by the buttons' roles.
class ZTDLLIMPEXP ztStdDialogButtonSizer : public ztBoxSizer
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztStdDialogButtonSizer);

public:
    ztStdDialogButtonSizer();

    // Files the button by its identifier; other identifiers are ignored.
    void AddButton(ztButton* button);
    void SetAffirmativeButton(ztButton* button) { m_buttonAffirmative = button; }
    void SetNegativeButton(ztButton* button) { m_buttonNegative = button; }
    void SetCancelButton(ztButton* button) { m_buttonCancel = button; }
    // Adds the stretch spacer and the buttons that are set, in role order.
    void Realize();

    ztButton* GetAffirmativeButton() const { return m_buttonAffirmative; }
    ztButton* GetApplyButton() const { return m_buttonApply; }
    ztButton* GetNegativeButton() const { return m_buttonNegative; }
    ztButton* GetCancelButton() const { return m_buttonCancel; }
    ztButton* GetHelpButton() const { return m_buttonHelp; }

protected:
    ztButton* m_buttonAffirmative = nullptr;
    ztButton* m_buttonApply = nullptr;
    ztButton* m_buttonNegative = nullptr;
    ztButton* m_buttonCancel = nullptr;
    ztButton* m_buttonHelp = nullptr;
};

// Equal cells, filled row by row.
class ZTDLLIMPEXP ztGridSizer : public ztSizer
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztGridSizer);

public:
    ztGridSizer(int cols, int vgap, int hgap);
    explicit ztGridSizer(int cols, const ztSize& gap = ztSize(0, 0));
    ztGridSizer(int rows, int cols, int vgap, int hgap);
    ztGridSizer(int rows, int cols, const ztSize& gap);

    void SetCols(int cols) { m_cols = cols; }
    void SetRows(int rows) { m_rows = rows; }
    void SetVGap(int gap) { m_vgap = gap; }
    void SetHGap(int gap) { m_hgap = gap; }
    int GetCols() const { return m_cols; }
    int GetRows() const { return m_rows; }
    int GetVGap() const { return m_vgap; }
    int GetHGap() const { return m_hgap; }
    // The effective counts for the current items; both 0 without items.
    int CalcRowsCols(int& rows, int& cols) const;
    int GetEffectiveRowsCount() const;
    int GetEffectiveColsCount() const;

    ztSize CalcMin() override;
    void RecalcSizes() override;

protected:
    ztSizerItem* DoInsert(size_t index, ztSizerItem* item) override;
    // Places the item within the cell, by its expand, shaped and alignment
    // flags.
    void SetItemBounds(ztSizerItem* item, int x, int y, int w, int h);

    int m_rows;
    int m_cols;
    int m_vgap;
    int m_hgap;
};

// A grid whose rows and columns each take the size of their largest item,
// with growable rows and columns sharing the extra space.
class ZTDLLIMPEXP ztFlexGridSizer : public ztGridSizer
{
    ztDECLARE_ABSTRACT_CLASS_NO_COPY(ztFlexGridSizer);

public:
    ztFlexGridSizer(int cols, int vgap, int hgap);
    explicit ztFlexGridSizer(int cols, const ztSize& gap = ztSize(0, 0));
    ztFlexGridSizer(int rows, int cols, int vgap, int hgap);
    ztFlexGridSizer(int rows, int cols, const ztSize& gap);

    void AddGrowableRow(size_t index, int proportion = 0);
    void RemoveGrowableRow(size_t index);
    void AddGrowableCol(size_t index, int proportion = 0);
    void RemoveGrowableCol(size_t index);
    bool IsRowGrowable(size_t index) const;
    bool IsColGrowable(size_t index) const;

    void SetFlexibleDirection(int direction) { m_flexDirection = direction; }
    int GetFlexibleDirection() const { return m_flexDirection; }
    void SetNonFlexibleGrowMode(ztFlexSizerGrowMode mode) { m_growMode = mode; }
    ztFlexSizerGrowMode GetNonFlexibleGrowMode() const { return m_growMode; }

    // The sizes of the last layout; -1 marks a row or column of hidden items.
    const ztArrayInt& GetRowHeights() const { return m_rowHeights; }
    const ztArrayInt& GetColWidths() const { return m_colWidths; }

    ztSize CalcMin() override;
    void RecalcSizes() override;

protected:
    // Rows and columns from the items' minimum sizes, the flexible direction
    // applied, and the total minimum.
    void FindWidthsAndHeights(int rows, int cols);
    void AdjustForFlexDirection();
    void AdjustForGrowables(const ztSize& size);
    // The growing steps alone: the extra width over the growable columns,
    // the extra height over the growable rows, each when the flexible
    // direction or the grow mode allows it.
    bool CanGrowColumns() const;
    bool CanGrowRows() const;
    void GrowColumns(int extraWidth);
    void GrowRows(int extraHeight);

    ztArrayInt m_rowHeights;
    ztArrayInt m_colWidths;
    ztArrayInt m_growableRows;
    ztArrayInt m_growableCols;
    ztArrayInt m_growableRowsProportions;
    ztArrayInt m_growableColsProportions;
    int m_flexDirection = ztBOTH;
    ztFlexSizerGrowMode m_growMode = ztFLEX_GROWMODE_SPECIFIED;
    ztSize m_calculatedMinSize;
};

#endif // ZT_SIZER_H
