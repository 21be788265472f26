// The Win32 accelerator table: the entries become a native table that
// TranslateAcceleratorW applies to the queued key messages of a window.
#include "zt/accel.h"

#include "zt/log.h"
#include "zt/msw/keyboard.h"

#include <windows.h>
#include "zt/msw/winundef.h"

#include <vector>

ztIMPLEMENT_DYNAMIC_CLASS(ztAcceleratorTable, ztObject);

const ztAcceleratorTable ztNullAcceleratorTable;

namespace
{
class AcceleratorData : public ztObjectRefData
{
public:
    explicit AcceleratorData(HACCEL handle) : m_handle(handle) {}
    HACCEL Handle() const { return m_handle; }

protected:
    ~AcceleratorData() override { ::DestroyAcceleratorTable(m_handle); }

private:
    HACCEL m_handle;
};

struct ModifierBit
{
    int flag;
    BYTE native;
};

const ModifierBit kModifierBits[] = {
    {ztACCEL_ALT, FALT},
    {ztACCEL_CTRL, FCONTROL},
    {ztACCEL_SHIFT, FSHIFT},
};

// The native form of an entry; false for one that binds no key the
// keyboard has.
bool NativeEntry(const ztAcceleratorEntry& entry, ACCEL* native)
{
    if (!entry.IsOk())
        return false;
    const int vk = ztMSWKeyboard::ZTToVK(entry.GetKeyCode());
    if (!vk)
        return false;
    BYTE virt = FVIRTKEY;
    for (const ModifierBit& bit : kModifierBits)
    {
        if (entry.GetFlags() & bit.flag)
            virt |= bit.native;
    }
    native->fVirt = virt;
    native->key = static_cast<WORD>(vk);
    // WM_COMMAND carries 16 bits; the window procedure sign-extends them
    // back, so negative (automatic) identifiers survive.
    native->cmd = static_cast<WORD>(entry.GetCommand());
    return true;
}
} // namespace

ztAcceleratorTable::ztAcceleratorTable(int n, const ztAcceleratorEntry entries[])
{
    ztCHECK_RET(n > 0 && entries);

    std::vector<ACCEL> table;
    table.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        ACCEL native;
        if (NativeEntry(entries[i], &native))
            table.push_back(native);
    }
    if (table.empty())
        return;

    HACCEL handle = ::CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
    if (!handle)
    {
        ztLogSysError(L"Can't create accelerator table");
        return;
    }
    SetRefData(new AcceleratorData(handle));
}

void* ztAcceleratorTable::GetHACCEL() const
{
    const auto* data = static_cast<const AcceleratorData*>(GetRefData());
    return data ? data->Handle() : nullptr;
}

bool ztAcceleratorTable::Translate(ztWindow* window, tagMSG* msg) const
{
    HACCEL handle = static_cast<HACCEL>(GetHACCEL());
    if (!handle || !window || !window->GetHWND())
        return false;
    return ::TranslateAcceleratorW(window->GetHWND(), handle, msg) != 0;
}
