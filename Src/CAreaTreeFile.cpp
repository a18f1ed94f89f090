// The calculation-pattern text file: one tab-separated line per item, names in Shift_JIS.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CArchiveFile.h"
#include "CAreaTree.h"
#include "CKivFileIO.h"
#include "CSumetraParam.h"
#include "StoredText.h"

namespace {

// A line may hold at most this many bytes less one, its line end included.
constexpr int kLineBuffer = 1024;
// The field counts of the lines: the tree node's short and full forms, an item's short and full forms.
constexpr std::size_t kTreeShort = 2;
constexpr std::size_t kTreeFull = 6;
constexpr std::size_t kItemShort = 4;
constexpr std::size_t kItemFull = 8;
constexpr int kKindFolder = 2;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The fields of a line: each ends at a tab, the last at the line end (CR, LF, CR LF or LF CR). A line without
// line end gives no fields.
std::vector<std::string> GetString(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t position = 0;
    while (position < line.size()) {
        std::size_t end = line.find('\t', position);
        std::size_t separator = 1;
        if (end == std::string::npos) {
            end = line.find('\r', position);
            if (end != std::string::npos) {
                separator = end + 1 < line.size() && line[end + 1] == '\n' ? 2 : 1;
            } else {
                end = line.find('\n', position);
                if (end == std::string::npos) {
                    return {};
                }
                separator = end + 1 < line.size() && line[end + 1] == '\r' ? 2 : 1;
            }
        }
        fields.push_back(line.substr(position, end - position));
        position = end + separator;
    }
    return fields;
}

// The decimal integer at the start of a field (blanks skipped, a sign allowed), held within the range of int;
// 0 when the field does not start with one.
int Number(const std::string& field)
{
    const long long value = std::strtoll(field.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Two rule numbers from the fields at the index.
CRoundTypeItem Rule(const std::vector<std::string>& fields, std::size_t at)
{
    return CRoundTypeItem(static_cast<CRoundTypeTable::ROUNDTYPE>(Number(fields[at])), Number(fields[at + 1]));
}

// The fields as a line, tab-separated and ended by a line feed.
std::string Line(const GS::UniString& name, const std::vector<int>& numbers)
{
    std::string line = EncodeStoredText(name, CC_ShiftJIS);
    for (int number : numbers) {
        line += '\t';
        line += std::to_string(number);
    }
    line += '\n';
    return line;
}

} // namespace

void CAreaTree::AppendItemLines(CSumetraParam* param, std::string& text) const
{
    const CAreaObject* mine = param->GetAreaObject(m_code);
    for (const CAreaTree& child : m_children) {
        const CAreaObject* item = param->GetAreaObject(child.m_code);
        if (item == nullptr || mine == nullptr) {
            continue;
        }
        const int kind = child.m_code > 0 ? kKindFolder
                                          : (item->m_listType == CArea2ListTypeTable::LISTTYPE_FORMULA ? 1 : 0);
        text += Line(item->m_names.m_name,
                     {item->m_code, mine->m_code, kind, static_cast<int>(child.m_totalRule.type),
                      child.m_totalRule.digits, static_cast<int>(child.m_floorRule.type), child.m_floorRule.digits});
        child.AppendItemLines(param, text);
    }
}

bool CAreaTree::Save(CSumetraParam* param, std::FILE* file)
{
    if (param == nullptr || file == nullptr) {
        return false;
    }
    std::string text;
    AppendItemLines(param, text);
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

bool CAreaTree::Save3(CSumetraParam* param, const GS::UniString& path)
{
    std::string text;
    if (const CAreaObject* folder = param != nullptr ? param->GetAreaObject(m_code) : nullptr) {
        text = Line(folder->m_names.m_name, {m_code, static_cast<int>(m_totalRule.type), m_totalRule.digits,
                                             static_cast<int>(m_floorRule.type), m_floorRule.digits});
        AppendItemLines(param, text);
    }
    // Through a temporary file that replaces the target only when it was written whole.
    CArchiveFile file;
    if (!file.OpenWrite(path)) {
        return false;
    }
    if (!text.empty() && !file.Write(text.data(), static_cast<int>(text.size()))) {
        file.Discard();
        return false;
    }
    return file.Commit();
}

int CAreaTree::Load3(CSumetraParam* param, const GS::UniString& path)
{
    ClearPattern(param);
    const std::unique_ptr<std::FILE, FileCloser> file(CKivFileIO::Fopen(path.ToCStr(CC_UTF8).Get(), "rt"));
    if (!file) {
        return -1;
    }
    std::vector<PatternItem> items;
    bool malformed = false;
    char buffer[kLineBuffer];
    while (!malformed && std::fgets(buffer, kLineBuffer, file.get()) != nullptr) {
        const std::vector<std::string> fields = GetString(std::string(buffer));
        PatternItem item;
        if (items.empty()) {
            malformed = fields.size() != kTreeShort && fields.size() != kTreeFull;
            if (!malformed) {
                item.code = Number(fields[1]);
                item.kind = kKindFolder;
                if (fields.size() == kTreeFull) {
                    item.totalRule = Rule(fields, 2);
                    item.floorRule = Rule(fields, 4);
                }
            }
        } else {
            malformed = fields.size() != kItemShort && fields.size() != kItemFull;
            if (!malformed) {
                item.code = Number(fields[1]);
                item.parent = Number(fields[2]);
                item.kind = Number(fields[3]);
                if (fields.size() == kItemFull) {
                    item.totalRule = Rule(fields, 4);
                    item.floorRule = Rule(fields, 6);
                }
            }
        }
        if (!malformed) {
            item.name = DecodeStoredText(fields[0], CC_ShiftJIS);
            items.push_back(std::move(item));
        }
    }
    // A read that failed before the end of the file counts as a malformed file.
    malformed = malformed || std::ferror(file.get()) != 0;
    return TakePattern(param, malformed ? nullptr : &items) ? 1 : 0;
}

GS::UniString CAreaTree::GetFileName(const GS::UniString& text)
{
    return GS::UniString(u"スメトラ 計算パターン") + text + GS::UniString(".txt");
}
