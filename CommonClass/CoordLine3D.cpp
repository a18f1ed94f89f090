#include "CoordLine3D.h"

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"

namespace {
constexpr int kFormVersion = 9;  // archive version from which a segment has a form
constexpr int kRecordSize = 80;  // bytes of one segment's file record
constexpr int kFormSize = 72;    // the least bytes of one segment's archive form: its nine doubles
}

void CoordLine3D::InsertPoint(int, CKivCoord2D) {}
void CoordLine3D::MovePoint(int, CKivCoord2D) {}
void CoordLine3D::SwapCoord(int, int) {}
void CoordLine3D::Append(CKivCoord2D) {}
void CoordLine3D::DeletePoint(int) {}
void CoordLine3D::Clear() {}
void CoordLine3D::InsertPoint(int, CKivCoord3D) {}
void CoordLine3D::MovePoint(int, CKivCoord3D) {}
void CoordLine3D::Append(CKivCoord3D) {}
void CoordLine3D::MoveBlock(CKivCoord2D, CKivCoord3D) {}

CKivCoord3D CoordLine3D::GetCoord3D(int index) const
{
    if (index == 0) return begin3D;
    if (index == 1) return end3D;
    return CKivCoord3D();
}

int CoordLine3D::GetSize() const
{
    return 2;
}

bool CoordLine3D::IsClosed() const
{
    return false;
}

bool CoordLine3D::operator==(const CoordLine3D& other) const
{
    return CoordLine2D::operator==(other) && begin3D == other.begin3D && end3D == other.end3D;
}

bool CoordLine3D::IsNearlyEqual(const CoordLine3D& other) const
{
    return CoordLine2D::IsNearlyEqual(other) && begin3D.IsNearlyEqual(other.begin3D) &&
           end3D.IsNearlyEqual(other.end3D);
}

bool CoordLine3D::Serialize(CKivArchiveCore& ar)
{
    if (ar.GetVersion() < kFormVersion) return ar.GetError() == 0;
    if (!ar.IsLoading()) return Transfer(ar);
    // Read into a copy: a record that cannot be read whole leaves the segment as it was.
    CoordLine3D read(*this);
    if (!read.Transfer(ar)) return false;
    *this = read;
    return true;
}

bool CoordLine3D::Transfer(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CoordLine3D");
    if (!CoordLine2D::Serialize(ar) || !begin3D.Serialize(ar) || !end3D.Serialize(ar)) return false;
    return ar.GetError() == 0;
}

bool CoordLine3D::LoadData(CKivFileIO& file, int* remaining)
{
    CoordLine3D read;
    if (!read.CoordLine2D::LoadData(file, remaining) || !read.begin3D.LoadData(file, remaining) ||
        !read.end3D.LoadData(file, remaining))
        return false;
    *this = read;
    return true;
}

bool CoordLine3D::SaveData(CKivFileIO& file) const
{
    return CoordLine2D::SaveData(file) && begin3D.SaveData(file) && end3D.SaveData(file);
}

bool CoordLine3DArray::operator==(const CoordLine3DArray& other) const
{
    if (size() != other.size()) return false;
    for (size_t i = 0; i < size(); ++i)
        if ((*this)[i] != other[i]) return false;
    return true;
}

bool CoordLine3DArray::IsNearlyEqual(const CoordLine3DArray& other) const
{
    if (size() != other.size()) return false;
    for (size_t i = 0; i < size(); ++i)
        if (!(*this)[i].IsNearlyEqual(other[i])) return false;
    return true;
}

bool CoordLine3DArray::Serialize(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CoordLine3DArray");
    if (ar.GetVersion() < kFormVersion) {
        // Below the form version a segment has no stored form, so a list keeps none of its segments: the writer
        // stores the count a reader gets back, 0, and any count reads as an empty list (a count alone cannot make
        // a list out of nothing). A list thus rewrites to the bytes it was written as.
        int count = 0;
        if (!ar.IsLoading()) {
            ar << count;
            return ar.GetError() == 0;
        }
        ar >> count;
        if (ar.GetError() != 0) return false;
        if (count < 0) {
            ar.SetError(CKivArchiveCore::ERROR_FORMAT);
            return false;
        }
        clear();
        return true;
    }
    if (!ar.IsLoading()) {
        if (!ar.SerializeCount(*this, kFormSize)) return false;
        for (CoordLine3D& line : *this)
            if (!line.Serialize(ar)) return false;
        return ar.GetError() == 0;
    }
    CoordLine3DArray read;
    if (!ar.SerializeCount(read, kFormSize)) return false;
    for (CoordLine3D& line : read)
        if (!line.Serialize(ar)) return false;
    if (ar.GetError() != 0) return false;
    *this = std::move(read);
    return true;
}

bool CoordLine3DArray::LoadData(CKivFileIO& file, int* remaining)
{
    int count = 0;
    if (!file.LoadCount(count, remaining, kRecordSize)) return false;
    CoordLine3DArray read;
    read.resize(static_cast<size_t>(count));
    for (CoordLine3D& line : read)
        if (!line.LoadData(file, remaining)) return false;
    *this = std::move(read);
    return true;
}

bool CoordLine3DArray::SaveData(CKivFileIO& file) const
{
    const int count = static_cast<int>(size());
    if (!file.SaveValue(count)) return false;
    for (const CoordLine3D& line : *this)
        if (!line.SaveData(file)) return false;
    return true;
}
