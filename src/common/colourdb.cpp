/*
 * Translates between colour names and values in both directions. The map behind it is filled from
 * the built-in table on first use, so every lookup or addition calls Initialize first. Names are
 * stored in upper case and looked up the same way, which makes them case-insensitive. Added
 * colours share the map with the built-in ones and can replace them.
 */
#include "zt/colourdb.h"

#include <map>

// Starts out null. Colour parsing and formatting test it before use and do without names while it
// is unset.
ztColourDatabase* ztTheColourDatabase = nullptr;

namespace
{
struct NamedColour
{
    // Must be in upper case, and spelled GREY rather than GRAY, or Find could not match it in
    // every case and spelling.
    const wchar_t* name;
    unsigned char red, green, blue;
};

// The library's own palette: several values differ from other named-colour
// standards (ORANGE and GOLD among them) and are kept for compatibility.
const NamedColour standardColours[] = {
    {L"AQUAMARINE", 112, 219, 147},
    {L"BLACK", 0, 0, 0},
    {L"BLUE", 0, 0, 255},
    {L"BLUE VIOLET", 159, 95, 159},
    {L"BROWN", 165, 42, 42},
    {L"CADET BLUE", 95, 159, 159},
    {L"CORAL", 255, 127, 0},
    {L"CORNFLOWER BLUE", 66, 66, 111},
    {L"CYAN", 0, 255, 255},
    {L"DARK GREY", 47, 47, 47},
    {L"DARK GREEN", 47, 79, 47},
    {L"DARK OLIVE GREEN", 79, 79, 47},
    {L"DARK ORCHID", 153, 50, 204},
    {L"DARK SLATE BLUE", 107, 35, 142},
    {L"DARK SLATE GREY", 47, 79, 79},
    {L"DARK TURQUOISE", 112, 147, 219},
    {L"DIM GREY", 84, 84, 84},
    {L"FIREBRICK", 142, 35, 35},
    {L"FOREST GREEN", 35, 142, 35},
    {L"GOLD", 204, 127, 50},
    {L"GOLDENROD", 219, 219, 112},
    {L"GREY", 128, 128, 128},
    {L"GREEN", 0, 255, 0},
    {L"GREEN YELLOW", 147, 219, 112},
    {L"INDIAN RED", 79, 47, 47},
    {L"KHAKI", 159, 159, 95},
    {L"LIGHT BLUE", 191, 216, 216},
    {L"LIGHT GREY", 192, 192, 192},
    {L"LIGHT STEEL BLUE", 143, 143, 188},
    {L"LIME GREEN", 50, 204, 50},
    {L"LIGHT MAGENTA", 255, 0, 255},
    {L"MAGENTA", 255, 0, 255},
    {L"MAROON", 142, 35, 107},
    {L"MEDIUM AQUAMARINE", 50, 204, 153},
    {L"MEDIUM GREY", 100, 100, 100},
    {L"MEDIUM BLUE", 50, 50, 204},
    {L"MEDIUM FOREST GREEN", 107, 142, 35},
    {L"MEDIUM GOLDENROD", 234, 234, 173},
    {L"MEDIUM ORCHID", 147, 112, 219},
    {L"MEDIUM SEA GREEN", 66, 111, 66},
    {L"MEDIUM SLATE BLUE", 127, 0, 255},
    {L"MEDIUM SPRING GREEN", 127, 255, 0},
    {L"MEDIUM TURQUOISE", 112, 219, 219},
    {L"MEDIUM VIOLET RED", 219, 112, 147},
    {L"MIDNIGHT BLUE", 47, 47, 79},
    {L"NAVY", 35, 35, 142},
    {L"ORANGE", 204, 50, 50},
    {L"ORANGE RED", 255, 0, 127},
    {L"ORCHID", 219, 112, 219},
    {L"PALE GREEN", 143, 188, 143},
    {L"PINK", 255, 192, 203},
    {L"PLUM", 234, 173, 234},
    {L"PURPLE", 176, 0, 255},
    {L"RED", 255, 0, 0},
    {L"SALMON", 111, 66, 66},
    {L"SEA GREEN", 35, 142, 107},
    {L"SIENNA", 142, 107, 35},
    {L"SKY BLUE", 50, 153, 204},
    {L"SLATE BLUE", 0, 127, 255},
    {L"SPRING GREEN", 0, 255, 127},
    {L"STEEL BLUE", 35, 107, 142},
    {L"TAN", 219, 147, 112},
    {L"THISTLE", 216, 191, 216},
    {L"TURQUOISE", 173, 234, 234},
    {L"VIOLET", 79, 47, 79},
    {L"VIOLET RED", 204, 50, 153},
    {L"WHEAT", 216, 216, 191},
    {L"WHITE", 255, 255, 255},
    {L"YELLOW", 255, 255, 0},
    {L"YELLOW GREEN", 153, 204, 50},
};
} // namespace

// The map's sorted order matters beyond lookup: it decides which name FindName reports when
// several share a value.
class ztColourDatabaseImpl
{
public:
    std::map<std::wstring, ztColour> colours;
    bool initialized = false;
};

ztColourDatabase::ztColourDatabase() : m_impl(new ztColourDatabaseImpl) {}

ztColourDatabase::~ztColourDatabase()
{
    delete m_impl;
}

// Can be const because it changes only the object m_impl points to. The flag makes later calls
// return at once, so built-in values never overwrite colours added since.
void ztColourDatabase::Initialize() const
{
    if (m_impl->initialized)
        return;
    m_impl->initialized = true;
    for (const NamedColour& c : standardColours)
        m_impl->colours[c.name] = ztColour(c.red, c.green, c.blue);
}

ztColour ztColourDatabase::Find(const ztString& name) const
{
    Initialize();
    const ztString upper = name.Upper();
    ztString grey = upper;
    const std::map<std::wstring, ztColour>& colours = m_impl->colours;
    auto it = colours.find(upper.ToStdWstring());
    // The exact spelling is tried first, so a name added with GRAY is found as such. Otherwise
    // "light gray" becomes LIGHT GRAY, is missed, and is found as LIGHT GREY (192, 192, 192).
    if (it == colours.end() && grey.Replace(L"GRAY", L"GREY") != 0)
        it = colours.find(grey.ToStdWstring());
    // An unknown name gives an invalid colour, which callers detect with IsOk.
    return it == colours.end() ? ztColour() : it->second;
}

// Searches the whole map by value and returns the first match in alphabetical order: (255, 0, 255)
// gives LIGHT MAGENTA, not MAGENTA, unless an added name sorts earlier. Alpha must match as well.
ztString ztColourDatabase::FindName(const ztColour& colour) const
{
    Initialize();
    // An invalid colour has zero channels, which must not be matched against stored entries.
    if (!colour.IsOk())
        return ztString();
    for (const auto& entry : m_impl->colours)
    {
        const ztColour& c = entry.second;
        if (c.Red() == colour.Red() && c.Green() == colour.Green() && c.Blue() == colour.Blue() &&
            c.Alpha() == colour.Alpha())
            return ztString(entry.first);
    }
    return ztString();
}

void ztColourDatabase::AddColour(const ztString& name, const ztColour& colour)
{
    // Filling the table first matters: done afterwards, it would overwrite an added colour that
    // reuses a built-in name.
    Initialize();
    m_impl->colours[name.Upper().ToStdWstring()] = colour;
}
