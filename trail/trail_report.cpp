// The report page: HTML, CSS and the small script that sorts the table;
// nothing fetched.
#include "trail/trail_report.h"
#include "trail/report_order.h"
#include "trail/report_summary.h"
#include <algorithm>
#include <ctype.h>
#include <stdio.h>
#include <string.h>

// Text for the page's body or an attribute value.
static std::string Html(const std::string &text)
{
    std::string html;
    for (char c : text) {
        // One pass over the source text, so the & of an entity just added is not escaped again.
        // Bytes of UTF-8 characters beyond ASCII pass through unchanged.
        const char *entity = c == '&'    ? "&amp;"
                             : c == '<'  ? "&lt;"
                             : c == '>'  ? "&gt;"
                             : c == '"'  ? "&quot;"
                             : c == '\'' ? "&#39;"
                                         : NULL;
        html += entity ? entity : std::string(1, c);
    }
    return html;
}

// A name (or a text that holds one) in the page's text, isolated from the
// text around it, so that a right-to-left mark or override in it cannot turn
// the rest of the sentence.
static std::string Isolated(const std::string &name)
{
    return "<bdi>" + Html(name) + "</bdi>";
}

// A name in an attribute, isolated by the marks that <bdi> stands for (first
// strong isolate, pop directional isolate).
static std::string IsolatedAttribute(const std::string &name)
{
    return "\xE2\x81\xA8" + Html(name) + "\xE2\x81\xA9";
}

// A file name beside the page as a relative URL: every byte but letters,
// digits and - . _ ~ percent-encoded, so # ? % and spaces stay part of it.
static std::string Url(const std::string &name)
{
    std::string url;
    // Unsigned, because isalnum must not get a negative value and a byte above 127 would otherwise
    // print more than two hex digits. A space becomes %20, which with its end mark fills hex
    // exactly.
    for (unsigned char c : name) {
        char hex[4];
        snprintf(hex, sizeof hex, "%%%02X", c);
        url += isalnum(c) || strchr("-._~", c) ? std::string(1, (char)c) : std::string(hex);
    }
    return url;
}

static std::string Picture(const std::string &name, const ReportRow &r, const char *view)
{
    std::string url = Url(name);
    return "<a href=\"" + url + "\"><img src=\"" + url + "\" width=\"320\" height=\"321\" alt=\"" +
           view + " of " + IsolatedAttribute(r.file) + " program " + std::to_string(r.program) +
           "\"></a>";
}

// The verdict in its colour. VerdictName gives the CSS class, so its words must match the class
// names in style. With whole false the place of parting is left out, as Row shows that in a column
// of its own.
static std::string VerdictSpan(const ReportRow &r, bool whole = true)
{
    Verdict v = VerdictOf(r.comparison);
    return std::string("<span class=\"") + VerdictName(v) + "\">" +
           (whole ? VerdictText(r.comparison) : VerdictWord(v)) + "</span>";
}

// The overview's entry of a run: its small picture and what it did, linked
// to its row.
static std::string Glance(const ReportRow &r, bool comparing, size_t number)
{
    std::string html = "<li><a href=\"#run" + std::to_string(number) + "\">";
    if (!r.smallPicture.empty())
        html += "<img src=\"" + Url(r.smallPicture) + "\" width=\"160\" height=\"161\" alt=\"\">";
    html += Isolated(r.file) + " program " + std::to_string(r.program) + "</a>";
    if (comparing)
        html += "<br>" + VerdictSpan(r);
    else if (r.run.collisionTick >= 0)
        html += "<br>collision at step " + std::to_string(r.run.collisionStep);
    return html + "</li>\n";
}

// The figures that the script sorts by, in the order of the headings'
// data-key: the place in the page of the first row that it ranks alike
// with (RankAlike), its place in the order of the names, the
// program, the ticks, the collision's tick, the two distances as the page
// shows them and the tick where the trails part; empty where the row has
// none.
static std::string Keys(const ReportRow &r, size_t rank, size_t named)
{
    std::string keys = std::to_string(rank) + "," + std::to_string(named);
    if (!r.refusal.empty())
        return keys + ",,,,,,";
    char figures[128];
    snprintf(figures, sizeof figures, ",%d,%lld,%s,%.3f,%.3f,%s", r.program, r.run.ticks,
             r.run.collisionTick < 0 ? "" : std::to_string(r.run.collisionTick).c_str(),
             r.comparison.endDistance, r.comparison.largestDistance,
             VerdictOf(r.comparison) == PARTS ? std::to_string(r.comparison.partTick).c_str() : "");
    return keys + figures;
}

// A row; solutions: how many the runs were compared with, each row naming
// its nearest when there are several.
static std::string Row(const ReportRow &r, size_t solutions, size_t number, size_t rank,
                       size_t named)
{
    bool comparing = solutions > 0, several = solutions > 1;
    std::string keys = " data-keys=\"" + Keys(r, rank, named) + "\"";
    if (!r.refusal.empty())
        return "<tr class=\"refused\"" + keys + "><td>" + Isolated(r.file) + "</td><td colspan=\"" +
               std::to_string(several ? 10 : comparing ? 9 : 5) +
               "\">refused: " + Isolated(r.refusal) + "</td></tr>\n";
    char pose[128], collision[64], distances[128];
    snprintf(pose, sizeof pose, "x=%.3f, y=%.3f, heading=%.7f", r.run.x, r.run.y, r.run.heading);
    if (r.run.collisionTick < 0)
        snprintf(collision, sizeof collision, "none");
    else
        snprintf(collision, sizeof collision, "step %d, tick %lld", r.run.collisionStep,
                 r.run.collisionTick);
    std::string html = "<tr id=\"run" + std::to_string(number) + "\"" + keys + "><td>" +
                       Isolated(r.file) +
                       (r.otherWork ? "<br><span class=\"note\">" +
                                          OtherWorkText(r.program, r.otherWork) + "</span>"
                                    : "") +
                       "</td><td class=\"number\">" + std::to_string(r.program) +
                       "</td><td class=\"number\">" + std::to_string(r.run.ticks) +
                       (r.run.cutOff ? " (stopped at the tick limit)" : "") + "</td><td>" + pose +
                       "</td><td>" + collision + "</td>";
    if (comparing) {
        snprintf(distances, sizeof distances, "<td class=\"number\">%.3f</td><td class=\"number\">%.3f</td>",
                 r.comparison.endDistance, r.comparison.largestDistance);
        html += "<td>" + VerdictSpan(r, false) + "</td>" +
                (several ? "<td>" + Isolated(r.solution) + "</td>" : "") + distances + "<td>" +
                (VerdictOf(r.comparison) == PARTS ? PartingText(r.comparison) : "") + "</td>";
    }
    html += "<td>";
    if (!r.picture.empty())
        html += Picture(r.picture, r, "trail");
    if (!r.zoomPicture.empty())
        html += Picture(r.zoomPicture, r, "zoom view");
    if (!r.pictureFailure.empty())
        html += "<span class=\"parts\">" + Isolated(r.pictureFailure) + "</span>";
    return html + "</td></tr>\n";
}

// A number with its noun, for nouns that take a plain s: 1 file, 0 files, 2 files.
static std::string Count(size_t n, const char *what)
{
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

static const char style[] =
    "body { font-family: sans-serif; margin: 1em; color: #222; }\n"
    "table { border-collapse: collapse; }\n"
    "th, td { border: 1px solid #bbb; padding: 4px 8px; text-align: left; vertical-align: top; }\n"
    "th { background: #eee; }\n"
    "td.number { text-align: right; }\n"
    "img { display: block; margin-bottom: 4px; }\n"
    ".parts, .empty { color: #c00; font-weight: bold; }\n"
    ".close { color: #8a5300; }\n"
    ".same { color: #070; }\n"
    ".note { font-style: italic; }\n"
    "tr.refused td { background: #fdd; }\n"
    "ul.overview { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: 8px; }\n"
    "ul.overview li { width: 160px; font-size: 90%; overflow-wrap: anywhere; }\n"
    ".reference { color: #a65c00; font-weight: bold; }\n"
    "th button { font: inherit; font-weight: bold; color: inherit; background: none; border: 0;\n"
    "  padding: 0; text-align: left; cursor: pointer; text-decoration: underline dotted; }\n"
    "th[aria-sort=ascending] button::after { content: \" \\25B2\" / \"\"; }\n"
    "th[aria-sort=descending] button::after { content: \" \\25BC\" / \"\"; }\n"
    "@page { size: A4 landscape; }\n"
    "@media print {\n"
    "  h2.overview, ul.overview, .sorting { display: none; }\n"
    "  a { color: inherit; text-decoration: none; }\n"
    // A button is not drawn in the headings that each printed page repeats:
    // in print the heading is its text alone.
    "  th button { display: contents; text-decoration: none; }\n"
    "  th[aria-sort] button::after { content: none; }\n"
    "  table { font-size: 8pt; }\n"
    "  tr { break-inside: avoid; }\n"
    "}\n";

// Where most of the files that part part: "in step 2" for one, "all in
// step 2", "3 of them in step 2", or "2 each in steps 2 and 5".
static std::string PartSteps(const ClassSummary &s)
{
    // The highest count so far; while it is 0, steps in which no file parts are not collected.
    int most = 0;
    std::vector<int> steps;
    for (int step = 0; step < 20; step++)
        if (s.partSteps[step] > most) {
            // A higher count discards the steps collected so far. Counts of 1, 2 and 2 in steps 0,
            // 2 and 5 leave steps 2 and 5 with most at 2.
            most = s.partSteps[step];
            steps.assign(1, step);
        } else if (most && s.partSteps[step] == most) {
            steps.push_back(step);
        }
    // Includes files whose step is unknown, so "all" appears only when every parting file has a
    // known step and it is the same one.
    int parts = s.answers[PARTS];
    // No parting file has a known step, or none parts: the summary then says nothing about steps.
    if (!most)
        return "";
    std::string list;
    for (size_t i = 0; i < steps.size(); i++)
        list += (i == 0 ? "" : i + 1 == steps.size() ? " and " : ", ") + std::to_string(steps[i]);
    if (steps.size() > 1)
        return " (" + std::to_string(most) + " each in steps " + list + ")";
    return " (" + (parts == 1 ? "" : most == parts ? "all " : std::to_string(most) + " of them ") +
           "in step " + list + ")";
}

// How the files did: how many there are, how many gave each answer, and
// how many were refused.
static std::string FilesSummary(const ClassSummary &s, bool comparing)
{
    // Counts files, not runs: a file with several programs counts once. When comparing, the four
    // answers and the refused files add up to the first figure.
    std::string html = "<p class=\"summary\"><strong>" + Count(s.files, "file") + "</strong>";
    if (comparing)
        html += ": " + std::to_string(s.answers[SAME_TRAIL]) +
                " with the <span class=\"same\">same trail</span>, " +
                std::to_string(s.answers[CLOSE]) + " <span class=\"close\">close</span>, " +
                std::to_string(s.answers[PARTS]) + " that <span class=\"parts\">part</span>" +
                PartSteps(s) + ", " + std::to_string(s.answers[EMPTY]) +
                " <span class=\"empty\">empty</span>, ";
    else
        html += ", ";
    return html + (s.refused ? std::to_string(s.refused) : std::string("none")) + " refused.</p>\n";
}

// Which run lies farthest off the solution, linked to its row.
static std::string Farthest(const std::vector<ReportRow> &rows, bool several)
{
    size_t worst = 0;
    for (size_t i = 0; i < rows.size(); i++)
        if (rows[i].refusal.empty() &&
            (!worst || FartherOff(rows[i].comparison, rows[worst - 1].comparison)))
            worst = i + 1;
    std::string html = "<p>";
    if (!worst)
        return html + "No run to compare.";
    const ReportRow &w = rows[worst - 1];
    Verdict v = VerdictOf(w.comparison);
    if (v == SAME_TRAIL)
        return html + (several ? "Every run has the same trail as one of the solutions."
                               : "Every run has the same trail as the solution.");
    if (v == CLOSE)
        html += several ? "No run parts from the trail of its nearest solution. "
                        : "No run parts from the solution's trail. ";
    return html + "Farthest off: <a href=\"#run" + std::to_string(worst) + "\">" +
           Isolated(w.file) + " program " + std::to_string(w.program) + "</a>, " + VerdictSpan(w) + " (" +
           DistanceText(w.comparison) + ").";
}

// Sorts the table by the figures of a heading's column (Keys), ascending on
// the first click and the other way on the next; rows without a figure stay
// last, and rows that tie come in the order of the names, either way. The
// sentence above the table says the order.
static const char script[] =
    "(function () {\n"
    "  var body = document.querySelector('tbody');\n"
    "  var buttons = document.querySelectorAll('th button');\n"
    "  var order = document.querySelector('.order');\n"
    "  function key(row, k) {\n"
    "    var v = row.getAttribute('data-keys').split(',')[k];\n"
    "    return v === '' ? null : Number(v);\n"
    "  }\n"
    "  Array.prototype.forEach.call(buttons, function (button) {\n"
    "    button.addEventListener('click', function () {\n"
    "      var head = button.parentNode, k = Number(button.getAttribute('data-key'));\n"
    "      var up = head.getAttribute('aria-sort') !== 'ascending';\n"
    "      Array.prototype.forEach.call(buttons, function (b) { b.parentNode.removeAttribute('aria-sort'); });\n"
    "      head.setAttribute('aria-sort', up ? 'ascending' : 'descending');\n"
    "      var rows = Array.prototype.slice.call(body.rows);\n"
    "      rows.sort(function (a, b) {\n"
    "        var x = key(a, k), y = key(b, k);\n"
    "        var order = x === null || y === null ? (x === null) - (y === null) : up ? x - y : y - x;\n"
    "        return order || key(a, 1) - key(b, 1);\n"
    "      });\n"
    "      rows.forEach(function (row) { body.appendChild(row); });\n"
    "      order.textContent = k === 1 ? 'The rows come in the ' + (up ? '' : 'reverse ') + 'order of the names.'\n"
    "        : k === 0 ? 'The rows come ' + (up ? 'worst' : 'best') + ' first.'\n"
    "        : 'The rows are sorted by the column \u201c' + button.textContent + '\u201d, ' +\n"
    "          (up ? 'smallest' : 'largest') + ' first.';\n"
    "    });\n"
    "  });\n"
    "})();\n";

// A heading; with a key, a button that sorts by it (Keys' place), the page
// sorted by it when sorted.
static std::string Heading(const char *text, int key = -1, bool sorted = false)
{
    // Key 0 is a real key, the page's own order, so only a negative one means a heading without a
    // button.
    if (key < 0)
        return std::string("<th scope=\"col\">") + text + "</th>";
    // The script reads this mark to choose the direction, so the first click on the column already
    // sorted turns it round.
    return std::string("<th scope=\"col\"") + (sorted ? " aria-sort=\"ascending\"" : "") +
           "><button type=\"button\" data-key=\"" + std::to_string(key) + "\">" + text +
           "</button></th>";
}

std::string ReportPage(const ReportHead &head, std::vector<ReportRow> rows)
{
    size_t solutions = head.solutions.size();
    bool comparing = solutions > 0, several = solutions > 1;
    ClassSummary summary = SummariseClass(rows, comparing);
    std::vector<ReportRow> named = rows;
    std::stable_sort(named.begin(), named.end(), NamedBefore);
    OrderWorstFirst(rows, comparing);
    size_t runs = 0, refused = 0;
    for (const ReportRow &r : rows)
        (r.refusal.empty() ? runs : refused)++;
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Wegu trails</title>\n<style>\n" +
                       std::string(style) + "</style>\n</head>\n<body>\n<main>\n<h1>Wegu trails</h1>\n<p>";
    if (!head.classFolder.empty())
        html += "Class folder: " + Isolated(head.classFolder) + ". ";
    html += "Report made " + head.made + ".</p>\n" + FilesSummary(summary, comparing) + "<p>" +
            Count(runs, "run") + (refused ? ", " + Count(refused, "file") + " refused." : ".");
    if (comparing) {
        char tolerance[64];
        snprintf(tolerance, sizeof tolerance, ", tolerance %g world unit%s.", head.tolerance,
                 head.tolerance == 1 ? "" : "s");
        std::string names;
        for (size_t i = 0; i < solutions; i++)
            names += (i == 0 ? "" : i + 1 == solutions ? " and " : ", ") +
                     Isolated(head.solutions[i]);
        html += " Compared with " +
                (head.referenceProgram < 0 ? std::string("the same program")
                                           : "program " + std::to_string(head.referenceProgram)) +
                (several ? " of each of the " + std::to_string(solutions) + " solutions, " + names +
                               ", each run with the nearest"
                         : " of the solution, " + names) +
                tolerance + "</p>\n" + Farthest(rows, several) + " In each run's picture " +
                (several ? "its nearest solution's" : "the solution's") +
                " trail lies under the run's red trail in "
                "<span class=\"reference\">light orange</span>.";
    }
    html += "</p>\n<h2 class=\"overview\">At a glance</h2>\n<ul class=\"overview\">\n";
    for (size_t i = 0; i < rows.size(); i++)
        if (rows[i].refusal.empty())
            html += Glance(rows[i], comparing, i + 1);
    html += "</ul>\n<h2>Every run</h2>\n";
    html += std::string("<p><span class=\"order\" aria-live=\"polite\">") +
            (comparing ? "The rows come worst first." : "The rows come in the order of the names.") +
            "</span> <span class=\"sorting\">A click on a heading sorts the table by its "
            "column.</span></p>\n";
    html += "<table>\n<thead><tr>" + Heading("File", 1, !comparing) + Heading("Program", 2) +
            Heading("Ticks", 3) + Heading("End pose") + Heading("Collision", 4);
    if (comparing)
        html += Heading("Comparison", 0, true) + (several ? Heading("Solution") : "") +
                Heading("Ends apart", 5) +
                Heading("Farthest from the other trail", 6) + Heading("Where it parts", 7);
    html += Heading("Trail") + "</tr></thead>\n<tbody>\n";
    for (size_t i = 0, rank = 1; i < rows.size(); i++) {
        size_t name = 0;
        while (name < named.size() && NamedBefore(named[name], rows[i]))
            name++;
        if (i && !RankAlike(rows[i - 1], rows[i], comparing))
            rank = i + 1;
        html += Row(rows[i], solutions, i + 1, rank, name);
    }
    return html + "</tbody>\n</table>\n</main>\n<script>\n" + script + "</script>\n</body>\n</html>\n";
}
