// ztFileName and the free path helpers.
#include "zt/filefn.h"
#include "zt/filename.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <direct.h>
#include <vector>

namespace
{

// One row of kDosSplitCases: a path and the parts expected from it.
struct DosSplitCase
{
    const wchar_t* path;
    // Uses the slashes of the path as written: SplitPath keeps them, while GetPath turns them into
    // backslashes.
    const wchar_t* dir;
    const wchar_t* name;
    const wchar_t* ext;
    // Separate from ext because a name such as "name." has an extension that is empty.
    bool hasExt;
};

#include "filename_cases.inc"

// Takes s by value, so the replacement works on a copy.
ztString Backslashed(ztString s)
{
    s.Replace(L"/", L"\\");
    return s;
}

// The brackets show where each directory begins and ends: <a><b> can't be mistaken for <ab>.
ztString Dirs(const ztFileName& fn)
{
    ztString all;
    for (const ztString& d : fn.GetDirs())
        all += L"<" + d + L">";
    return all;
}

// An unset variable gives an empty string, so callers can't tell it from an empty one.
ztString Env(const wchar_t* name)
{
    const wchar_t* v = _wgetenv(name);
    return v ? ztString(v) : ztString();
}

} // namespace

TEST(FileName, DosPathsSplitLikePythonNtpath)
{
    for (const DosSplitCase& c : kDosSplitCases)
    {
        ztString path, name, ext;
        ztFileName::SplitPath(c.path, &path, &name, &ext);
        EXPECT_EQ(path, ztString(c.dir)) << c.path;
        EXPECT_EQ(name, ztString(c.name)) << c.path;
        EXPECT_EQ(ext, ztString(c.ext)) << c.path;

        const ztFileName fn(c.path);
        EXPECT_EQ(fn.HasExt(), c.hasExt) << c.path;
        EXPECT_EQ(fn.GetPath(ztPATH_GET_VOLUME), Backslashed(c.dir)) << c.path;
        // Rebuilding the path from its parts must give back the input, apart from the slashes, so
        // no part is lost in the split.
        EXPECT_EQ(fn.GetFullPath(), Backslashed(c.path)) << c.path;
    }
}

TEST(FileName, ComponentsInEachFormat)
{
    // Some rows need care. In a UNC path the server is the volume and the share the first
    // directory. The leading dot of .bashrc starts a name, not an extension. A leading :: in the
    // Mac format means one level up and is stored as "..".
    struct
    {
        const wchar_t* path;
        ztPathFormat format;
        const wchar_t* volume;
        const wchar_t* dirs;
        const wchar_t* name;
        const wchar_t* ext;
        // A DOS path needs a volume to be absolute, so \dir\file is not. In the Unix format a
        // leading ~ counts as absolute.
        bool absolute;
        const wchar_t* fullPath;
    } const cases[] = {
        {L"C:\\dir\\file.txt", ztPATH_DOS, L"C", L"<dir>", L"file", L"txt", true,
         L"C:\\dir\\file.txt"},
        {L"\\\\server\\share\\file", ztPATH_DOS, L"server", L"<share>", L"file", L"", true,
         L"\\\\server\\share\\file"},
        {L"\\dir\\file", ztPATH_DOS, L"", L"<dir>", L"file", L"", false, L"\\dir\\file"},
        {L"\\\\?\\Volume{12345678-1234-1234-1234-123456789abc}\\dir\\f.x", ztPATH_DOS,
         L"Volume{12345678-1234-1234-1234-123456789abc}", L"<dir>", L"f", L"x", true,
         L"\\\\?\\Volume{12345678-1234-1234-1234-123456789abc}\\dir\\f.x"},
        {L"/home/user/.bashrc", ztPATH_UNIX, L"", L"<home><user>", L".bashrc", L"", true,
         L"/home/user/.bashrc"},
        {L"/dir.d/file", ztPATH_UNIX, L"", L"<dir.d>", L"file", L"", true, L"/dir.d/file"},
        {L"dir/", ztPATH_UNIX, L"", L"<dir>", L"", L"", false, L"dir/"},
        {L"~/docs/a.txt", ztPATH_UNIX, L"", L"<~><docs>", L"a", L"txt", true, L"~/docs/a.txt"},
        {L"::a:b", ztPATH_MAC, L"", L"<..><a>", L"b", L"", false, L"::a:b"},
        {L"disk:dir:file.c", ztPATH_MAC, L"", L"<disk><dir>", L"file", L"c", true,
         L"disk:dir:file.c"},
        {L"dev:[dir.sub]file.txt", ztPATH_VMS, L"dev", L"<dir><sub>", L"file", L"txt", true,
         L"dev:[dir.sub]file.txt"},
    };
    for (const auto& c : cases)
    {
        // The format is given again to IsAbsolute and GetFullPath below; without it they would use
        // the native one, which is DOS.
        const ztFileName fn(c.path, c.format);
        EXPECT_EQ(fn.GetVolume(), ztString(c.volume)) << c.path;
        EXPECT_EQ(Dirs(fn), ztString(c.dirs)) << c.path;
        EXPECT_EQ(fn.GetName(), ztString(c.name)) << c.path;
        EXPECT_EQ(fn.GetExt(), ztString(c.ext)) << c.path;
        EXPECT_EQ(fn.IsAbsolute(c.format), c.absolute) << c.path;
        EXPECT_EQ(fn.GetFullPath(c.format), ztString(c.fullPath)) << c.path;
    }
}

TEST(FileName, NamesAndDirectories)
{
    // A trailing dot counts as an extension of no length, and GetFullName has to put the dot back.
    ztFileName fn(L"name.", ztPATH_UNIX);
    EXPECT_TRUE(fn.HasExt());
    EXPECT_EQ(fn.GetExt(), ztString());
    EXPECT_EQ(fn.GetFullName(), ztString(L"name."));

    // Takes the whole text as a directory and clears the earlier name.
    fn.AssignDir(L"dir");
    EXPECT_EQ(Dirs(fn), ztString(L"<dir>"));
    EXPECT_TRUE(fn.GetName().empty());
    EXPECT_TRUE(fn.IsDir());

    // With two arguments the second is the full name; with three, name and extension come apart
    // and the dot is added.
    fn.Assign(L"C:\\base", L"file.tar.gz");
    EXPECT_EQ(fn.GetFullPath(), ztString(L"C:\\base\\file.tar.gz"));
    fn.Assign(L"C:\\base", L"file", L"txt");
    EXPECT_EQ(fn.GetFullPath(), ztString(L"C:\\base\\file.txt"));

    // Components with separators are refused silently.
    EXPECT_FALSE(fn.AppendDir(L"a\\b"));
    EXPECT_FALSE(fn.AppendDir(L""));
    // The colon is the volume separator, so it is refused like a backslash. None of the refused
    // parts shows up in the full path below.
    EXPECT_FALSE(fn.InsertDir(0, L"c:"));
    EXPECT_TRUE(fn.AppendDir(L"sub"));
    fn.PrependDir(L"top");
    EXPECT_EQ(fn.GetFullPath(), ztString(L"C:\\top\\base\\sub\\file.txt"));
    // Indexes start at 0: of top, base, sub this removes base.
    fn.RemoveDir(1);
    // Without ztPATH_GET_VOLUME the drive is left out, but the leading backslash stays because the
    // path is rooted.
    EXPECT_EQ(fn.GetPath(), ztString(L"\\top\\sub"));
    EXPECT_EQ(fn.GetPath(ztPATH_GET_SEPARATOR), ztString(L"\\top\\sub\\"));

    EXPECT_EQ(ztFileName::StripExtension(L"a.b.c"), ztString(L"a.b"));
    EXPECT_EQ(ztFileName::GetVolumeString(L'D'), ztString(L"D:\\"));
    // Flags of 0 leave off the separator that the default adds.
    EXPECT_EQ(ztFileName::GetVolumeString(L'D', 0), ztString(L"D:"));
    EXPECT_FALSE(ztFileName().IsOk());
    EXPECT_TRUE(ztFileName(L"x").IsOk());
}

TEST(FileName, FormatProperties)
{
    EXPECT_EQ(ztFileName::GetFormat(ztPATH_NATIVE), ztPATH_DOS);
    EXPECT_EQ(ztFileName::GetPathSeparators(ztPATH_DOS), ztString(L"\\/"));
    EXPECT_EQ(ztFileName::GetPathTerminators(ztPATH_VMS), ztString(L"]"));
    EXPECT_EQ(ztFileName::GetVolumeSeparator(ztPATH_UNIX), ztString());
    EXPECT_EQ(ztFileName::GetForbiddenChars(ztPATH_UNIX), ztString(L"*?"));
    EXPECT_EQ(ztFileName::GetForbiddenChars(ztPATH_MAC), ztString());
    // Without an argument the format is the native one, so this is the DOS set.
    EXPECT_EQ(ztFileName::GetForbiddenChars(), ztString(L"*?\\/:\"<>|"));
    EXPECT_TRUE(ztFileName::IsCaseSensitive(ztPATH_UNIX));
    EXPECT_FALSE(ztFileName::IsCaseSensitive(ztPATH_NATIVE));
    // A plain search of the separator string would find its terminating null, so this character
    // has to be ruled out.
    EXPECT_FALSE(ztFileName::IsPathSeparator(L'\0'));
    EXPECT_TRUE(ztFileName::IsPathSeparator(L'/'));
    EXPECT_FALSE(ztFileName::IsPathSeparator(L'\\', ztPATH_UNIX));
}

TEST(FileName, NormalizeDots)
{
    // A ".." cancels the directory before it. In a/../../b the first one cancels a and the second
    // has nothing left, so it stays and gives ../b. In a rooted path the surplus one is dropped,
    // since a root has no parent: /../b becomes /b.
    struct
    {
        const wchar_t* path;
        ztPathFormat format;
        const wchar_t* normalised;
    } const cases[] = {
        {L"a/../../b", ztPATH_UNIX, L"../b"},
        {L"/../b", ztPATH_UNIX, L"/b"},
        {L"../../b", ztPATH_UNIX, L"../../b"},
        {L"a/./b/../c/f.x", ztPATH_UNIX, L"a/c/f.x"},
        {L"C:\\a\\..\\..\\b\\.\\f", ztPATH_DOS, L"C:\\b\\f"},
    };
    for (const auto& c : cases)
    {
        ztFileName fn(c.path, c.format);
        // Only dots are asked for, so relative rows stay relative.
        EXPECT_TRUE(fn.Normalize(ztPATH_NORM_DOTS, ztString(), c.format));
        EXPECT_EQ(fn.GetFullPath(c.format), ztString(c.normalised)) << c.path;
    }
}

TEST(FileName, NormalizeAbsoluteCaseAndTilde)
{
    ztFileName fn(L"sub\\File.TXT");
    fn.Normalize(ztPATH_NORM_ABSOLUTE | ztPATH_NORM_DOTS, L"C:\\Base\\dir");
    EXPECT_EQ(fn.GetFullPath(), ztString(L"C:\\Base\\dir\\sub\\File.TXT"));
    // The drive letter is lowered along with the rest.
    fn.Normalize(ztPATH_NORM_CASE);
    EXPECT_EQ(fn.GetFullPath(), ztString(L"c:\\base\\dir\\sub\\file.txt"));

    // A rooted path without drive takes the base's drive only.
    ztFileName rooted(L"\\top\\f");
    rooted.Normalize(ztPATH_NORM_ABSOLUTE, L"D:\\other");
    EXPECT_EQ(rooted.GetFullPath(), ztString(L"D:\\top\\f"));

    const ztString home = ztFileName::GetHomeDir();
    ASSERT_FALSE(home.empty());
    // Parsed in the Unix format, so ~ becomes a directory of its own that can be replaced.
    ztFileName tilde(L"~/notes.txt", ztPATH_UNIX);
    tilde.Normalize(ztPATH_NORM_TILDE, ztString(), ztPATH_UNIX);
    // The home directory is a native path.
    EXPECT_EQ(tilde.GetFullPath(), ztFileName(home, L"notes.txt").GetFullPath());
}

TEST(FileName, NormalizeExpandsEnvironmentVariables)
{
    // Changes the environment of the whole process, and the value stays set after this test.
    _wputenv(L"ZT_FN_TEST=C:\\env dir");
    ztFileName fn(L"$(ZT_FN_TEST)\\f.txt");
    fn.Normalize(ztPATH_NORM_ENV_VARS);
    EXPECT_EQ(fn.GetFullPath(), ztString(L"C:\\env dir\\f.txt"));
    ztFileName unset(L"$ZT_FN_UNSET\\f.txt");
    unset.Normalize(ztPATH_NORM_ENV_VARS);
    // An unset variable keeps its text; it is not replaced by nothing.
    EXPECT_EQ(unset.GetFullPath(), ztString(L"$ZT_FN_UNSET\\f.txt"));
}

TEST(FileName, MakeRelativeTo)
{
    ztFileName fn(L"/a/c/d.txt", ztPATH_UNIX);
    // The shared a is dropped, the remaining b of the base turns into one "..", and c/d.txt
    // follows.
    EXPECT_TRUE(fn.MakeRelativeTo(L"/a/b", ztPATH_UNIX));
    EXPECT_EQ(fn.GetFullPath(ztPATH_UNIX), ztString(L"../c/d.txt"));

    ztFileName dir = ztFileName::DirName(L"/a/b", ztPATH_UNIX);
    EXPECT_TRUE(dir.MakeRelativeTo(L"/a/b", ztPATH_UNIX));
    // The same directory gives ".", not an empty list.
    EXPECT_EQ(Dirs(dir), ztString(L"<.>"));

    ztFileName other(L"D:\\x\\y.txt", ztPATH_DOS);
    // There is no relative way from one drive to another, so the call fails.
    EXPECT_FALSE(other.MakeRelativeTo(L"C:\\x", ztPATH_DOS));
    EXPECT_EQ(other.GetFullPath(), ztString(L"D:\\x\\y.txt")) << "unchanged";

    ztFileName dos(L"C:\\Work\\Src\\a.cpp", ztPATH_DOS);
    EXPECT_TRUE(dos.MakeRelativeTo(L"c:\\work\\include", ztPATH_DOS));
    EXPECT_EQ(dos.GetFullPath(), ztString(L"..\\Src\\a.cpp")) << "case does not matter in DOS";
}

TEST(FileName, SameAs)
{
    // Slashes, case and dots may all differ: Dir\.. cancels out before the comparison.
    EXPECT_TRUE(ztFileName(L"C:\\Dir\\..\\dir\\File.txt").SameAs(ztFileName(L"c:/dir/file.TXT")));
    EXPECT_FALSE(ztFileName(L"C:\\dir\\a.txt").SameAs(ztFileName(L"C:\\dir\\b.txt")));
}

TEST(FileName, ContractionReplacesOnlyWholeLeadingDirectories)
{
    // The value is also the beginning of C:\home\alice as text, but not as a directory.
    _wputenv(L"ZT_FN_BASE=C:\\home\\al");
    ztFileName alice(L"C:\\home\\alice\\f.txt");
    // Finding nothing to replace still counts as success; an unset or empty variable name, tested
    // below, does not.
    EXPECT_TRUE(alice.ReplaceEnvVariable(L"ZT_FN_BASE"));
    EXPECT_EQ(alice.GetFullPath(), ztString(L"C:\\home\\alice\\f.txt"));

    ztFileName al(L"C:\\home\\al\\f.txt");
    EXPECT_TRUE(al.ReplaceEnvVariable(L"ZT_FN_BASE"));
    EXPECT_EQ(al.GetFullPath(), ztString(L"$ZT_FN_BASE\\f.txt"));
    EXPECT_FALSE(al.ReplaceEnvVariable(L"ZT_FN_UNSET"));
    EXPECT_FALSE(al.ReplaceEnvVariable(L""));

    // ztContractPath writes the variable in braces, unlike ReplaceEnvVariable, and both results
    // come back with backslashes.
    EXPECT_EQ(ztContractPath(L"C:/home/al/x", L"ZT_FN_BASE"), ztString(L"${ZT_FN_BASE}\\x"));
    EXPECT_EQ(ztContractPath(L"C:/home/alice/x", L"ZT_FN_BASE"), ztString(L"C:\\home\\alice\\x"));

    const ztString home = ztFileName::GetHomeDir();
    ztFileName inHome(home + L"\\docs\\a.txt");
    EXPECT_TRUE(inHome.ReplaceHomeDir());
    EXPECT_EQ(inHome.GetFullPath(), ztString(L"~\\docs\\a.txt"));
    // A directory next to the home directory whose name merely continues it, so it must not be
    // shortened to ~.
    ztFileName besideHome(home + L"x\\a.txt");
    EXPECT_TRUE(besideHome.ReplaceHomeDir());
    EXPECT_EQ(besideHome.GetFullPath(), ztFileName(home + L"x\\a.txt").GetFullPath());
}

TEST(FileName, HumanReadableSizes)
{
    // The traditional and IEC conventions divide by 1024, SI by 1000: 1536 gives 1.5 either way,
    // but 1000 is 1.0 KB only in SI. Plain bytes have no decimals. TB is the largest unit, so 2000
    // TB isn't carried any further.
    struct
    {
        ztULongLong size;
        ztSizeConvention conv;
        const wchar_t* text;
    } const cases[] = {
        {1536, ztSIZE_CONV_TRADITIONAL, L"1.5 KB"},
        {1536, ztSIZE_CONV_IEC, L"1.5 KiB"},
        {1536, ztSIZE_CONV_SI, L"1.5 KB"},
        {1000, ztSIZE_CONV_SI, L"1.0 KB"},
        {1000, ztSIZE_CONV_TRADITIONAL, L"1000 B"},
        {3u << 20, ztSIZE_CONV_IEC, L"3.0 MiB"},
        {5ull << 30, ztSIZE_CONV_TRADITIONAL, L"5.0 GB"},
        {2000ull << 40, ztSIZE_CONV_TRADITIONAL, L"2000.0 TB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ztFileName::GetHumanReadableSize(c.size, L"n/a", 1, c.conv), ztString(c.text))
            << c.size;
    // Zero gives the failure text too, not "0 B".
    EXPECT_EQ(ztFileName::GetHumanReadableSize(0, L"n/a"), ztString(L"n/a"));
    EXPECT_EQ(ztFileName::GetHumanReadableSize(ztInvalidSize, L"n/a"), ztString(L"n/a"));
}

TEST(FileName, PlatformDirectories)
{
    const ztString scratch = Env(L"ZT_TEST_SCRATCH");
    ASSERT_FALSE(scratch.empty());
    const ztString saved = ztFileName::GetCwd();
    ASSERT_TRUE(ztFileName::SetCwd(scratch));
    // SameAs and not a string comparison, since the system may return another spelling of the same
    // directory.
    EXPECT_TRUE(ztFileName(ztFileName::GetCwd()).SameAs(ztFileName(scratch)));
    // The drive letter may come back in either case.
    EXPECT_TRUE(ztFileName::GetCwd(L"Z").StartsWith(L"Z:") ||
                ztFileName::GetCwd(L"Z").StartsWith(L"z:"));
    EXPECT_TRUE(ztFileName::SetCwd(saved));

    EXPECT_TRUE(ztFileName::DirExists(scratch));
    EXPECT_FALSE(ztFileName::FileExists(scratch));
    EXPECT_TRUE(ztFileName::DirExists(ztFileName::GetTempDir()));

    // The literal ends in two backslashes, and GetTempDir has to strip both.
    _wputenv((L"TMPDIR=" + scratch + L"\\\\").c_str());
    EXPECT_EQ(ztFileName::GetTempDir(), scratch);
    // An empty value removes the variable, so later calls don't see it.
    _wputenv(L"TMPDIR=");

    // The short form of an existing long name differs and leads back.
    const ztString longDir = scratch + L"\\a rather long directory name";
    // The result is ignored because the directory may be left from an earlier run.
    _wmkdir(longDir.c_str());
    ztFileName fn = ztFileName::DirName(longDir);
    const ztString shortPath = fn.GetShortPath();
    ztFileName shortName = ztFileName::DirName(shortPath);
    shortName.Normalize(ztPATH_NORM_LONG);
    // Only the way back to the long name is checked, so this also holds on a volume that keeps no
    // short names.
    EXPECT_EQ(shortName.GetPath(ztPATH_GET_VOLUME).Lower(), fn.GetPath(ztPATH_GET_VOLUME).Lower());
}

TEST(FileFn, PathHelpers)
{
    EXPECT_EQ(ztPathOnly(L"/file"), ztString(L"/"));
    // Without a slash the file is in the current directory of drive c, which is written "c:.".
    EXPECT_EQ(ztPathOnly(L"c:file"), ztString(L"c:."));
    EXPECT_EQ(ztPathOnly(L"file"), ztString());
    EXPECT_EQ(ztPathOnly(L"a\\b\\c"), ztString(L"a\\b"));
    // Far longer than MAX_PATH, to show that the length isn't limited.
    EXPECT_EQ(ztPathOnly(ztString(std::wstring(5000, L'x')) + L"\\f"),
              ztString(std::wstring(5000, L'x')));
    // Looser than ztFileName::IsAbsolute: a leading slash or a drive is enough here, even without
    // the other.
    EXPECT_TRUE(ztIsAbsolutePath(L"\\x"));
    EXPECT_TRUE(ztIsAbsolutePath(L"c:x"));
    EXPECT_FALSE(ztIsAbsolutePath(L"x\\y"));
    EXPECT_EQ(ztFileNameFromPath(L"C:\\d\\f.txt"), ztString(L"f.txt"));
    EXPECT_TRUE(ztEndsWithPathSeparator(L"a/"));
    EXPECT_FALSE(ztEndsWithPathSeparator(L""));

    // An array and not a pointer to a literal, because the helpers rewrite their argument in
    // place.
    wchar_t w[] = L"Dir\\Sub\\F.TXT";
    ztDos2UnixFilename(w);
    EXPECT_STREQ(w, L"dir/sub/f.txt");
    ztUnix2DosFilename(w);
    // The first call also lowered the case, which the way back can't restore.
    EXPECT_STREQ(w, L"dir\\sub\\f.txt");
    char b[] = ".hidden";
    ztStripExtension(b);
    // A dot at the very start doesn't begin an extension.
    EXPECT_STREQ(b, ".hidden");
    char c[] = "a.b.c";
    ztStripExtension(c);
    EXPECT_STREQ(c, "a.b");
}

TEST(FileFn, LegacyRewriters)
{
    // A path that cancels out completely becomes a single backslash, and a bare drive gains one.
    // The double backslash of a share and a trailing separator survive, and a leading ".." stays.
    struct
    {
        const wchar_t* in;
        const wchar_t* out;
    } const real[] = {
        {L"a/./b/../c", L"a\\c"},
        {L"a\\..", L"\\"},
        {L"X:", L"X:\\"},
        {L"C:/x/y/../z/", L"C:\\x\\z\\"},
        {L"\\\\srv\\share\\.\\f", L"\\\\srv\\share\\f"},
        {L"../a", L"..\\a"},
    };
    for (const auto& r : real)
        EXPECT_EQ(ztRealPath(r.in), ztString(r.out)) << r.in;
    // Any length works: no fixed buffer.
    EXPECT_EQ(ztRealPath(ztString(std::wstring(10000, L'a'))).length(), 10000u);

    _wputenv(L"ZT_FN_X=C:\\xx");
    // Blanks and the newline around the path are trimmed, the variable is expanded, and "." is
    // dropped.
    EXPECT_EQ(ztExpandPath(L"  ${ZT_FN_X}/sub/./f \n"), ztString(L"C:\\xx\\sub\\f"));
    // The second value is pasted in as it is; its drive doesn't restart the path.
    EXPECT_EQ(ztExpandPath(L"$(ZT_FN_X)/$ZT_FN_X"), ztString(L"C:\\xx\\C:\\xx"));
    // A backslash before the dollar prevents expansion and is itself removed.
    EXPECT_EQ(ztExpandPath(L"\\$ZT_FN_X"), ztString(L"$ZT_FN_X"));
    EXPECT_EQ(ztExpandPath(L"~\\a"), ztRealPath(ztFileName::GetHomeDir() + L"\\a"));

    EXPECT_EQ(ztCopyAbsolutePath(L"C:\\abs"), ztString(L"C:\\abs"));
    const ztString cwd = ztFileName::GetCwd();
    // The current directory ends in a separator when it is the root of a drive, and a second one
    // mustn't be added.
    EXPECT_EQ(ztCopyAbsolutePath(L"rel"),
              cwd + (ztEndsWithPathSeparator(cwd) ? L"" : L"\\") + L"rel");
}

TEST(FileFn, Wildcards)
{
    // A backslash makes the next character literal, so a\* matches a* but not ab. A star may match
    // nothing, as in a* with a, yet * alone doesn't match an empty text. *ab with aab needs a
    // second try, since the first a isn't followed by b. Case matters.
    struct
    {
        const wchar_t* pattern;
        const wchar_t* text;
        // When true, a wildcard can't match a dot at the start of the text: *.txt takes .txt only
        // when this is false.
        bool dotSpecial;
        bool match;
    } const cases[] = {
        {L"*.txt", L"a.txt", true, true},   {L"*.txt", L".txt", true, false},
        {L"*.txt", L".txt", false, true},   {L"a\\*", L"a*", true, true},
        {L"a\\*", L"ab", true, false},      {L"", L"", true, true},
        {L"", L"a", true, false},           {L"*", L"", true, false},
        {L"a?c", L"abc", true, true},       {L"a?c", L"ac", true, false},
        {L"a*b*c", L"aXXbYYc", true, true}, {L"a*b*c", L"aXXbYY", true, false},
        {L"*", L"anything", true, true},    {L"a*", L"a", true, true},
        {L"ab\\", L"ab", true, false},      {L"A.TXT", L"a.txt", true, false},
        {L"*ab", L"aab", true, true},       {L"*a*", L"bab", true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ztMatchWild(c.pattern, c.text, c.dotSpecial), c.match)
            << c.pattern << " " << c.text;

    EXPECT_TRUE(ztIsWild(L"a*"));
    EXPECT_TRUE(ztIsWild(L"[ab]"));
    EXPECT_TRUE(ztIsWild(L"{x}"));
    // Escaped, the star is an ordinary character.
    EXPECT_FALSE(ztIsWild(L"a\\*"));
    EXPECT_FALSE(ztIsWild(L"plain"));
}

TEST(FileFn, DialogFilters)
{
    // A filter is a list of descriptions and patterns in turn. A missing or empty description is
    // made from the pattern. A last piece without a partner is taken as a pattern, as with *.log,
    // but "Only|" keeps its description and gets an empty pattern.
    struct
    {
        const wchar_t* filter;
        std::vector<ztString> descriptions, patterns;
    } const cases[] = {
        {L"*.txt", {L"Files (*.txt)"}, {L"*.txt"}},
        {L"Text|*.txt|Images|*.png;*.bmp", {L"Text", L"Images"}, {L"*.txt", L"*.png;*.bmp"}},
        {L"Text|*.txt|*.log", {L"Text", L"Files (*.log)"}, {L"*.txt", L"*.log"}},
        {L"|*.c", {L"Files (*.c)"}, {L"*.c"}},
        {L"Only|", {L"Only"}, {L""}},
    };
    for (const auto& c : cases)
    {
        ztArrayString descriptions, filters;
        // Left in on purpose: the parser has to empty the arrays, or the count below would be one
        // too high.
        descriptions.Add(L"stale");
        const int n = ztParseCommonDialogsFilter(c.filter, descriptions, filters);
        EXPECT_EQ(static_cast<size_t>(n), c.patterns.size()) << c.filter;
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(descriptions.size(), c.descriptions.size()) << c.filter;
        ASSERT_EQ(filters.size(), c.patterns.size()) << c.filter;
        for (size_t i = 0; i < filters.size(); ++i)
        {
            EXPECT_EQ(descriptions[i], c.descriptions[i]) << c.filter;
            EXPECT_EQ(filters[i], c.patterns[i]) << c.filter;
        }
    }
}

TEST(FileFn, PathListFindsFilesInOrder)
{
    const ztString data = Env(L"ZT_TEST_DATA");
    const ztString scratch = Env(L"ZT_TEST_SCRATCH");
    ASSERT_FALSE(scratch.empty());
    const ztString first = scratch + L"\\pl_first", second = scratch + L"\\pl_second";
    _wmkdir(first.c_str());
    _wmkdir(second.c_str());
    // Only the second directory gets the file, so a search has to go past the first.
    FILE* f = _wfopen((second + L"\\target.txt").c_str(), L"w");
    ASSERT_NE(f, nullptr);
    fclose(f);

    ztPathList list;
    EXPECT_TRUE(list.Add(first));
    EXPECT_TRUE(list.Add(second));
    // Another spelling of a directory already listed: the call succeeds, but the count stays at 2.
    EXPECT_TRUE(list.Add(first + L"\\"));
    EXPECT_EQ(list.GetCount(), 2u) << "no duplicates";
    EXPECT_EQ(ztFileName(list.FindValidPath(L"target.txt")).GetFullPath().Lower(),
              ztFileName(second + L"\\target.txt").GetFullPath().Lower());
    EXPECT_EQ(list.FindValidPath(L"C:\\elsewhere\\target.txt").Lower(),
              (list[1] + L"\\target.txt").Lower())
        << "an absolute name is looked up by its name";
    EXPECT_TRUE(list.FindValidPath(L"missing.txt").empty());
    EXPECT_TRUE(ztIsAbsolutePath(list.FindAbsoluteValidPath(L"target.txt")));

    // The empty entries after the last semicolons must not be added.
    _wputenv((L"ZT_FN_LIST=" + first + L";" + second + L";;").c_str());
    ztPathList fromEnv;
    EXPECT_TRUE(fromEnv.AddEnvList(L"ZT_FN_LIST"));
    EXPECT_EQ(fromEnv.GetCount(), 2u);
    EXPECT_FALSE(fromEnv.AddEnvList(L"ZT_FN_UNSET"));
}
