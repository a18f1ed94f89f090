/*
 * Stores and compares wall faces, converts points between site and wall coordinates, and finds
 * faces by block and vertex number. Each wall keeps its plan position, direction and heights in a
 * table, which has both a packed file record and a versioned archive form. Index entries refer to
 * walls through a pointer that may be null, so code working on them tests it first. Walls and
 * index entries also implement the point-container interface, where the editing calls do nothing.
 */
#include "CHikageWall.h"

#include <utility>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivRecordHelpers.h"

namespace {

// The sort number is stored from this archive version on.
constexpr int kSortNoVersion = 15;
constexpr int kReservedBytes = 32;

// The record is packed: its fields are transferred through aligned copies.
bool SerializeEnd(CKivArchiveCore& ar, BldPntTag& end)
{
    // Six floats and then three 16-bit numbers is the stored order; the initialiser below relies
    // on the same order.
    float values[6] = {end.x, end.y, end.bottom, end.top, end.bottomOffset, end.topOffset};
    std::int16_t numbers[3] = {end.bottomFloor, end.topFloor, end.reserved};
    for (float& value : values) {
        ar.Serialize(value);
    }
    for (std::int16_t& number : numbers) {
        ar.Serialize(number);
    }
    // The error state is checked once after all nine values, and end is assigned only without an
    // error, so a broken read does not leave it half filled.
    if (ar.GetError() != 0) {
        return false;
    }
    end = BldPntTag{values[0], values[1], values[2], values[3], values[4], values[5], numbers[0], numbers[1], numbers[2]};
    return true;
}

bool SerializeCommands(CKivArchiveCore& ar, std::vector<GFCMD>& commands)
{
    return ar.SerializeList(commands, GFCMD::ARCHIVE_SIZE, [&](GFCMD& command) {
        ar.Serialize(command);
        return true;
    });
}

// The file record's fields after the two ends, in their stored order.
template <class Table, class Transfer>
bool TransferFrame(Table& t, Transfer transfer)
{
    // Saving and loading share this one list, which keeps them in step. rawValues go in the order
    // 0, 2, 1, 3; sorting them would exchange two values in existing files.
    return transfer(t.cos) && transfer(t.sin) && transfer(t.length) && transfer(t.lowestBottom) &&
           transfer(t.highestTop) && transfer(t.intValues[0]) && transfer(t.intValues[1]) &&
           transfer(t.floatValues[0]) && transfer(t.floatValues[1]) && transfer(t.rawValues[0]) &&
           transfer(t.rawValues[2]) && transfer(t.rawValues[1]) && transfer(t.rawValues[3]) &&
           transfer(t.lastValue);
}

} // namespace

// The ends, direction, length, heights and sortNo play no part, so tables that differ only there
// are equal, and the comparison of walls inherits this.
bool CHikageWallTable::operator==(const CHikageWallTable& other) const
{
    return blockNo == other.blockNo && vertexNo == other.vertexNo && lastValue == other.lastValue &&
           commands1 == other.commands1 && commands2 == other.commands2;
}

bool CHikageWallTable::SaveData(CKivFileIO& file) const
{
    // sortNo and both command lists are left out of this record; only the archive form carries
    // them.
    if (!file.SaveValue(blockNo) || !file.SaveValue(vertexNo) || !file.SaveValue(start) || !file.SaveValue(end)) {
        return false;
    }
    if (!TransferFrame(*this, [&](const auto& value) { return file.SaveValue(value); })) {
        return false;
    }
    // The record ends in 32 zero bytes, which LoadData must read past so that the next record
    // starts in the right place.
    const unsigned char reserved[kReservedBytes] = {};
    return file.Write(reserved, kReservedBytes);
}

bool CHikageWallTable::LoadData(CKivFileIO& file, int& remaining)
{
    return KivLoadRecord(*this, [&](CHikageWallTable& t) {
        if (!file.LoadValue(t.blockNo, &remaining) || !file.LoadValue(t.vertexNo, &remaining) ||
            !file.LoadValue(t.start, &remaining) || !file.LoadValue(t.end, &remaining)) {
            return false;
        }
        if (!TransferFrame(t, [&](auto& value) { return file.LoadValue(value, &remaining); })) {
            return false;
        }
        unsigned char reserved[kReservedBytes];
        // The bytes are taken off remaining before the read, so a record that overruns its block
        // fails without reading on.
        return CKivFileIO::TakeBytes(&remaining, kReservedBytes) && file.Read(reserved, kReservedBytes);
    });
}

bool CHikageWallTable::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&](CHikageWallTable& t) {
        ar.SerializeClassName("CHikageWallTable");
        ar.Serialize(t.blockNo);
        ar.Serialize(t.vertexNo);
        // An older archive has no sortNo at this position; reading one regardless would shift
        // every field after it.
        if (ar.GetVersion() >= kSortNoVersion) {
            ar.Serialize(t.sortNo);
        }
        ar.Serialize(t.cos);
        ar.Serialize(t.sin);
        ar.Serialize(t.length);
        ar.Serialize(t.lowestBottom);
        ar.Serialize(t.highestTop);
        ar.Serialize(t.intValues[0]);
        ar.Serialize(t.intValues[1]);
        ar.Serialize(t.floatValues[0]);
        ar.Serialize(t.floatValues[1]);
        // In this form lastValue comes before the ends, and rawValues are not stored at all.
        ar.Serialize(t.lastValue);
        return SerializeEnd(ar, t.start) && SerializeEnd(ar, t.end) && SerializeCommands(ar, t.commands1) &&
               SerializeCommands(ar, t.commands2);
    });
}

bool CHikageWall::operator==(const CHikageWall& other) const
{
    return table == other.table && points == other.points;
}

bool CHikageWall::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&](CHikageWall& face) {
        ar.SerializeClassName("CHikageWall");
        return face.table.Serialize(ar) && face.points.Serialize2(ar);
    });
}

// Gives x along the wall from its start, y as the height and z as the distance from the wall,
// positive to the left of its direction. With start (2, 1), cos 0 and sin 1, the point (1, 4, 7)
// has dx = -1 and dy = 3 and becomes (3, 7, 1).
CKivCoord3D CHikageWall::ChangeABStoWall(const CKivCoord3D& point) const
{
    const double c = table.cos;
    const double s = table.sin;
    const double dx = point.x - static_cast<double>(table.start.x);
    const double dy = point.y - static_cast<double>(table.start.y);
    return CKivCoord3D(dx * c + dy * s, point.z, dy * c - dx * s);
}

// Turns back by the same angle: (3, 7, 1) on that wall gives (1, 4, 7) again. This is an exact
// inverse only while cos and sin belong to one angle.
CKivCoord3D CHikageWall::ChangeWallToABS(const CKivCoord3D& wallPoint) const
{
    const double c = table.cos;
    const double s = table.sin;
    const double u = wallPoint.x;
    const double n = wallPoint.z;
    return CKivCoord3D(static_cast<double>(table.start.x) + u * c - n * s,
                       static_cast<double>(table.start.y) + u * s + n * c, wallPoint.y);
}

// Expects wall coordinates, x along the wall and y the height, and counts the borders as inside.
bool CHikageWall::IsInWall(const CKivCoord2D& point) const
{
    const double u = point.x;
    const double h = point.y;
    const double length = table.length;
    // Written as a negated range so that a NaN is turned away too.
    if (!(u >= 0.0 && u <= length)) {
        return false;
    }
    // A wall of length 0 lets only u = 0 through, and t = 0 then avoids dividing zero by zero.
    const double t = length > 0.0 ? u / length : 0.0;
    // Bottom and top run linearly between the ends. With length 10 and tops of 3 and 5, u = 5
    // gives a top of 4, so a height of 3.5 is below it and 4.5 is outside.
    const double bottom = table.start.bottom + (static_cast<double>(table.end.bottom) - table.start.bottom) * t;
    const double top = table.start.top + (static_cast<double>(table.end.top) - table.start.top) * t;
    return h >= bottom && h <= top;
}

// The end points come from the table, so edits through the interface are ignored; to move a wall,
// change its table.
void CHikageWall::InsertPoint(int /*index*/, CKivCoord3D /*point*/) {}
void CHikageWall::MovePoint(int /*index*/, CKivCoord3D /*point*/) {}
void CHikageWall::SwapCoord(int /*i*/, int /*j*/) {}
void CHikageWall::Append(CKivCoord3D /*point*/) {}
void CHikageWall::DeletePoint(int /*index*/) {}

CKivCoord3D CHikageWall::GetCoord3D(int index) const
{
    if (index == 0) {
        // Each end is given at its top height; the bottom height is not reachable through this
        // call.
        return CKivCoord3D(table.start.x, table.start.y, table.start.top);
    }
    if (index == 1) {
        return CKivCoord3D(table.end.x, table.end.y, table.end.top);
    }
    return CKivCoord3D();
}

int CHikageWall::GetSize() const
{
    return 2;
}

bool CHikageWall::IsClosed() const
{
    return false;
}

// Unlike the polyline classes, clearing or moving through the interface leaves a wall as it was.
void CHikageWall::Clear() {}
void CHikageWall::MoveBlock(CKivCoord2D /*target*/, CKivCoord3D /*base*/) {}

// Returns the first match when several walls carry the same pair of numbers.
int CSSHekimenParamOld::Search(int block, int vertex) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        const CHikageWallTable& t = (*this)[i].table;
        if (t.blockNo == block && t.vertexNo == vertex) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool CSSHekimenParamOld::operator==(const CSSHekimenParamOld& other) const
{
    return KivPairwiseEqual(*this, other, [](const auto& a, const auto& b) { return a == b; });
}

// Entries are compared by their wall's numbers, not by address, so two separate wall objects with
// the same block and vertex are equal. Two null entries are equal; a null and a set one are not.
bool CHekimenIndex::operator==(const CHekimenIndex& other) const
{
    if (wall == nullptr || other.wall == nullptr) {
        return wall == other.wall;
    }
    return wall->table.blockNo == other.wall->table.blockNo && wall->table.vertexNo == other.wall->table.vertexNo;
}

void CHekimenIndex::InsertPoint(int /*index*/, CKivCoord3D /*point*/) {}
void CHekimenIndex::MovePoint(int /*index*/, CKivCoord3D /*point*/) {}
void CHekimenIndex::SwapCoord(int /*i*/, int /*j*/) {}
void CHekimenIndex::Append(CKivCoord3D /*point*/) {}
void CHekimenIndex::DeletePoint(int /*index*/) {}

// An entry reports no points of its own; coordinates have to be read through its wall.
CKivCoord3D CHekimenIndex::GetCoord3D(int /*index*/) const
{
    return CKivCoord3D();
}

int CHekimenIndex::GetSize() const
{
    return 0;
}

bool CHekimenIndex::IsClosed() const
{
    return false;
}

void CHekimenIndex::Clear() {}
void CHekimenIndex::MoveBlock(CKivCoord2D /*target*/, CKivCoord3D /*base*/) {}

int CHekimenIndexArray::GetMasSortNo() const
{
    bool any = false;
    int highest = -1;
    for (const CHekimenIndex& entry : *this) {
        // The flag, not the start value -1, marks the first wall, so a lone sortNo of -5 yields
        // -5. A result of -1 can thus mean no wall at all or a highest number of -1.
        if (entry.wall != nullptr && (!any || entry.wall->table.sortNo > highest)) {
            highest = entry.wall->table.sortNo;
            any = true;
        }
    }
    return highest;
}

int CHekimenIndexArray::SearchIndex(int block, int vertex) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        const CHikageWall* wall = (*this)[i].wall;
        // Null entries are skipped but keep their place, so the result is a position in the whole
        // list.
        if (wall != nullptr && wall->table.blockNo == block && wall->table.vertexNo == vertex) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool CHekimenIndexArray::operator==(const CHekimenIndexArray& other) const
{
    // Order counts: the same walls listed in another sequence make a different list.
    return KivPairwiseEqual(*this, other, [](const auto& a, const auto& b) { return a == b; });
}
