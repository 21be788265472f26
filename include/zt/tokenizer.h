// ztStringTokenizer: splits a string at any of a set of delimiter
// characters, in one of five modes of treating empty tokens.
#ifndef ZT_TOKENIZER_H
#define ZT_TOKENIZER_H

#include "zt/defs.h"
#include "zt/arraystring.h"
#include "zt/object.h"
#include "zt/string.h"

enum ztStringTokenizerMode
{
    ztTOKEN_INVALID = -1,
    // Resolved by SetString: ztTOKEN_STRTOK when every delimiter is white
    // space, else ztTOKEN_RET_EMPTY.
    ztTOKEN_DEFAULT = 0,
    // Empty tokens between delimiters (none after the last text).
    ztTOKEN_RET_EMPTY = 1,
    // Empty tokens everywhere, a trailing one too.
    ztTOKEN_RET_EMPTY_ALL = 2,
    // As ztTOKEN_RET_EMPTY, each token keeping its closing delimiter.
    ztTOKEN_RET_DELIMS = 3,
    // Never an empty token, like the C library's strtok.
    ztTOKEN_STRTOK = 4
};

#define ztDEFAULT_DELIMITERS L" \t\r\n"

class ZTDLLIMPEXP ztStringTokenizer : public ztObject
{
    ztDECLARE_DYNAMIC_CLASS(ztStringTokenizer);

public:
    ztStringTokenizer() = default;
    ztStringTokenizer(const ztString& str, const ztString& delims = ztDEFAULT_DELIMITERS,
                      ztStringTokenizerMode mode = ztTOKEN_DEFAULT);

    void SetString(const ztString& str, const ztString& delims = ztDEFAULT_DELIMITERS,
                   ztStringTokenizerMode mode = ztTOKEN_DEFAULT);
    // Starts over on a new string with the same delimiters and mode.
    void Reinit(const ztString& str);

    bool HasMoreTokens() const;
    ztString GetNextToken();
    // The number of tokens still to come; the position does not move.
    size_t CountTokens() const;

    // The text not yet consumed.
    ztString GetString() const;
    size_t GetPosition() const { return m_pos; }
    ztStringTokenizerMode GetMode() const { return m_mode; }
    // The delimiter that ended the last token; 0 when it ran to the end.
    wchar_t GetLastDelimiter() const { return m_lastDelim; }

private:
    bool DoHasMoreTokens() const;

    enum class MoreTokens
    {
        Unknown,
        Yes,
        No
    };
    mutable MoreTokens m_hasMoreTokens = MoreTokens::Unknown;
    ztString m_string;
    size_t m_stringEnd = 0;
    ztString m_delims;
    size_t m_pos = 0;
    ztStringTokenizerMode m_mode = ztTOKEN_INVALID;
    wchar_t m_lastDelim = 0;
};

// Every token of str, as a string array.
ZTDLLIMPEXP ztArrayString ztStringTokenize(const ztString& str,
                                           const ztString& delims = ztDEFAULT_DELIMITERS,
                                           ztStringTokenizerMode mode = ztTOKEN_DEFAULT);

#endif // ZT_TOKENIZER_H
