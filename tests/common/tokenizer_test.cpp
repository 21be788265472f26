/*
 * Checks how ztStringTokenizer cuts a string at delimiter characters. A table of cases, included
 * from a separate file, gives the expected tokens for a text, a delimiter set and a mode; the same
 * expectation is applied to the count, to the token loop and to ztStringTokenize. The remaining
 * tests cover the choice of the default mode, the state kept between tokens, and a tokenizer
 * without a string.
 */
#include "zt/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct TokenCase
{
    const wchar_t* text;
    const wchar_t* delims;
    int mode;
    std::vector<std::wstring> tokens;
};

const TokenCase kCases[] = {
#include "common/tokenizer_cases.inc"
};

std::vector<std::wstring> Texts(const ztArrayString& a)
{
    std::vector<std::wstring> texts;
    for (const ztString& s : a)
        texts.push_back(s.ToStdWstring());
    return texts;
}
} // namespace

TEST(Tokenizer, ModesAgreeWithPythonSplitting)
{
    for (const TokenCase& c : kCases)
    {
        const auto mode = ztStringTokenizerMode(c.mode);
        ztStringTokenizer tokenizer(c.text, c.delims, mode);
        // Counting comes before the loop and must not move the position, as the loop still expects
        // all the tokens.
        EXPECT_EQ(tokenizer.CountTokens(), c.tokens.size()) << c.text << " mode " << c.mode;
        std::vector<std::wstring> tokens;
        while (tokenizer.HasMoreTokens())
            tokens.push_back(tokenizer.GetNextToken().ToStdWstring());
        EXPECT_EQ(tokens, c.tokens) << c.text << " mode " << c.mode;
        EXPECT_EQ(tokenizer.GetNextToken(), ztString()); // past the end: empty
        EXPECT_EQ(Texts(ztStringTokenize(c.text, c.delims, mode)), c.tokens);
    }
}

TEST(Tokenizer, DefaultModeDependsOnTheDelimiters)
{
    EXPECT_EQ(ztStringTokenizer(L"a b", L" \t").GetMode(), ztTOKEN_STRTOK);
    EXPECT_EQ(ztStringTokenizer(L"a b").GetMode(), ztTOKEN_STRTOK);
    // White space alone gave ztTOKEN_STRTOK above; a comma among the delimiters switches the
    // default to ztTOKEN_RET_EMPTY.
    EXPECT_EQ(ztStringTokenizer(L"a b", L" ,").GetMode(), ztTOKEN_RET_EMPTY);
    EXPECT_EQ(ztStringTokenizer(L"a", L",", ztTOKEN_RET_EMPTY_ALL).GetMode(),
              ztTOKEN_RET_EMPTY_ALL);
}

TEST(Tokenizer, TracksPositionLastDelimiterAndRest)
{
    ztStringTokenizer tokenizer(L"key=value;next", L"=;");
    EXPECT_EQ(tokenizer.GetNextToken(), ztString(L"key"));
    EXPECT_EQ(tokenizer.GetLastDelimiter(), L'=');
    // "key" fills offsets 0 to 2 and the "=" offset 3, so the next token starts at 4.
    EXPECT_EQ(tokenizer.GetPosition(), 4u);
    EXPECT_EQ(tokenizer.GetString(), ztString(L"value;next"));
    // Only the tokens still to come are counted, "value" and "next".
    EXPECT_EQ(tokenizer.CountTokens(), 2u);
    EXPECT_EQ(tokenizer.GetNextToken(), ztString(L"value"));
    EXPECT_EQ(tokenizer.GetLastDelimiter(), L';');
    EXPECT_EQ(tokenizer.GetNextToken(), ztString(L"next"));
    // The last token ended with the string and not at a delimiter, which shows as a null
    // character.
    EXPECT_EQ(tokenizer.GetLastDelimiter(), L'\0');
    EXPECT_FALSE(tokenizer.HasMoreTokens());

    // Reinit replaces the text but keeps the delimiters, so the semicolon still splits.
    tokenizer.Reinit(L"x;y");
    EXPECT_EQ(tokenizer.GetNextToken(), ztString(L"x"));
    EXPECT_EQ(tokenizer.GetNextToken(), ztString(L"y"));
    EXPECT_FALSE(tokenizer.HasMoreTokens());
}

TEST(Tokenizer, UnsetTokenizerHasNoTokens)
{
    ztStringTokenizer tokenizer;
    EXPECT_FALSE(tokenizer.HasMoreTokens());
    EXPECT_EQ(tokenizer.GetNextToken(), ztString());
    EXPECT_EQ(tokenizer.CountTokens(), 0u);
}
