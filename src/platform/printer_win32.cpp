// The printer on Windows: raw bytes through the spooler to the default printer, or to the one
// TANKPLOT_PRINTER names.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <winspool.h>
#undef DeleteFile
#undef CopyFile

#include <algorithm>
#include <string>

#include "platform/dos.h"
#include "platform/system.h"
#include "platform/text.h"

namespace dos {

namespace {

// The printer to use; empty when none is named and there is no default printer.
std::wstring PrinterName(bool& named) {
    wchar_t buffer[1024];
    const DWORD n = GetEnvironmentVariableW(L"TANKPLOT_PRINTER", buffer, 1024);
    // On success n is the length without the terminator; for a longer value it is the size needed,
    // above 1024. An unset, empty or overlong value thus falls back to the default printer.
    named = n > 0 && n < 1024;
    if (named) return std::wstring(buffer, n);
    DWORD size = 1024;
    if (!GetDefaultPrinterW(buffer, &size)) return L"";
    return buffer;
}

// A name as the screen can show it (CP437, '?' for a letter it lacks).
std::string Shown(const std::wstring& name) {
    std::string s;
    for (wchar_t c : name) {
        const int b = text::ByteOf(static_cast<char32_t>(c));
        // A result of 0 or below counts as no character that can be shown.
        s += b > 0 ? static_cast<char>(b) : '?';
    }
    return s;
}

// Closes the printer on every way out of the functions that hold one. It is passed by reference,
// as a copy would close the same handle twice.
struct OpenedPrinter {
    HANDLE handle = nullptr;
    ~OpenedPrinter() {
        if (handle) ClosePrinter(handle);
    }
};

bool Open(OpenedPrinter& printer, std::string* why) {
    bool named = false;
    std::wstring name = PrinterName(named);
    if (name.empty()) {
        if (why) *why = NoSpoolerMessage();
        return false;
    }
    if (!OpenPrinterW(name.data(), &printer.handle, nullptr)) {
        // Set back to null so that the destructor does not close a handle that was not opened.
        printer.handle = nullptr;
        if (why)
            *why = named ? "TANKPLOT_PRINTER names \"" + Shown(name) + "\", which is no printer here."
                         : NoSpoolerMessage();
        return false;
    }
    return true;
}

}  // namespace

std::string NoSpoolerMessage() {
    return "No printer is set up: add one in Windows Settings, Printers, or name one in TANKPLOT_PRINTER";
}

// A missing printer is told by NoSpoolerMessage here: Windows has no separate default.
std::string NoDestinationMessage() { return NoSpoolerMessage(); }

PrinterState SpoolerState(std::string& why) {
    OpenedPrinter printer;
    if (!Open(printer, &why)) return PrinterState::NoSpooler;
    DWORD needed = 0;
    // This call is meant to fail: without a buffer it only reports the size needed, which covers
    // the structure and the strings stored behind it.
    GetPrinterW(printer.handle, 2, nullptr, 0, &needed);
    if (needed == 0) return PrinterState::Ready;  // the spooler does not tell: try it
    std::string info(needed, '\0');
    // When the details cannot be read the printer also counts as ready, and SpoolerSend finds out
    // whether it works.
    if (!GetPrinterW(printer.handle, 2, reinterpret_cast<BYTE*>(info.data()), needed, &needed))
        return PrinterState::Ready;
    const auto* p = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
    const DWORD notReady = PRINTER_STATUS_OFFLINE | PRINTER_STATUS_ERROR | PRINTER_STATUS_PAPER_OUT |
                           PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_NOT_AVAILABLE | PRINTER_STATUS_PAUSED |
                           PRINTER_STATUS_USER_INTERVENTION | PRINTER_STATUS_DOOR_OPEN;
    // One of these bits is enough. "Work offline" is a setting kept in the attributes, so the
    // status alone would miss it; other states, such as printing, leave the printer ready.
    if ((p->Status & notReady) != 0 || (p->Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) != 0)
        return PrinterState::NotReady;
    return PrinterState::Ready;
}

bool SpoolerSend(const std::string& bytes) {
    OpenedPrinter printer;
    if (!Open(printer, nullptr)) return false;
    DOC_INFO_1W doc{};
    wchar_t docName[] = L"Tankplot";
    // RAW has the spooler pass the bytes on unchanged, so that printer codes in them reach the
    // device.
    wchar_t dataType[] = L"RAW";
    doc.pDocName = docName;
    doc.pDatatype = dataType;
    if (StartDocPrinterW(printer.handle, 1, reinterpret_cast<BYTE*>(&doc)) == 0) return false;
    bool ok = StartPagePrinter(printer.handle) != 0;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        DWORD written = 0;
        // Pieces of at most 65536 bytes: 150000 bytes go as 65536, 65536 and 18928 when each is
        // written in full. A short write only moves done by what was taken, and one of zero bytes
        // ends the loop as a failure.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 65536));
        ok = WritePrinter(printer.handle, const_cast<char*>(bytes.data() + done), chunk, &written) != 0 &&
             written > 0;
        done += written;
    }
    if (ok) ok = EndPagePrinter(printer.handle) != 0;
    // EndDocPrinter stands before the test of ok so that a document once started is ended after a
    // failed write too.
    return EndDocPrinter(printer.handle) != 0 && ok;
}

}  // namespace dos
