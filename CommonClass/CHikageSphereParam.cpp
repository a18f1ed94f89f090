/*
 * Holds, compares and stores sky-factor results by measurement point, singly and as a list. A
 * record goes either to an archive or to a block file, and the two forms order their fields
 * differently. For block files the static functions act as callbacks that receive the list as an
 * untyped pointer, while the path-based methods choose the file and pass the list in.
 */
#include "CHikageSphereParam.h"

#include <string>
#include <utility>

#include "CAdjFile.h"
#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivBlockFile.h"
#include "KivRecordHelpers.h"

void CHikageSphereParam::Clear()
{
    number = -1;
    block.Clear();
    angles.clear();
}

bool CHikageSphereParam::operator==(const CHikageSphereParam& other) const
{
    return !(angles != other.angles) && block == other.block && number == other.number;
}

bool CHikageSphereParam::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&](CHikageSphereParam& p) {
        ar.SerializeClassName("CHikageSphereParam");
        // The number comes first here but last in the file record of SaveData, so neither form can
        // be read as the other.
        ar.Serialize(p.number);
        return p.block.Serialize(ar) && p.angles.Serialize(ar);
    });
}

bool CHikageSphereParam::SaveData(CKivFileIO& file) const
{
    return file.SaveValue(static_cast<std::int32_t>(RECORD_TAG)) && block.SaveData(file) && angles.SaveData(file) &&
           file.SaveValue(number);
}

bool CHikageSphereParam::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&](CHikageSphereParam& p) {
        // The record holds all the point's angle records: none read before stays with them.
        p.angles.clear();
        // Fields are read in the order SaveData writes them, each read drawing on the same
        // remaining count; the first failure stops the rest.
        return KivLoadTag(file, remaining, RECORD_TAG, RECORD_TAG) && p.block.LoadData(file, remaining) &&
               p.angles.LoadData(file, remaining) && file.LoadValue(p.number, remaining);
    });
}

bool CHikageSphereParamArray::operator==(const CHikageSphereParamArray& other) const
{
    return KivPairwiseEqual(*this, other, [](const auto& a, const auto& b) { return a == b; });
}

int CHikageSphereParamArray::Search(int number) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        if ((*this)[i].number == number) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool CHikageSphereParamArray::SaveData(CKivFileIO& file, void* list, void* /*unused*/)
{
    if (list == nullptr) {
        return false;
    }
    // The pointer must have been made from a CHikageSphereParamArray pointer, as the path version
    // does with this.
    const auto& records = *static_cast<const CHikageSphereParamArray*>(list);
    return file.SaveList(records, [&](const CHikageSphereParam& p) { return p.SaveData(file); });
}

bool CHikageSphereParamArray::SaveData(const char* path)
{
    if (path == nullptr) {
        return false;
    }
    const std::string adj = CKivFileIO::ChangeExtension(path, "adj");
    return CAdjFile::Save(adj.c_str(), ADJ_BLOCK_ID, &CHikageSphereParamArray::SaveData, this);
}

int CHikageSphereParamArray::ReadData(CKivFileIO& file, int length, void* list, void* /*unused*/)
{
    // A block shorter than 4 bytes cannot hold even the count.
    if (list == nullptr || length - 4 < 0) {
        return 0;
    }
    int remaining = length;
    // Records go into a local list, so a failure halfway leaves the caller's list alone. Bytes
    // left over also count as failure: a count of 0 is accepted in a block of 4 bytes but not of
    // 5.
    CHikageSphereParamArray read;
    if (!file.LoadList(read, &remaining, CHikageSphereParam::MIN_FILE_BYTES,
                       [&](CHikageSphereParam& p, int* left) { return p.LoadData(file, left); }) ||
        remaining != 0) {
        return 0;
    }
    *static_cast<CHikageSphereParamArray*>(list) = std::move(read);
    return 1;
}

int CHikageSphereParamArray::ReadData2(CKivFileIO& file, int length, void* list, void* unused)
{
    return ReadData(file, length, list, unused);
}

bool CHikageSphereParamArray::LoadData2(const char* path)
{
    // The old contents go first, even when path is null.
    clear();
    if (path == nullptr) {
        return true;
    }
    int result = LoadPL2FileEx(path, PL2_BLOCK_ID, &CHikageSphereParamArray::ReadData2, this, nullptr);
    // Only -1 leads on to the "adj" file. A result of 0 from the first read, as for a block that
    // does not fit its length, ends with an empty list.
    if (result == -1) {
        const std::string adj = CKivFileIO::ChangeExtension(path, "adj");
        result = CAdjFile::Load(adj.c_str(), ADJ_BLOCK_ID, &CHikageSphereParamArray::ReadData, this, nullptr);
    }
    if (result != 1) {
        clear();
    }
    return true;
}
