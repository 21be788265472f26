// Choices: a read-only drop-down list of strings.
#ifndef ZT_CHOICE_H
#define ZT_CHOICE_H

#include "zt/ctrlsub.h"

// Combo-box and choice styles.
enum
{
    ztCB_SIMPLE = 0x0004,
    ztCB_SORT = 0x0008,
    ztCB_READONLY = 0x0010,
    ztCB_DROPDOWN = 0x0020
};

extern ZTDLLIMPEXP const wchar_t ztChoiceNameStr[];

// Declares no member holding the strings: they are reached through the item overrides below, and
// the one field added here concerns the selection while the list is open.
class ZTDLLIMPEXP ztChoice : public ztControlWithItems
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztChoice);

public:
    ztChoice() : m_lastAcceptedSelection(NoSelectionMarker) {}
    // The marker is stored before Create() runs in the body, so code reached during creation never
    // reads an indeterminate remembered selection.
    ztChoice(ztWindow* parent, int id, const ztPoint& pos = ztDefaultPosition,
             const ztSize& size = ztDefaultSize, const ztArrayString& choices = ztArrayString(),
             long style = 0, const ztValidator& validator = ztDefaultValidator,
             const ztString& name = ztChoiceNameStr)
        : m_lastAcceptedSelection(NoSelectionMarker)
    {
        Create(parent, id, pos, size, choices, style, validator, name);
    }

    bool Create(ztWindow* parent, int id, const ztPoint& pos = ztDefaultPosition,
                const ztSize& size = ztDefaultSize, const ztArrayString& choices = ztArrayString(),
                long style = 0, const ztValidator& validator = ztDefaultValidator,
                const ztString& name = ztChoiceNameStr);

    unsigned int GetCount() const override;
    ztString GetString(unsigned int n) const override;
    void SetString(unsigned int n, const ztString& s) override;
    // Ignores case unless told otherwise, the opposite default to ztArrayString::Index(): a search
    // for "yes" may find "Yes" here.
    int FindString(const ztString& s, bool caseSensitive = false) const override;
    void SetSelection(int n) override;
    // May differ from GetCurrentSelection() while the list is open, when the highlight can move
    // away from the remembered selection.
    int GetSelection() const override;
    // While the list is dropped down, the item under the highlight.
    int GetCurrentSelection() const;
    // Derived from the style at each call, so there is no separate sorted flag to keep in step.
    bool IsSorted() const override { return HasFlag(ztCB_SORT); }

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;
    bool MSWCommand(unsigned short param, unsigned short id) override;

protected:
    // The remembered selection when none is remembered.
    static const int NoSelectionMarker = -3;

    int DoInsertOneItem(const ztString& item, unsigned int pos) override;
    void DoDeleteOneItem(unsigned int n) override;
    void DoClear() override;
    ztSize DoGetBestSize() const override;
    void DoMoveWindow(int x, int y, int width, int height) override;

    // The selection when the list was dropped down (NoSelectionMarker when
    // none is remembered).
    int m_lastAcceptedSelection;
};

#endif // ZT_CHOICE_H
