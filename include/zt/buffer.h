// Reference-counted character buffers in which converted text is handed out.
//
// A buffer holds one pointer to a shared data block. Copies share the block;
// the last release frees the characters (when owned) and the block. Empty
// buffers share one static block that is never counted: every block with
// characters has a non-null pointer, so the static one is recognised by its
// null pointer, whichever module's copy of it a buffer happens to hold.
#ifndef ZT_BUFFER_H
#define ZT_BUFFER_H

#include "zt/defs.h"

#include <cstdlib>
#include <cstring>

template <typename T> class ztScopedCharTypeBuffer
{
public:
    typedef T CharType;

    ztScopedCharTypeBuffer() : m_data(GetNullData()) {}
    ztScopedCharTypeBuffer(const ztScopedCharTypeBuffer& src) : m_data(src.m_data) { IncRef(); }
    ztScopedCharTypeBuffer& operator=(const ztScopedCharTypeBuffer& src)
    {
        if (&src != this)
        {
            DecRef();
            m_data = src.m_data;
            IncRef();
        }
        return *this;
    }
    ~ztScopedCharTypeBuffer() { DecRef(); }

    // Wraps characters the caller keeps alive (the buffer never frees them).
    static const ztScopedCharTypeBuffer CreateNonOwned(const T* str, size_t len = size_t(-1))
    {
        ztScopedCharTypeBuffer buf;
        if (str)
            buf.m_data = NewData(const_cast<T*>(str), len == size_t(-1) ? StrLen(str) : len, false);
        return buf;
    }
    // Takes characters allocated with malloc; they are freed with free().
    static const ztScopedCharTypeBuffer CreateOwned(T* str, size_t len = size_t(-1))
    {
        ztScopedCharTypeBuffer buf;
        if (str)
            buf.m_data = NewData(str, len == size_t(-1) ? StrLen(str) : len, true);
        return buf;
    }

    // Gives up the characters (the caller frees them); the buffer becomes empty.
    // Returns null when the characters are shared or borrowed.
    T* release() const
    {
        if (IsNull() || !m_data->m_owned || m_data->m_ref != 1)
            return nullptr;
        T* p = m_data->m_str;
        m_data->m_str = nullptr;
        delete m_data;
        const_cast<ztScopedCharTypeBuffer*>(this)->m_data = GetNullData();
        return p;
    }

    void reset()
    {
        DecRef();
        m_data = GetNullData();
    }

    T* data() { return m_data->m_str; }
    const T* data() const { return m_data->m_str; }
    operator const T*() const { return data(); }
    T operator[](size_t n) const { return data()[n]; }
    size_t length() const { return m_data->m_length; }

protected:
    struct Data
    {
        T* m_str;
        size_t m_length;
        // Wide enough that no number of copies can wrap it.
        size_t m_ref;
        bool m_owned;
    };

    static Data* GetNullData()
    {
        // Constant: nothing ever writes to it, and the compiler may rely on
        // its null pointer when it follows a buffer through its life.
        static const Data s_null = {nullptr, 0, 1, true};
        return const_cast<Data*>(&s_null);
    }
    static Data* NewData(T* str, size_t len, bool owned) { return new Data{str, len, 1, owned}; }
    static size_t StrLen(const T* s)
    {
        size_t n = 0;
        while (s[n])
            ++n;
        return n;
    }

    bool IsNull() const { return m_data->m_str == nullptr; }
    void IncRef()
    {
        if (!IsNull())
            ++m_data->m_ref;
    }
    void DecRef()
    {
        if (IsNull())
            return;
        if (--m_data->m_ref == 0)
            Free(m_data);
        m_data = GetNullData();
    }
    // Kept out of line: the compiler cannot follow a reference count and
    // would otherwise see every release as a possible free.
    __attribute__((noinline)) static void Free(Data* data)
    {
        if (data->m_owned)
            std::free(data->m_str);
        delete data;
    }

    // Makes this buffer own its characters, copying borrowed ones (with the
    // terminator) into new memory. False when the copy cannot be allocated.
    bool MakeOwnedCopyOf(const ztScopedCharTypeBuffer& src)
    {
        if (src.IsNull())
        {
            reset();
            return true;
        }
        if (src.m_data->m_owned)
        {
            *this = src;
            return true;
        }
        const size_t len = src.m_data->m_length;
        if (len >= size_t(-1) / sizeof(T))
            return false;
        T* copy = static_cast<T*>(std::malloc((len + 1) * sizeof(T)));
        if (!copy)
            return false;
        std::memcpy(copy, src.m_data->m_str, len * sizeof(T));
        copy[len] = T(0);
        DecRef();
        m_data = NewData(copy, len, true);
        return true;
    }

    Data* m_data;
};

typedef ztScopedCharTypeBuffer<char> ztScopedCharBuffer;
typedef ztScopedCharTypeBuffer<wchar_t> ztScopedWCharBuffer;

// A buffer that always owns its characters.
template <typename T> class ztCharTypeBuffer : public ztScopedCharTypeBuffer<T>
{
    typedef ztScopedCharTypeBuffer<T> Base;

public:
    // Copies the characters (up to len, or to the terminator).
    ztCharTypeBuffer(const T* str = nullptr, size_t len = size_t(-1))
    {
        if (str)
            Assign(str, len == size_t(-1) ? Base::StrLen(str) : len);
    }
    // Room for len characters and a terminator, zero-filled.
    explicit ztCharTypeBuffer(size_t len)
    {
        if (len < size_t(-1) / sizeof(T))
        {
            T* p = static_cast<T*>(std::calloc(len + 1, sizeof(T)));
            if (p)
                this->m_data = Base::NewData(p, len, true);
        }
    }
    ztCharTypeBuffer(const Base& src) { this->MakeOwnedCopyOf(src); }
    ztCharTypeBuffer(const ztCharTypeBuffer& src) : Base(src) {}
    ztCharTypeBuffer& operator=(const ztCharTypeBuffer& src)
    {
        Base::operator=(src);
        return *this;
    }
    ztCharTypeBuffer& operator=(const Base& src)
    {
        this->MakeOwnedCopyOf(src);
        return *this;
    }
    ztCharTypeBuffer& operator=(const T* str)
    {
        this->reset();
        if (str)
            Assign(str, Base::StrLen(str));
        return *this;
    }

    // Grows (or shrinks) the storage to len characters plus a terminator;
    // the characters are unshared first. False when memory runs out.
    bool extend(size_t len)
    {
        if (len >= size_t(-1) / sizeof(T))
            return false;
        if (this->IsNull() || this->m_data->m_ref != 1 || !this->m_data->m_owned)
        {
            ztCharTypeBuffer copy(len);
            if (copy.IsNull())
                return false;
            const size_t keep = this->length() < len ? this->length() : len;
            if (keep)
                std::memcpy(copy.data(), this->data(), keep * sizeof(T));
            *this = copy;
            return true;
        }
        T* p = static_cast<T*>(std::realloc(this->m_data->m_str, (len + 1) * sizeof(T)));
        if (!p)
            return false;
        p[len] = T(0);
        this->m_data->m_str = p;
        this->m_data->m_length = len;
        return true;
    }
    bool shrink(size_t len)
    {
        if (len > this->length())
            return false;
        return extend(len);
    }
    // Records a length that the caller has written (no reallocation).
    void SetLength(size_t len)
    {
        if (this->IsNull() || len > this->m_data->m_length)
            return;
        this->m_data->m_length = len;
        this->m_data->m_str[len] = T(0);
    }

private:
    void Assign(const T* str, size_t len)
    {
        if (len >= size_t(-1) / sizeof(T))
            return;
        T* p = static_cast<T*>(std::malloc((len + 1) * sizeof(T)));
        if (!p)
            return;
        std::memcpy(p, str, len * sizeof(T));
        p[len] = T(0);
        this->m_data = Base::NewData(p, len, true);
    }
};

class ztCharBuffer : public ztCharTypeBuffer<char>
{
public:
    using ztCharTypeBuffer<char>::ztCharTypeBuffer;
    using ztCharTypeBuffer<char>::operator=;
    ztCharBuffer(const ztCharTypeBuffer<char>& src) : ztCharTypeBuffer<char>(src) {}
    ztCharBuffer(const ztScopedCharBuffer& src) : ztCharTypeBuffer<char>(src) {}
};

class ztWCharBuffer : public ztCharTypeBuffer<wchar_t>
{
public:
    using ztCharTypeBuffer<wchar_t>::ztCharTypeBuffer;
    using ztCharTypeBuffer<wchar_t>::operator=;
    ztWCharBuffer(const ztCharTypeBuffer<wchar_t>& src) : ztCharTypeBuffer<wchar_t>(src) {}
    ztWCharBuffer(const ztScopedWCharBuffer& src) : ztCharTypeBuffer<wchar_t>(src) {}
};

#endif // ZT_BUFFER_H
