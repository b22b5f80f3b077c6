// summary.csv as tab-separated UTF-16 text.
#include "trail/summary_csv.h"
#include "trail/name_order.h"
#include <stdio.h>

// Builds the table as UTF-8 text first and converts the whole of it to UTF-16LE at the end. A row
// becomes a list of fields, which are escaped one by one, joined by tabs and closed with CR LF.
// Columns match by position alone, so the heading, a refused row and an ordinary row must keep the
// same thirteen fields in the same order.
static std::string Field(const std::string &text)
{
    // The apostrophe goes on before the quoting, so it ends up inside the quotes.
    std::string field = !text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos
                            ? "'" + text
                            : text;
    if (field.find_first_of("\t\"\r\n") == std::string::npos)
        return field;
    // Quotes inside are doubled: a"b becomes "a""b".
    std::string quoted = "\"";
    for (char c : field)
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    return quoted + "\"";
}

// A distance in thousandths, as "%.3f" rounds it, without the point.
static std::string Thousandths(double distance)
{
    char text[64];
    snprintf(text, sizeof text, "%.3f", distance);
    std::string digits;
    for (const char *c = text; *c; c++)
        if (*c != '.')
            digits += *c;
    // Leading zeros go: 0.05 gives "0.050", then "0050", then "50". A distance that rounds to
    // 0.000 has no other digit and gives "0".
    size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// What the page says beside the row's figures, in its words: work in another
// program, the tick limit, and where the trails part when there is more to
// it than the tick and the step.
static std::string Note(const ReportRow &r, bool comparing)
{
    std::vector<std::string> notes;
    if (r.otherWork)
        notes.push_back(OtherWorkText(r.program, r.otherWork));
    if (r.run.cutOff)
        notes.push_back("stopped at the tick limit");
    const TrailComparison &c = r.comparison;
    if (comparing && VerdictOf(c) == PARTS) {
        std::string where = PartingText(c);
        // This must match PartingText's plain wording exactly, or each parting row repeats its
        // tick and step columns as a note.
        if (where != "tick " + std::to_string(c.partTick) + ", in step " + std::to_string(c.partStep))
            notes.push_back(where);
    }
    std::string note;
    for (const std::string &n : notes)
        note += (note.empty() ? "" : "; ") + n;
    return note;
}

static std::string Line(const std::vector<std::string> &fields)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); i++)
        line += (i ? "\t" : "") + Field(fields[i]);
    return line + "\r\n";
}

std::string SummaryCsv(const std::vector<ReportRow> &rows, bool comparing)
{
    std::string text = Line({"File", "Program", "Ticks", "End pose", "Collision", "Comparison",
                             "Solution", "Ends apart (1/1000)",
                             "Farthest from the other trail (1/1000)", "Parts at tick",
                             "Step where it parts", "Note", "Refused"});
    for (const ReportRow &r : rows) {
        // A refused row shows just its file and reason; its run and comparison are not read.
        if (!r.refusal.empty()) {
            text += Line({r.file, "", "", "", "", "", "", "", "", "", "", "", r.refusal});
            continue;
        }
        char pose[128], collision[64] = "none";
        snprintf(pose, sizeof pose, "x=%.3f, y=%.3f, heading=%.7f", r.run.x, r.run.y,
                 r.run.heading);
        if (r.run.collisionTick >= 0)
            snprintf(collision, sizeof collision, "step %d, tick %lld", r.run.collisionStep,
                     r.run.collisionTick);
        const TrailComparison &c = r.comparison;
        bool parts = comparing && VerdictOf(c) == PARTS;
        text += Line({r.file, std::to_string(r.program), std::to_string(r.run.ticks), pose,
                      collision, comparing ? VerdictWord(VerdictOf(c)) : "", r.solution,
                      comparing ? Thousandths(c.endDistance) : "",
                      comparing ? Thousandths(c.largestDistance) : "",
                      parts ? std::to_string(c.partTick) : "",
                      parts && PartingStep(c) >= 0 ? std::to_string(PartingStep(c)) : "",
                      Note(r, comparing), ""});
    }
    std::string bytes = "\xFF\xFE";  // the byte order mark of UTF-16LE
    // NextCharacter moves at past the character it reads; the loop has no other step.
    for (size_t at = 0; at < text.size();) {
        unsigned code = NextCharacter(text, at);
        unsigned units[2] = {code, 0};
        int n = 1;
        // Characters above U+FFFF take a surrogate pair: U+1F600 leaves 0xF600, whose upper bits
        // 0x3D give D83D and lower ten bits 0x200 give DE00.
        if (code >= 0x10000) {
            units[0] = 0xD800 + ((code - 0x10000) >> 10);
            units[1] = 0xDC00 + ((code - 0x10000) & 0x3FF);
            n = 2;
        }
        for (int i = 0; i < n; i++) {
            // Low byte first, so "A" is 41 00; the result holds zero bytes and must be written by
            // its size.
            bytes += (char)(units[i] & 0xFF);
            bytes += (char)(units[i] >> 8);
        }
    }
    return bytes;
}
