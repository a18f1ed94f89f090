/*
 * Turns lines of text fields into CSV bytes and hands them to an archive file that takes the
 * target's place only in Commit. One failed write sets m_failed, which later good writes do not
 * clear, so Commit discards the whole file; Create resets the flag.
 */
#include "CCsvFile.h"

namespace {

bool NeedsQuotes(const std::string& text)
{
    return text.find_first_of(",\"\r\n") != std::string::npos;
}

} // namespace

bool CCsvFile::Create(const GS::UniString& path)
{
    m_failed = false;
    return m_file.OpenWrite(path);
}

std::string CCsvFile::FieldText(const GS::UniString& field)
{
    std::string text = field.ToCStr(CC_UTF8).ToString();
    if (!NeedsQuotes(text)) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        // Each character is copied first and a quote then repeated, so a"b,c becomes "a""b,c".
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

std::string CCsvFile::LineText(const CCsvLine& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += FieldText(fields[i]);
    }
    return line;
}

void CCsvFile::WriteLine(const CCsvLine& fields)
{
    std::string line = LineText(fields);
    line += '\n';
    if (!m_file.Write(line.data(), static_cast<int>(line.size()))) {
        m_failed = true;
    }
}

bool CCsvFile::Commit()
{
    if (m_failed) {
        m_file.Discard();
        return false;
    }
    return m_file.Commit();
}
