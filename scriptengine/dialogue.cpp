// Dialogue: text blocks collected line by line into the text box ring, shown
// in one box when the block closes.
#include <climits>
#include <string>

#include "display/textboxclass.h"
#include "map/mapclass.h"
#include "scriptengine/commands.h"
#include "scriptengine/script.h"
#include "shell/globals.h"
#include "shell/util.h"

namespace {

const int indentwidth = 39;   // blanks per indentation step
// Steps beyond this push a line past the screen's right edge for any blank
// of a pixel or more, so further steps are not added: a block of thousands
// of lines would otherwise fill the line ring with lines of megabytes.
const int maxindentsteps = 20;

// The words of the executed statement from word `first` on, joined by single
// blanks. Empty words count, so every delimiter becomes one blank; the stored
// word count says where the line ends (the unused slots are empty too).
std::string joinedwords(const std::string* words, int first)
{
    std::string line;
    for (int i = first; i < executedwords && i < maxwords; i++) {
        if (i > first)
            line += ' ';
        line += words[i];
    }
    if (executedwords > first)
        chargework(wordcharge * (executedwords - first));
    return line;
}

// A line costs the runner, besides the split and the join, what making and
// storing it takes: a fixed part, and half a unit a character (they are
// copied in bulk).
void addtextline(textboxclass& textboxes, const std::string& line)
{
    chargework(50 + (long long)line.size() / 2);
    textboxes.addline(line);
}

} // namespace

SCRIPTCOMMAND(cmdtext)
{
    if (words[0] == "fasttext")
        fasttextkludge = true;
    std::string line = joinedwords(words, 1);
    if (!line.empty()) {
        addtextline(textboxes, line);
        map.textfirstline = true;
        scriptcount = 1;
        longestline = (int)line.size();
    } else {
        map.textfirstline = false;
        scriptcount = 0;
        longestline = 0;
    }
    scriptmode = scriptmodetext;
}

SCRIPTCOMMAND(cmdtextline)
{
    std::string line = joinedwords(words, 0);
    // The first two lines of a block stay flush; each later one gets one more step.
    if (indentkludge && scriptcount > 1) {
        int steps = scriptcount - 1 < maxindentsteps ? scriptcount - 1 : maxindentsteps;
        line = std::string((size_t)indentwidth * steps, ' ') + line;
    }
    addtextline(textboxes, line);
    // A block left open under an endless loop would pass the end of int in an hour.
    if (scriptcount < INT_MAX)
        scriptcount++;
    if ((int)line.size() > longestline)
        longestline = (int)line.size();
}

SCRIPTCOMMAND(cmdclosetext)
{
    bool helpbox = defstyle == 1;
    textboxes.create(defplacement, defnpc, defpos, scriptcount, map.textfirstline ? 5 : 0, 0, slideup,
                     helpbox ? slideup : slideright, helpbox ? 2 : 0);
    scriptmode = scriptmodenormal;
    if (!fasttextkludge)
        scripttime = textwait;
    fasttextkludge = false;
}

SCRIPTCOMMAND(cmdspeaker)
{
    speaker = sti(words[1]);
    if (speaker == -1)
        speaker = scriptholder;
    // A speaker outside the object table raises nothing.
    textheight = map.validnpc(speaker) ? map.npc[speaker].height * 16.0 : 0.0;
}

SCRIPTCOMMAND(cmdtextplacement)
{
    defnpc = sti(words[1]);
    defpos = -2;
}

SCRIPTCOMMAND(cmdtextstyle)
{
    if (words[1] == "helpbox")
        defstyle = 1;
}

SCRIPTCOMMAND(cmdspecial)
{
    if (words[1] == "0")
        indentkludge = !indentkludge;
}

SCRIPTCOMMAND(cmdendtext)
{
    textboxes.destroy(-1);
}
