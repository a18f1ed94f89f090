/*
 * Classifies, compares, measures and archives one site edge. SetFlag checks the entered numbers
 * and turns them into the flag bits that GetType and the road queries read. The road geometry is
 * worked out in a local frame with its origin at the vertex, its x axis along the edge and the
 * road at negative y. GetRoadCenterLine places the line that carries the two road heights,
 * GetRoadLineParam places the far boundary and reads its heights off that line, and the height and
 * width queries build on these two. Queries without a next vertex take the edge from the sphere
 * table, which must be filled first.
 */
#include "CKivSiteTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "CKivArchiveCore.h"
#include "KivCommon.h"
#include "KivRecordIO.h"
#include "KivTolerance.h"

namespace {
// Numbers of an edge that count as not zero, and the tolerance of its comparisons.
constexpr double kNonZero = 0.0009;
constexpr double kSame = KIV_EPS_COINCIDE;
// The widths between which the specified-road relaxation applies.
constexpr double kSpecifiedMin = 6.0;
constexpr double kSpecifiedMax = 12.0;
// Archive versions: two road widths, the condition and sphere table, the width type.
constexpr int kTwoWidthsVersion = 17;
constexpr int kConditionVersion = 20;
constexpr int kWidthTypeVersion = 25;
constexpr std::size_t kMostLineChars = 1023;

bool Close(double a, double b)
{
    return std::fabs(a - b) < kSame;
}

bool Nearly(double a, double b)
{
    return fcmpNearly(a - b) == 0;
}

// The numbers of the edge itself that the comparisons take with a tolerance, in their order.
std::array<double, 9> Numbers(const CKivSiteTable& e)
{
    // The floats widen to double here, so one tolerance serves them and the doubles alike. Flag,
    // road number and width type are left out because the callers compare them exactly.
    return {e.rinchiHeight, e.roadWidthBeg,          e.roadWidthEnd, e.adoptRoadWidth, e.roadHeight1,
            e.roadHeight2,  e.specifiedRoadDistance, e.relaxWidth1,  e.relaxWidth2};
}

template <class Same>
bool SameNumbers(const CKivSiteTable& a, const CKivSiteTable& b, Same same)
{
    const auto x = Numbers(a);
    const auto y = Numbers(b);
    for (std::size_t k = 0; k < x.size(); ++k) {
        if (!same(x[k], y[k])) return false;
    }
    return true;
}

template <class... Args>
void AppendLine(std::vector<std::string>& lines, const char* format, Args... args)
{
    char line[kMostLineChars + 1];
    // A line longer than the buffer is cut at 1023 characters and still ends in a null.
    std::snprintf(line, sizeof line, format, args...);
    lines.emplace_back(line);
}

// The point at local (x, y) of the frame with its origin at p and its x axis along (c, s).
CKivCoord2D FromLocal(const CKivCoord2D& p, double c, double s, double x, double y)
{
    return CKivCoord2D(p.x + (c * x - s * y), p.y + (s * x + c * y));
}

// The foot of the perpendicular from q onto the line through a and b.
CKivCoord2D FootOn(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& q)
{
    double c = 0.0;
    double s = 0.0;
    CalcCosSin(a, b, &c, &s, nullptr);
    // The projection of q - a on the unit direction is a signed distance from a. It can be
    // negative or reach past b, because the line is not clipped to the two points.
    const double t = (q.x - a.x) * c + (q.y - a.y) * s;
    return CKivCoord2D(a.x + t * c, a.y + t * s);
}

// The height at p interpolated along a line with heights (not clamped).
double HeightAlong(const CRoadLineParam& line, const CKivCoord2D& p)
{
    // u is 0 at begin and 1 at end, so the line needs its direction and a length other than 0
    // before this is called. Heights 1.0 and 3.0 give 4.0 at u = 1.5.
    const double u = ((p.x - line.begin.x) * line.cos + (p.y - line.begin.y) * line.sin) / line.length;
    return line.begin.z + (line.end.z - line.begin.z) * u;
}

void SetDirection(CRoadLineParam& line)
{
    CalcCosSin(line.begin, line.end, &line.cos, &line.sin, &line.length);
}

// A value above the threshold keeps its flag; otherwise it becomes 0.
void FlagIfAbove(float& value, bool above, short bit, short& flag)
{
    if (above) {
        flag = static_cast<short>(flag | bit);
    } else {
        value = 0.0f;
    }
}
} // namespace

bool CKivSiteTable::operator==(const CKivSiteTable& other) const
{
    return CKivCoord2D::operator==(other) && flag == other.flag && optno == other.optno &&
           widthType == other.widthType && SameNumbers(*this, other, Close) && sphere == other.sphere &&
           !(condition != other.condition);
}

bool CKivSiteTable::IsNearlyEqual(const CKivSiteTable& other) const
{
    return CKivCoord2D::IsNearlyEqual(other) && flag == other.flag && optno == other.optno &&
           widthType == other.widthType && SameNumbers(*this, other, Nearly);
}

bool CKivSiteTable::CheckSyasenCheckCondition(const CKivSiteTable& other) const
{
    return CKivCoord2D::operator==(other) && flag == other.flag && optno == other.optno &&
           widthType == other.widthType && SameNumbers(*this, other, Close) &&
           sphere.CheckSyasenCheckCondition(other.sphere) && !(condition != other.condition);
}

void CKivSiteTable::CompareData(const char* label, const CKivSiteTable& other, std::vector<std::string>& lines) const
{
    // A null pointer must not reach the %s of the format.
    if (label == nullptr) label = "";
    const auto real = [&](const char* name, double own, double theirs) {
        // The test is exact, unlike that of operator==, so edges that compare equal can still
        // produce lines. As %lf prints six decimals, a very small difference shows as two
        // identical numbers.
        if (own != theirs) AppendLine(lines, "%s, %s, %lf, %lf", label, name, own, theirs);
    };
    const auto whole = [&](const char* name, int own, int theirs) {
        if (own != theirs) AppendLine(lines, "%s, %s, %d, %d", label, name, own, theirs);
    };
    real("X", x, other.x);
    real("Y", y, other.y);
    whole("optno", optno, other.optno);
    real("隣地高さ", rinchiHeight, other.rinchiHeight);
    // Both end widths go out under the same name; when both differ, the line of the begin width
    // comes first.
    real("道路幅員", roadWidthBeg, other.roadWidthBeg);
    real("道路幅員", roadWidthEnd, other.roadWidthEnd);
    real("採用道路幅員", adoptRoadWidth, other.adoptRoadWidth);
    whole("道路幅員タイプ", widthType, other.widthType);
    real("道路高さ1", roadHeight1, other.roadHeight1);
    real("道路高さ2", roadHeight2, other.roadHeight2);
    real("特定道路距離", specifiedRoadDistance, other.specifiedRoadDistance);
    real("緩和幅1", relaxWidth1, other.relaxWidth1);
    real("緩和幅2", relaxWidth2, other.relaxWidth2);
    if (flag != other.flag) {
        // Going through unsigned short stops the sign extension: a flag of -1 prints as ffff, not
        // ffffffff.
        AppendLine(lines, "%s, COND, %x, %x", label, static_cast<unsigned>(static_cast<unsigned short>(flag)),
                   static_cast<unsigned>(static_cast<unsigned short>(other.flag)));
    }
}

int CKivSiteTable::GetType() const
{
    // The road bit is tested first, so an edge that carries both bits counts as a road.
    if (IsRoad()) return ROAD;
    if (IsSumikiri()) return SUMIKIRI;
    return RINCHI;
}

int CKivSiteTable::SetFlag(TYPE type, double defaultDistance, bool checkOnly)
{
    if (type == RINCHI) {
        if (!checkOnly) {
            specifiedRoadDistance = static_cast<float>(defaultDistance);
            flag = 0;
            // Adjacent land has no road, so the road number goes too. The flag has to be cleared
            // before the two calls below, which add their bits to it.
            optno = -1;
            FlagIfAbove(relaxWidth1, relaxWidth1 > kNonZero, FLAG_RELAX1, flag);
            FlagIfAbove(relaxWidth2, relaxWidth2 > kNonZero, FLAG_RELAX2, flag);
        }
        return 0;
    }
    if (type == SUMIKIRI) {
        // The plain assignment drops the other bits, FLAG_FRONTAGE included, while the widths,
        // heights and road number stay as they are.
        if (!checkOnly) flag = FLAG_SUMIKIRI;
        return 0;
    }
    if (type != ROAD) {
        return 0;
    }
    if (roadWidthBeg <= 0.0 || roadWidthEnd <= 0.0) {
        return 1;
    }
    const double width = GetCountedRoadWidth();
    const double distance = specifiedRoadDistance;
    if (distance < 0.0) {
        return 3;
    }
    // A distance equal to the default means an ordinary road; 0 or another distance asks for the
    // relaxation. With a default of 70 and a counted width of 8, a distance of 70 gives FLAG_ROAD
    // alone and 30 adds FLAG_SPECIFIED; with a width of 5, 30 is refused with 2.
    const bool relaxed = distance == 0.0 || distance != defaultDistance;
    // The lower bound belongs to the range and the upper does not: 6.0 passes, 12.0 is refused.
    if (relaxed && (width < kSpecifiedMin || width >= kSpecifiedMax)) {
        return 2;
    }
    // The road tests that can refuse the edge stand above this point and the writes below it, so a
    // check and a real call give the same answer and a refusal changes nothing.
    if (checkOnly) {
        return 0;
    }
    if (relaxed) {
        flag = FLAG_ROAD | FLAG_SPECIFIED;
        if (distance == 0.0) specifiedRoadDistance = static_cast<float>(defaultDistance);
    } else {
        specifiedRoadDistance = static_cast<float>(defaultDistance);
        flag = FLAG_ROAD;
    }
    // Heights are tested by magnitude because a road may lie below zero, the widths below by sign.
    // A height of 0.0005 becomes 0 and leaves its bit clear, so value and bit agree afterwards.
    FlagIfAbove(roadHeight1, std::fabs(roadHeight1) > kNonZero, FLAG_HEIGHT1, flag);
    FlagIfAbove(roadHeight2, std::fabs(roadHeight2) > kNonZero, FLAG_HEIGHT2, flag);
    FlagIfAbove(relaxWidth1, relaxWidth1 > kNonZero, FLAG_RELAX1, flag);
    FlagIfAbove(relaxWidth2, relaxWidth2 > kNonZero, FLAG_RELAX2, flag);
    return 0;
}

double CKivSiteTable::GetCountedRoadWidth() const
{
    if (widthType == WIDTH_ADOPTED) return adoptRoadWidth;
    if (widthType == WIDTH_MIN) return GetMinRoadWidth();
    return 0.0;
}

double CKivSiteTable::GetAdoptRoadWidth(bool withoutRelaxation) const
{
    const double width = GetCountedRoadWidth();
    return withoutRelaxation ? width : width + relaxWidth1;
}

double CKivSiteTable::GetMinRoadWidth() const
{
    return std::min(roadWidthBeg, roadWidthEnd);
}

void CKivSiteTable::CheckRoadWuser()
{
    if (widthType == WIDTH_MIN) adoptRoadWidth = GetMinRoadWidth();
}

double CKivSiteTable::_2A_and_35() const
{
    const double width = GetAdoptRoadWidth(false);
    // The two branches meet at width 4, where both give 8, so the reach has no jump. A width of 3
    // gives 8.5, and 20 gives 40, cut to 35. The width includes relaxation width 1.
    const double reach = width >= 4.0 ? 2.0 * width : 10.0 - width / 2.0;
    return reach >= 35.0 ? 35.0 : reach;
}

double CKivSiteTable::GetRoadCos(double length) const
{
    const double t = GetRoadSin(length);
    return asqrt(1.0 - t * t);
}

double CKivSiteTable::GetRoadSin(double length) const
{
    // The far boundary lies at distance roadWidthBeg from one vertex and roadWidthEnd from the
    // other, measured square to the boundary itself, so the difference over the edge length is the
    // sine of its turn. Widths 6 and 4 on a length of 10 give 0.2. The length must not be 0.
    return (roadWidthBeg - roadWidthEnd) / length;
}

CRoadLineParam CKivSiteTable::GetRoadLineParam(bool withoutRelaxation, const CKivCoord2D& next) const
{
    double c = 0.0, s = 0.0, length = 0.0;
    CalcCosSin(*this, next, &c, &s, &length);
    double wb = roadWidthBeg;
    double we = roadWidthEnd;
    if (!withoutRelaxation && relaxWidth1 > 0.0f) {
        wb += relaxWidth1;
        we += relaxWidth1;
    }
    // The sine comes from the widths without relaxation and still holds for wb and we, because the
    // relaxation widens both ends by the same amount.
    const double t = GetRoadSin(length);
    const double ct = GetRoadCos(length);
    CRoadLineParam line;
    // Steps from the vertex square to the far boundary by the road width. For widths 6 and 4 on a
    // length of 10, the cosine is about 0.98 and the local ends are about (1.2, -5.88) and (10.8,
    // -3.92).
    const CKivCoord2D a = FromLocal(*this, c, s, t * wb, -ct * wb);
    const CKivCoord2D b = FromLocal(*this, c, s, length + t * we, -ct * we);
    line.begin = CKivCoord3D(a.x, a.y, 0.0);
    line.end = CKivCoord3D(b.x, b.y, 0.0);
    SetDirection(line);
    // The heights come from the centre line without relaxation in both cases, by projecting the
    // far ends onto it. With equal widths they project onto its ends and so get roadHeight1 and
    // roadHeight2.
    const CRoadLineParam centre = GetRoadCenterLine(true, next);
    line.begin.z = HeightAlong(centre, line.begin);
    line.end.z = HeightAlong(centre, line.end);
    return line;
}

CRoadLineParam CKivSiteTable::GetRoadCenterLine(bool withoutRelaxation, const CKivCoord2D& next) const
{
    double c = 0.0, s = 0.0, length = 0.0;
    CalcCosSin(*this, next, &c, &s, &length);
    const double t = GetRoadSin(length);
    const double ct = GetRoadCos(length);
    double wb = roadWidthBeg;
    double we = roadWidthEnd;
    if (!withoutRelaxation) {
        wb += relaxWidth1;
        we += relaxWidth1;
    }
    double ob = 0.0;
    double oe = 0.0;
    // Equal widths need their own branch: the sine t is 0 there and the general formula divides by
    // it.
    if (roadWidthBeg == roadWidthEnd) {
        const double half = withoutRelaxation ? 0.0 : static_cast<double>(relaxWidth1 * 0.5f);
        ob = -roadWidthBeg / 2.0 - half;
        oe = -roadWidthEnd / 2.0 - half;
    } else {
        // k and h are the cosine and sine of half the turn between edge and far boundary; h takes
        // the sign of t, so h / t stays positive whichever end is wider.
        const double k = std::sqrt((1.0 + ct) / 2.0);
        const double h = std::copysign(std::sqrt((1.0 - ct) / 2.0), t);
        // This comes to -wb / (1 + ct), the point over the vertex that is equally far from the
        // edge and from the far boundary. Widths 6 and 4 on a length of 10 give about -3.03 and
        // -2.02, slightly more than half the widths.
        ob = -wb * h / (t * k);
        oe = -we * h / (t * k);
    }
    const CKivCoord2D lineA(0.0, ob);
    const CKivCoord2D lineB(length, oe);
    // The offsets stand square to the edge, but the line's ends are the feet of the perpendiculars
    // from the two vertices. Each road height thus belongs to the centre-line point nearest its
    // vertex.
    const CKivCoord2D a = FootOn(lineA, lineB, CKivCoord2D(0.0, 0.0));
    const CKivCoord2D b = FootOn(lineA, lineB, CKivCoord2D(length, 0.0));
    const CKivCoord2D wa = FromLocal(*this, c, s, a.x, a.y);
    const CKivCoord2D wbPoint = FromLocal(*this, c, s, b.x, b.y);
    CRoadLineParam line;
    line.begin = CKivCoord3D(wa.x, wa.y, roadHeight1);
    line.end = CKivCoord3D(wbPoint.x, wbPoint.y, roadHeight2);
    SetDirection(line);
    // The offsets keep their local sign, negative on the road side: -3.0 for an even road 6 wide
    // without relaxation.
    line.beginOffset = ob;
    line.endOffset = oe;
    return line;
}

void CKivSiteTable::calc_roadline2(const CKivCoord2D& next, CKivCoord2D* begin, CKivCoord2D* end) const
{
    const CRoadLineParam line = GetRoadLineParam(true, next);
    if (begin != nullptr) *begin = CKivCoord2D(line.begin.x, line.begin.y);
    if (end != nullptr) *end = CKivCoord2D(line.end.x, line.end.y);
}

double CKivSiteTable::GetRoadHeight(const CKivCoord2D& next, const CKivCoord2D& p) const
{
    return HeightAlong(GetRoadCenterLine(true, next), p);
}

double CKivSiteTable::GetRoadHeight(double groundHeight, const CKivCoord2D& p) const
{
    const CKivCoord2D end(sphere.beginPoint.x + sphere.edgeLength * sphere.dirCos,
                          sphere.beginPoint.y + sphere.edgeLength * sphere.dirSin);
    const double z = GetRoadHeight(end, p);
    const double d = groundHeight - z;
    // At a difference of exactly 1 the raise is 0, so the height does not jump. Ground at 3.0 over
    // a road at 1.0 gives 1.5.
    return d >= 1.0 ? z + (d - 1.0) / 2.0 : z;
}

double CKivSiteTable::GetRoadWidth(const CKivCoord2D& next, const CKivCoord2D& p) const
{
    const CRoadLineParam far = GetRoadLineParam(true, next);
    // This is the cross product of the far boundary's unit direction with the vector from its
    // begin to p. At the edge's own vertex it gives back roadWidthBeg.
    return far.cos * (p.y - far.begin.y) - far.sin * (p.x - far.begin.x);
}

bool CKivSiteTable::CalKanwaPosition2(double groundHeight, double* position) const
{
    if (!IsRoad()) return false;
    const double d1 = groundHeight - roadHeight1;
    const double d2 = groundHeight - roadHeight2;
    if (std::fabs(d2 - d1) <= 1e-6) return false;
    // Solves for the place where the difference, running linearly from d1 to d2, equals 1. Ground
    // 2.0, road heights 0.5 and 1.5 and an edge of 10 give 5. The result is not limited to the
    // edge, so it can be negative or beyond its end.
    if (position != nullptr) *position = (1.0 - d1) / (d2 - d1) * sphere.edgeLength;
    return true;
}

void CKivSiteTable::SetBldBack()
{
    // The effective setbacks are derived values, so this has to run again after a change to the
    // condition or the entered setbacks. A mode other than 1 sets both to 0; otherwise the source
    // picks the sphere table's entered pair or the condition's own distances.
    if (condition.setbackMode != 1) {
        sphere.effectiveSetback1 = 0.0;
        sphere.effectiveSetback2 = 0.0;
    } else if (condition.setbackSource != 0) {
        sphere.effectiveSetback1 = sphere.enteredSetback1;
        sphere.effectiveSetback2 = sphere.enteredSetback2;
    } else {
        sphere.effectiveSetback1 = condition.setbackDistance1;
        sphere.effectiveSetback2 = condition.setbackDistance2;
    }
}

double CKivSiteTable::GetRinchiHeight(double groundHeight) const
{
    const double h = rinchiHeight - groundHeight;
    // The negated test also sends a height that is not a number to the plain ground height. Ground
    // 0 and adjacent land at 3.0 give 1.0.
    if (!(h >= 1.0)) return groundHeight;
    return groundHeight + (h - 1.0) / 2.0;
}

LCONDITION CKivSiteTable::GetOldLineCond() const
{
    LCONDITION old;
    old.flags = flag;
    old.roadNo = optno;
    old.rinchiHeight = rinchiHeight;
    // The old record has room for one width, so the counted one goes in and the two end widths and
    // the width type are lost.
    old.roadWidth = static_cast<float>(GetCountedRoadWidth());
    old.roadHeight1 = roadHeight1;
    old.roadHeight2 = roadHeight2;
    old.specifiedRoadDistance = specifiedRoadDistance;
    old.relaxWidth1 = relaxWidth1;
    old.relaxWidth2 = relaxWidth2;
    return old;
}

bool CKivSiteTable::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CKivSiteTable& e) {
        const int version = ar.GetVersion();
        ar.SerializeClassName("CKivSiteTable");
        ar.Serialize(e.flag);
        ar.Serialize(e.optno);
        ar.Serialize(e.rinchiHeight);
        // One width stands for both ends here. An edge with an adopted width of 8 stored at
        // version 16 loads with 8 at both ends, width type 0 and an adopted width of 8.
        if (version < kTwoWidthsVersion) {
            float width = static_cast<float>(e.GetCountedRoadWidth());
            ar.Serialize(width);
            if (ar.IsLoading()) {
                e.roadWidthBeg = width;
                e.roadWidthEnd = width;
            }
        } else {
            ar.Serialize(e.roadWidthBeg);
            ar.Serialize(e.roadWidthEnd);
        }
        ar.Serialize(e.roadHeight1);
        ar.Serialize(e.roadHeight2);
        ar.Serialize(e.specifiedRoadDistance);
        ar.Serialize(e.relaxWidth1);
        ar.Serialize(e.relaxWidth2);
        if (!e.CKivCoord2D::Serialize(ar)) {
            return false;
        }
        if (version >= kConditionVersion) {
            e.condition.Serialize(ar);
            // The sphere table takes the condition as an argument, so the condition has to be
            // archived before it.
            e.sphere.Serialize(ar, e.condition);
        }
        if (version >= kWidthTypeVersion) {
            ar.Serialize(e.widthType);
            ar.Serialize(e.adoptRoadWidth);
        } else if (ar.IsLoading()) {
            // Older archives hold no width type. The adopted width is derived from the end widths,
            // which must have been read by now; when storing, the edge is left alone.
            e.widthType = WIDTH_MIN;
            e.adoptRoadWidth = e.GetMinRoadWidth();
        }
        return true;
    });
}
