// The report page: plain HTML and CSS, no script, nothing fetched.
#include "trail/trail_report.h"
#include "trail/name_order.h"
#include <algorithm>
#include <ctype.h>
#include <stdio.h>
#include <string.h>

// Text for the page's body or an attribute value.
static std::string Html(const std::string &text)
{
    std::string html;
    for (char c : text) {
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

// A file name beside the page as a relative URL: every byte but letters,
// digits and - . _ ~ percent-encoded, so # ? % and spaces stay part of it.
static std::string Url(const std::string &name)
{
    std::string url;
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
           view + " of " + Html(r.file) + " program " + std::to_string(r.program) + "\"></a>";
}

static std::string VerdictSpan(const ReportRow &r)
{
    return std::string("<span class=\"") + VerdictName(VerdictOf(r.comparison)) + "\">" +
           VerdictText(r.comparison) + "</span>";
}

// The overview's entry of a run: its small picture and what it did, linked
// to its row.
static std::string Glance(const ReportRow &r, bool comparing, size_t number)
{
    std::string html = "<li><a href=\"#run" + std::to_string(number) + "\">";
    if (!r.smallPicture.empty())
        html += "<img src=\"" + Url(r.smallPicture) + "\" width=\"160\" height=\"161\" alt=\"\">";
    html += Html(r.file) + " program " + std::to_string(r.program) + "</a>";
    if (comparing)
        html += "<br>" + VerdictSpan(r);
    else if (r.run.collisionTick >= 0)
        html += "<br>collision at step " + std::to_string(r.run.collisionStep);
    return html + "</li>\n";
}

static std::string Row(const ReportRow &r, bool comparing, size_t number)
{
    if (!r.refusal.empty())
        return "<tr class=\"refused\"><td>" + Html(r.file) + "</td><td colspan=\"" +
               std::to_string(comparing ? 6 : 5) + "\">refused: " + Html(r.refusal) +
               "</td></tr>\n";
    char pose[128], collision[64];
    snprintf(pose, sizeof pose, "x=%.3f, y=%.3f, heading=%.7f", r.run.x, r.run.y, r.run.heading);
    if (r.run.collisionTick < 0)
        snprintf(collision, sizeof collision, "none");
    else
        snprintf(collision, sizeof collision, "step %d, tick %lld", r.run.collisionStep,
                 r.run.collisionTick);
    std::string html = "<tr id=\"run" + std::to_string(number) + "\"><td>" + Html(r.file) +
                       (r.otherWork ? "<br><span class=\"note\">" +
                                          OtherWorkText(r.program, r.otherWork) + "</span>"
                                    : "") +
                       "</td><td class=\"number\">" + std::to_string(r.program) +
                       "</td><td class=\"number\">" + std::to_string(r.run.ticks) +
                       (r.run.cutOff ? " (stopped at the tick limit)" : "") + "</td><td>" + pose +
                       "</td><td>" + collision + "</td>";
    if (comparing)
        html += "<td>" + VerdictSpan(r) +
                (VerdictOf(r.comparison) == SAME_TRAIL ? "" : "<br>" + DistanceText(r.comparison)) +
                "</td>";
    html += "<td>";
    if (!r.picture.empty())
        html += Picture(r.picture, r, "trail");
    if (!r.zoomPicture.empty())
        html += Picture(r.zoomPicture, r, "zoom view");
    if (!r.pictureFailure.empty())
        html += "<span class=\"parts\">" + Html(r.pictureFailure) + "</span>";
    return html + "</td></tr>\n";
}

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
    ".reference { color: #a65c00; font-weight: bold; }\n";

// The summary of a comparison: how many runs gave each answer and which run
// lies farthest off the solution, linked to its row.
static std::string Summary(const std::vector<ReportRow> &rows)
{
    size_t counts[4] = {}, worst = 0;
    for (size_t i = 0; i < rows.size(); i++) {
        const ReportRow &r = rows[i];
        if (!r.refusal.empty())
            continue;
        counts[VerdictOf(r.comparison)]++;
        if (!worst || FartherOff(r.comparison, rows[worst - 1].comparison))
            worst = i + 1;
    }
    static const char *const labels[] = {"same trail", "close", "parts", "empty"};
    std::string html = "<p>";
    for (int v = SAME_TRAIL; v <= EMPTY; v++)
        html += std::string(v ? ", " : "") + "<span class=\"" + VerdictName((Verdict)v) + "\">" +
                labels[v] + "</span>: " + std::to_string(counts[v]);
    html += ".</p>\n<p>";
    if (!worst)
        return html + "No run to compare.";
    const ReportRow &w = rows[worst - 1];
    Verdict v = VerdictOf(w.comparison);
    if (v == SAME_TRAIL)
        return html + "Every run has the same trail as the solution.";
    if (v == CLOSE)
        html += "No run parts from the solution's trail. ";
    return html + "Farthest off: <a href=\"#run" + std::to_string(worst) + "\">" + Html(w.file) +
           " program " + std::to_string(w.program) + "</a>, " + VerdictSpan(w) + " (" +
           DistanceText(w.comparison) + ").";
}

std::string ReportPage(const ReportHead &head, std::vector<ReportRow> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const ReportRow &a, const ReportRow &b) {
        int order = CompareNames(a.file, b.file);
        return order ? order < 0 : a.program < b.program;
    });
    bool comparing = !head.reference.empty();
    size_t runs = 0, refused = 0;
    for (const ReportRow &r : rows)
        (r.refusal.empty() ? runs : refused)++;
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Wegu trails</title>\n<style>\n" +
                       std::string(style) + "</style>\n</head>\n<body>\n<main>\n<h1>Wegu trails</h1>\n<p>";
    if (!head.classFolder.empty())
        html += "Class folder: " + Html(head.classFolder) + ". ";
    html += "Report made " + head.made + ".</p>\n<p>" + Count(runs, "run") +
            (refused ? ", " + Count(refused, "file") + " refused." : ".");
    if (comparing) {
        char tolerance[64];
        snprintf(tolerance, sizeof tolerance, ", tolerance %g world unit%s.", head.tolerance,
                 head.tolerance == 1 ? "" : "s");
        html += " Compared with " +
                (head.referenceProgram < 0 ? std::string("the same program")
                                           : "program " + std::to_string(head.referenceProgram)) +
                " of the solution, " + Html(head.reference) + tolerance + "</p>\n" + Summary(rows) +
                " In each run's picture the solution's trail lies under the run's red trail in "
                "<span class=\"reference\">light orange</span>.";
    }
    html += "</p>\n<h2>At a glance</h2>\n<ul class=\"overview\">\n";
    for (size_t i = 0; i < rows.size(); i++)
        if (rows[i].refusal.empty())
            html += Glance(rows[i], comparing, i + 1);
    html += "</ul>\n<h2>Every run</h2>\n<table>\n<thead><tr><th scope=\"col\">File</th>"
            "<th scope=\"col\">Program</th><th scope=\"col\">Ticks</th><th scope=\"col\">End "
            "pose</th><th scope=\"col\">Collision</th>";
    if (comparing)
        html += "<th scope=\"col\">Comparison</th>";
    html += "<th scope=\"col\">Trail</th></tr></thead>\n<tbody>\n";
    for (size_t i = 0; i < rows.size(); i++)
        html += Row(rows[i], comparing, i + 1);
    return html + "</tbody>\n</table>\n</main>\n</body>\n</html>\n";
}
