/*
 * Compares the settings of one edge's setback check, builds short display texts from them and
 * stores them in two formats. The archive and the file record order the fields differently: the
 * cut types come last in the archive but before the line types in the file. A new field therefore
 * has to be placed in each format separately, and the file loader tells its layouts apart by the
 * first int.
 */
#include "CSyasenCheckCalcKind.h"

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivRecordIO.h"

namespace {
// The texts of a table indexed by value; "" outside it.
template <std::size_t N>
const char* TextOf(const char* const (&texts)[N], int value)
{
    // N is deduced from the array, so a longer table widens the accepted range by itself. With
    // four cut texts, 3 gives the last one, while 4 and -1 give "".
    return value >= 0 && static_cast<std::size_t>(value) < N ? texts[value] : "";
}

// The position of a text is its enum value, so these tables must keep the order of the enums in
// the header.
constexpr const char* kCpntTexts[] = {"適合", "境界線", "任意", "円弧", "半円弧"};
// These texts are appended to a line text and so begin with "+"; the radial ones stand alone.
constexpr const char* kBasicCutTexts[] = {"", "+1/2ｶｯﾄ", "+垂直ｶｯﾄ", "+延長ｶｯﾄ"};
constexpr const char* kRadialCutTexts[] = {"", "1/2ｶｯﾄ", "垂直ｶｯﾄ", "延長ｶｯﾄ"};
// The empty entries hold the places of LINE_OLD and LINE_RADIAL, which keeps 任意 at index 3.
constexpr const char* kLineTexts[] = {"境界線", "延長", "", "任意", ""};
constexpr const char* kJoin = "ー";

// The first int of a file record above this is a tag.
constexpr int kLastUntagged = 999;
} // namespace

bool CSyasenCheckCalcKind::operator==(const CSyasenCheckCalcKind& other) const
{
    // For ints both tests mean 3 or more. Testing this object's kinds is enough, since the kinds
    // of both objects must match anyway. With kinds 0 and 2, two records that differ only in
    // arcCpntFlag are equal; with kinds 0 and 3 they are not.
    const bool arcMatters = begCpntType > 2 || endCpntType >= 3;
    return calcType == other.calcType && begCpntType == other.begCpntType && endCpntType == other.endCpntType &&
           begCpntOffset == other.begCpntOffset && endCpntOffset == other.endCpntOffset &&
           begCutType == other.begCutType && endCutType == other.endCutType && begLineType == other.begLineType &&
           endLineType == other.endLineType && begLineOffset == other.begLineOffset &&
           endLineOffset == other.endLineOffset && (!arcMatters || arcCpntFlag == other.arcCpntFlag) &&
           auxFlag == other.auxFlag;
}

std::string CSyasenCheckCalcKind::GetCalcTypeInfo() const
{
    if (calcType == CALC_BASIC) return "基本";
    if (calcType == CALC_RADIAL) return "放射";
    return "";
}

std::string CSyasenCheckCalcKind::GetBaseBlockInfo() const
{
    if (calcType == CALC_RADIAL) {
        return std::string("[") + TextOf(kRadialCutTexts, begCutType) + kJoin + TextOf(kRadialCutTexts, endCutType) +
               "]";
    }
    if (calcType == CALC_BASIC) {
        // Line type 0 with cut 1 gives 境界線+1/2ｶｯﾄ, and line type 1 with cut 0 gives just 延長.
        return std::string("[") + TextOf(kLineTexts, begLineType) + TextOf(kBasicCutTexts, begCutType) + kJoin +
               TextOf(kLineTexts, endLineType) + TextOf(kBasicCutTexts, endCutType) + "]";
    }
    return "";
}

std::string CSyasenCheckCalcKind::GetCpntInfo() const
{
    return std::string("[") + TextOf(kCpntTexts, begCpntType) + kJoin + TextOf(kCpntTexts, endCpntType) + "]";
}

bool CSyasenCheckCalcKind::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CSyasenCheckCalcKind& k) {
        ar.SerializeClassName("CSyasenCheckCalcKind");
        ar.Serialize(k.calcType);
        ar.Serialize(k.begCpntType);
        ar.Serialize(k.endCpntType);
        ar.Serialize(k.begCpntOffset);
        ar.Serialize(k.endCpntOffset);
        ar.Serialize(k.begLineType);
        ar.Serialize(k.endLineType);
        ar.Serialize(k.begLineOffset);
        ar.Serialize(k.endLineOffset);
        ar.Serialize(k.arcCpntFlag);
        ar.Serialize(k.auxFlag);
        ar.Serialize(k.begCutType);
        ar.Serialize(k.endCutType);
        return true;
    });
}

bool CSyasenCheckCalcKind::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&file, remaining](CSyasenCheckCalcKind& k) {
        int first = 0;
        if (!file.LoadValue(first, remaining)) {
            return false;
        }
        int tag = 0;
        if (first > kLastUntagged) {
            // Above 999 only the two known tags pass; another value fails the load before any
            // field is read.
            if (first != 1000 && first != TAG) {
                return false;
            }
            tag = first;
            if (!file.LoadValue(k.calcType, remaining)) {
                return false;
            }
        } else {
            // An untagged record: the first int is already its calculation type.
            k.calcType = first;
        }
        if (!file.LoadValue(k.begCpntType, remaining) || !file.LoadValue(k.endCpntType, remaining) ||
            !file.LoadValue(k.begCpntOffset, remaining) || !file.LoadValue(k.endCpntOffset, remaining) ||
            !file.LoadValue(k.begCutType, remaining) || !file.LoadValue(k.endCutType, remaining) ||
            !file.LoadValue(k.begLineType, remaining) || !file.LoadValue(k.endLineType, remaining) ||
            !file.LoadValue(k.begLineOffset, remaining) || !file.LoadValue(k.endLineOffset, remaining)) {
            return false;
        }
        // A tag of 0 marks the untagged layout. The three layouts take 60 bytes untagged, 65 with
        // tag 1000 and 66 with tag 1001.
        if (tag == 0) {
            return true;
        }
        return file.LoadValue(k.arcCpntFlag, remaining) && (tag == 1000 || file.LoadValue(k.auxFlag, remaining));
    });
}

bool CSyasenCheckCalcKind::SaveData(CKivFileIO& file) const
{
    // Saving writes the newest layout even for a record loaded from an older one, so flags that
    // record lacked go out with the values they kept. The chain stops at the first write that
    // fails.
    return file.SaveValue(TAG) && file.SaveValue(calcType) && file.SaveValue(begCpntType) &&
           file.SaveValue(endCpntType) && file.SaveValue(begCpntOffset) && file.SaveValue(endCpntOffset) &&
           file.SaveValue(begCutType) && file.SaveValue(endCutType) && file.SaveValue(begLineType) &&
           file.SaveValue(endLineType) && file.SaveValue(begLineOffset) && file.SaveValue(endLineOffset) &&
           file.SaveValue(arcCpntFlag) && file.SaveValue(auxFlag);
}
