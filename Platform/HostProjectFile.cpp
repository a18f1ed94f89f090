// The project file of the stand-in host and the project's life (see HostProjectFile.hpp).
//
// Payload, every number little-endian; a text is a uint32 count of UTF-16 units and the units, a narrow text
// a uint32 count of bytes and the bytes, a list a uint32 count and its entries, a flag one byte 0 or 1:
//
//   guid counter            uint64
//   place                   longitude, latitude, altitude, north, sumTime (doubles)
//   stories                 list of: index int16, level double, name text; then the current story int16
//   attributes              list of types: type int32, list of: deleted flag, name text, the record's fields
//                           (header: index int16, flags uint32; then those of its type), layer states, stamp
//                           parameters
//   module data             list of: name text, version int32, platform sign uint16, bytes
//   databases               list of: type int32, index int16, id guid, master layout guid, name and reference
//                           texts, drawing scale double, elements (list, below)
//   element                 the header, the fields of its type (an object's or zone's library-part index left
//                           out), the library part's name (objects and zones; empty for none), the memo, the parameters (flag, list), user data (flag; version
//                           int16, sign uint16, flags uint32, bytes), element ID text, quantities (flag; area,
//                           perimeter, length, slant angle), observer (flag; notify flags uint32): an element
//                           observer stays attached in the saved project, as the host keeps it
#include "HostProjectFile.hpp"

#include "HostElementMemo.hpp"
#include "HostEvents.hpp"
#include "HostProject.hpp"
#include "HostState.hpp"
#include "ModulData.hpp"
#include "PlatformState.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_set>
#include <type_traits>
#include <unistd.h>

using namespace HostModel;

namespace {

// The NUL is part of the mark, which takes eight bytes. Parse compares these before it looks at
// anything else.
constexpr char Magic[8] = {'S', 'M', 'T', 'H', 'P', 'R', 'J', '\0'};
// The mark at byte 0, the version at 8 and the payload length at 12, so the payload starts at byte
// 20.
constexpr std::size_t HeadSize = 8 + 4 + 8;
// The checksum of the payload, right behind it.
constexpr std::size_t TailSize = 4;

// The common CRC-32 in its reflected form: it starts from all ones and is inverted at the end, so
// the bytes of "123456789" give 0xCBF43926. The table is built once, on the first call.
UInt32 Crc32(const char* data, std::size_t size)
{
    static const std::array<UInt32, 256> table = [] {
        std::array<UInt32, 256> t{};
        for (UInt32 n = 0; n < 256; ++n) {
            UInt32 c = n;
            // One step per bit: shift right, and fold the polynomial in when the bit shifted out
            // was 1.
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    UInt32 crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The second parameter picks the specialisation, so that std::underlying_type_t is formed for
// enums only; other types stand for themselves.
template <class T, bool = std::is_enum_v<T>>
struct Underlying {
    using type = T;
};
template <class T>
struct Underlying<T, true> {
    using type = std::underlying_type_t<T>;
};

// One stream for both directions: writing appends to a buffer, reading takes from a budget of bytes and
// stops at the first fault (every later call does nothing).
class Stream {
public:
    // Appends behind whatever the buffer already holds, which lets HostProjectFile::Write put the
    // payload straight after the head. The buffer must outlive the stream.
    explicit Stream(std::vector<char>* out) : out_(out) {}
    // Reads in place without a copy, so the bytes must outlive the stream.
    Stream(const char* data, std::size_t size) : in_(data), left_(size) {}

    // The direction follows from out_ alone. The record functions below serve both directions with
    // the same calls, which keeps the written and the read order alike.
    bool Reading() const { return out_ == nullptr; }
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    std::size_t Left() const { return left_; }
    void Fail(const std::string& why)
    {
        // The first reason is kept, since later ones would only follow from it. It must not be
        // empty, because Ok() tests for an empty text.
        if (error_.empty()) error_ = why;
    }

    // The value travels as the unsigned number of its own width, so a 16-bit -1 is written as FF
    // FF and read back as -1. The width in the file is the width of the C++ type: changing a
    // field's type changes the format. A failed read leaves value as it was.
    template <class T>
    void Int(T& value)
    {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>);
        using U = std::make_unsigned_t<typename Underlying<T>::type>;
        if (Reading()) {
            U raw = 0;
            if (!Take(&raw, sizeof raw)) return;
            value = static_cast<T>(raw);
        } else {
            Put(static_cast<U>(value));
        }
    }
    // The bit pattern travels, not a printed number, so each double comes back exactly, negative
    // zero and infinities included.
    void Real(double& value)
    {
        UInt64 bits = 0;
        if (!Reading()) std::memcpy(&bits, &value, sizeof bits);
        Int(bits);
        if (Reading() && Ok()) std::memcpy(&value, &bits, sizeof bits);
    }
    void Flag(bool& value)
    {
        UInt8 raw = value ? 1 : 0;
        Int(raw);
        if (!Reading() || !Ok()) return;
        if (raw > 1) Fail("a flag holds " + std::to_string(raw));
        value = raw == 1;
    }
    // Sixteen bytes in all, the least size given for the lists of GUIDs below.
    void Guid(API_Guid& guid)
    {
        Int(guid.time_low);
        Int(guid.time_mid);
        Int(guid.time_hi_and_version);
        Int(guid.clock_seq_hi_and_reserved);
        Int(guid.clock_seq_low);
        for (UInt8& byte : guid.node) Int(byte);
    }
    void Text(std::u16string& units)
    {
        UInt32 count = static_cast<UInt32>(units.size());
        // The count is tested against the bytes left before the text is sized, so a wrong count
        // cannot ask for more room than the file could fill. The text "1F" takes eight bytes: 02
        // 00 00 00 31 00 46 00.
        Count(count, 2, "text");
        if (!Ok()) return;
        if (Reading()) units.assign(count, u'\0');
        for (char16_t& unit : units) {
            UInt16 raw = static_cast<UInt16>(unit);
            Int(raw);
            unit = static_cast<char16_t>(raw);
        }
    }
    void Text(GS::UniString& text)
    {
        std::u16string units = text.ToU16String();
        Text(units);
        if (Reading()) text = GS::UniString(std::move(units));
    }
    // A fixed buffer of count units, up to its NUL.
    void Units(GS::uchar_t* buffer, Int32 count)
    {
        std::u16string units;
        if (!Reading()) units = std::u16string(BoundedUStr(buffer, static_cast<std::size_t>(count)).ToU16String());
        Text(units);
        if (!Reading() || !Ok()) return;
        // One unit must remain for the closing NUL, so a field of 256 units takes at most 255. A
        // NUL inside the text is refused too, as it would cut the name short for later readers.
        if (units.size() >= static_cast<std::size_t>(count) || units.find(u'\0') != std::u16string::npos) {
            Fail("a name does not fit its field");
            return;
        }
        // Clearing the whole field supplies the closing NUL and removes what an earlier name left
        // behind.
        std::fill_n(buffer, count, 0);
        std::copy(units.begin(), units.end(), buffer);
    }
    void Narrow(std::string& text)
    {
        UInt32 count = static_cast<UInt32>(text.size());
        Count(count, 1, "narrow text");
        if (!Ok()) return;
        if (Reading()) {
            text.assign(count, '\0');
            if (count > 0) Take(text.data(), count);
        } else {
            out_->insert(out_->end(), text.begin(), text.end());
        }
    }
    void Bytes(std::vector<char>& bytes)
    {
        UInt32 count = static_cast<UInt32>(bytes.size());
        Count(count, 1, "block of bytes");
        if (!Ok()) return;
        if (Reading()) {
            bytes.assign(count, '\0');
            if (count > 0) Take(bytes.data(), count);
        } else {
            out_->insert(out_->end(), bytes.begin(), bytes.end());
        }
    }
    // A list whose entries take at least least bytes each.
    template <class T, class Each>
    void List(std::vector<T>& list, std::size_t least, const char* what, Each each)
    {
        // The value of least must not exceed the smallest size an entry can have, or a valid list
        // near the end of the file would be refused. A smaller value only makes the early test
        // weaker.
        UInt32 count = static_cast<UInt32>(list.size());
        Count(count, least, what);
        // Entries a list held before are read over (every reader writes every field), so that a record read into
        // again keeps the room its texts and lists had.
        if (Reading()) list.resize(Ok() ? count : 0);
        for (T& entry : list) {
            if (!Ok()) return;
            each(entry);
        }
    }

    // Reads or writes a count of entries that take at least least bytes each; a count the bytes left cannot hold
    // fails the read.
    void Count(UInt32& count, std::size_t least, const char* what)
    {
        Int(count);
        // With 100 bytes left, a count of 7 coordinates of 16 bytes each needs 112 and fails here,
        // before any room is made; a count of 6 needs 96 and goes on. The test holds for reading
        // only.
        if (Reading() && Ok() && static_cast<std::size_t>(count) * least > left_) {
            Fail(std::string("a ") + what + " of " + std::to_string(count) + " entries is longer than the file");
        }
    }

private:
    // Shifting puts the low byte first on any machine: the 16-bit 0x0102 becomes 02 01.
    template <class U>
    void Put(U value)
    {
        char bytes[sizeof value];
        for (std::size_t i = 0; i < sizeof value; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        out_->insert(out_->end(), bytes, bytes + sizeof value);
    }
    // Size counts bytes. Either all of them are there and taken, or nothing is and the stream
    // fails.
    template <class U>
    bool Take(U* value, std::size_t size)
    {
        if (!Ok()) return false;
        if (size > left_) {
            Fail("the file ends inside a record");
            return false;
        }
        // Wider integers are put together from the low byte up. Single bytes and character buffers
        // have no byte order and are copied as they are, whatever their length.
        if constexpr (std::is_integral_v<U> && sizeof(U) > 1) {
            U result = 0;
            for (std::size_t i = 0; i < size; ++i) {
                result = static_cast<U>(result | (static_cast<U>(static_cast<unsigned char>(in_[i])) << (8 * i)));
            }
            *value = result;
        } else {
            std::memcpy(value, in_, size);
        }
        in_ += size;
        left_ -= size;
        return true;
    }

    // Null while reading. When writing, in_ and left_ stay unused; when reading, they move on
    // together.
    std::vector<char>* out_ = nullptr;
    const char* in_ = nullptr;
    std::size_t left_ = 0;
    std::string error_;
};

// ---- Records ------------------------------------------------------------------

void Coord(Stream& s, API_Coord& c)
{
    // The order of the calls in this and the following record functions is the file layout.
    // Adding, moving or retyping a field makes older files unreadable, so it needs a new Version,
    // and the least sizes given to the lists may have to follow.
    s.Real(c.x);
    s.Real(c.y);
}

void Coord3(Stream& s, API_Coord3D& c)
{
    s.Real(c.x);
    s.Real(c.y);
    s.Real(c.z);
}

void Rgb(Stream& s, API_RGBColor& c)
{
    s.Real(c.f_red);
    s.Real(c.f_green);
    s.Real(c.f_blue);
}

void Pen(Stream& s, API_ExtendedPenType& pen)
{
    s.Int(pen.penIndex);
    s.Int(pen.colorOverridePenIndex);
}

void Poly(Stream& s, API_Polygon& poly)
{
    // Only the counts are in the record; the points, contour ends and arcs themselves are in the
    // memo, and PolygonMatches compares the two after reading.
    s.Int(poly.nCoords);
    s.Int(poly.nSubPolys);
    s.Int(poly.nArcs);
}

void Arrow(Stream& s, API_ArrowData& arrow)
{
    s.Flag(arrow.begArrow);
    s.Flag(arrow.endArrow);
    s.Int(arrow.arrowPen);
    s.Int(arrow.arrowType);
    s.Real(arrow.arrowSize);
}

void Overridden(Stream& s, API_OverriddenAttribute& attribute)
{
    s.Flag(attribute.overridden);
    s.Int(attribute.attributeIndex);
}

void Head(Stream& s, API_Elem_Head& head)
{
    // The type must come first, because TypeFields chooses the fields to read by it.
    s.Int(head.typeID);
    s.Int(head.variationID);
    s.Guid(head.guid);
    s.Int(head.floorInd);
    s.Int(head.layer);
    s.Int(head.userId);
    s.Int(head.drawIndex);
    s.Guid(head.groupGuid);
    s.Guid(head.hotlinkGuid);
    s.Flag(head.hasMemo);
}

// The fields of the element's own record after its header.
void TypeFields(Stream& s, API_Element& e)
{
    // When reading, the type has just come from the file. A type without a case reads no fields
    // here, and whether it is a possible type at all is tested afterwards by CheckElement.
    switch (e.header.typeID) {
    case API_ObjectID:
    case API_LampID:
    case API_WindowID:
    case API_DoorID: {
        API_ObjectType& o = e.object;  // the library part goes by its name (below)
        Coord(s, o.pos);
        s.Real(o.level);
        s.Real(o.angle);
        s.Real(o.xRatio);
        s.Real(o.yRatio);
        s.Int(o.pen);
        s.Int(o.ltypeInd);
        s.Int(o.mat);
        s.Flag(o.useObjPens);
        s.Flag(o.useObjLtypes);
        Coord(s, o.offset);
        s.Real(o.bottomOffset);
        s.Int(o.storyOffset);
        s.Flag(o.storyOffsetOn);
        s.Flag(o.fixedSize);
        s.Flag(o.useObjMaterials);
        s.Flag(o.reflected);
        break;
    }
    case API_LineID:
        Pen(s, e.line.linePen);
        s.Int(e.line.ltypeInd);
        Coord(s, e.line.begC);
        Coord(s, e.line.endC);
        Arrow(s, e.line.arrowData);
        break;
    case API_PolyLineID:
        Pen(s, e.polyLine.linePen);
        s.Int(e.polyLine.ltypeInd);
        Poly(s, e.polyLine.poly);
        Arrow(s, e.polyLine.arrowData);
        break;
    // Both types use the arc record, so a circle is written with the same fields as an arc.
    case API_ArcID:
    case API_CircleID:
        Pen(s, e.arc.linePen);
        s.Int(e.arc.ltypeInd);
        Coord(s, e.arc.origC);
        s.Real(e.arc.r);
        s.Real(e.arc.angle);
        s.Real(e.arc.ratio);
        s.Real(e.arc.begAng);
        s.Real(e.arc.endAng);
        s.Flag(e.arc.whole);
        break;
    case API_HatchID:
        Pen(s, e.hatch.contPen);
        Pen(s, e.hatch.fillPen);
        s.Int(e.hatch.fillInd);
        s.Int(e.hatch.contLtype);
        s.Int(e.hatch.hatchFlags);
        s.Int(e.hatch.bkgPenInd);
        Poly(s, e.hatch.poly);
        break;
    case API_TextID:
        s.Int(e.text.pen);
        s.Int(e.text.font);
        s.Real(e.text.size);
        s.Real(e.text.angle);
        Coord(s, e.text.loc);
        s.Int(e.text.anchor);
        s.Int(e.text.just);
        s.Flag(e.text.fixedSize);
        s.Int(e.text.styleVersion);
        s.Int(e.text.contentVersion);
        s.Int(e.text.nLine);
        break;
    case API_MeshID:
        Pen(s, e.mesh.contPen);
        s.Int(e.mesh.ltypeInd);
        s.Real(e.mesh.level);
        s.Real(e.mesh.skirtLevel);
        s.Int(e.mesh.skirt);
        Overridden(s, e.mesh.topMat);
        Overridden(s, e.mesh.sideMat);
        Overridden(s, e.mesh.botMat);
        Poly(s, e.mesh.poly);
        s.Int(e.mesh.nLevelLines);
        break;
    case API_ZoneID:
        s.Int(e.zone.catInd);
        s.Units(e.zone.roomName, API_UniLongNameLen);
        s.Units(e.zone.roomNoStr, API_UniLongNameLen);
        Pen(s, e.zone.pen);
        Coord(s, e.zone.pos);
        s.Flag(e.zone.manual);
        s.Flag(e.zone.refPolyUsed);
        Poly(s, e.zone.poly);
        Poly(s, e.zone.refPoly);
        break;
    case API_SlabID:
        Pen(s, e.slab.pen);
        s.Real(e.slab.level);
        s.Real(e.slab.thickness);
        Overridden(s, e.slab.topMat);
        Overridden(s, e.slab.sideMat);
        Overridden(s, e.slab.botMat);
        s.Int(e.slab.buildingMaterial);
        Poly(s, e.slab.poly);
        break;
    case API_DrawingID:
        s.Guid(e.drawing.drawingGuid);
        Coord(s, e.drawing.pos);
        s.Real(e.drawing.angle);
        s.Real(e.drawing.ratio);
        s.Units(e.drawing.name, API_UniLongNameLen);
        break;
    case API_WallID:
        Coord(s, e.wall.begC);
        Coord(s, e.wall.endC);
        s.Real(e.wall.height);
        s.Real(e.wall.thickness);
        s.Real(e.wall.bottomOffset);
        break;
    case API_CurtainWallID:
        s.Real(e.curtainWall.height);
        s.Real(e.curtainWall.angle);
        break;
    case API_MorphID:
        Overridden(s, e.morph.material);
        s.Int(e.morph.buildingMaterial);
        for (double& value : e.morph.tranmat) s.Real(value);
        break;
    default:
        break;  // the other types keep only their header
    }
}

// The index is a position in the list of loaded parts and can differ from one run to the next, so
// the file holds the part's name instead. The pointer leads into the element: ImageOf reads the
// index through it and CheckElement sets it. A type that gains a library part needs a case here.
Int32* LibPartIndex(API_Element& e)
{
    switch (e.header.typeID) {
    case API_ObjectID:
    case API_LampID:
    case API_WindowID:
    case API_DoorID: return &e.object.libInd;
    case API_ZoneID: return &e.zone.libInd;
    default: return nullptr;
    }
}

void AttrHead(Stream& s, API_Attr_Head& head)
{
    // The type is not written here: Attribute takes it from the list it stands in, and PenRecord
    // writes it itself.
    s.Int(head.index);
    s.Int(head.flags);
}

void PenRecord(Stream& s, API_PenType& pen)
{
    s.Int(pen.head.typeID);
    AttrHead(s, pen.head);
    // The bound covers a name that fills its field without a NUL; such a name would be refused on
    // reading, as the NUL needs a place too.
    std::string name(pen.head.name, strnlen(pen.head.name, API_AttrNameLen));
    s.Narrow(name);
    if (s.Reading() && s.Ok()) {
        if (name.size() >= static_cast<std::size_t>(API_AttrNameLen) || name.find('\0') != std::string::npos) {
            s.Fail("a pen name does not fit its field");
        } else {
            std::memset(pen.head.name, 0, API_AttrNameLen);
            std::memcpy(pen.head.name, name.data(), name.size());
        }
    }
    // An address means nothing in a file, so it is neither written nor read. Clearing it while
    // writing does no harm to the host, because the record belongs to the copy made by ImageOf.
    pen.head.uniStringNamePtr = nullptr;
    Rgb(s, pen.rgb);
    s.Real(pen.width);
}

void Param(Stream& s, HostLibParam& p)
{
    s.Int(p.type);
    s.Narrow(p.name);
    s.Text(p.description);
    s.Flag(p.isArray);
    s.Int(p.dim1);
    s.Int(p.dim2);
    s.List(p.numbers, 8, "list of numbers", [&](double& v) { s.Real(v); });
    s.List(p.texts, 4, "list of texts", [&](GS::UniString& t) { s.Text(t); });
    // 28 bytes are one double, four flags of a byte each and two more doubles: 8 + 4 + 16.
    s.List(p.numValueList, 28, "value list", [&](API_VLNumType& v) {
        s.Real(v.value);
        s.Flag(v.lowerLimit);
        s.Flag(v.upperLimit);
        s.Flag(v.lowerEqual);
        s.Flag(v.upperEqual);
        s.Real(v.lowerValue);
        s.Real(v.upperValue);
    });
    s.List(p.textValueList, 4, "value list", [&](GS::UniString& t) { s.Text(t); });
    s.Int(p.flags);
}

void Params(Stream& s, std::vector<HostLibParam>& params)
{
    s.List(params, 30, "parameter list", [&](HostLibParam& p) { Param(s, p); });
}

void Arc(Stream& s, API_PolyArc& arc)
{
    s.Int(arc.begIndex);
    s.Int(arc.endIndex);
    s.Real(arc.arcAngle);
}

template <class T>
void Ints(Stream& s, std::vector<T>& list, const char* what)
{
    // Int writes exactly sizeof(T) bytes, so here the least size is the exact one.
    s.List(list, sizeof(T), what, [&](T& v) { s.Int(v); });
}

void Memo(Stream& s, MemoData& m)
{
    s.List(m.coords, 16, "coordinate list", [&](API_Coord& c) { Coord(s, c); });
    Ints(s, m.pends, "contour list");
    s.List(m.parcs, 16, "arc list", [&](API_PolyArc& a) { Arc(s, a); });
    Ints(s, m.vertexIDs, "vertex list");
    // The flag is kept beside the text so that an empty text still differs from no text at all.
    s.Flag(m.hasText);
    s.Narrow(m.text);
    s.List(m.meshPolyZ, 8, "height list", [&](double& z) { s.Real(z); });
    s.List(m.meshLevelCoords, 24, "level-line list", [&](API_Coord3D& c) { Coord3(s, c); });
    Ints(s, m.meshLevelEnds, "level-line list");
    s.List(m.addCoords, 16, "coordinate list", [&](API_Coord& c) { Coord(s, c); });
    Ints(s, m.addPends, "contour list");
    s.List(m.addParcs, 16, "arc list", [&](API_PolyArc& a) { Arc(s, a); });
    s.List(m.wallWindows, 16, "window list", [&](API_Guid& g) { s.Guid(g); });
    s.List(m.wallDoors, 16, "door list", [&](API_Guid& g) { s.Guid(g); });
    s.List(m.drawingPens, 46, "pen table", [&](API_PenType& pen) { PenRecord(s, pen); });
    // In the same way an empty parameter list differs from none. CheckElement refuses parameters
    // that come without this flag.
    s.Flag(m.hasParams);
    Params(s, m.params);
}

// An element as the file holds it.
struct ElementImage {
    API_Element element = {};
    // Stands in for the record's library-part index; empty for no part and for types that have
    // none.
    GS::UniString libPart;
    MemoData memo;
    std::optional<StoredUserData> userData;
    GS::UniString infoString;
    std::optional<API_ElementQuantity> quantities;
    std::optional<GSFlags> observer;  // the notify flags of an attached observer
};

template <class T, class Each>
void Optional(Stream& s, std::optional<T>& value, Each each)
{
    bool has = value.has_value();
    s.Flag(has);
    // A reader always starts from a new value or from none, so nothing of the element read before
    // stays in the reused image.
    if (s.Reading()) value = has ? std::optional<T>(T()) : std::nullopt;
    if (has && s.Ok()) each(*value);
}

void Element(Stream& s, ElementImage& e)
{
    // The header goes first, as the type it holds decides what TypeFields does. The library-part
    // text is written for every element, empty where it has no meaning, so this order holds for
    // all types.
    Head(s, e.element.header);
    TypeFields(s, e.element);
    s.Text(e.libPart);
    Memo(s, e.memo);
    Optional(s, e.userData, [&](StoredUserData& u) {
        s.Int(u.version);
        s.Int(u.platformSign);
        s.Int(u.flags);
        s.Bytes(u.bytes);
    });
    s.Text(e.infoString);
    Optional(s, e.quantities, [&](API_ElementQuantity& q) {
        s.Real(q.zone.area);
        s.Real(q.zone.perimeter);
        s.Real(q.cwall.length);
        s.Real(q.cwall.slantAngle);
    });
    Optional(s, e.observer, [&](GSFlags& flags) { s.Int(flags); });
}

// The type comes from the enclosing list, so a caller must know it before the fields are read. A
// type without a case keeps its header only.
void AttributeFields(Stream& s, Int32 type, API_Attribute& a)
{
    switch (type) {
    case API_PenID:
        Rgb(s, a.pen.rgb);
        s.Real(a.pen.width);
        break;
    case API_LayerID: s.Int(a.layer.conClassId); break;
    case API_MaterialID:
        s.Int(a.material.mtype);
        s.Int(a.material.ambientPc);
        s.Int(a.material.diffusePc);
        s.Int(a.material.specularPc);
        s.Int(a.material.transpPc);
        s.Int(a.material.shine);
        s.Int(a.material.transpAtt);
        s.Int(a.material.emissionAtt);
        Rgb(s, a.material.surfaceRGB);
        Rgb(s, a.material.specularRGB);
        Rgb(s, a.material.emissionRGB);
        s.Int(a.material.fillInd);
        break;
    case API_LayerCombID: s.Int(a.layerComb.lNumb); break;
    case API_ZoneCatID:
        s.Units(a.zoneCat.catCode, API_UniLongNameLen);
        s.Units(a.zoneCat.stampName, API_UniLongNameLen);
        Rgb(s, a.zoneCat.rgb);
        break;
    case API_BuildingMaterialID:
        s.Int(a.buildingMaterial.connPriority);
        s.Int(a.buildingMaterial.cutFill);
        s.Int(a.buildingMaterial.cutMaterial);
        break;
    default: break;  // header only
    }
}

void Attribute(Stream& s, Int32 type, StoredAttribute& a)
{
    s.Flag(a.deleted);
    s.Text(a.name);
    // Set on reading from the list's own type, since the file does not repeat it for every
    // attribute.
    a.attribute.header.typeID = static_cast<API_AttrTypeID>(type);
    AttrHead(s, a.attribute.header);
    AttributeFields(s, type, a.attribute);
    s.List(a.layerStats, 10, "layer combination", [&](API_LayerStat& l) {
        s.Int(l.lInd);
        s.Int(l.lFlags);
        s.Int(l.conClassId);
    });
    Params(s, a.stampParams);
}

struct AttributeList {
    Int32 type = 0;
    std::vector<StoredAttribute> list;
};

// A database as read: its elements as the host keeps them, checked one by one as they come.
struct DatabaseImage {
    API_DatabaseInfo info = {};
    double drawingScale = 100.0;
    std::vector<StoredElement> elements;
};

struct ModuleImage {
    GS::UniString name;
    ModulDataStore::Record record;
};

// The whole project as the file holds it.
struct ProjectImage {
    // An image is filled and checked completely before Commit lets it touch the host.
    UInt64 guidCounter = 0;
    API_PlaceInfo place = {};
    std::vector<Story> stories;
    short actStory = 0;
    std::vector<AttributeList> attributes;
    std::vector<ModuleImage> modules;
    std::vector<DatabaseImage> databases;
};

// Everything before the databases.
void ProjectHead(Stream& s, ProjectImage& p)
{
    s.Int(p.guidCounter);
    s.Real(p.place.longitude);
    s.Real(p.place.latitude);
    s.Real(p.place.altitude);
    s.Real(p.place.north);
    s.Real(p.place.sumTime);
    // 14 bytes are the index (2), the level (8) and the count of an empty name (4).
    s.List(p.stories, 14, "story list", [&](Story& story) {
        s.Int(story.index);
        s.Real(story.level);
        s.Text(story.name);
    });
    s.Int(p.actStory);
    s.List(p.attributes, 8, "attribute list", [&](AttributeList& types) {
        // The type is read before its list, because Attribute needs it to choose the fields.
        s.Int(types.type);
        s.List(types.list, 15, "attribute list", [&](StoredAttribute& a) { Attribute(s, types.type, a); });
    });
    s.List(p.modules, 14, "module-data list", [&](ModuleImage& m) {
        s.Text(m.name);
        s.Int(m.record.version);
        s.Int(m.record.platformSign);
        s.Bytes(m.record.bytes);
    });
}

// A database before its elements.
void DatabaseHead(Stream& s, DatabaseImage& db)
{
    s.Int(db.info.typeID);
    s.Int(db.info.index);
    s.Guid(db.info.databaseUnId.elemSetId);
    s.Guid(db.info.masterLayoutUnId.elemSetId);
    s.Units(db.info.name, API_UniLongNameLen);
    s.Units(db.info.ref, API_UniLongNameLen);
    s.Real(db.drawingScale);
}

// The smallest database: type 4, index 2, two GUIDs 32, two empty texts 8, scale 8 and an element
// count of 4 make 58 bytes.
constexpr std::size_t LeastDatabase = 58;
// A lower bound for one element. It also limits the room reserved below: with 8000 bytes left, a
// count above 100 fails.
constexpr std::size_t LeastElement = 80;

// Declared ahead because ReadProject runs the checks while it reads.
bool CheckHead(const ProjectImage& p, std::string* error);
bool CheckElement(ElementImage& e, std::unordered_set<API_Guid>* guids, std::string* error);
StoredElement Stored(ElementImage& e);

// Reads the payload; what does not hold together stops the read with the reason in *refusal. Each element is
// checked and kept in the host's form as it is read, so that no second copy of the plan is made.
void ReadProject(Stream& s, ProjectImage& p, std::string* refusal)
{
    // Turns a failed check into a stream fault, which ends all further reading. Parse looks at the
    // refusal text first, so the word given here does not reach the user.
    const auto refuse = [&](bool ok) {
        if (!ok) s.Fail("refused");
        return ok;
    };
    ProjectHead(s, p);
    // The stories, attributes and module data are checked before the first database is read.
    if (!s.Ok() || !refuse(CheckHead(p, refusal))) return;
    UInt32 databases = 0;
    s.Count(databases, LeastDatabase, "database list");
    if (s.Ok() && databases == 0) {
        *refusal = "the project has no floor plan";
        refuse(false);
    }
    // One set for all databases, so a GUID used in two of them is refused as well.
    std::unordered_set<API_Guid> guids;
    for (UInt32 k = 0; k < databases && s.Ok(); ++k) {
        DatabaseImage db;
        DatabaseHead(s, db);
        // Commit makes the first database the front window, so it has to be the floor plan.
        if (s.Ok() && k == 0 && db.info.typeID != APIWind_FloorPlanID) {
            *refusal = "the project has no floor plan";
            refuse(false);
        }
        UInt32 count = 0;
        s.Count(count, LeastElement, "element list");
        if (s.Ok()) {
            db.elements.reserve(count);
            guids.reserve(guids.size() + count);
        }
        ElementImage e;  // read into again for every element
        for (UInt32 i = 0; i < count && s.Ok(); ++i) {
            // TypeFields fills only the fields of the element's own type, so without this the
            // values of the previous element would stay in the others.
            e.element = {};
            Element(s, e);
            // The order is fixed: CheckElement sets the library-part index that Stored then copies
            // into the host's form.
            if (!s.Ok() || !refuse(CheckElement(e, &guids, refusal))) return;
            db.elements.push_back(Stored(e));
        }
        p.databases.push_back(std::move(db));
    }
}

// ---- From the host and back ------------------------------------------------------

GS::UniString PartName(Int32 index)
{
    const auto& parts = Host().libParts;
    // Indices count from 1; 0 and indices past the end give an empty name, which reads back as no
    // part.
    return index >= 1 && index <= static_cast<Int32>(parts.size()) ? parts[static_cast<std::size_t>(index - 1)].name
                                                                      : GS::UniString();
}

// The project without its databases.
ProjectImage TakeHead()
{
    const State& host = Host();
    ProjectImage p;
    p.guidCounter = PlatformGuidCounter();
    p.place = host.place;
    p.stories = host.stories;
    p.actStory = host.actStory;
    // CheckHead wants the types in ascending order, so the container must hand them out that way.
    // Deleted attributes are written too, as the numbering needs their places.
    for (const auto& [type, list] : host.attributes) p.attributes.push_back({type, list});
    // Find is followed without a test because the name has just come from the store itself.
    for (const GS::UniString& name : ModulDataStore::Names()) p.modules.push_back({name, *ModulDataStore::Find(name)});
    return p;
}

ElementImage ImageOf(const StoredElement& stored)
{
    ElementImage e;
    // A copy, so that nothing done while writing reaches the host's element.
    e.element = stored.element;
    if (Int32* index = LibPartIndex(e.element)) e.libPart = PartName(*index);
    e.memo = FullMemo(stored);
    e.userData = stored.userData;
    e.infoString = stored.infoString;
    e.quantities = stored.quantities;
    // The flags go into the file only while an observer is attached; their presence is what marks
    // it as attached on reading.
    if (stored.observed) e.observer = stored.observerFlags;
    return e;
}

// The host's project in the layout that ReadProject reads; elements one at a time, as they are written.
void WriteProject(Stream& s)
{
    ProjectImage head = TakeHead();
    ProjectHead(s, head);
    UInt32 databases = static_cast<UInt32>(Host().databases.size());
    // Written by hand in the form that Count reads back in ReadProject.
    s.Int(databases);
    for (const Database& db : Host().databases) {
        DatabaseImage image;
        image.info = db.info;
        image.drawingScale = db.drawingScale;
        DatabaseHead(s, image);
        UInt32 live = 0;
        // The number must stand before the elements, so they are counted first, with the same test
        // as in the loop below. Of 5 elements with 2 deleted, 3 are announced and 3 written.
        for (const StoredElement& stored : db.elements) live += stored.deleted ? 0 : 1;
        s.Int(live);
        for (const StoredElement& stored : db.elements) {
            if (stored.deleted) continue;
            ElementImage e = ImageOf(stored);
            Element(s, e);
        }
    }
}

// The counterpart of PartName: the first part of that name, counted from 1, or 0 when none has it.
Int32 PartIndex(const GS::UniString& name)
{
    const auto& parts = Host().libParts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == name) return static_cast<Int32>(i + 1);
    }
    return 0;
}

// The converted text lives until the end of the expression, long enough for std::string to copy
// it.
std::string Utf8(const GS::UniString& text) { return text.ToCStr(CC_UTF8).Get(); }

// Whether the memo holds the polygon that the record counts.
bool PolygonMatches(const API_Element& element, const MemoData& memo)
{
    const API_Polygon* poly = ElementPolygon(element);
    if (poly == nullptr) return true;
    // The coordinate and contour lists begin with an unused entry at index 0, the arc list does
    // not. A closed square counts 5 points and 1 contour, so the memo holds 6 coordinates, 2
    // contour ends and no arc. An empty list counts as 0.
    const auto count = [](std::size_t size) { return size == 0 ? 0 : static_cast<Int32>(size - 1); };
    return poly->nCoords == count(memo.coords.size()) && poly->nSubPolys == count(memo.pends.size()) &&
           poly->nArcs == static_cast<Int32>(memo.parcs.size());
}

// What the payload says must hold together before it may become the project; the library parts are found.
// What the stories, attributes and module data must be.
bool CheckHead(const ProjectImage& p, std::string* error)
{
    const auto fail = [&](const std::string& why) {
        *error = why;
        return false;
    };
    // The test comes first because the range test below needs a first and a last story.
    if (p.stories.empty()) return fail("the project has no story");
    for (std::size_t i = 1; i < p.stories.size(); ++i) {
        // Stories 0, 1, 3 are refused. ChangeStories depends on this, as it tests an index only
        // against the two ends.
        if (p.stories[i].index != p.stories[i - 1].index + 1) return fail("the stories are not numbered in a row");
    }
    if (p.actStory < p.stories.front().index || p.actStory > p.stories.back().index) {
        return fail("the current story " + std::to_string(p.actStory) + " is not a story of the project");
    }
    Int32 lastType = 0;
    bool layers = false;
    for (const AttributeList& list : p.attributes) {
        // Strictly ascending order also rules out a repeated type, which would otherwise overwrite
        // the earlier list in Commit.
        if (list.type <= lastType || list.type > API_LastAttributeID) {
            return fail("the attribute list of type " + std::to_string(list.type) + " is unknown or out of order");
        }
        lastType = list.type;
        layers = layers || list.type == API_LayerID;
        for (std::size_t i = 0; i < list.list.size(); ++i) {
            // An attribute's index is its place in the list counted from 1, so the third entry
            // must carry 3.
            if (list.list[i].attribute.header.index != static_cast<short>(i + 1)) {
                return fail("the attributes of type " + std::to_string(list.type) + " are not numbered in a row");
            }
        }
    }
    if (!layers) return fail("the project has no layer");
    std::unordered_set<std::u16string> modules;
    for (const ModuleImage& m : p.modules) {
        if (!modules.insert(m.name.ToU16String()).second) return fail("module data \"" + Utf8(m.name) + "\" is repeated");
    }
    return true;
}

// What an element must be; its library part is found by name.
bool CheckElement(ElementImage& e, std::unordered_set<API_Guid>* guids, std::string* error)
{
    const auto fail = [&](const std::string& why) {
        *error = why;
        return false;
    };
    const API_Elem_Head& head = e.element.header;
    if (head.typeID < API_WallID || head.typeID > API_LastElemTypeID) {
        return fail("an element of unknown type " + std::to_string(head.typeID));
    }
    // The insertion both tests the GUID and records it, so this check may run only once for each
    // element.
    if (IsNullGuid(head.guid) || !guids->insert(head.guid).second) {
        return fail("element " + Utf8(APIGuidToString(head.guid)) + " has no GUID of its own");
    }
    // Stored hands the parameters on only when the flag is set; refusing the file here keeps them
    // from being dropped unnoticed.
    if (!e.memo.hasParams && !e.memo.params.empty()) {
        return fail("element " + Utf8(APIGuidToString(head.guid)) + " has parameters without their flag");
    }
    if (!PolygonMatches(e.element, e.memo)) {
        return fail("the polygon of element " + Utf8(APIGuidToString(head.guid)) + " does not match its record");
    }
    // The parts must be loaded before the project is read: one name that is not found refuses the
    // whole file. An empty name sets the index to 0.
    if (Int32* index = LibPartIndex(e.element)) {
        *index = e.libPart.IsEmpty() ? 0 : PartIndex(e.libPart);
        if (!e.libPart.IsEmpty() && *index == 0) {
            return fail("the library part \"" + Utf8(e.libPart) + "\" of element " + Utf8(APIGuidToString(head.guid)) +
                        " is not loaded");
        }
    }
    return true;
}

// The element as the host keeps it; the image keeps its parameter list, to be read into again.
StoredElement Stored(ElementImage& e)
{
    StoredElement stored;
    std::vector<HostLibParam> params;
    // The list is taken out of the memo so that StoreMemo gets it by pointer and not with the rest
    // of the memo, which is given away.
    params.swap(e.memo.params);
    StoreMemo(stored, std::move(e.memo), e.memo.hasParams ? &params : nullptr);
    e.memo = MemoData();
    // Puts the list back into the fresh memo, so that the next element is read over its entries
    // and uses their room again.
    e.memo.params.swap(params);
    stored.element = e.element;
    stored.userData = e.userData;
    stored.infoString = e.infoString;
    stored.quantities = e.quantities;
    stored.observed = e.observer.has_value();
    // Without an observer the flags are 0.
    stored.observerFlags = e.observer.value_or(0);
    return stored;
}

// The parts of the host that make up the project: all of them from a fresh host, or from the image.
void ClearProject()
{
    // Supplies the start values. Only what belongs to the project is reset; the loaded library
    // parts and the registered menus, for example, stay. A new project field in State needs a line
    // here, or it would carry over into the next project.
    State fresh;
    State& host = Host();
    host.databases = std::move(fresh.databases);
    host.currentDb = 0;
    host.current3D = false;
    host.frontWindow = fresh.frontWindow;
    host.windowCommands.clear();
    host.show3DCount = 0;
    host.selection.clear();
    host.groupCount = 0;
    host.attributes = std::move(fresh.attributes);
    host.stories = std::move(fresh.stories);
    host.actStory = fresh.actStory;
    host.elementParamViews.clear();
    host.untitled = true;
    host.teamwork = false;
    host.online = false;
    host.userId = 0;
    host.projectLocation = IO::Location();
    host.place = fresh.place;
    // With the whole undo and redo record gone, no step of the old project can be undone into the
    // new one.
    host.undoLog.clear();
    host.undoDepth = 0;
    host.openStep.reset();
    host.undoSteps.clear();
    host.redoSteps.clear();
    host.replaying = false;
    host.changes.clear();
    // The module data is kept outside State, so it has to be cleared separately.
    ModulDataStore::Clear();
}

void Commit(ProjectImage&& p)
{
    // Runs only after Parse has accepted the image, as nothing from here on can refuse it. It
    // leaves the project untitled; Open sets the file's location afterwards.
    ClearProject();
    State& host = Host();
    PlatformRaiseGuidCounter(p.guidCounter);
    host.place = p.place;
    host.stories = std::move(p.stories);
    host.actStory = p.actStory;
    // Removes the start lists that ClearProject put in, so a type missing from the file does not
    // keep them.
    host.attributes.clear();
    for (AttributeList& list : p.attributes) host.attributes[list.type] = std::move(list.list);
    for (ModuleImage& m : p.modules) {
        ModulDataStore::Put(m.name, m.record.version, std::move(m.record.bytes), m.record.platformSign);
    }
    host.databases.clear();
    for (DatabaseImage& image : p.databases) {
        Database db;
        db.info = image.info;
        db.drawingScale = image.drawingScale;
        db.elements = std::move(image.elements);
        // The table gives an element's place in the list, so it is filled once the list is in its
        // final order. The GUIDs are known to differ from CheckElement.
        for (std::size_t i = 0; i < db.elements.size(); ++i) db.byGuid.Set(db.elements[i].element.header.guid, i);
        host.databases.push_back(std::move(db));
    }
    // ReadProject made sure that the first database exists and is the floor plan; ClearProject has
    // already set currentDb to 0, its place.
    host.frontWindow = host.databases.front().info;
}

bool ReadFile(const std::filesystem::path& file, std::vector<char>* bytes, std::string* error)
{
    // Opened at its end, so that the position tells the size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        *error = "cannot open " + file.string();
        return false;
    }
    const std::streamoff size = in.tellg();
    in.seekg(0);
    bytes->resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    if (size > 0) in.read(bytes->data(), size);
    // A short read fails. So does an unknown size of -1, as nothing was read and 0 differs from
    // it. An empty file passes here and is refused by Parse.
    if (!in || in.gcount() != size) {
        *error = "cannot read " + file.string();
        return false;
    }
    return true;
}

bool WriteAll(int fd, const std::vector<char>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A call broken off by a signal before it wrote anything is made again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, since trying on could loop without end. A partial write is
        // no failure: the loop goes on behind the bytes taken.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes through a temporary file beside the target, flushed and renamed over it.
bool WriteFile(const std::filesystem::path& file, const std::vector<char>& bytes, std::string* error)
{
    std::filesystem::path temp = file;
    // A target "plan.prj" is written as "plan.prj.saving" in the same folder, because a rename
    // replaces a file in one step only within one file system.
    temp += ".saving";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    // The bytes are flushed before the rename, so that the target's name does not come to stand
    // for contents that are not yet on the disk.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept now, because close may change errno before the message is made.
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    // The rename is tried only after a complete write and close. Until it succeeds the target
    // keeps its old contents, and after a failure the temporary file is removed.
    if (!written || !closed || std::rename(temp.c_str(), file.c_str()) != 0) {
        *error = "cannot write " + file.string() + ": " + std::strerror(written && closed ? errno : saved);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

void PutLittleEndian(char* at, UInt64 value, int size)
{
    for (int i = 0; i < size; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

UInt32 ReadU32(const char* p)
{
    UInt32 v = 0;
    // The step through unsigned char matters: where char is signed, a byte of 0x80 or more would
    // widen to a negative number and set all the bits above it.
    for (int i = 0; i < 4; ++i) v |= static_cast<UInt32>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

UInt64 ReadU64(const char* p)
{
    UInt64 v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<UInt64>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

bool Parse(const std::vector<char>& bytes, ProjectImage* image, std::string* error)
{
    if (bytes.size() < sizeof Magic || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) {
        *error = "not a project file of this host";
        return false;
    }
    // Also keeps the subtraction in the length test from going below zero.
    if (bytes.size() < HeadSize + TailSize) {
        *error = "the project file is cut short";
        return false;
    }
    const UInt32 version = ReadU32(bytes.data() + 8);
    // Tested before the length and the checksum, so a file of another version is reported as that
    // and not as damaged.
    if (version != HostProjectFile::Version) {
        *error = "project file version " + std::to_string(version) + ", this host reads version " +
                 std::to_string(HostProjectFile::Version);
        return false;
    }
    const UInt64 length = ReadU64(bytes.data() + 12);
    // The length must fit exactly: a file of 124 bytes has 20 bytes of head and 4 of tail, so it
    // must state 100.
    if (length != bytes.size() - HeadSize - TailSize) {
        *error = length > bytes.size() - HeadSize - TailSize ? "the project file is cut short"
                                                             : "the project file has bytes after its end";
        return false;
    }
    const char* payload = bytes.data() + HeadSize;
    if (Crc32(payload, length) != ReadU32(payload + length)) {
        *error = "the project file is damaged (its checksum does not match)";
        return false;
    }
    Stream s(payload, length);
    std::string refusal;
    ReadProject(s, *image, &refusal);
    // Looked at before the stream's own fault, because a refusal sets that too and its reason says
    // more.
    if (!refusal.empty()) {
        *error = refusal;
        return false;
    }
    // A correct checksum does not show that every byte was used, so bytes left over fail the file
    // as well.
    if (s.Ok() && s.Left() != 0) s.Fail("the payload has bytes after its last record");
    if (!s.Ok()) {
        *error = "the project file is damaged: " + s.Error();
        return false;
    }
    return true;
}

void Post(API_NotifyEventID event) { HostEvents::PostProjectEvent(event); }

}  // namespace

namespace HostProjectFile {

std::vector<char> Write()
{
    // The head with room for the length, the payload written in place, then its length and checksum.
    std::vector<char> bytes(Magic, Magic + sizeof Magic);
    // Leaves zeros for the version and the length; the length is filled in once the payload is
    // complete.
    bytes.resize(HeadSize);
    PutLittleEndian(&bytes[8], Version, 4);
    Stream s(&bytes);
    WriteProject(s);
    const std::size_t length = bytes.size() - HeadSize;
    PutLittleEndian(&bytes[12], length, 8);
    // Taken before the buffer grows by the tail, and over the payload only, so the head is not
    // covered by it.
    const UInt32 crc = Crc32(bytes.data() + HeadSize, length);
    bytes.resize(bytes.size() + TailSize);
    PutLittleEndian(&bytes[HeadSize + length], crc, 4);
    return bytes;
}

// The host stays untouched unless the whole file is accepted. Unlike Open, this sends no events
// and leaves the project untitled. The error pointer may be null.
bool Read(const std::vector<char>& bytes, std::string* error)
{
    ProjectImage image;
    std::string why;
    if (!Parse(bytes, &image, &why)) {
        if (error != nullptr) *error = why;
        return false;
    }
    Commit(std::move(image));
    return true;
}

bool Save(const std::filesystem::path& file, std::string* error)
{
    // Sent before the payload is made, so that what a handler stores in the project now still gets
    // into the file.
    Post(APINotify_PreSave);
    std::string why;
    if (!WriteFile(file, Write(), &why)) {
        if (error != nullptr) *error = why;
        return false;
    }
    // Set only after a successful write; after a failure the project keeps its earlier location
    // and no save event follows.
    HostProject::SetSaved(IO::Location(file.string().c_str(), CC_UTF8));
    Post(APINotify_Save);
    return true;
}

bool Open(const std::filesystem::path& file, std::string* error)
{
    std::vector<char> bytes;
    ProjectImage image;
    std::string why;
    // The new file is read and checked while the old project is still in place, so a failure
    // leaves that project as it was and sends no event.
    if (!ReadFile(file, &bytes, &why) || !Parse(bytes, &image, &why)) {
        if (error != nullptr) *error = file.filename().string() + ": " + why;
        return false;
    }
    // Handlers of the close event still find the old project, because Commit comes after it.
    Post(APINotify_Close);
    Commit(std::move(image));
    // Must follow Commit, which marks the project untitled, and precede the open event, so that
    // its handlers see the new location.
    HostProject::SetSaved(IO::Location(file.string().c_str(), CC_UTF8));
    Post(APINotify_Open);
    return true;
}

void Close()
{
    // The event goes first here, while the project can still be read.
    Post(APINotify_Close);
    ClearProject();
}

void New()
{
    // The other way round from Close: the handlers find the empty project. No close event is sent
    // for the old one.
    ClearProject();
    Post(APINotify_New);
}

}  // namespace HostProjectFile
