// Keyboard accelerators: one entry binds a key with modifiers to a command
// identifier; a table of entries turns the keys pressed in a window into
// its menu commands.
#ifndef ZT_ACCEL_H
#define ZT_ACCEL_H

#include "zt/defs.h"
#include "zt/object.h"
#include "zt/string.h"

class ztWindow;
struct tagMSG;

// Modifier flags of an accelerator entry; their text forms are written in
// this order ("Alt+", "Ctrl+", "Shift+").
enum ztAcceleratorEntryFlags
{
    ztACCEL_NORMAL = 0x0000,
    ztACCEL_ALT = 0x0001,
    ztACCEL_CTRL = 0x0002,
    ztACCEL_SHIFT = 0x0004,
    ztACCEL_CMD = ztACCEL_CTRL
};

class ZTDLLIMPEXP ztAcceleratorEntry
{
public:
    ztAcceleratorEntry(int flags = 0, int keyCode = 0, int cmd = 0)
        : m_flags(flags), m_keyCode(keyCode), m_command(cmd)
    {
    }

    void Set(int flags, int keyCode, int cmd)
    {
        m_flags = flags;
        m_keyCode = keyCode;
        m_command = cmd;
    }

    int GetFlags() const { return m_flags; }
    int GetKeyCode() const { return m_keyCode; }
    int GetCommand() const { return m_command; }

    // An entry with a key binds something; flags 0 and key 0 bind nothing.
    bool IsOk() const { return m_keyCode != 0; }

    // The text form: the modifiers, then the key ("Ctrl+Shift+Z"); empty
    // for an entry without a key.
    ztString ToString() const;

    bool operator==(const ztAcceleratorEntry& other) const
    {
        return m_flags == other.m_flags && m_keyCode == other.m_keyCode &&
               m_command == other.m_command;
    }
    bool operator!=(const ztAcceleratorEntry& other) const { return !(*this == other); }

private:
    int m_flags;
    int m_keyCode;
    int m_command;
};

// A shared, immutable table of accelerator entries backed by a native
// accelerator table. A default-constructed table is empty (not ok).
class ZTDLLIMPEXP ztAcceleratorTable : public ztObject
{
    ztDECLARE_DYNAMIC_CLASS(ztAcceleratorTable);

public:
    ztAcceleratorTable() {}
    // A table of the n entries; the entries without a key are left out.
    ztAcceleratorTable(int n, const ztAcceleratorEntry entries[]);

    bool IsOk() const { return GetRefData() != nullptr; }

    // The native table (HACCEL), null for an empty table.
    void* GetHACCEL() const;

    // Turns a queued key message for window into the command of its entry
    // (a WM_COMMAND sent to the window): whether it did.
    bool Translate(ztWindow* window, tagMSG* msg) const;
};

extern ZTDLLIMPEXP const ztAcceleratorTable ztNullAcceleratorTable;

#endif // ZT_ACCEL_H
