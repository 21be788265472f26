/*
 * Cuts a string into tokens at each character found in a delimiter set, moving a position forward
 * through the text. SetString settles the mode and passes the text to Reinit, which rewinds the
 * scan; GetNextToken then consumes one token per call. Whether another token exists depends on the
 * mode, the position and the last delimiter taken. That answer is cached between calls and dropped
 * when a token is taken, so asking repeatedly costs one scan.
 */
#include "zt/tokenizer.h"

#include <cwchar>
#include <cwctype>

ztIMPLEMENT_DYNAMIC_CLASS(ztStringTokenizer, ztObject)

ztStringTokenizer::ztStringTokenizer(const ztString& str, const ztString& delims,
                                     ztStringTokenizerMode mode)
{
    SetString(str, delims, mode);
}

void ztStringTokenizer::SetString(const ztString& str, const ztString& delims,
                                  ztStringTokenizerMode mode)
{
    if (mode == ztTOKEN_DEFAULT)
    {
        // White-space delimiters come in runs: empty tokens between them
        // would mean nothing.
        mode = ztTOKEN_STRTOK;
        // One delimiter that is not white space decides: a space and a tab give ztTOKEN_STRTOK, a
        // space and a comma ztTOKEN_RET_EMPTY. An empty delimiter set also stays with
        // ztTOKEN_STRTOK.
        for (wchar_t ch : delims)
            if (!std::iswspace(ch))
            {
                mode = ztTOKEN_RET_EMPTY;
                break;
            }
    }
    m_delims = delims;
    m_mode = mode;
    Reinit(str);
}

void ztStringTokenizer::Reinit(const ztString& str)
{
    m_string = str;
    m_stringEnd = m_string.length();
    m_pos = 0;
    // Zero stands for "the last token did not end at a delimiter", which DoHasMoreTokens relies
    // on.
    m_lastDelim = 0;
    m_hasMoreTokens = MoreTokens::Unknown;
}

bool ztStringTokenizer::HasMoreTokens() const
{
    if (m_hasMoreTokens == MoreTokens::Unknown)
        m_hasMoreTokens = DoHasMoreTokens() ? MoreTokens::Yes : MoreTokens::No;
    return m_hasMoreTokens == MoreTokens::Yes;
}

bool ztStringTokenizer::DoHasMoreTokens() const
{
    const wchar_t* text = m_string.wc_str();
    const wchar_t* delims = m_delims.wc_str();
    const size_t delimCount = m_delims.length();
    for (size_t i = m_pos; i < m_stringEnd; i++)
        if (!std::wmemchr(delims, text[i], delimCount))
            return true;

    // Only delimiters are left.
    switch (m_mode)
    {
    case ztTOKEN_RET_EMPTY:
    case ztTOKEN_RET_DELIMS:
        // Trailing delimiters yield nothing more, but a string of delimiters alone still gives one
        // token: with ztTOKEN_RET_EMPTY, ",," gives one empty token and "a,," gives just "a".
        return m_pos == 0 && m_stringEnd != 0;
    case ztTOKEN_RET_EMPTY_ALL:
        // A delimiter at the very end is followed by one last empty token: "a," gives "a" and "".
        // Taking that token resets m_lastDelim, which ends the sequence.
        return m_pos < m_stringEnd || m_lastDelim != 0;
    case ztTOKEN_STRTOK:
    case ztTOKEN_DEFAULT:
    case ztTOKEN_INVALID:
        break;
    }
    return false;
}

ztString ztStringTokenizer::GetNextToken()
{
    ztString token;
    do
    {
        if (!HasMoreTokens())
            break;
        m_hasMoreTokens = MoreTokens::Unknown;

        const wchar_t* text = m_string.wc_str();
        size_t end = m_pos;
        while (end < m_stringEnd && !std::wmemchr(m_delims.wc_str(), text[end], m_delims.length()))
            end++;
        if (end < m_stringEnd)
        {
            // The delimiter itself is kept in this mode: "a,b" gives "a," and then "b".
            const size_t length = end - m_pos + (m_mode == ztTOKEN_RET_DELIMS ? 1 : 0);
            token = ztString(text + m_pos, length);
            m_lastDelim = text[end];
            m_pos = end + 1;
        }
        else
        {
            token = ztString(text + m_pos, m_stringEnd - m_pos);
            m_pos = m_stringEnd;
            m_lastDelim = 0;
        }
    } while (token.empty() && m_mode == ztTOKEN_STRTOK);
    return token;
}

size_t ztStringTokenizer::CountTokens() const
{
    // Counting consumes tokens, so it runs on a copy. The result covers the tokens still to come,
    // not those already taken.
    ztStringTokenizer copy(*this);
    size_t count = 0;
    while (copy.HasMoreTokens())
    {
        copy.GetNextToken();
        count++;
    }
    return count;
}

ztString ztStringTokenizer::GetString() const
{
    // The rest starts after the last delimiter taken; it is empty once the text is used up.
    return ztString(m_string.wc_str() + m_pos, m_stringEnd - m_pos);
}

ztArrayString ztStringTokenize(const ztString& str, const ztString& delims,
                               ztStringTokenizerMode mode)
{
    ztArrayString tokens;
    ztStringTokenizer tokenizer(str, delims, mode);
    while (tokenizer.HasMoreTokens())
        tokens.Add(tokenizer.GetNextToken());
    return tokens;
}
