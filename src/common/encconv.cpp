// ztEncodingConverter: conversion through one lookup table per direction.
#include "zt/encconv.h"

#include "common/encconv_tables.h"

#include "zt/string.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{

// Characters with an ASCII look-alike, by ranges of code points; used by
// ztCONVERT_SUBSTITUTE.
struct Substitute
{
    // Both ends are inclusive, and the whole range maps to one character: 0x00C0 to 0x00C5 are six
    // codes that all become 'A'.
    uint16_t first, last;
    char ascii;
};

constexpr Substitute kSubstitutes[] = {
    {0x00AB, 0x00AB, '"'},  {0x00BB, 0x00BB, '"'}, {0x201C, 0x201E, '"'}, {0x2018, 0x201A, '\''},
    {0x2039, 0x203A, '\''}, {0x2013, 0x2014, '-'}, {0x00C0, 0x00C5, 'A'}, {0x0100, 0x0100, 'A'},
    {0x0102, 0x0102, 'A'},  {0x0104, 0x0104, 'A'}, {0x00E0, 0x00E5, 'a'}, {0x0101, 0x0101, 'a'},
    {0x0103, 0x0103, 'a'},  {0x0105, 0x0105, 'a'}, {0x1E02, 0x1E02, 'B'}, {0x1E03, 0x1E03, 'b'},
    {0x00C7, 0x00C7, 'C'},  {0x0106, 0x0106, 'C'}, {0x0108, 0x0108, 'C'}, {0x010A, 0x010A, 'C'},
    {0x010C, 0x010C, 'C'},  {0x00E7, 0x00E7, 'c'}, {0x0107, 0x0107, 'c'}, {0x0109, 0x0109, 'c'},
    {0x010B, 0x010B, 'c'},  {0x010D, 0x010D, 'c'}, {0x010E, 0x010E, 'D'}, {0x0110, 0x0110, 'D'},
    {0x1E0A, 0x1E0A, 'D'},  {0x010F, 0x010F, 'd'}, {0x0111, 0x0111, 'd'}, {0x1E0B, 0x1E0B, 'd'},
    {0x00C8, 0x00CB, 'E'},  {0x0112, 0x0112, 'E'}, {0x0116, 0x0116, 'E'}, {0x0118, 0x0118, 'E'},
    {0x011A, 0x011A, 'E'},  {0x00E8, 0x00EB, 'e'}, {0x0113, 0x0113, 'e'}, {0x0117, 0x0117, 'e'},
    {0x0119, 0x0119, 'e'},  {0x011B, 0x011B, 'e'}, {0x1E1E, 0x1E1E, 'F'}, {0x0192, 0x0192, 'f'},
    {0x1E1F, 0x1E1F, 'f'},  {0x011C, 0x011C, 'G'}, {0x011E, 0x011E, 'G'}, {0x0120, 0x0120, 'G'},
    {0x0122, 0x0122, 'G'},  {0x011D, 0x011D, 'g'}, {0x011F, 0x011F, 'g'}, {0x0121, 0x0121, 'g'},
    {0x0123, 0x0123, 'g'},  {0x0124, 0x0124, 'H'}, {0x0126, 0x0126, 'H'}, {0x0125, 0x0125, 'h'},
    {0x0127, 0x0127, 'h'},  {0x00CC, 0x00CF, 'I'}, {0x0128, 0x0128, 'I'}, {0x012A, 0x012A, 'I'},
    {0x012E, 0x012E, 'I'},  {0x0130, 0x0130, 'I'}, {0x00EC, 0x00EF, 'i'}, {0x0129, 0x0129, 'i'},
    {0x012B, 0x012B, 'i'},  {0x012F, 0x012F, 'i'}, {0x0134, 0x0134, 'J'}, {0x0135, 0x0135, 'j'},
    {0x0136, 0x0136, 'K'},  {0x0137, 0x0137, 'k'}, {0x0139, 0x0139, 'L'}, {0x013B, 0x013B, 'L'},
    {0x013D, 0x013D, 'L'},  {0x0141, 0x0141, 'L'}, {0x013A, 0x013A, 'l'}, {0x013C, 0x013C, 'l'},
    {0x013E, 0x013E, 'l'},  {0x0142, 0x0142, 'l'}, {0x1E40, 0x1E40, 'M'}, {0x1E41, 0x1E41, 'm'},
    {0x00D1, 0x00D1, 'N'},  {0x0143, 0x0143, 'N'}, {0x0145, 0x0145, 'N'}, {0x0147, 0x0147, 'N'},
    {0x00F1, 0x00F1, 'n'},  {0x0144, 0x0144, 'n'}, {0x0146, 0x0146, 'n'}, {0x0148, 0x0148, 'n'},
    {0x00D2, 0x00D6, 'O'},  {0x00D8, 0x00D8, 'O'}, {0x014C, 0x014C, 'O'}, {0x0150, 0x0150, 'O'},
    {0x00F2, 0x00F6, 'o'},  {0x00F8, 0x00F8, 'o'}, {0x014D, 0x014D, 'o'}, {0x0151, 0x0151, 'o'},
    {0x1E56, 0x1E56, 'P'},  {0x1E57, 0x1E57, 'p'}, {0x0154, 0x0154, 'R'}, {0x0156, 0x0156, 'R'},
    {0x0158, 0x0158, 'R'},  {0x0155, 0x0155, 'r'}, {0x0157, 0x0157, 'r'}, {0x0159, 0x0159, 'r'},
    {0x015A, 0x015A, 'S'},  {0x015C, 0x015C, 'S'}, {0x015E, 0x015E, 'S'}, {0x0160, 0x0160, 'S'},
    {0x1E60, 0x1E60, 'S'},  {0x015B, 0x015B, 's'}, {0x015D, 0x015D, 's'}, {0x015F, 0x015F, 's'},
    {0x0161, 0x0161, 's'},  {0x1E61, 0x1E61, 's'}, {0x0162, 0x0162, 'T'}, {0x0164, 0x0164, 'T'},
    {0x0166, 0x0166, 'T'},  {0x1E6A, 0x1E6A, 'T'}, {0x0163, 0x0163, 't'}, {0x0165, 0x0165, 't'},
    {0x0167, 0x0167, 't'},  {0x1E6B, 0x1E6B, 't'}, {0x00D9, 0x00DC, 'U'}, {0x0168, 0x0168, 'U'},
    {0x016A, 0x016A, 'U'},  {0x016C, 0x016C, 'U'}, {0x016E, 0x016E, 'U'}, {0x0170, 0x0170, 'U'},
    {0x0172, 0x0172, 'U'},  {0x00F9, 0x00FC, 'u'}, {0x0169, 0x0169, 'u'}, {0x016B, 0x016B, 'u'},
    {0x016D, 0x016D, 'u'},  {0x016F, 0x016F, 'u'}, {0x0171, 0x0171, 'u'}, {0x0173, 0x0173, 'u'},
    {0x0174, 0x0174, 'W'},  {0x1E80, 0x1E80, 'W'}, {0x1E82, 0x1E82, 'W'}, {0x1E84, 0x1E84, 'W'},
    {0x0175, 0x0175, 'w'},  {0x1E81, 0x1E81, 'w'}, {0x1E83, 0x1E83, 'w'}, {0x1E85, 0x1E85, 'w'},
    {0x00DD, 0x00DD, 'Y'},  {0x0176, 0x0176, 'Y'}, {0x0178, 0x0178, 'Y'}, {0x1EF2, 0x1EF2, 'Y'},
    {0x00FD, 0x00FD, 'y'},  {0x00FF, 0x00FF, 'y'}, {0x0177, 0x0177, 'y'}, {0x1EF3, 0x1EF3, 'y'},
    {0x0179, 0x0179, 'Z'},  {0x017B, 0x017B, 'Z'}, {0x017D, 0x017D, 'Z'}, {0x017A, 0x017A, 'z'},
    {0x017C, 0x017C, 'z'},  {0x017E, 0x017E, 'z'},
};

// Counts the single codes covered by the ranges, not the rows. It runs at compile time, so that an
// edit which drops or widens a range stops the build.
constexpr size_t CountSubstitutes()
{
    size_t n = 0;
    for (const Substitute& s : kSubstitutes)
        n += static_cast<size_t>(s.last - s.first) + 1;
    return n;
}
static_assert(CountSubstitutes() == 200, "200 substitution pairs");

// A linear search that returns 0 when no range holds the code; Init stores that 0 as "unmapped".
char FindSubstitute(uint16_t code)
{
    for (const Substitute& s : kSubstitutes)
    {
        if (code >= s.first && code <= s.last)
            return s.ascii;
    }
    return 0;
}

// The table found lists the characters of the upper half only: index i belongs to byte 0x80 + i,
// and 0 marks a byte without a character. Null means the encoding is not supported.
const uint16_t* FindTable(ztFontEncoding enc)
{
    for (const ztPrivate::EightBitTable& t : ztPrivate::kEightBitTables)
    {
        if (t.encoding == enc)
            return t.chars;
    }
    return nullptr;
}

} // namespace

bool ztEncodingConverter::HasTable(ztFontEncoding enc)
{
    return FindTable(enc) != nullptr;
}

// Assignment frees the old m_Table, so that member has to be null before this body runs.
ztEncodingConverter::ztEncodingConverter(const ztEncodingConverter& other)
{
    *this = other;
}

ztEncodingConverter& ztEncodingConverter::operator=(const ztEncodingConverter& other)
{
    // Without this test, assigning an object to itself would go through a needless copy of its
    // table.
    if (this == &other)
        return *this;
    // The copy is made before the old table is freed: if the allocation throws, this object is
    // left as it was.
    uint16_t* table = nullptr;
    if (other.m_Table)
    {
        table = new uint16_t[other.m_TableSize];
        std::memcpy(table, other.m_Table, other.m_TableSize * sizeof(uint16_t));
    }
    delete[] m_Table;
    m_Table = table;
    m_TableSize = other.m_TableSize;
    m_UnicodeInput = other.m_UnicodeInput;
    m_UnicodeOutput = other.m_UnicodeOutput;
    m_JustCopy = other.m_JustCopy;
    return *this;
}

ztEncodingConverter::~ztEncodingConverter()
{
    delete[] m_Table;
}

// Builds the table that DoConvert indexes with an input code; the stored value is the output code,
// 0 for none. It may be called again, since the old state is dropped first. After a failure there
// is no table, and every character converts to '?'.
bool ztEncodingConverter::Init(ztFontEncoding input_enc, ztFontEncoding output_enc, int method)
{
    delete[] m_Table;
    m_Table = nullptr;
    m_TableSize = 0;
    m_JustCopy = false;
    m_UnicodeInput = input_enc == ztFONTENCODING_UNICODE;
    m_UnicodeOutput = output_enc == ztFONTENCODING_UNICODE;

    const uint16_t* in = m_UnicodeInput ? nullptr : FindTable(input_enc);
    const uint16_t* out = m_UnicodeOutput ? nullptr : FindTable(output_enc);
    // This comes before the test for equal encodings, so an unsupported 8-bit encoding fails even
    // when input and output are the same.
    if ((!m_UnicodeInput && !in) || (!m_UnicodeOutput && !out))
        return false;

    // Equal encodings need no table: DoConvert passes the codes through. This includes Unicode to
    // Unicode.
    if (input_enc == output_enc)
    {
        m_JustCopy = true;
        return true;
    }

    if (m_UnicodeInput)
    {
        // From wide text: every code unit has its slot; 0 means unmapped.
        m_TableSize = 65536;
        m_Table = new uint16_t[m_TableSize]();
        // The three fills run from weakest to strongest, and later ones overwrite earlier ones. If
        // the output encoding holds 0x00E9 at index 0x69, slot 0x00E9 first gets 'e' and then the
        // exact byte 0xE9.
        if (method == ztCONVERT_SUBSTITUTE)
        {
            for (const Substitute& s : kSubstitutes)
            {
                for (uint32_t c = s.first; c <= s.last; ++c)
                    m_Table[c] = static_cast<unsigned char>(s.ascii);
            }
        }
        for (uint16_t i = 0; i < 128; ++i)
            m_Table[i] = i;
        for (uint16_t i = 0; i < 128; ++i)
        {
            // Unassigned bytes are skipped, otherwise they would write into slot 0.
            if (out[i])
                m_Table[out[i]] = static_cast<uint16_t>(0x80 + i);
        }
        return true;
    }

    m_TableSize = 256;
    m_Table = new uint16_t[m_TableSize]();
    for (uint16_t i = 0; i < 128; ++i)
        m_Table[i] = i;
    // To Unicode, the encoding's own table is the answer for the upper half; bytes without a
    // character stay 0.
    if (m_UnicodeOutput)
    {
        for (uint16_t i = 0; i < 128; ++i)
            m_Table[0x80 + i] = in[i];
        return true;
    }

    // Between two 8-bit encodings: find each character among the output's,
    // sorted by code.
    std::pair<uint16_t, uint16_t> sorted[128];
    // Each pair is a character and its byte in the output encoding. Unassigned bytes sort to the
    // front with code 0 and are never matched, because only nonzero characters are looked up.
    for (uint16_t i = 0; i < 128; ++i)
        sorted[i] = {out[i], static_cast<uint16_t>(0x80 + i)};
    std::sort(std::begin(sorted), std::end(sorted));
    for (uint16_t i = 0; i < 128; ++i)
    {
        const uint16_t c = in[i];
        uint16_t mapped = 0;
        if (c)
        {
            // Pairing c with 0 finds the first entry for that character, so if the output holds it
            // twice the lower byte is taken. A look-alike is tried only when there is no exact
            // match.
            const auto it = std::lower_bound(std::begin(sorted), std::end(sorted),
                                             std::make_pair(c, uint16_t(0)));
            if (it != std::end(sorted) && it->first == c)
                mapped = it->second;
            else if (method == ztCONVERT_SUBSTITUTE)
                mapped = static_cast<unsigned char>(FindSubstitute(c));
        }
        // Unmapped stays 0 and becomes '?' in Convert: a character must not
        // silently turn into another one.
        m_Table[0x80 + i] = mapped;
    }
    return true;
}

// Converts up to the terminating zero and writes one unit per input unit, so output needs room for
// the same length plus the terminator. Returns false if at least one character became '?', but
// still converts the rest.
template <typename In, typename Out>
bool ztEncodingConverter::DoConvert(const In* input, Out* output) const
{
    // The largest code an output unit may carry. When codes are merely copied from wide to narrow,
    // 0x20AC exceeds 0xFF and becomes '?' instead of losing its upper byte.
    constexpr uint32_t outMax = sizeof(Out) == 1 ? 0xFF : 0xFFFF;
    bool ok = true;
    for (; *input; ++input, ++output)
    {
        // The unsigned casts matter where char is signed: byte 0xE9 has to index slot 233, not
        // become a huge number after sign extension.
        const uint32_t c =
            sizeof(In) == 1 ? static_cast<unsigned char>(*input) : static_cast<uint16_t>(*input);
        uint32_t mapped = 0;
        if (m_JustCopy)
            mapped = c;
        else if (m_Table && c < m_TableSize)
            mapped = m_Table[c];
        if (mapped == 0 || mapped > outMax)
        {
            mapped = '?';
            ok = false;
        }
        *output = static_cast<Out>(mapped);
    }
    *output = 0;
    return ok;
}

// The four pointer overloads differ only in unit width. A null pointer fails the check and gives
// false with nothing written.
bool ztEncodingConverter::Convert(const char* input, char* output) const
{
    ztCHECK(input && output, false);
    return DoConvert(input, output);
}

bool ztEncodingConverter::Convert(const char* input, wchar_t* output) const
{
    ztCHECK(input && output, false);
    return DoConvert(input, output);
}

bool ztEncodingConverter::Convert(const wchar_t* input, char* output) const
{
    ztCHECK(input && output, false);
    return DoConvert(input, output);
}

bool ztEncodingConverter::Convert(const wchar_t* input, wchar_t* output) const
{
    ztCHECK(input && output, false);
    return DoConvert(input, output);
}

// Equivalent encodings.

namespace
{

// Marks the end of a column. It cannot be 0, because slots left out of an initializer are filled
// with 0.
constexpr int kNone = -1;

// One group per row; each column (Unix, Windows, OS/2, Mac) lists encodings
// that hold the same characters, ended by kNone.
constexpr int kEquivalents[][4][3] = {
    {{1, 15, kNone}, {33, kNone}, {kNone}, {49, kNone}},
    {{2, kNone}, {31, kNone}, {kNone}, {77, kNone}},
    {{13, 4, kNone}, {38, kNone}, {kNone}, {kNone}},
    {{8, kNone}, {36, kNone}, {kNone}, {54, kNone}},
    {{7, kNone}, {34, kNone}, {kNone}, {55, kNone}},
    {{6, kNone}, {37, kNone}, {kNone}, {53, kNone}},
    {{9, kNone}, {35, kNone}, {kNone}, {82, kNone}},
    {{17, 18, 5}, {32, kNone}, {kNone}, {56, kNone}},
};

// Calls f for each encoding of a column, stopping at kNone or after three entries. The column {17,
// 18, 5} is full and has no end mark, while in {33, kNone} the zero in the third slot is never
// reached.
template <typename F> void ForColumn(const int (&column)[3], F f)
{
    for (int enc : column)
    {
        if (enc == kNone)
            break;
        f(static_cast<ztFontEncoding>(enc));
    }
}

// Looks through all four columns, so an encoding of one platform also finds its counterparts on
// the others.
bool GroupHas(const int (&group)[4][3], ztFontEncoding enc)
{
    bool found = false;
    for (const auto& column : group)
        ForColumn(column, [&](ztFontEncoding e) { found = found || e == enc; });
    return found;
}

// Appends only what is not there yet, which keeps the order in which encodings were first found.
void AddUnique(ztFontEncodingArray& arr, ztFontEncoding enc)
{
    if (std::find(arr.begin(), arr.end(), enc) == arr.end())
        arr.push_back(enc);
}

} // namespace

// Finds the first group that holds enc and returns that group's column for the platform. For
// encoding 33 on Unix the result is 1, 15. An encoding in no group, or a platform out of range,
// gives an empty array.
ztFontEncodingArray ztEncodingConverter::GetPlatformEquivalents(ztFontEncoding enc, int platform)
{
    if (platform == ztPLATFORM_CURRENT)
        platform = ztPLATFORM_WINDOWS;
    ztFontEncodingArray result;
    if (platform < ztPLATFORM_UNIX || platform > ztPLATFORM_MAC)
        return result;
    for (const auto& group : kEquivalents)
    {
        if (!GroupHas(group, enc))
            continue;
        // The platform value is used directly as the column index, so the platform constants have
        // to follow the column order, starting at 0.
        const auto& column = group[platform];
        bool inColumn = false;
        ForColumn(column, [&](ztFontEncoding e) { inColumn = inColumn || e == enc; });
        // If enc itself belongs to the platform it is put first, ahead of the table's order: for
        // encoding 4 on Unix the result is 4, 13.
        if (inColumn)
            result.push_back(enc);
        ForColumn(column, [&](ztFontEncoding e) { AddUnique(result, e); });
        break;
    }
    return result;
}

// Starts with the platform's own equivalents and appends the rest of the group without repeats.
// With Windows as the platform, encoding 1 gives 33, 1, 15, 49.
ztFontEncodingArray ztEncodingConverter::GetAllEquivalents(ztFontEncoding enc)
{
    ztFontEncodingArray result = GetPlatformEquivalents(enc);
    for (const auto& group : kEquivalents)
    {
        if (!GroupHas(group, enc))
            continue;
        for (const auto& column : group)
            ForColumn(column, [&](ztFontEncoding e) { AddUnique(result, e); });
        break;
    }
    return result;
}

// Converts a string of known length, in which each wide character carries one code of the input or
// output encoding. The result has the same length as the input.
ztString ztEncodingConverter::Convert(const ztString& input) const
{
    if (m_JustCopy)
        return input;
    // Converts NUL-separated pieces so that NULs inside survive.
    const size_t len = input.length();
    std::vector<wchar_t> wide(len + 1);
    std::vector<char> narrow(len + 1);
    std::vector<wchar_t> out(len + 1);
    const wchar_t* src = input.data();
    // For "ab", NUL, "c" the length is 4: the first piece fills slots 0 and 1 and its terminator
    // lands in slot 2, where the NUL was; the second fills slot 3. Using <= also lets an empty
    // string or a final NUL go through as an empty piece.
    for (size_t start = 0; start <= len;)
    {
        size_t end = start;
        while (end < len && src[end])
            ++end;
        std::memcpy(wide.data(), src + start, (end - start) * sizeof(wchar_t));
        wide[end - start] = 0;
        // Output to Unicode means 8-bit input here, since Unicode to Unicode has already returned
        // as a plain copy.
        if (m_UnicodeOutput)
        {
            // Bytes travel in the low half of each character.
            for (size_t i = 0; i <= end - start; ++i)
                narrow[i] = static_cast<char>(wide[i]);
            DoConvert(narrow.data(), out.data() + start);
        }
        else
        {
            // Wide units serve both remaining cases. With 8-bit input the table has 256 slots, so
            // a character beyond them becomes '?'.
            DoConvert(wide.data(), out.data() + start);
        }
        start = end + 1;
    }
    // The explicit length keeps the NULs inside the text; without it the string would end at the
    // first one.
    return ztString(out.data(), len);
}
