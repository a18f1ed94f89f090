/*
 * Finds out what a run wrote and whether it matches the stored expectation. Two snapshots of the
 * output folder are compared by size and hash to list new and changed files. The comparison with
 * expected/ reads files whole, reports the first differing byte and, for text, adds a unified diff
 * built from an edit script of kept, removed and added lines. Updating goes the other way and
 * refills expected/ from the transcript lines and the list of written files.
 */
#include "OutputFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// 64-bit FNV-1a: each byte is xored in before the multiplication, which wraps modulo 2^64. The
// cast keeps bytes from 0x80 up from being sign-extended into the upper bits.
std::uint64_t Fnv1a(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// A zero byte marks a file as binary, so no line diff is made of it; an empty file counts as text.
bool IsText(const std::string& bytes) { return bytes.find('\0') == std::string::npos; }

// Both indexes are filled for each kind: on the side the line does not belong to, the index holds
// the position reached there, which UnifiedDiff needs for its hunk headers.
struct Op {
    char kind;  // ' ', '-', '+'
    std::size_t a;  // line of expected (kind ' ' or '-')
    std::size_t b;  // line of actual (kind ' ' or '+')
};

// The edit script between two line lists: common prefix and suffix, and a longest common subsequence of the
// middle when it is small enough (otherwise the middle is replaced as a whole).
std::vector<Op> EditScript(const std::vector<std::string>& x, const std::vector<std::string>& y)
{
    std::size_t prefix = 0;
    while (prefix < x.size() && prefix < y.size() && x[prefix] == y[prefix]) ++prefix;
    // The suffix must not reach into the prefix: for x = {a} and y = {a, a} the prefix takes the
    // one line of x, and the suffix stays 0.
    std::size_t suffix = 0;
    while (suffix < x.size() - prefix && suffix < y.size() - prefix &&
           x[x.size() - 1 - suffix] == y[y.size() - 1 - suffix]) {
        ++suffix;
    }
    std::vector<Op> ops;
    for (std::size_t i = 0; i < prefix; ++i) ops.push_back({' ', i, i});
    const std::size_t n = x.size() - prefix - suffix;
    const std::size_t m = y.size() - prefix - suffix;
    // The table takes one 32-bit cell per pair of lines, so this limit, reached by two middles of
    // 2000 lines each, holds it to about 16 MB.
    if (n * m <= 4000000) {
        std::vector<std::vector<std::uint32_t>> lcs(n + 1, std::vector<std::uint32_t>(m + 1, 0));
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t j = m; j-- > 0;) {
                // lcs[i][j] is the length of the longest common subsequence of the two tails
                // starting at i and j. Filling from the end has the cells at i + 1 and j + 1
                // ready; the extra last row and column of zeros stand for empty tails.
                lcs[i][j] = x[prefix + i] == y[prefix + j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
            }
        }
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && x[prefix + i] == y[prefix + j]) {
                ops.push_back({' ', prefix + i++, prefix + j++});
            } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
                ops.push_back({'-', prefix + i++, prefix + j});
            } else {
                ops.push_back({'+', prefix + i, prefix + j++});
            }
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) ops.push_back({'-', prefix + i, prefix});
        for (std::size_t j = 0; j < m; ++j) ops.push_back({'+', prefix + n, prefix + j});
    }
    for (std::size_t k = 0; k < suffix; ++k) ops.push_back({' ', x.size() - suffix + k, y.size() - suffix + k});
    return ops;
}

}  // namespace

OutputFolder::OutputFolder(fs::path root, std::vector<std::string> excluded) : root_(std::move(root)), excluded_(std::move(excluded)) {}

OutputFolder::Snapshot OutputFolder::Take() const
{
    Snapshot snapshot;
    std::error_code ec;
    // The error_code forms keep the walk from throwing. It ends when advancing fails, and the
    // snapshot then holds what was found up to there.
    for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string relative = it->path().lexically_relative(root_).generic_string();
        if (it->is_directory(ec)) {
            // Keeps the walk out of an excluded folder altogether. Names are compared with the
            // whole relative path, so "tmp" does not exclude "addon/tmp".
            if (std::find(excluded_.begin(), excluded_.end(), relative) != excluded_.end()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec) ||
            std::find(excluded_.begin(), excluded_.end(), relative) != excluded_.end()) {
            continue;
        }
        std::string bytes;
        if (!ReadWholeFile(it->path(), &bytes)) continue;
        snapshot[relative] = Entry{bytes.size(), Fnv1a(bytes)};
    }
    return snapshot;
}

std::vector<std::pair<std::string, std::uintmax_t>> OutputFolder::Changes(const Snapshot& before, const Snapshot& after)
{
    std::vector<std::pair<std::string, std::uintmax_t>> changes;
    // Walks the later snapshot, so files deleted in between are not listed; the map's key order
    // gives the path order.
    for (const auto& [path, entry] : after) {
        const auto old = before.find(path);
        if (old == before.end() || old->second.size != entry.size || old->second.hash != entry.hash) {
            changes.emplace_back(path, entry.size);
        }
    }
    return changes;
}

std::vector<std::string> UnifiedDiff(const std::vector<std::string>& expected, const std::vector<std::string>& actual,
                                     const std::string& expectedName, const std::string& actualName, std::size_t maxLines)
{
    if (expected == actual) return {};
    const std::vector<Op> ops = EditScript(expected, actual);
    std::vector<std::string> out = {"--- " + expectedName, "+++ " + actualName};
    const std::size_t context = 3;
    std::size_t k = 0;
    while (k < ops.size() && out.size() < maxLines) {
        while (k < ops.size() && ops[k].kind == ' ') ++k;
        if (k == ops.size()) break;
        // A hunk: from context lines before the change up to context lines after the last change near it.
        std::size_t begin = k >= context ? k - context : 0;
        std::size_t end = k;
        // Up to 6 unchanged lines between two changes keep them in one hunk, since the 3 lines
        // after one and the 3 before the next would touch. With 7 the hunk stops after 3, the next
        // begins 3 before its own change, and one line is left out.
        while (end < ops.size()) {
            if (ops[end].kind != ' ') {
                ++end;
                continue;
            }
            std::size_t run = end;
            while (run < ops.size() && ops[run].kind == ' ') ++run;
            if (run == ops.size() || run - end > 2 * context) {
                end = std::min(run, end + context);
                break;
            }
            end = run;
        }
        std::size_t aCount = 0;
        std::size_t bCount = 0;
        for (std::size_t i = begin; i < end; ++i) {
            aCount += ops[i].kind != '+' ? 1 : 0;
            bCount += ops[i].kind != '-' ? 1 : 0;
        }
        // Line numbers count from 1. A side with no lines in the hunk gives the number of the line
        // before it, so adding one line to an empty text gives "-0,0 +1,1".
        const std::size_t aStart = ops[begin].a + (aCount > 0 ? 1 : 0);
        const std::size_t bStart = ops[begin].b + (bCount > 0 ? 1 : 0);
        out.push_back("@@ -" + std::to_string(aStart) + "," + std::to_string(aCount) + " +" + std::to_string(bStart) + "," +
                      std::to_string(bCount) + " @@");
        for (std::size_t i = begin; i < end && out.size() < maxLines; ++i) {
            const std::string& line = ops[i].kind == '+' ? actual[ops[i].b] : expected[ops[i].a];
            out.push_back(std::string(1, ops[i].kind) + line);
        }
        k = end;
    }
    if (k < ops.size() && out.size() >= maxLines) out.push_back("… (more differences)");
    return out;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final newline ends the last line and starts no new one, so "a\nb" and "a\nb\n" both give
    // two lines, and an empty text gives none.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

bool ReadWholeFile(const fs::path& file, std::string* bytes)
{
    // Binary mode keeps line ends as they are, which the hash and the byte comparison need.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool CompareWithExpected(const fs::path& expected, const fs::path& out, const std::vector<std::string>& transcript,
                         std::vector<std::string>* report)
{
    // The comparison goes on after a difference, so one call reports them all. The files looked at
    // are those in expected/; what the run wrote beyond them is not reported.
    bool equal = true;
    std::string text;
    if (!ReadWholeFile(expected / "transcript.txt", &text)) {
        report->push_back("expected/transcript.txt is missing");
        equal = false;
    } else {
        const std::vector<std::string> diff =
            UnifiedDiff(SplitLines(text), transcript, "expected/transcript.txt", "<out>/transcript.txt");
        if (!diff.empty()) {
            equal = false;
            report->insert(report->end(), diff.begin(), diff.end());
        }
    }
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(expected, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string relative = it->path().lexically_relative(expected).generic_string();
        if (relative != "transcript.txt") files.push_back(relative);
    }
    // Directory order is unspecified; sorting gives the report the same order in each run.
    std::sort(files.begin(), files.end());
    for (const std::string& relative : files) {
        std::string want;
        std::string made;
        ReadWholeFile(expected / relative, &want);
        if (!ReadWholeFile(out / relative, &made)) {
            report->push_back("<out>/" + relative + " was not written; expected/" + relative + " expects it");
            equal = false;
            continue;
        }
        if (want == made) continue;
        equal = false;
        // Stops at the shorter length when one file begins with the other: "ab" against "abc"
        // gives byte 2.
        std::size_t at = 0;
        while (at < want.size() && at < made.size() && want[at] == made[at]) ++at;
        report->push_back("<out>/" + relative + " differs from expected/" + relative + " at byte " + std::to_string(at) +
                          " (expected " + std::to_string(want.size()) + " bytes, made " + std::to_string(made.size()) + ")");
        // The diff can be empty although the bytes differ, as when just the final newline is
        // missing; the byte message above still reports that case.
        if (IsText(want) && IsText(made)) {
            const std::vector<std::string> diff =
                UnifiedDiff(SplitLines(want), SplitLines(made), "expected/" + relative, "<out>/" + relative, 40);
            report->insert(report->end(), diff.begin(), diff.end());
        }
    }
    return equal;
}

bool UpdateExpected(const fs::path& expected, const fs::path& out, const std::vector<std::string>& transcript,
                    const std::vector<std::string>& written, std::string* error)
{
    std::error_code ec;
    // Starting from an empty folder drops files the run no longer writes. The old contents are not
    // brought back when a later step fails.
    fs::remove_all(expected, ec);
    fs::create_directories(expected, ec);
    if (ec) {
        *error = "cannot make " + expected.string() + ": " + ec.message();
        return false;
    }
    {
        std::ofstream file(expected / "transcript.txt", std::ios::binary);
        file << JoinLines(transcript);
        if (!file) {
            *error = "cannot write " + (expected / "transcript.txt").string();
            return false;
        }
    }
    for (const std::string& relative : written) {
        if (relative == "transcript.txt") continue;
        const fs::path target = expected / relative;
        // Written paths may lie in sub-folders, which copy_file does not create.
        fs::create_directories(target.parent_path(), ec);
        fs::copy_file(out / relative, target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            *error = "cannot copy " + relative + " into " + expected.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}
