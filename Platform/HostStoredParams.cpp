// Parameter lists as the host model keeps them: shared layouts and each list's values in one block.
#include "HostStoredParams.hpp"

#include "HostState.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace HostModel {

namespace {

// Packs a parameter list into a shared layout and one block of UTF-16 units, and unpacks it again
// as a list or as an API handle. ParamLayouts::Intern supplies the layout, the StoredParams
// constructor writes the block, and List and ToHandle walk both in step through a ValueReader. The
// block holds the raw bytes of every number first, then every text behind its length, both in
// parameter order. It stores no offsets, so readers depend on the layout's counts and must take
// the texts strictly in order. The constructor does not check the layout, which must come from a
// list of the same shape.
constexpr std::size_t kNumberUnits = sizeof(double) / sizeof(char16_t);
constexpr std::size_t kLengthUnits = sizeof(UInt32) / sizeof(char16_t);

// Comparing bytes makes a NaN equal to itself and keeps 0.0 apart from -0.0, so lists sharing a
// layout get their limits back bit for bit.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameValue(const API_VLNumType& a, const API_VLNumType& b)
{
    return SameBits(a.value, b.value) && a.lowerLimit == b.lowerLimit && a.upperLimit == b.upperLimit &&
           a.lowerEqual == b.lowerEqual && a.upperEqual == b.upperEqual && SameBits(a.lowerValue, b.lowerValue) &&
           SameBits(a.upperValue, b.upperValue);
}

// The shape's own numbers and texts were cleared, so the value counts are compared through counts.
// The four-iterator std::equal also returns false when the value lists differ in length.
bool SameShape(const HostLibParam& shape, const ParamLayout::Counts& counts, const HostLibParam& param)
{
    return shape.type == param.type && shape.isArray == param.isArray && shape.dim1 == param.dim1 &&
           shape.dim2 == param.dim2 && shape.flags == param.flags && counts.numbers == param.numbers.size() &&
           counts.texts == param.texts.size() && shape.name == param.name && shape.description == param.description &&
           std::equal(shape.numValueList.begin(), shape.numValueList.end(), param.numValueList.begin(),
                      param.numValueList.end(), SameValue) &&
           shape.textValueList == param.textValueList;
}

// The handle entry of a parameter but for its value.
void FillEntry(const HostLibParam& param, std::size_t position, API_AddParType& entry)
{
    entry.typeID = param.type;
    entry.typeMod = param.isArray ? API_ParArray : API_ParSimple;
    // Entries count from 1, so the parameter at position 0 gets index 1.
    entry.index = static_cast<short>(position + 1);
    // strncpy adds no NUL to a name that fills the limit; the terminator is then the zero byte
    // left by the memset in ParamLayout's constructor.
    std::strncpy(entry.name, param.name.c_str(), API_NameLen - 1);
    CopyUStr(entry.uDescname, API_UniLongNameLen, param.description);
    entry.dim1 = param.dim1;
    entry.dim2 = param.dim2;
    entry.flags = param.flags;
}

// Reads the values of a list's block in order.
class ValueReader {
public:
    // Texts begin right after the numbers: with 3 numbers of 4 units each, the first text's length
    // is at unit 12.
    ValueReader(const std::u16string& values, std::size_t numberCount)
        : values_(values), text_(numberCount * kNumberUnits)
    {
    }

    double Number(std::size_t index) const
    {
        double value = 0.0;
        // Copied byte by byte because a buffer of char16_t need not be aligned for a double.
        std::memcpy(&value, values_.data() + index * kNumberUnits, sizeof value);
        return value;
    }

    // The numbers from index on, as bytes.
    const void* Numbers(std::size_t index) const { return values_.data() + index * kNumberUnits; }

    // Returns a view into the block and moves on to the next text: "AB" advances the cursor by 2 +
    // 2 units. There is no end check, so callers may ask only for as many texts as the layout
    // counts.
    std::u16string_view NextText()
    {
        UInt32 length = 0;
        std::memcpy(&length, values_.data() + text_, sizeof length);
        const std::u16string_view text(values_.data() + text_ + kLengthUnits, length);
        text_ += kLengthUnits + length;
        return text;
    }

private:
    const std::u16string& values_;
    std::size_t text_;
};

// Cells without a number stay 0.0 because the memory is allocated cleared, and numbers beyond the
// cells are left out. A 2 by 3 array with 4 numbers gets 4 copied and 2 zeros.
GSHandle NumberArrayHandle(const ValueReader& reader, std::size_t first, std::size_t have, std::size_t cells)
{
    GSHandle handle = BMAllocateHandle(static_cast<GSSize>(cells * sizeof(double)), ALLOCATE_CLEAR, 0);
    if (handle == nullptr) return nullptr;
    const std::size_t copied = std::min(cells, have);
    if (copied > 0) std::memcpy(*handle, reader.Numbers(first), copied * sizeof(double));
    return handle;
}

// The texts one after another, each ending in a NUL; cells past the list's texts are empty. Reads the first
// cells texts of the list.
GSHandle TextArrayHandle(ValueReader& reader, std::size_t have, std::size_t cells)
{
    std::u16string all;
    // For 3 cells and the texts "A" and "BC" this builds A, NUL, B, C, NUL, NUL: 6 units, 12
    // bytes.
    for (std::size_t i = 0; i < cells; ++i) {
        if (i < have) all += reader.NextText();
        all.push_back(u'\0');
    }
    GSHandle handle = BMAllocateHandle(static_cast<GSSize>(all.size() * sizeof(char16_t)), ALLOCATE_CLEAR, 0);
    if (handle != nullptr && !all.empty()) std::memcpy(*handle, all.data(), all.size() * sizeof(char16_t));
    return handle;
}

}  // namespace

std::size_t CellCount(const HostLibParam& param)
{
    // Negative dimensions are raised to 0 before the cast, which would otherwise turn them into
    // huge counts.
    return param.isArray ? static_cast<std::size_t>(std::max(param.dim1, 0)) * static_cast<std::size_t>(std::max(param.dim2, 0))
                         : 1;
}

ParamLayout::ParamLayout(const ParamList& params) : entries_(params.size())
{
    if (!entries_.empty()) std::memset(static_cast<void*>(entries_.data()), 0, entries_.size() * sizeof(API_AddParType));
    shapes_.reserve(params.size());
    counts_.reserve(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        HostLibParam shape = params[i];
        shape.numbers.clear();
        shape.texts.clear();
        // Counted from the original parameter, since the copy's values are already cleared.
        counts_.push_back(Counts{params[i].numbers.size(), params[i].texts.size()});
        numberTotal_ += params[i].numbers.size();
        FillEntry(shape, i, entries_[i]);
        shapes_.push_back(std::move(shape));
    }
}

bool ParamLayout::Fits(const ParamList& params) const
{
    if (params.size() != shapes_.size()) return false;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (!SameShape(shapes_[i], counts_[i], params[i])) return false;
    }
    return true;
}

// Uses only properties that Fits compares, so lists that fit one layout hash alike. Value lists
// enter by length alone; lists differing only in their contents share a hash and are told apart by
// Fits.
std::size_t ParamLayout::HashOf(const ParamList& params)
{
    std::size_t hash = params.size();
    const auto mix = [&hash](std::size_t value) { hash ^= value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2); };
    for (const HostLibParam& param : params) {
        mix(std::hash<std::string>()(param.name));
        mix(std::hash<std::u16string>()(param.description.ToU16String()));
        mix(static_cast<std::size_t>(param.type));
        mix(static_cast<std::size_t>(param.isArray));
        mix(static_cast<std::size_t>(static_cast<UInt32>(param.dim1)));
        mix(static_cast<std::size_t>(static_cast<UInt32>(param.dim2)));
        mix(param.flags);
        mix(param.numbers.size());
        mix(param.texts.size());
        mix(param.numValueList.size());
        mix(param.textValueList.size());
    }
    return hash;
}

std::shared_ptr<const ParamLayout> ParamLayouts::Intern(const ParamList& params)
{
    const std::size_t hash = ParamLayout::HashOf(params);
    const auto [first, last] = byHash_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second->Fits(params)) return it->second;
    }
    // Sweeping may erase entries of the range just searched, so it must wait until the loop is
    // done with its iterators.
    if (byHash_.size() >= sweepAt_) Sweep();
    auto layout = std::make_shared<const ParamLayout>(params);
    byHash_.emplace(hash, layout);
    return layout;
}

void ParamLayouts::Sweep()
{
    for (auto it = byHash_.begin(); it != byHash_.end();) {
        // A use count of 1 means that only this map still holds the layout.
        it = it->second.use_count() == 1 ? byHash_.erase(it) : std::next(it);
    }
    // The threshold follows the survivors, so sweeps stay rare as the map grows: 100 left sets it
    // to 200, 10 left keeps it at 64.
    sweepAt_ = std::max<std::size_t>(64, 2 * byHash_.size());
}

StoredParams::StoredParams(std::shared_ptr<const ParamLayout> layout, const ParamList& params) : layout_(std::move(layout))
{
    std::size_t numbers = 0;
    std::size_t textUnits = 0;
    for (const HostLibParam& param : params) {
        numbers += param.numbers.size();
        for (const GS::UniString& text : param.texts) textUnits += kLengthUnits + text.ToU16String().size();
    }
    values_.resize(numbers * kNumberUnits);
    values_.reserve(values_.size() + textUnits);
    // Taken after the reserve, which may move the buffer.
    char16_t* to = values_.data();
    for (const HostLibParam& param : params) {
        if (!param.numbers.empty()) std::memcpy(to, param.numbers.data(), param.numbers.size() * sizeof(double));
        to += param.numbers.size() * kNumberUnits;
    }
    for (const HostLibParam& param : params) {
        for (const GS::UniString& text : param.texts) {
            const std::u16string& units = text.ToU16String();
            const auto length = static_cast<UInt32>(units.size());
            char16_t lengthUnits[kLengthUnits];
            std::memcpy(lengthUnits, &length, sizeof length);
            values_.append(lengthUnits, kLengthUnits);
            values_ += units;
        }
    }
}

ParamList StoredParams::List() const
{
    ParamList params;
    // A list with no parameters also comes back empty; Has tells the two apart.
    if (layout_ == nullptr) return params;
    params.reserve(layout_->Size());
    std::size_t number = 0;
    ValueReader reader(values_, layout_->NumberTotal());
    for (std::size_t i = 0; i < layout_->Size(); ++i) {
        HostLibParam param = layout_->Shape(i);
        const ParamLayout::Counts& counts = layout_->ValueCounts(i);
        param.numbers.reserve(counts.numbers);
        for (std::size_t k = 0; k < counts.numbers; ++k) param.numbers.push_back(reader.Number(number + k));
        number += counts.numbers;
        param.texts.reserve(counts.texts);
        for (std::size_t k = 0; k < counts.texts; ++k) param.texts.emplace_back(std::u16string(reader.NextText()));
        params.push_back(std::move(param));
    }
    return params;
}

API_AddParType** StoredParams::ToHandle() const
{
    if (layout_ == nullptr) return nullptr;
    const std::vector<API_AddParType>& entries = layout_->Entries();
    const std::size_t bytes = entries.size() * sizeof(API_AddParType);
    // Needs no clearing, as the prepared entries overwrite every byte.
    GSHandle raw = BMAllocateHandle(static_cast<GSSize>(bytes), 0, 0);
    if (raw == nullptr) return nullptr;
    if (bytes > 0) std::memcpy(*raw, entries.data(), bytes);
    auto handle = reinterpret_cast<API_AddParType**>(raw);
    ValueReader reader(values_, layout_->NumberTotal());
    std::size_t number = 0;
    for (std::size_t i = 0; i < layout_->Size(); ++i) {
        const HostLibParam& shape = layout_->Shape(i);
        const ParamLayout::Counts& counts = layout_->ValueCounts(i);
        API_AddParType& entry = (*handle)[i];
        std::size_t textsRead = 0;
        if (shape.isArray && shape.IsText()) {
            const std::size_t cells = CellCount(shape);
            entry.value.array = TextArrayHandle(reader, counts.texts, cells);
            textsRead = std::min(cells, counts.texts);
        } else if (shape.isArray) {
            entry.value.array = NumberArrayHandle(reader, number, counts.numbers, CellCount(shape));
        } else if (shape.IsText()) {
            // Without a text the entry keeps the layout's zeros, an empty string.
            if (counts.texts > 0) {
                CopyUStr(entry.value.uStr, API_UniLongNameLen, reader.NextText());
                textsRead = 1;
            }
        } else {
            entry.value.real = counts.numbers == 0 ? 0.0 : reader.Number(number);
        }
        // Steps over texts the entry had no room for, or the next parameter would read them as its
        // own. With 1 cell and 3 texts, one is read above and two are skipped here. Numbers are
        // reached by index, so adding their count is enough.
        for (; textsRead < counts.texts; ++textsRead) reader.NextText();
        number += counts.numbers;
    }
    return handle;
}

}  // namespace HostModel
