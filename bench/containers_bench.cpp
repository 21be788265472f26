// Containers against their standard-library counterparts, run side by side:
// appends to an int array, appends of short strings to a string array, and
// inserts and lookups in a string-keyed hash map. Each figure is the best
// of several runs.
#include "zt/array.h"
#include "zt/arraystring.h"
#include "zt/hashmap.h"
#include "support/bench_timing.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
using ztBench::BestMilliseconds;
using ztBench::Report;
// Each timed body stores a value computed from its container here. A volatile write has to happen,
// so the optimiser can't discard the work that leads to it.
volatile size_t g_sink;

std::vector<std::wstring> MakeTexts(size_t count, const wchar_t* prefix)
{
    std::vector<std::wstring> texts;
    texts.reserve(count);
    // With a 64-bit size_t the product doesn't wrap: i = 1 gives 2654435761 % 1000003 = 427799. As
    // 1000003 is prime and larger than the counts used here, the texts are all different.
    for (size_t i = 0; i < count; i++)
        texts.push_back(prefix + std::to_wstring(i * 2654435761u % 1000003u));
    return texts;
}

void BenchIntAppends()
{
    const int count = 10000000;
    const double zt = BestMilliseconds(
        [&]
        {
            ztArrayInt a;
            for (int i = 0; i < count; i++)
                a.Add(i);
            g_sink = a.GetCount() + size_t(a[count / 2]);
        });
    const double ref = BestMilliseconds(
        [&]
        {
            std::vector<int> v;
            for (int i = 0; i < count; i++)
                v.push_back(i);
            g_sink = v.size() + size_t(v[count / 2]);
        });
    Report("array_int_append_10M", zt, ref);
}

void BenchStringAppends()
{
    const size_t count = 1000000;
    // Short texts, as names and labels are: most fit no small-string buffer.
    const std::vector<std::wstring> texts = MakeTexts(1000, L"label");
    const double zt = BestMilliseconds(
        [&]
        {
            ztArrayString a;
            for (size_t i = 0; i < count; i++)
                a.Add(ztString(texts[i % 1000].c_str()));
            g_sink = a.GetCount() + a[count / 2].length();
        });
    const double ref = BestMilliseconds(
        [&]
        {
            std::vector<std::wstring> v;
            // Each string is built from c_str() rather than copied, which matches the ztString
            // side: it also starts from a character pointer.
            for (size_t i = 0; i < count; i++)
                v.push_back(std::wstring(texts[i % 1000].c_str()));
            g_sink = v.size() + v[count / 2].length();
        });
    Report("arraystring_append_1M", zt, ref);
}

// Inserts into a fresh map (growth included), then looks every key up.
template <typename Map, typename Key>
void FillAndFind(const std::vector<Key>& keys, double* insert, double* lookup)
{
    const size_t count = keys.size();
    *insert = BestMilliseconds(
        [&]
        {
            Map map;
            for (size_t i = 0; i < count; i++)
                map[keys[i]] = long(i);
            g_sink = map.size();
        });
    // Filled outside the timed part, so the lookup figure holds no insertion or growth.
    Map map;
    for (size_t i = 0; i < count; i++)
        map[keys[i]] = long(i);
    *lookup = BestMilliseconds(
        [&]
        {
            size_t sum = 0;
            // 7 shares no factor with the 1000000 keys, so the walk visits each key once, in steps
            // of seven: i = 142858 gives index 6. The iterator is dereferenced without an end
            // check, which relies on every key having been inserted above.
            for (size_t i = 0; i < count; i++)
                sum += size_t(map.find(keys[(i * 7) % count])->second);
            g_sink = sum;
        });
}

void BenchStringMap()
{
    const std::vector<std::wstring> texts = MakeTexts(1000000, L"key");
    // Converted once before any timing, so both maps get the same texts and the insert figure
    // leaves the conversion out.
    const std::vector<ztString> ztKeys(texts.begin(), texts.end());
    double ztInsert, ztLookup, refInsert, refLookup;
    FillAndFind<ztStringToNumHashMap>(ztKeys, &ztInsert, &ztLookup);
    FillAndFind<std::unordered_map<std::wstring, long>>(texts, &refInsert, &refLookup);
    Report("hashmap_string_insert_1M", ztInsert, refInsert);
    Report("hashmap_string_lookup_1M", ztLookup, refLookup);
}
} // namespace

int main()
{
    BenchIntAppends();
    BenchStringAppends();
    BenchStringMap();
    return 0;
}
