// Wegu links: an address whose fragment holds a table of programs, its end
// markers and a file name, deflated and in base64url (README.md, "Wegu
// links", gives the format; web/link.js makes and reads them in the pages).
#pragma once
#include "trail/report_rules.h"
#include <stdint.h>
#include <string>
#include <vector>

// What a link holds, or why it holds nothing that Wegu can open.
struct ProgramLink {
    std::vector<uint8_t> table;  // the 1600-byte table image
    int markers[10];             // each -1 (none) or 0 to 19
    std::string name;            // the file name, UTF-8
    std::string refusal;         // empty when the link was read
};

// Reads a link (an address, or its fragment alone with its #).
ProgramLink ReadProgramLink(const std::string &text);

// The class files of a text of links, one a line, blank lines left out: each
// link's file is named by its file name (with " (line N)" when two links
// give the same name), and a line that is no link is a refused file named
// "line N".
std::vector<ClassFile> ReadLinkList(const std::string &text);
