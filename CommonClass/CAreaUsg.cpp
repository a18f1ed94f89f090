#include "CAreaUsg.h"

#include <array>

#include "CKivArchiveCore.h"
#include "KivRecordIO.h"
#include "KivCommon.h"
#include "KivFormat.h"
#include "KivTolerance.h"

namespace {

// Bytes of the smallest stored zone: the polygon's count and five doubles, and the table's 34 bytes.
constexpr int kZoneBytes = 4 + 40 + 34;

bool IsCurrentCode(const CUsgTable& t, int low, int high)
{
    return t.isNewUsg != 0 && t.zoneCode >= low && t.zoneCode <= high;
}

// The north slant line's group of a current-classification code: 1 the low-rise residential codes, 2 the
// mid-to-high-rise residential codes 4 and 5, 0 any other code.
int NorthGroup(const CUsgTable& t)
{
    if (t.isNewUsg == 0) return 0;
    switch (t.zoneCode) {
    case 0: case 1: case 2: case 3: case 15: case 16: return 1;
    case 4: case 5: return 2;
    default: return 0;
    }
}

// The float members in their stored order.
template <class Table>
auto FloatMembers(Table& t)
{
    return std::to_array({&t.designatedCapacity, &t.capacity, &t.coverage, &t.roadWidthFactor, &t.roadSlope,
                          &t.rinchiSlope, &t.rinchiHeight});
}

// The integer members equal and each pair of float members passing the test.
template <class Test>
bool SameTables(const CUsgTable& a, const CUsgTable& b, Test close)
{
    if (a.zoneCode != b.zoneCode || a.isNewUsg != b.isNewUsg || a.useParam1 != b.useParam1 ||
        a.useParam2 != b.useParam2)
        return false;
    const auto own = FloatMembers(a);
    const auto theirs = FloatMembers(b);
    for (std::size_t i = 0; i < own.size(); ++i)
        if (!close(static_cast<double>(*own[i]) - static_cast<double>(*theirs[i]))) return false;
    return true;
}

} // namespace

const CUsgDefaultItem* CUsgDefaultTable::Find(int isNewUsg, int zoneCode) const
{
    const std::vector<CUsgDefaultItem>& list = items[isNewUsg != 0 ? 1 : 0];
    if (zoneCode < 0 || static_cast<std::size_t>(zoneCode) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(zoneCode)];
}

void CUsgTable::calc_usage_capacity(double roadWidth)
{
    if (0.0 < roadWidth && roadWidth < 12.0) {
        const double limited = static_cast<double>(roadWidthFactor) * roadWidth;
        capacity = static_cast<float>(designatedCapacity < limited ? static_cast<double>(designatedCapacity) : limited);
    } else {
        capacity = designatedCapacity;
    }
}

int CUsgTable::check_usage_data(double roadWidth)
{
    int flags = coverage < 0.01f ? 1 : 0;
    if (designatedCapacity < 0.01f) return flags | 2;
    if (capacity < 0.01f) calc_usage_capacity(roadWidth);
    return flags;
}

int CUsgTable::GetUsageCode() const
{
    const int code = zoneCode;
    if (isNewUsg == 0) {
        if (code <= 1) return (code & 1) + 5;
        if (code == 2) return 4;
        if (code == 3) return 3;
        if (code <= 5) return 2;
        if (code <= 8) return 1;
        return 0;
    }
    switch (code) {
    case 0: case 2: case 15: return 5;
    case 1: case 3: case 16: return 6;
    case 4: case 5: return 4;
    case 6: case 7: case 8: return 3;
    case 9: case 10: return 2;
    case 11: case 12: case 13: return 1;
    case 14: return 0;
    default: return code;
    }
}

double CUsgTable::GetAbsHeight() const
{
    switch (GetUsageCode()) {
    case 6: return 12.0;
    case 5: return 10.0;
    default: return 0.0;
    }
}

double CUsgTable::GetRoadSlope(int alternative) const
{
    if (alternative == 0) return roadSlope;
    return IsCurrentCode(*this, 4, 8) ? 1.5 : 0.0;
}

double CUsgTable::GetRoadSlope1() const
{
    return roadSlope;
}

double CUsgTable::GetRoadSlope2() const
{
    return GetRoadSlope(1);
}

double CUsgTable::GetRinchiHeight() const
{
    return IsCurrentCode(*this, 0, 16) ? rinchiHeight : 0.0;
}

double CUsgTable::GetRinchiSlope() const
{
    return IsCurrentCode(*this, 0, 16) ? rinchiSlope : 0.0;
}

double CUsgTable::GetNorthHeight() const
{
    switch (NorthGroup(*this)) {
    case 1: return 5.0;
    case 2: return 10.0;
    default: return 0.0;
    }
}

int CUsgTable::Get56_4Mode() const
{
    const int usage = GetUsageCode();
    return isNewUsg != 0 && (usage == 3 || usage == 4) ? 1 : 0;
}

std::string CUsgTable::GetUsgName(const CUsgDefaultTable& defaults) const
{
    const CUsgDefaultItem* item = defaults.Find(isNewUsg, zoneCode);
    return item != nullptr ? item->name : std::string();
}

int CUsgTable::GetAdxCode(const CUsgDefaultTable& defaults) const
{
    const CUsgDefaultItem* item = defaults.Find(isNewUsg, zoneCode);
    return item != nullptr ? item->adxCode : 0;
}

bool CUsgTable::operator==(const CUsgTable& other) const
{
    return SameTables(*this, other, KivIsCoincident);
}

bool CUsgTable::IsNearlyEqual(const CUsgTable& other) const
{
    return SameTables(*this, other, [](double d) { return fcmpNearly(d) == 0; });
}

void CUsgTable::CompareData(const char* label, const CUsgTable& other, std::vector<std::string>& lines) const
{
    if (label == nullptr) label = "";
    const auto integer = [&](int own, int theirs) {
        if (own != theirs) lines.push_back(KivFormat("%s, 高さ, %d, %d", label, own, theirs));
    };
    const auto real = [&](float own, float theirs) {
        if (own != theirs)
            lines.push_back(KivFormat("%s, 高さ, %f, %f", label, static_cast<double>(own), static_cast<double>(theirs)));
    };
    integer(zoneCode, other.zoneCode);
    integer(isNewUsg, other.isNewUsg);
    real(designatedCapacity, other.designatedCapacity);
    real(capacity, other.capacity);
    real(coverage, other.coverage);
    integer(useParam1, other.useParam1);
    integer(useParam2, other.useParam2);
    real(roadWidthFactor, other.roadWidthFactor);
    real(roadSlope, other.roadSlope);
    real(rinchiSlope, other.rinchiSlope);
    real(rinchiHeight, other.rinchiHeight);
}

bool CUsgTable::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CUsgTable& t) {
        ar.SerializeClassName("CUsgTable");
        char code = static_cast<char>(t.zoneCode);
        char kind = static_cast<char>(t.isNewUsg);
        ar.Serialize(code);
        ar.Serialize(kind);
        t.zoneCode = static_cast<signed char>(code);
        t.isNewUsg = static_cast<signed char>(kind);
        ar.Serialize(t.designatedCapacity);
        ar.Serialize(t.capacity);
        ar.Serialize(t.coverage);
        ar.Serialize(t.useParam1);
        ar.Serialize(t.useParam2);
        ar.Serialize(t.roadWidthFactor);
        ar.Serialize(t.roadSlope);
        ar.Serialize(t.rinchiSlope);
        ar.Serialize(t.rinchiHeight);
        return ar.GetError() == 0;
    });
}

bool CAreaUsg::operator==(const CAreaUsg& other) const
{
    return CKivArea<CKivCoord2D>::operator==(other) && table == other.table;
}

bool CAreaUsg::IsNearlyEqual(const CAreaUsg& other) const
{
    return CKivArea<CKivCoord2D>::IsNearlyEqual(other) && table.IsNearlyEqual(other.table);
}

void CAreaUsg::CompareData(const char* label, const CAreaUsg& other, std::vector<std::string>& lines) const
{
    CKivAreaCoord2D::CompareData(label, other, lines);
    table.CompareData(label, other.table, lines);
}

bool CAreaUsg::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CAreaUsg& zone) {
        ar.SerializeClassName("CAreaUsg");
        if (!zone.CKivArea<CKivCoord2D>::Serialize(ar) || !zone.table.Serialize(ar)) return false;
        return ar.GetError() == 0;
    });
}

double CAreaUsgArray::CalKenpeiArea() const
{
    double sum = 0.0;
    for (const CAreaUsg& zone : *this) sum += zone.area * zone.table.capacity;
    return sum;
}

double CAreaUsgArray::CalKentikuArea() const
{
    double sum = 0.0;
    for (const CAreaUsg& zone : *this) sum += zone.area * zone.table.coverage;
    return sum;
}

double CAreaUsgArray::get_darealen(int index, double ratio) const
{
    if (index < 0 || index >= GetSize()) return 0.0;
    struct Step {
        double limit;
        double distance;
    };
    static const std::vector<Step> commercial = {{4, 20}, {6, 25}, {8, 30}, {10, 35}, {11, 40}, {12, 45}};
    static const std::vector<Step> unzoned = {{2, 20}, {3, 25}};
    static const std::vector<Step> others = {{2, 20}, {3, 25}, {4, 30}};
    const int usage = (*this)[static_cast<std::size_t>(index)].table.GetUsageCode();
    const std::vector<Step>& steps = usage == 2 ? commercial : usage == 0 ? unzoned : others;
    for (const Step& step : steps)
        if (ratio <= step.limit + 1e-5) return step.distance;
    return steps.back().distance + 5.0;
}

bool CAreaUsgArray::IsOldUsg() const
{
    for (const CAreaUsg& zone : *this)
        if (zone.table.isNewUsg == 0) return true;
    return false;
}

bool CAreaUsgArray::operator==(const CAreaUsgArray& other) const
{
    return KivSameElements(*this, other, [](const CAreaUsg& a, const CAreaUsg& b) { return a == b; });
}

bool CAreaUsgArray::IsNearlyEqual(const CAreaUsgArray& other) const
{
    return KivSameElements(*this, other, [](const CAreaUsg& a, const CAreaUsg& b) { return a.IsNearlyEqual(b); });
}

void CAreaUsgArray::CompareData(const CAreaUsgArray& other, std::vector<std::string>& lines) const
{
    if (size() != other.size()) lines.push_back(KivFormat("用途地域, 辺数, %d, %d", GetSize(), other.GetSize()));
    for (std::size_t i = 0; i < size() && i < other.size(); ++i)
        (*this)[i].CompareData(KivFormat("用途地域, %d", static_cast<int>(i)).c_str(), other[i], lines);
}

bool CAreaUsgArray::Serialize(CKivArchiveCore& ar, int /*unused*/, void* list, void* /*unusedToo*/)
{
    return list != nullptr && static_cast<CAreaUsgArray*>(list)->Serialize2(ar);
}

bool CAreaUsgArray::Serialize2(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CAreaUsgArray");
    return ar.SerializeList(*this, kZoneBytes, [&ar](CAreaUsg& zone) { return zone.Serialize(ar); });
}

bool CUsgLineArray::Serialize(CKivArchiveCore& ar, int /*unused*/, void* list, void* /*unusedToo*/)
{
    return list != nullptr && static_cast<CUsgLineArray*>(list)->Serialize2(ar);
}

bool CUsgLineArray::Serialize2(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CUsgLineArray");
    return CDivLineArray::Serialize(ar);
}
