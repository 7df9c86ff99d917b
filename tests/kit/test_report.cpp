#include "tests/kit/test_report.h"

#include <cstdlib>

namespace kit {
namespace {

// XML's escapes as GoogleTest writes them: the five named ones and numeric ones (&#x0A;).
std::string Unescape(const std::string& text)
{
    static const struct {
        const char* entity;
        char c;
    } kNamed[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        const size_t end = text.find(';', i);
        if (end == std::string::npos) {
            out += text.substr(i);
            break;
        }
        const std::string entity = text.substr(i, end + 1 - i);
        bool known = false;
        for (const auto& named : kNamed) {
            if (entity == named.entity) {
                out += named.c;
                known = true;
            }
        }
        if (!known && entity.size() > 3 && entity[1] == '#') {
            const bool hex = entity[2] == 'x' || entity[2] == 'X';
            const long code = std::strtol(entity.c_str() + (hex ? 3 : 2), nullptr, hex ? 16 : 10);
            if (code > 0 && code < 0x80) {
                out += static_cast<char>(code);
                known = true;
            }
        }
        if (!known) {
            out += entity;
        }
        i = end + 1;
    }
    return out;
}

// The unescaped value of attribute `key` in a start tag's text, or "" when it has none.
std::string Attribute(const std::string& tag, const char* key)
{
    const std::string marker = std::string(" ") + key + "=\"";
    const size_t at = tag.find(marker);
    if (at == std::string::npos) {
        return {};
    }
    const size_t begin = at + marker.size();
    const size_t end = tag.find('"', begin);
    return Unescape(tag.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
}

// The start tag of the first element `name` in [from, to), or "" when there is none; *where
// (when given) is its place in xml.
std::string StartTag(const std::string& xml, const char* name, size_t from, size_t to,
                     size_t* where = nullptr)
{
    const std::string open = std::string("<") + name;
    for (size_t at = xml.find(open, from); at != std::string::npos && at < to;
         at = xml.find(open, at + 1)) {
        const char next = at + open.size() < xml.size() ? xml[at + open.size()] : '\0';
        if (next == ' ' || next == '>' || next == '/' || next == '\n' || next == '\t') {
            const size_t end = xml.find('>', at);
            if (where) {
                *where = at;
            }
            return xml.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
        }
    }
    return {};
}

std::string Trimmed(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t\r\n") + 1 - begin);
}

// A skip's message without the "file:line" line GoogleTest puts before the test's own words.
std::string SkipReason(const std::string& message)
{
    std::string reason = Trimmed(message);
    const size_t lineEnd = reason.find('\n');
    const std::string first = reason.substr(0, lineEnd);
    const size_t colon = first.rfind(':');
    const bool fileLine = colon != std::string::npos && colon + 1 < first.size() &&
                          first.find_first_not_of("0123456789", colon + 1) == std::string::npos;
    if (fileLine) {
        reason = lineEnd == std::string::npos ? std::string() : Trimmed(reason.substr(lineEnd));
    }
    return reason;
}

// A skip's reason on the line of its name.
std::string OneLine(const std::string& reason)
{
    if (reason.empty()) {
        return "(no reason given)";
    }
    std::string line;
    for (const char c : reason) {
        line += c == '\n' ? std::string("; ") : std::string(1, c);
    }
    return line;
}

void AppendIndented(std::string* out, const std::string& text)
{
    size_t begin = 0;
    while (begin <= text.size()) {
        const size_t end = text.find('\n', begin);
        *out += "    " + text.substr(begin, end - begin) + "\n";
        if (end == std::string::npos) {
            break;
        }
        begin = end + 1;
    }
}

}  // namespace

std::vector<std::string> ParseTestList(const std::string& listing)
{
    std::vector<std::string> names;
    std::string suite;
    size_t begin = 0;
    while (begin < listing.size()) {
        size_t end = listing.find('\n', begin);
        if (end == std::string::npos) {
            end = listing.size();
        }
        std::string line = listing.substr(begin, end - begin);
        begin = end + 1;
        // A typed or parameterised test carries a comment after its name.
        const size_t comment = line.find('#');
        if (comment != std::string::npos) {
            line.erase(comment);
        }
        const bool indented = !line.empty() && line[0] == ' ';
        line = Trimmed(line);
        if (line.empty()) {
            continue;
        }
        if (!indented && line.back() == '.') {
            suite = line;
        } else if (indented && !suite.empty()) {
            names.push_back(suite + line);
        }
    }
    return names;
}

std::vector<TestResult> ParseGoogleTestXml(const std::string& xml)
{
    std::vector<TestResult> results;
    size_t at = 0;
    while (true) {
        size_t tagAt = 0;
        const std::string tag = StartTag(xml, "testcase", at, xml.size(), &tagAt);
        if (tag.empty()) {
            break;
        }
        const size_t bodyBegin = tagAt + tag.size();
        const bool empty = tag.size() >= 2 && tag[tag.size() - 2] == '/';
        size_t bodyEnd = bodyBegin;
        bool cut = false;
        if (!empty) {
            bodyEnd = xml.find("</testcase>", bodyBegin);
            if (bodyEnd == std::string::npos) {
                bodyEnd = xml.size();
                cut = true;
            }
        }
        at = bodyEnd;

        TestResult result;
        result.name = Attribute(tag, "classname") + "." + Attribute(tag, "name");
        const std::string failure = StartTag(xml, "failure", bodyBegin, bodyEnd);
        const std::string error = StartTag(xml, "error", bodyBegin, bodyEnd);
        const std::string skipped = StartTag(xml, "skipped", bodyBegin, bodyEnd);
        if (cut) {
            result.outcome = Outcome::Failed;
            result.reason = "the report ends inside this test";
        } else if (!failure.empty() || !error.empty()) {
            result.outcome = Outcome::Failed;
            result.reason = Trimmed(Attribute(failure.empty() ? error : failure, "message"));
            if (result.reason.empty()) {
                result.reason = "failed without a message";
            }
        } else if (Attribute(tag, "status") == "notrun") {
            result.outcome = Outcome::Skipped;
            result.reason = "disabled in the source";
        } else if (!skipped.empty() || Attribute(tag, "result") == "skipped") {
            result.outcome = Outcome::Skipped;
            result.reason = SkipReason(Attribute(skipped, "message"));
        } else {
            result.outcome = Outcome::Passed;
        }
        results.push_back(result);
    }
    return results;
}

std::string SummaryText(const std::vector<TestResult>& results,
                        const std::vector<std::string>& notes)
{
    std::string out;
    int passed = 0;
    int failed = 0;
    int skipped = 0;
    for (const TestResult& r : results) {
        switch (r.outcome) {
        case Outcome::Passed:
            ++passed;
            break;
        case Outcome::Failed:
            ++failed;
            out += "FAILED  " + r.name + "\n";
            AppendIndented(&out, r.reason);
            break;
        case Outcome::Skipped:
            ++skipped;
            out += "SKIPPED " + r.name + ": " + OneLine(r.reason) + "\n";
            break;
        }
    }
    for (const std::string& note : notes) {
        out += note + "\n";
    }
    out += std::to_string(passed) + " passed, " + std::to_string(failed) + " failed, " +
           std::to_string(skipped) + " skipped\n";
    return out;
}

bool NoneFailed(const std::vector<TestResult>& results)
{
    for (const TestResult& r : results) {
        if (r.outcome == Outcome::Failed) {
            return false;
        }
    }
    return true;
}

}  // namespace kit
