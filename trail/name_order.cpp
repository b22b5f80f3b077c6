// Names in the order a person lists them, without the system's collation, so
// that every build of the report orders its rows alike.
#include "trail/name_order.h"

// The plain capital of U+00C0 to U+017F; '.' for a character that is no
// letter and keeps its own place.
static const char latin[] =
    "AAAAAAACEEEEIIII" "DNOOOOO.OUUUUYTS" "AAAAAAACEEEEIIII" "DNOOOOO.OUUUUYTY"  // U+00C0
    "AAAAAACCCCCCCCDD" "DDEEEEEEEEEEGGGG" "GGGGHHHHIIIIIIII" "IIIIJJKKKLLLLLLL"  // U+0100
    "LLLNNNNNNNNNOOOO" "OOOORRRRRRSSSSSS" "SSTTTTTTUUUUUUUU" "UUUUWWYYYZZZZZZS";

unsigned NextCharacter(const std::string &s, size_t &at)
{
    unsigned char c = s[at++];
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned code = more ? c & (0x3F >> more) : c;
    size_t start = at;
    for (int i = 0; i < more; i++) {
        if (at >= s.size() || (s[at] & 0xC0) != 0x80) {
            at = start;
            return c;
        }
        code = code << 6 | (s[at++] & 0x3F);
    }
    return code;
}

static unsigned Fold(unsigned code)
{
    if (code >= 'a' && code <= 'z')
        return code - 'a' + 'A';
    if (code >= 0xC0 && code <= 0x17F && latin[code - 0xC0] != '.')
        return latin[code - 0xC0];
    return code;
}

static bool Digit(const std::string &s, size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; }

// Compares the two names in folded characters and numbers only.
static int CompareFolded(const std::string &a, const std::string &b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (Digit(a, i) && Digit(b, j)) {
            while (Digit(a, i + 1) && a[i] == '0')
                i++;
            while (Digit(b, j + 1) && b[j] == '0')
                j++;
            size_t ei = i, ej = j;
            while (Digit(a, ei))
                ei++;
            while (Digit(b, ej))
                ej++;
            if (ei - i != ej - j)
                return ei - i < ej - j ? -1 : 1;
            int order = a.compare(i, ei - i, b, j, ej - j);
            if (order)
                return order;
            i = ei;
            j = ej;
            continue;
        }
        unsigned x = Fold(NextCharacter(a, i)), y = Fold(NextCharacter(b, j));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return (i < a.size()) - (j < b.size());
}

int CompareNames(const std::string &a, const std::string &b)
{
    int order = CompareFolded(a, b);
    return order ? order : a.compare(b);
}

static unsigned Capital(unsigned c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
        (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c == 0x3C2)  // final sigma
        return 0x3A3;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    // Latin Extended-A pairs a capital with its small letter next to it:
    // capital first, except from U+0139 to U+0148 and from U+0179 on.
    bool oddCapital = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x178 && (c & 1) != oddCapital)
        return c - 1;
    return c;
}

std::u32string CaseKey(const std::string &name)
{
    std::u32string key;
    for (size_t at = 0; at < name.size();)
        key += (char32_t)Capital(NextCharacter(name, at));
    return key;
}
