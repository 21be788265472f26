// Window identifiers: the standard identifiers, the pool of automatic
// identifiers handed out for ztID_ANY, and the reference that keeps an
// automatic identifier reserved while a window uses it.
#ifndef ZT_WINDOWID_H
#define ZT_WINDOWID_H

#include "zt/defs.h"
#include "zt/event.h"

// The stock identifiers, one row each: name and value.
// clang-format off
#define ztSTOCK_ID_LIST(X)   \
    X(OPEN, 5000)            \
    X(CLOSE, 5001)           \
    X(NEW, 5002)             \
    X(SAVE, 5003)            \
    X(SAVEAS, 5004)          \
    X(REVERT, 5005)          \
    X(EXIT, 5006)            \
    X(UNDO, 5007)            \
    X(REDO, 5008)            \
    X(HELP, 5009)            \
    X(PRINT, 5010)           \
    X(PRINT_SETUP, 5011)     \
    X(PAGE_SETUP, 5012)      \
    X(PREVIEW, 5013)         \
    X(ABOUT, 5014)           \
    X(HELP_CONTENTS, 5015)   \
    X(HELP_COMMANDS, 5018)   \
    X(HELP_PROCEDURES, 5019) \
    X(HELP_CONTEXT, 5020)    \
    X(CLOSE_ALL, 5021)       \
    X(PREFERENCES, 5022)     \
    X(EDIT, 5030)            \
    X(CUT, 5031)             \
    X(COPY, 5032)            \
    X(PASTE, 5033)           \
    X(CLEAR, 5034)           \
    X(FIND, 5035)            \
    X(DUPLICATE, 5036)       \
    X(SELECTALL, 5037)       \
    X(DELETE, 5038)          \
    X(REPLACE, 5039)         \
    X(REPLACE_ALL, 5040)     \
    X(PROPERTIES, 5041)      \
    X(VIEW_DETAILS, 5042)    \
    X(VIEW_LARGEICONS, 5043) \
    X(VIEW_SMALLICONS, 5044) \
    X(VIEW_LIST, 5045)       \
    X(VIEW_SORTDATE, 5046)   \
    X(VIEW_SORTNAME, 5047)   \
    X(VIEW_SORTSIZE, 5048)   \
    X(VIEW_SORTTYPE, 5049)   \
    X(FILE1, 5051)           \
    X(FILE2, 5052)           \
    X(FILE3, 5053)           \
    X(FILE4, 5054)           \
    X(FILE5, 5055)           \
    X(FILE6, 5056)           \
    X(FILE7, 5057)           \
    X(FILE8, 5058)           \
    X(FILE9, 5059)           \
    X(OK, 5100)              \
    X(CANCEL, 5101)          \
    X(APPLY, 5102)           \
    X(YES, 5103)             \
    X(NO, 5104)              \
    X(STATIC, 5105)          \
    X(FORWARD, 5106)         \
    X(BACKWARD, 5107)        \
    X(DEFAULT, 5108)         \
    X(MORE, 5109)            \
    X(SETUP, 5110)           \
    X(RESET, 5111)           \
    X(CONTEXT_HELP, 5112)    \
    X(YESTOALL, 5113)        \
    X(NOTOALL, 5114)         \
    X(ABORT, 5115)           \
    X(RETRY, 5116)           \
    X(IGNORE, 5117)          \
    X(ADD, 5118)             \
    X(REMOVE, 5119)          \
    X(UP, 5120)              \
    X(DOWN, 5121)            \
    X(HOME, 5122)            \
    X(REFRESH, 5123)         \
    X(STOP, 5124)            \
    X(INDEX, 5125)           \
    X(BOLD, 5126)            \
    X(ITALIC, 5127)          \
    X(JUSTIFY_CENTER, 5128)  \
    X(JUSTIFY_FILL, 5129)    \
    X(JUSTIFY_RIGHT, 5130)   \
    X(JUSTIFY_LEFT, 5131)    \
    X(UNDERLINE, 5132)       \
    X(INDENT, 5133)          \
    X(UNINDENT, 5134)        \
    X(ZOOM_100, 5135)        \
    X(ZOOM_FIT, 5136)        \
    X(ZOOM_IN, 5137)         \
    X(ZOOM_OUT, 5138)        \
    X(UNDELETE, 5139)        \
    X(REVERT_TO_SAVED, 5140) \
    X(CDROM, 5141)           \
    X(CONVERT, 5142)         \
    X(EXECUTE, 5143)         \
    X(FLOPPY, 5144)          \
    X(HARDDISK, 5145)        \
    X(BOTTOM, 5146)          \
    X(FIRST, 5147)           \
    X(LAST, 5148)            \
    X(TOP, 5149)             \
    X(INFO, 5150)            \
    X(JUMP_TO, 5151)         \
    X(NETWORK, 5152)         \
    X(SELECT_COLOR, 5153)    \
    X(SELECT_FONT, 5154)     \
    X(SORT_ASCENDING, 5155)  \
    X(SORT_DESCENDING, 5156) \
    X(SPELL_CHECK, 5157)     \
    X(STRIKETHROUGH, 5158)   \
    X(SYSTEM_MENU, 5200)     \
    X(CLOSE_FRAME, 5201)     \
    X(MOVE_FRAME, 5202)      \
    X(RESIZE_FRAME, 5203)    \
    X(MAXIMIZE_FRAME, 5204)  \
    X(ICONIZE_FRAME, 5205)   \
    X(RESTORE_FRAME, 5206)
// clang-format on

enum ztStandardID
{
    // The automatic range is negative: from -32000 to -2000 is 30001 numbers, counting both ends.
    // It must stay apart from ztID_NONE, ztID_SEPARATOR and the stock rows, because the number
    // alone tells an automatic identifier from a fixed one.
    ztID_AUTO_LOWEST = -32000,
    ztID_AUTO_HIGHEST = -2000,
    // Doubles as the empty state of ztWindowIDRef and the failure result of ReserveId, so a failed
    // reservation stored in a reference looks just like an empty one.
    ztID_NONE = -3,
    ztID_SEPARATOR = -2,
    // Together with ztID_HIGHEST this brackets the stock rows, which run from 5000 to 5206. An
    // application can number its own commands from ztID_HIGHEST + 1, which is 6000, without
    // meeting a stock value.
    ztID_LOWEST = 4999,
// Turns the row (OPEN, 5000) into "ztID_OPEN = 5000,". The trailing comma is needed because
// ztID_HIGHEST follows the last row. Pasting with ## uses the name unexpanded, so a platform macro
// called DELETE cannot alter ztID_DELETE.
#define ztSTOCK_ID_ENUM(name, value) ztID_##name = value,
    // The values are written out in the rows, with gaps such as 5016 and 5017, so adding a row
    // does not renumber the others.
    ztSTOCK_ID_LIST(ztSTOCK_ID_ENUM)
#undef ztSTOCK_ID_ENUM
        ztID_HIGHEST = 5999
};

// A plain int rather than the enum, so that automatic and application-defined numbers fit as well
// as the ztID_ constants.
typedef int ztWindowID;

// The process-wide pool of automatic identifiers (GUI thread only).
class ZTDLLIMPEXP ztIdManager
{
public:
    // The first of count consecutive free automatic identifiers, now
    // reserved; ztID_NONE (with an error logged) when none are left.
    static ztWindowID ReserveId(int count = 1);
    // Frees identifiers that were reserved but never referenced.
    static void UnreserveId(ztWindowID id, int count = 1);
};

// Holds an identifier and keeps its reference count in the pool up to date,
// so that an automatic identifier is free again once nothing refers to it.
class ZTDLLIMPEXP ztWindowIDRef
{
public:
    // An empty reference holds nothing in the pool, so Assign is not needed here.
    ztWindowIDRef() : m_id(ztID_NONE) {}
    // m_id gets a defined value first because Assign replaces whatever it holds; without that it
    // would act on an indeterminate old identifier. The constructor is not explicit, so a plain
    // number can be passed where a reference is expected.
    ztWindowIDRef(int id) : m_id(ztID_NONE) { Assign(id); }
    // Copying goes through Assign so that the copy counts as a holder of its own. A memberwise
    // copy would leave two destructors giving up a single reference.
    ztWindowIDRef(const ztWindowIDRef& other) : m_id(ztID_NONE) { Assign(other.m_id); }
    // Assigning ztID_NONE gives up the held identifier; for an empty reference it replaces
    // ztID_NONE with itself.
    ~ztWindowIDRef() { Assign(ztID_NONE); }

    // Replaces the held number: the old one loses this holder and the new one gains it.
    ztWindowIDRef& operator=(int id)
    {
        Assign(id);
        return *this;
    }
    ztWindowIDRef& operator=(const ztWindowIDRef& other)
    {
        // Self-assignment leaves the count untouched, so the identifier is not given up while this
        // object still holds it. Two different references with the same number do go through
        // Assign.
        if (&other != this)
            Assign(other.m_id);
        return *this;
    }

    // The returned number carries no reference. If it is kept after the last ztWindowIDRef is
    // gone, an automatic identifier may already belong to another window.
    ztWindowID GetValue() const { return m_id; }
    // Lets a reference be passed where a plain identifier is expected, with the same limit on
    // lifetime as GetValue.
    operator ztWindowID() const { return m_id; }

private:
    // The one place where m_id changes after its initialization. Constructors, assignments and the
    // destructor all come through here, which keeps the stored number and the pool's count in
    // step; new code should not write m_id directly.
    void Assign(ztWindowID id);

    // ztID_NONE when empty. Otherwise this object accounts for one reference to the number if it
    // is an automatic one.
    ztWindowID m_id;
};

// Compares the numbers, not the objects, so a copy equals its source and two empty references are
// equal.
inline bool operator==(const ztWindowIDRef& a, const ztWindowIDRef& b)
{
    return a.GetValue() == b.GetValue();
}
// Defined through operator== so that the two cannot disagree.
inline bool operator!=(const ztWindowIDRef& a, const ztWindowIDRef& b)
{
    return !(a == b);
}

// A new reserved identifier, for menus and controls created without one.
inline ztWindowIDRef ztNewId()
{
    // The reference takes over the reserved number, and its last copy frees it, so the caller must
    // not pass it to UnreserveId too. The result has to be kept: dropping it releases the number
    // at once. When the pool is exhausted the result holds ztID_NONE.
    return ztWindowIDRef(ztIdManager::ReserveId());
}

#endif // ZT_WINDOWID_H
