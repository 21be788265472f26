// ztFileName: a file name split into volume, directories, name and
// extension, in the path syntaxes of several systems.
#ifndef ZT_FILENAME_H
#define ZT_FILENAME_H

#include "zt/arraystring.h"
#include "zt/defs.h"
#include "zt/fileops.h"
#include "zt/string.h"

// Keeps a path as separate parts and rebuilds text from them when asked: constructors hand over to
// Assign, setters change single members, and GetPath and GetFullPath give strings back. The inline
// file-system tests and SetCwd build such a string and pass it to a static overload taking plain
// text, so objects and bare strings share one implementation. The syntax is not stored in the
// object, so a caller working in a non-native syntax has to pass its ztPathFormat on each call.
// Presence of an extension is tracked apart from its text.
class ztFile;
class ztFFile;

// ztPATH_NATIVE is 0 and ztPATH_DOS is 3, so the two compare unequal although they mean the same
// syntax here.
enum ztPathFormat
{
    ztPATH_NATIVE = 0, // ztPATH_DOS here
    ztPATH_UNIX,
    ztPATH_MAC,
    ztPATH_DOS,
    ztPATH_VMS,

    // Same value as ztPATH_DOS, so one switch cannot have a case for both.
    ztPATH_WIN = ztPATH_DOS,
    ztPATH_MAX
};

// Flags of GetPath.
enum
{
    // Bits to be combined. GetPathWithSep sets both (0x0003); DirExists and SetCwd set just this
    // one, so that the string given to the file system keeps its volume.
    ztPATH_GET_VOLUME = 0x0001,
    ztPATH_GET_SEPARATOR = 0x0002
};

// Flags of Normalize.
enum ztPathNormalize
{
    ztPATH_NORM_ENV_VARS = 0x0001,
    ztPATH_NORM_DOTS = 0x0002,
    ztPATH_NORM_TILDE = 0x0004,
    ztPATH_NORM_CASE = 0x0008,
    ztPATH_NORM_ABSOLUTE = 0x0010,
    ztPATH_NORM_LONG = 0x0020,
    ztPATH_NORM_SHORTCUT = 0x0040,
    // Works out as 0x00F7: the bits above except 0x0008. Normalize uses it by default, so
    // ztPATH_NORM_CASE has to be requested explicitly.
    ztPATH_NORM_ALL = 0x00FF & ~ztPATH_NORM_CASE
};

// The first and last conventions share the label "KB", so the printed text does not tell the base:
// 10240 bytes are 10 units in one and 10.24 in the other.
enum ztSizeConvention
{
    ztSIZE_CONV_TRADITIONAL, // 1024-based, "KB"
    ztSIZE_CONV_IEC,         // 1024-based, "KiB"
    ztSIZE_CONV_SI           // 1000-based, "KB"
};

// All bits set, the largest value of the type. Test for it before comparing or adding sizes, since
// a failed measurement otherwise passes for a huge file; 0 stays free for an empty one.
constexpr ztULongLong ztInvalidSize = ~0ull;

// Flags of Mkdir.
enum
{
    ztPATH_MKDIR_FULL = 0x0001 // create the missing parents too
};

// Flags of Rmdir.
enum
{
    ztPATH_RMDIR_FULL = 0x0001,     // remove empty subdirectories first
    ztPATH_RMDIR_RECURSIVE = 0x0002 // remove everything below
};

class ZTDLLIMPEXP ztFileName
{
public:
    // m_relative and m_hasExt have no initialisers, so their first values must come from this
    // call, as they must from Assign in the constructors below.
    ztFileName() { Clear(); }
    ztFileName(const ztFileName& other) = default;
    ztFileName& operator=(const ztFileName& other) = default;
    // Not explicit, so a plain string converts to ztFileName wherever one is expected, including
    // the right side of == and !=.
    ztFileName(const ztString& fullpath, ztPathFormat format = ztPATH_NATIVE)
    {
        Assign(fullpath, format);
    }
    ztFileName(const ztString& path, const ztString& name, ztPathFormat format = ztPATH_NATIVE)
    {
        Assign(path, name, format);
    }
    ztFileName(const ztString& path, const ztString& name, const ztString& ext,
               ztPathFormat format = ztPATH_NATIVE)
    {
        Assign(path, name, ext, format);
    }
    // The volume comes first only when four strings are given; with three, the first is the path.
    ztFileName(const ztString& volume, const ztString& path, const ztString& name,
               const ztString& ext, ztPathFormat format = ztPATH_NATIVE)
    {
        Assign(volume, path, name, ext, format);
    }

    // Assignment.
    void Assign(const ztFileName& other) { *this = other; }
    void Assign(const ztString& fullpath, ztPathFormat format = ztPATH_NATIVE);
    void Assign(const ztString& volume, const ztString& path, const ztString& name,
                const ztString& ext, bool hasExt, ztPathFormat format = ztPATH_NATIVE);
    void Assign(const ztString& volume, const ztString& path, const ztString& name,
                const ztString& ext, ztPathFormat format = ztPATH_NATIVE)
    {
        // An empty ext counts as no extension here. To record an extension that is present but
        // empty, call the overload with the bool.
        Assign(volume, path, name, ext, !ext.empty(), format);
    }
    void Assign(const ztString& path, const ztString& name, ztPathFormat format = ztPATH_NATIVE);
    void Assign(const ztString& path, const ztString& name, const ztString& ext,
                ztPathFormat format = ztPATH_NATIVE);
    void AssignDir(const ztString& dir, ztPathFormat format = ztPATH_NATIVE);
    void AssignCwd(const ztString& volume = ztString());
    void AssignHomeDir();
    void Clear();

    static ztFileName FileName(const ztString& file, ztPathFormat format = ztPATH_NATIVE);
    static ztFileName DirName(const ztString& dir, ztPathFormat format = ztPATH_NATIVE);

    // Not empty: some directory, name or extension, or absolute.
    bool IsOk() const;

    // Questions the file system answers.
    bool FileExists() const { return FileExists(GetFullPath()); }
    static bool FileExists(const ztString& file);
    // Asks about the directory part only: with directory "a" and name "b" it tests "a", even if
    // "b" is itself a directory. FileExists and Exists use the full path instead.
    bool DirExists() const { return DirExists(GetPath(ztPATH_GET_VOLUME)); }
    static bool DirExists(const ztString& dir);
    bool Exists() const { return Exists(GetFullPath()); }
    static bool Exists(const ztString& path);

    // Directories. A recursive removal refuses wildcards and roots (drives,
    // shares, volumes) and removes links in the tree, never their targets.
    bool Mkdir(int perm = ztS_DIR_DEFAULT, int flags = 0) const;
    static bool Mkdir(const ztString& dir, int perm = ztS_DIR_DEFAULT, int flags = 0);
    bool Rmdir(int flags = 0) const;
    static bool Rmdir(const ztString& dir, int flags = 0);

    // Access and modification time set to now, in whole seconds.
    bool Touch() const;
    // The size of a file, ztInvalidSize when it cannot be measured.
    ztULongLong GetSize() const;
    static ztULongLong GetSize(const ztString& file);
    ztString GetHumanReadableSize(const ztString& nullsize = ztString(), int precision = 1,
                                  ztSizeConvention conv = ztSIZE_CONV_TRADITIONAL) const;

    // The target (and arguments) of a shell link, a ".lnk" file.
    bool GetShortcutTarget(const ztString& shortcutPath, ztString& targetFilename,
                           ztString* arguments = nullptr) const;

    // A new unique file named after prefix (see ztCreateTempFileName).
    static ztString CreateTempFileName(const ztString& prefix, ztFile* fileTemp = nullptr);
    // fileTemp has no default here, so a call with the prefix alone picks the ztFile overload. A
    // bare nullptr would fit both and not compile.
    static ztString CreateTempFileName(const ztString& prefix, ztFFile* fileTemp);
    // The same, assigned to this object; cleared on failure.
    void AssignTempFileName(const ztString& prefix);
    void AssignTempFileName(const ztString& prefix, ztFile* fileTemp);
    void AssignTempFileName(const ztString& prefix, ztFFile* fileTemp);

    static ztString GetCwd(const ztString& volume = ztString());
    static bool SetCwd(const ztString& cwd);
    bool SetCwd() const { return SetCwd(GetPath(ztPATH_GET_VOLUME)); }
    static ztString GetHomeDir();
    static ztString GetTempDir();

    // Operations.
    bool Normalize(int flags = ztPATH_NORM_ALL, const ztString& cwd = ztString(),
                   ztPathFormat format = ztPATH_NATIVE);
    bool MakeAbsolute(const ztString& cwd = ztString(), ztPathFormat format = ztPATH_NATIVE)
    {
        // Flags 0x0016: environment variables, long names and shortcuts are not requested, unlike
        // in a default Normalize.
        return Normalize(ztPATH_NORM_DOTS | ztPATH_NORM_ABSOLUTE | ztPATH_NORM_TILDE, cwd, format);
    }
    bool MakeRelativeTo(const ztString& pathBase = ztString(), ztPathFormat format = ztPATH_NATIVE);
    bool ReplaceEnvVariable(const ztString& envname,
                            const ztString& replacementFmtString = ztString(L"$%s"),
                            ztPathFormat format = ztPATH_NATIVE);
    bool ReplaceHomeDir(ztPathFormat format = ztPATH_NATIVE);

    bool SameAs(const ztFileName& filepath, ztPathFormat format = ztPATH_NATIVE) const;
    // Compares in the native syntax; for another one call SameAs with the format.
    bool operator==(const ztFileName& filename) const { return SameAs(filename); }
    bool operator!=(const ztFileName& filename) const { return !SameAs(filename); }

    bool IsAbsolute(ztPathFormat format = ztPATH_NATIVE) const;
    bool IsRelative(ztPathFormat format = ztPATH_NATIVE) const { return !IsAbsolute(format); }
    // Judged from the stored parts alone, without asking the file system. An extension that is
    // present but empty makes it false.
    bool IsDir() const { return m_name.empty() && m_ext.empty() && !m_hasExt; }

    // Directory components: a component must be non-empty and hold no
    // volume or path separator, else it is ignored.
    bool AppendDir(const ztString& dir);
    void PrependDir(const ztString& dir);
    bool InsertDir(size_t before, const ztString& dir);
    void RemoveDir(size_t pos);
    // Positions count from 0, so with three directories this passes 2.
    void RemoveLastDir() { RemoveDir(GetDirCount() - 1); }
    size_t GetDirCount() const { return m_dirs.size(); }
    // Refers to the member itself, so it follows later changes and must not outlive the object;
    // the name, extension and volume getters return copies.
    const ztArrayString& GetDirs() const { return m_dirs; }

    // Components.
    void SetExt(const ztString& ext)
    {
        m_ext = ext;
        // An empty string therefore acts like ClearExt; only SetEmptyExt keeps the flag set
        // without text.
        m_hasExt = !m_ext.empty();
    }
    void ClearExt()
    {
        m_ext.clear();
        m_hasExt = false;
    }
    void SetEmptyExt()
    {
        m_ext.clear();
        // Tells "name." from "name", which have the same empty m_ext.
        m_hasExt = true;
    }
    ztString GetExt() const { return m_ext; }
    bool HasExt() const { return m_hasExt; }
    // Stored unsplit: "a.txt" goes whole into m_name and the extension members keep their old
    // values.
    void SetName(const ztString& name) { m_name = name; }
    ztString GetName() const { return m_name; }
    bool HasName() const { return !m_name.empty(); }
    void SetVolume(const ztString& volume) { m_volume = volume; }
    ztString GetVolume() const { return m_volume; }
    bool HasVolume() const { return !m_volume.empty(); }
    void SetFullName(const ztString& fullname);
    ztString GetFullName() const;
    void SetPath(const ztString& path, ztPathFormat format = ztPATH_NATIVE);

    ztString GetPath(int flags = 0, ztPathFormat format = ztPATH_NATIVE) const;
    ztString GetPathWithSep(ztPathFormat format = ztPATH_NATIVE) const
    {
        return GetPath(ztPATH_GET_VOLUME | ztPATH_GET_SEPARATOR, format);
    }
    ztString GetFullPath(ztPathFormat format = ztPATH_NATIVE) const;

    // The platform's long and short forms of the full path (the path itself
    // when the file system cannot say).
    ztString GetLongPath() const;
    ztString GetShortPath() const;

    static ztString GetHumanReadableSize(ztULongLong size, const ztString& nullsize = ztString(),
                                         int precision = 1,
                                         ztSizeConvention conv = ztSIZE_CONV_TRADITIONAL);

    // Path syntax.
    static ztPathFormat GetFormat(ztPathFormat format = ztPATH_NATIVE);
    static ztString GetForbiddenChars(ztPathFormat format = ztPATH_NATIVE);
    static ztString GetVolumeSeparator(ztPathFormat format = ztPATH_NATIVE);
    static wchar_t GetPathSeparator(ztPathFormat format = ztPATH_NATIVE);
    static ztString GetPathSeparators(ztPathFormat format = ztPATH_NATIVE);
    static ztString GetPathTerminators(ztPathFormat format = ztPATH_NATIVE);
    static bool IsCaseSensitive(ztPathFormat format = ztPATH_NATIVE);
    static bool IsPathSeparator(wchar_t ch, ztPathFormat format = ztPATH_NATIVE);
    static bool IsMSWUniqueVolumeNamePath(const ztString& path,
                                          ztPathFormat format = ztPATH_NATIVE);
    // The drive letter, ':' and, with ztPATH_GET_SEPARATOR, a backslash.
    static ztString GetVolumeString(wchar_t drive, int flags = ztPATH_GET_SEPARATOR);

    // Splitting.
    static void SplitVolume(const ztString& fullpathWithVolume, ztString* volume, ztString* path,
                            ztPathFormat format = ztPATH_NATIVE);
    static void SplitPath(const ztString& fullpath, ztString* volume, ztString* path,
                          ztString* name, ztString* ext, bool* hasExt = nullptr,
                          ztPathFormat format = ztPATH_NATIVE);
    // Lets a caller give a format without a hasExt pointer. The format has no default, so that
    // five-argument calls resolve to the overload above.
    static void SplitPath(const ztString& fullpath, ztString* volume, ztString* path,
                          ztString* name, ztString* ext, ztPathFormat format)
    {
        SplitPath(fullpath, volume, path, name, ext, nullptr, format);
    }
    // The volume stays part of the path.
    static void SplitPath(const ztString& fullpath, ztString* path, ztString* name, ztString* ext,
                          ztPathFormat format = ztPATH_NATIVE);
    static ztString StripExtension(const ztString& fullpath);

private:
    static bool IsValidDirComponent(const ztString& dir);

    ztString m_volume;
    // One component per element, in order and without separators.
    ztArrayString m_dirs;
    ztString m_name;
    ztString m_ext;
    // Needed because the components alone cannot tell "a\b" from "\a\b".
    bool m_relative;
    // The extension setters never leave it false while m_ext holds text.
    bool m_hasExt;
};

#endif // ZT_FILENAME_H
