/*
 * Compares, interpolates, reports and stores plan points, and merges coincident ones in a list.
 * Equality and merging use a tolerance, while the difference report compares exactly. Both stored
 * forms run x before y.
 */
#include "CKivCoord2D.h"

#include <cmath>
#include <cstdio>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivTolerance.h"

namespace {
void AppendDifference(const char* label, double own, double other, std::vector<std::string>& lines)
{
    // Exact comparison, so values that differ only beyond the sixth decimal still give a line,
    // with both numbers printed alike.
    if (own == other) {
        return;
    }
    const int length = std::snprintf(nullptr, 0, "%s, %lf, %lf", label, own, other);
    std::string line(static_cast<std::size_t>(length), '\0');
    // The first call only measured the text; size() + 1 lets the terminating null land on the
    // string's own terminator.
    std::snprintf(line.data(), line.size() + 1, "%s, %lf, %lf", label, own, other);
    lines.push_back(std::move(line));
}
} // namespace

bool CKivCoord2D::operator==(const CKivCoord2D& other) const
{
    return KivIsCoincident(x - other.x) && KivIsCoincident(y - other.y);
}

bool CKivCoord2D::IsNearlyEqual(const CKivCoord2D& other) const
{
    return KivIsNearly(x - other.x) && KivIsNearly(y - other.y);
}

double CKivCoord2D::GetLength(const CKivCoord2D& other) const
{
    return std::hypot(x - other.x, y - other.y);
}

CKivCoord2D CKivCoord2D::GetCoord(CKivCoord2D p, double t) const
{
    return CKivCoord2D(x + t * (p.x - x), y + t * (p.y - y));
}

void CKivCoord2D::CompareData(const char* label, const CKivCoord2D& other, std::vector<std::string>& lines) const
{
    if (label == nullptr) {
        label = "";
    }
    AppendDifference(label, x, other.x, lines);
    AppendDifference(label, y, other.y, lines);
}

bool CKivCoord2D::SaveData(CKivFileIO& file) const
{
    return file.SaveValue(x) && file.SaveValue(y);
}

bool CKivCoord2D::LoadData(CKivFileIO& file, int* remaining)
{
    return file.LoadValue(x, remaining) && file.LoadValue(y, remaining);
}

bool CKivCoord2D::Serialize(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CKivCoord2D");
    ar.Serialize(x);
    ar.Serialize(y);
    return ar.GetError() == 0;
}

int CKivCoord2DArray::Add(const CKivCoord2D& p)
{
    // Only stored points are compared, so the order of adding matters: at equal y, with x = 0
    // stored, 2e-5 returns index 0 and is not kept, and 4e-5 is then appended as a new point.
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i] == p) {
            return static_cast<int>(i);
        }
    }
    push_back(p);
    return static_cast<int>(size() - 1);
}
