// Reads Wegu links with zlib's inflater and CRC-32.
#include "trail/program_link.h"
#include <map>
#include <string.h>
#include <zlib.h>

// Turns the text of a Wegu link back into a program table, end markers and a file name.
// ReadProgramLink takes what follows the first #, checks the prefix, decodes and inflates the
// rest, then tests size, checksum, markers and name; a failed test leaves a refusal and an empty
// table. ReadLinkList runs it on each line that is not blank and keeps a failure as a refused
// file, so that one bad line does not stop the others.
static const char prefix[] = "wegu1.";
static const size_t tableSize = 1600, nameLimit = 255;
static const char noLink[] = "it is no Wegu link";
static const char otherVersion[] = "it is a link of another version of Wegu";
static const char damaged[] = "the link is cut short or changed";

// base64url without padding; false on any other character, and on bits left
// over at the end that are not zero (so that every character counts).
static bool FromBase64Url(const std::string &text, std::string &bytes)
{
    static const char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    unsigned bits = 0;
    int count = 0;
    // Four characters carry three bytes; one character left over holds 6 bits, too few for a byte.
    if (text.size() % 4 == 1)
        return false;
    for (char c : text) {
        // strchr also finds the string's closing zero, so a zero character would pass as digit 64.
        const char *at = c ? strchr(digits, c) : NULL;
        if (!at)
            return false;
        // At most 6 bits wait from before, so 12 hold them and the new ones.
        bits = (bits << 6 | (unsigned)(at - digits)) & 0xFFF;
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += (char)(bits >> count & 0xFF);
        }
    }
    // "QQ" gives the byte 0x41 and four zero bits; "QR" would give the same byte with 0001 left
    // over, and is refused.
    return (bits & ((1u << count) - 1)) == 0;
}

// The raw DEFLATE stream inflated, whole and with nothing after it, into at
// most limit bytes.
static bool Inflate(const std::string &data, size_t limit, std::string &out)
{
    z_stream z = {};
    // Negative window bits mean raw DEFLATE, without zlib's header and checksum.
    if (inflateInit2(&z, -15) != Z_OK)
        return false;
    // The one byte beyond limit lets a stream that is too long show itself by its size.
    out.assign(limit + 1, '\0');
    z.next_in = (Bytef *)data.data();
    z.avail_in = (uInt)data.size();
    z.next_out = (Bytef *)&out[0];
    z.avail_out = (uInt)out.size();
    int result = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    bool whole = result == Z_STREAM_END && z.avail_in == 0 && out.size() <= limit;
    inflateEnd(&z);
    return whole;
}

// A file name of 1 to 255 bytes of UTF-8, without control characters or
// path separators.
static bool GoodName(const std::string &name)
{
    if (name.empty() || name.size() > nameLimit)
        return false;
    for (size_t at = 0; at < name.size();) {
        unsigned char c = name[at];
        int follow = c < 0x80 ? 0 : c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2
                     : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        // A negative follow has to be ruled out before it enters the sum with at.
        if (follow < 0 || c < 0x20 || c == 0x7F || c == '/' || c == '\\' ||
            at + follow >= name.size())
            return false;
        unsigned code = follow ? c & (0x3F >> follow) : c;
        for (int i = 1; i <= follow; i++) {
            unsigned char next = name[at + i];
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        // The least code point for each length, so that no character passes in a longer form: E0
        // 80 AF would decode to 0x2F, a slash, but lies below 0x800.
        static const unsigned least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        at += 1 + follow;
    }
    return true;
}

ProgramLink ReadProgramLink(const std::string &text)
{
    ProgramLink link;
    size_t hash = text.find('#');
    std::string fragment = hash == std::string::npos ? "" : text.substr(hash + 1);
    if (fragment.compare(0, strlen(prefix), prefix)) {
        bool wegu = !fragment.compare(0, 4, "wegu") && fragment.size() > 4 && fragment[4] >= '0' &&
                    fragment[4] <= '9';
        link.refusal = wegu ? otherVersion : noLink;
        return link;
    }
    std::string packed, body;
    // Table, markers, name of 1 to 255 bytes and CRC: 1615 to 1869 bytes. The lower bound keeps
    // the subtractions and reads below inside body.
    const size_t least = tableSize + 10 + 1 + 4, most = tableSize + 10 + nameLimit + 4;
    if (!FromBase64Url(fragment.substr(strlen(prefix)), packed) || !Inflate(packed, most, body) ||
        body.size() < least) {
        link.refusal = damaged;
        return link;
    }
    size_t content = body.size() - 4;
    uLong crc = crc32(0, (const Bytef *)body.data(), (uInt)content);
    const unsigned char *end = (const unsigned char *)body.data() + content;
    // The CRC of all bytes before it, stored lowest byte first.
    uLong kept = end[0] | (uLong)end[1] << 8 | (uLong)end[2] << 16 | (uLong)end[3] << 24;
    link.name = body.substr(tableSize + 10, content - tableSize - 10);
    bool markers = true;
    for (int p = 0; p < 10; p++) {
        unsigned char m = body[tableSize + p];
        markers = markers && (m < 20 || m == 255);
        link.markers[p] = m == 255 ? -1 : m;
    }
    // The name was filled in before the checks, so a refusal has to clear it.
    if (crc != kept || !markers || !GoodName(link.name)) {
        link.name.clear();
        link.refusal = damaged;
        return link;
    }
    link.table.assign(body.begin(), body.begin() + tableSize);
    return link;
}

std::vector<ClassFile> ReadLinkList(const std::string &text)
{
    std::vector<ClassFile> files;
    std::vector<int> lines;
    std::map<std::string, int> given;  // how many links give each name
    int number = 0;
    for (size_t at = text.compare(0, 3, "\xEF\xBB\xBF") ? 0 : 3; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        // Blank lines count too, so that the number matches the line in the text.
        number++;
        size_t first = line.find_first_not_of(" \t\r\f\v"), last = line.find_last_not_of(" \t\r\f\v");
        if (first == std::string::npos)
            continue;
        ProgramLink link = ReadProgramLink(line.substr(first, last - first + 1));
        ClassFile file;
        file.refusal = link.refusal;
        file.name = link.refusal.empty() ? link.name : "line " + std::to_string(number);
        file.bytes = link.table;
        given[file.name]++;
        files.push_back(file);
        lines.push_back(number);
    }
    for (size_t i = 0; i < files.size(); i++)
        if (files[i].refusal.empty() && given[files[i].name] > 1)
            files[i].name += " (line " + std::to_string(lines[i]) + ")";
    return files;
}
