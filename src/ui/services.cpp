// The toolkit's DOS services: directory listing, current directory, keyboard buffer, printer
// and floppy tests, all through the DOS services layer.
#include "platform/dos.h"
#include "ui/toolkit.h"

namespace ui {

std::vector<DirItem> DIRLIST(const std::string& fileSpec, const std::string& attrLetters) {
    bool hidden = false, directories = false;
    for (char c : attrLetters) {
        if (c == 'H' || c == 'h') hidden = true;
        if (c == 'D' || c == 'd') directories = true;
    }
    std::vector<DirItem> items;
    for (const dos::DirEntry& e : dos::FindFiles(fileSpec, hidden, directories)) {
        DirItem it;
        it.name = e.name;
        it.size = e.size;
        it.year = e.year;
        it.month = e.month;
        it.day = e.day;
        it.hour = e.hour;
        it.minute = e.minute;
        it.second = e.second;
        // In the order of the DOS attribute byte.
        if (e.readOnly) it.attributes += 'R';
        if (e.hidden) it.attributes += 'H';
        if (e.directory) it.attributes += 'D';
        else it.attributes += 'A';
        items.push_back(it);
    }
    return items;
}

std::string CURDIR() { return dos::CurrentDir(); }

void STUFFKB(const std::string& text) { dos::StuffKeyboard(text); }

bool PRTREADY(int) { return dos::PrinterReady(); }

bool DISKREADY(int drive) { return dos::FloppyReady(drive); }

}  // namespace ui
