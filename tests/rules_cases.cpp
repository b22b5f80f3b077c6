// The cases, and the small interpreter of their scripts. A script is a list
// of words separated by ";": actions, as the shells call them, and checks,
// which begin with "=". Texts stand in double quotes, with \n for a new line.
//
// Actions: step S L R (sets a step of the current program and puts the run
// at its start, as opening a file does),
// cell ROW SIDE (opens a cell), type ROW SIDE "text" (opens a cell and
// types its text), store (Enter, or
// the box losing the focus), start, stop, reset, zoom, traces (Delete
// Traces), view (a click on the view), rightclick X Y, marker ROW,
// program P, file (Open, Save, Save As, closing), given N (N files given at
// once), open SIZE (a file of SIZE bytes, step 0 of program 0 = 7, 8),
// trace (a paint records a trace point), tick N, end (ticks until the run
// stops).
// Checks: =value ROW SIDE V, =running 0|1, =step N, =ticks N (of the last
// end), =status "text", =open 0|1 (a cell is open), =program P, =zoom 0|1,
// =traces N (points in the ring), =info stopped|running|zoom|collision,
// =message "text", =changed 0|1 (the table differs from the file's),
// =changes LETTERS (of the last action; - for none): T table, R row, S
// step, M marker, P program, V view, s status, I Info picture, t timer,
// m message, C cell.
#include "rules_cases.h"
#include "app/routing.h"
#include "display/layout.h"
#include "program/program_table.h"
#include "sim/run.h"
#include "sim/trace_store.h"
#include "ui/typed_value.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define ORIGIN "\"Robot Position :  x=0.000, y=0.000\""

const RulesCase rulesCases[] = {
    // Typed texts and the values stored: the first nine characters, as atoi reads them.
    {"digits", "type 0 0 \"39\"; store; =value 0 0 39; =open 0; =changes RSsC"},
    {"spaces and a plus", "type 0 0 \"  +12ab\"; store; =value 0 0 12"},
    {"leading zeros", "type 0 0 \" -0012x\"; store; =value 0 0 -12"},
    {"no digits", "step 0 5 5; type 0 0 \"abc\"; store; =value 0 0 0"},
    {"empty", "step 0 5 5; type 0 0 \"\"; store; =value 0 0 0"},
    {"a lone sign", "step 0 5 5; type 0 0 \"-\"; store; =value 0 0 0"},
    {"two signs", "step 0 5 5; type 0 0 \"+-3\"; store; =value 0 0 0"},
    {"no hex", "type 0 0 \"0x1A\"; store; =value 0 0 0"},
    {"no octal", "type 0 0 \"012\"; store; =value 0 0 12"},
    {"ten digits", "type 0 0 \"1234567890\"; store; =value 0 0 123456789"},
    {"a minus and nine digits", "type 0 0 \"-123456789\"; store; =value 0 0 -12345678"},
    {"the right value", "step 3 1 2; type 3 1 \"-25\"; store; =value 3 1 -25; =value 3 0 1"},
    {"a long value opened and stored", "step 2 -2000000000 0; cell 2 0; store; =value 2 0 -20000000"},
    {"opening a cell stores the one open", "type 0 0 \"7\"; type 1 1 \"8\"; =value 0 0 7; =open 1;"
                                          " =changes RSsC; store; =value 1 1 8"},
    // Each store resets the run, also of an unchanged value; the run goes on.
    {"an unchanged value during a run", "step 0 39 39; start; tick 5; type 0 0 \"39\"; store; =step 0;"
                                        " =status " ORIGIN "; =running 1; end; =ticks 40"},
    {"a paused edit", "step 0 39 39; start; tick 5; stop; type 0 1 \"39\"; store; =running 0; =step 0;"
                      " =status " ORIGIN "; start; tick 1; =status \"Robot Position :  x=0.522, y=0.000\""},
    // Which actions store a typed value first.
    {"start stores first", "type 0 0 \"39\"; start; =open 0; =value 0 0 39; =running 1; =changes RSstC"},
    {"a click on the view stores, then starts", "type 0 0 \"39\"; view; =value 0 0 39; =running 1"},
    {"a click on the view stores, then stops", "step 0 39 39; start; tick 5; type 0 1 \"0\"; view;"
                                               " =running 0; =value 0 1 0; =status " ORIGIN "; =info stopped"},
    {"a program stores into the one typed for", "type 2 0 \"5\"; program 3; =program 3; =open 0;"
                                                " =value 2 0 0; program 0; =value 2 0 5"},
    {"a file command stores first", "type 0 0 \"7\"; file; =open 0; =value 0 0 7; =changed 1"},
    {"given files store first, and one opens", "type 0 0 \"7\"; given 1; =value 0 0 7; =changes RSsC"},
    {"several given files open none", "type 0 0 \"7\"; given 2; =value 0 0 7;"
        " =message \"Wegu opens one program file at a time, and so opened none of these.\"; given 0; =changes m"},
    {"the others leave the typed value", "step 0 39 39; start; tick 2; type 0 0 \"7\"; stop; reset; zoom; traces;"
        " marker 3; rightclick 300 150; tick 1; =open 1; =value 0 0 39; store; =value 0 0 7"},
    // Runs to their end, with and without end markers.
    {"a run to its end", "step 0 39 39; start; tick 20; =status \"Robot Position :  x=10.449, y=0.000\";"
                         " end; =ticks 20; =changes SVsIt; =status " ORIGIN "; =step 0; =info stopped"},
    {"an end marker", "step 0 39 39; marker 0; start; end; =ticks 21"},
    {"a marker on step 19 is no marker", "step 0 39 39; marker 19; start; end; =ticks 40"},
    {"a marker clicked twice is none", "step 0 39 39; marker 0; marker 0; start; end; =ticks 40"},
    {"an empty step", "step 0 3 3; step 1 39 39; marker 1; start; tick 1; =changes SV; =step 1; end; =ticks 21"},
    {"the wall", "step 0 390 390; marker 0; start; tick 115;"
                 " =status \"Robot Position :  x=60.000, y=0.000    WARNING : COLLISION\"; =info collision;"
                 " end; =ticks 86"},
    {"the zoom picture", "step 0 39 39; zoom; start; tick 1; =info zoom; =changes VsI"},
    {"start and stop", "start; =changes t; start; =changes -; stop; =changes It; stop; =changes I"},
    {"a stale tick", "step 0 39 39; start; tick 3; stop; tick 1; =changes -;"
                     " =status \"Robot Position :  x=1.567, y=0.000\""},
    {"reset during a run", "step 0 39 39; start; tick 25; reset; =changes SVs; =running 1; =step 0; end; =ticks 40"},
    // Program choice during a run.
    {"another program", "step 0 39 39; start; tick 25; program 3; =program 3; =running 1; =step 0;"
                        " =changes SPs; end; =ticks 20"},
    {"the chosen program again", "step 0 39 39; start; tick 25; program 0; =step 0; =running 1;"
                                 " =status " ORIGIN "; end; =ticks 40"},
    {"no program", "program 10; =changes -; program -1; =changes -; =program 0"},
    // The zoom command flips the view and clears the traces.
    {"zoom", "trace; trace; =traces 2; zoom; =zoom 1; =traces 0; =changes V; trace; zoom; =zoom 0; =traces 0"},
    {"a right click zooms only in the view", "rightclick 300 150; =zoom 1; =changes V; rightclick 20 20;"
                                             " =changes -; =zoom 1"},
    // Opening a table image.
    {"a file of another size", "step 0 5 5; open 16; =value 0 0 5; =changes m; =message"
        " \"A Wegu program file holds exactly 1600 bytes, and this one holds 16.\""},
    {"a program file", "step 0 39 39; start; tick 5; open 1600; =value 0 0 7; =value 0 1 8; =step 0;"
                       " =changed 0; =changes TSs; =running 1; type 0 0 \"9\"; store; =changed 1"},
};
const int rulesCaseCount = sizeof rulesCases / sizeof rulesCases[0];

static unsigned changes;
static int lastTicks;

static void StartUpState()
{
    memset(programs, 0, sizeof programs);
    for (int &m : endMarkers)
        m = -1;
    currentProgram = 0;
    DropTyped();
    running = 0;
    infoPicture = INFO_STOPPED;
    ResetMotion();
    InitLayout();
    zoomMode = 0;
    zoomCenterX = zoomCenterY = 0;
    ClearTraces();
    KeepFileImage();
    messageText[0] = 0;
    changes = 0;
    lastTicks = 0;
}

// The next word of a script, a quoted text taken whole; NULL at its end.
static const char *Word(const char *&at, char *word, int size)
{
    while (*at == ' ' || *at == ';')
        at++;
    if (!*at)
        return NULL;
    int n = 0;
    if (*at == '"') {
        for (at++; *at && *at != '"'; at++) {
            char c = *at;
            if (c == '\\' && at[1] == 'n') {
                c = '\n';
                at++;
            }
            if (n < size - 1)
                word[n++] = c;
        }
        if (*at)
            at++;
    } else {
        while (*at && *at != ' ' && *at != ';' && n < size - 1)
            word[n++] = *at++;
    }
    word[n] = 0;
    return word;
}

static const char changeLetters[] = "TRSMPVsItmC";

static void ChangeText(unsigned c, char *text)
{
    int n = 0;
    for (int i = 0; changeLetters[i]; i++)
        if (c & (1u << i))
            text[n++] = changeLetters[i];
    if (n == 0)
        text[n++] = '-';
    text[n] = 0;
}

static int Traces()
{
    int n = 0;
    for (int i = 0; i < TRACE_SLOTS; i++)
        n += traceX[i] != 0 || traceY[i] != 0;
    return n;
}

bool RunRulesCase(const char *script, char *failure, int size)
{
    static const char *const infoNames[] = {"stopped", "running", "zoom", "collision"};
    StartUpState();
    failure[0] = 0;
    const char *at = script;
    char word[256], text[1200];
    while (Word(at, word, sizeof word)) {
        int a = 0, b = 0, c = 0;
        if (!strcmp(word, "step")) {
            a = atoi(Word(at, text, sizeof text));
            b = atoi(Word(at, text, sizeof text));
            c = atoi(Word(at, text, sizeof text));
            programs[currentProgram][a] = {b, c};
            ResetMotion();
        } else if (!strcmp(word, "type")) {
            a = atoi(Word(at, text, sizeof text));
            b = atoi(Word(at, text, sizeof text));
            changes = OpenCell(a, b);
            Word(at, text, sizeof text);
            snprintf(typedText, sizeof typedText, "%s", text);
        } else if (!strcmp(word, "cell")) {
            a = atoi(Word(at, text, sizeof text));
            b = atoi(Word(at, text, sizeof text));
            changes = OpenCell(a, b);
        } else if (!strcmp(word, "store")) {
            changes = StoreTyped();
        } else if (!strcmp(word, "start")) {
            changes = StartCommand();
        } else if (!strcmp(word, "stop")) {
            changes = StopCommand();
        } else if (!strcmp(word, "reset")) {
            changes = ResetCommand();
        } else if (!strcmp(word, "zoom")) {
            changes = ZoomCommand();
        } else if (!strcmp(word, "traces")) {
            changes = DeleteTracesCommand();
        } else if (!strcmp(word, "view")) {
            changes = ViewClick();
        } else if (!strcmp(word, "rightclick")) {
            a = atoi(Word(at, text, sizeof text));
            b = atoi(Word(at, text, sizeof text));
            changes = ViewRightClick(a, b);
        } else if (!strcmp(word, "marker")) {
            changes = MarkerClick(atoi(Word(at, text, sizeof text)));
        } else if (!strcmp(word, "program")) {
            changes = ProgramClick(atoi(Word(at, text, sizeof text)));
        } else if (!strcmp(word, "file")) {
            changes = FileCommand();
        } else if (!strcmp(word, "given")) {
            changes = FilesGiven(atoi(Word(at, text, sizeof text)));
        } else if (!strcmp(word, "open")) {
            static ProgramStep image[201];
            memset(image, 0, sizeof image);
            image[0] = {7, 8};
            changes = OpenProgramImage(image, atoi(Word(at, text, sizeof text)));
        } else if (!strcmp(word, "trace")) {
            RecordTracePoint(1, 2, 0);
        } else if (!strcmp(word, "tick")) {
            for (int n = atoi(Word(at, text, sizeof text)); n > 0; n--)
                changes = RunTick();
        } else if (!strcmp(word, "end")) {
            for (lastTicks = 0; running && lastTicks < 100000; lastTicks++)
                changes = RunTick();
        } else if (word[0] == '=') {
            char got[1200] = "", want[1200] = "";
            const char *what = word + 1;
            if (!strcmp(what, "value")) {
                a = atoi(Word(at, text, sizeof text));
                b = atoi(Word(at, text, sizeof text));
                const ProgramStep &s = programs[currentProgram][a];
                snprintf(got, sizeof got, "%d", (int)(b ? s.right : s.left));
            } else if (!strcmp(what, "running")) {
                snprintf(got, sizeof got, "%d", (int)running);
            } else if (!strcmp(what, "step")) {
                snprintf(got, sizeof got, "%d", (int)currentStep);
            } else if (!strcmp(what, "ticks")) {
                snprintf(got, sizeof got, "%d", lastTicks);
            } else if (!strcmp(what, "status")) {
                snprintf(got, sizeof got, "%s", statusText);
            } else if (!strcmp(what, "open")) {
                snprintf(got, sizeof got, "%d", typedRow >= 0);
            } else if (!strcmp(what, "program")) {
                snprintf(got, sizeof got, "%d", (int)currentProgram);
            } else if (!strcmp(what, "zoom")) {
                snprintf(got, sizeof got, "%d", (int)zoomMode);
            } else if (!strcmp(what, "traces")) {
                snprintf(got, sizeof got, "%d", Traces());
            } else if (!strcmp(what, "info")) {
                snprintf(got, sizeof got, "%s", infoNames[infoPicture]);
            } else if (!strcmp(what, "message")) {
                snprintf(got, sizeof got, "%s", messageText);
            } else if (!strcmp(what, "changed")) {
                snprintf(got, sizeof got, "%d", ProgramsChanged());
            } else if (!strcmp(what, "changes")) {
                ChangeText(changes, got);
            } else {
                snprintf(failure, size, "unknown check %s", word);
                return false;
            }
            Word(at, want, sizeof want);
            if (strcmp(got, want) != 0) {
                snprintf(failure, size, "%s %s: got \"%s\" at \"%.*s\"", word, want, got,
                         (int)(at - script), script);
                return false;
            }
        } else {
            snprintf(failure, size, "unknown action %s", word);
            return false;
        }
    }
    return true;
}
