// A report's text alone as a PDF in the briefing's report pages: a saved report, which has no
// mission behind it to draw.
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "briefing/briefing.h"
#include "briefing/draw.h"
#include "briefing/module.h"

namespace briefing {

// In pages.cpp: the report pages of the briefing, for a document of their own.
std::vector<std::vector<std::string>> ReportTextPages(cairo_t* cr, double width, double height, const ReportText& r);
void DrawReportTextPage(cairo_t* cr, double width, double height, const std::string& file, const ReportText& r,
                        const std::vector<std::string>& lines, size_t index, size_t count, int page, int pages);

}  // namespace briefing

namespace {

using nlohmann::json;

// cairo hands over the PDF in pieces, and each is added to the string behind `closure`. The length
// is passed on because PDF data may hold zero bytes.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Sets `out` only on success and `error` only on failure, so a caller never gets part of a PDF.
bool RenderReportPdf(const std::string& file, const briefing::ReportText& report, bool letter, std::string& out,
                     std::string& error) {
    // In points, 72 to the inch: letter is 8.5 by 11 inches, A4 is 210 by 297 mm, and 210 / 25.4 *
    // 72 gives 595.276.
    const double width = letter ? 612 : 595.276, height = letter ? 792 : 841.890;
    std::string bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Append, &bytes, width, height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, ("Tankplot report, " + file).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Tankplot 2.0");
    cairo_t* cr = cairo_create(surface);
    // The text is split before the first page is drawn, because each page is given the total.
    const auto pages = briefing::ReportTextPages(cr, width, height, report);
    for (size_t i = 0; i < pages.size(); ++i) {
        briefing::DrawReportTextPage(cr, width, height, file, report, pages[i], i, pages.size(), static_cast<int>(i + 1),
                                     static_cast<int>(pages.size()));
        cairo_show_page(cr);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing sends the rest of the PDF through Append, so `bytes` is whole only from here on.
    // An error in this step shows in the surface's status, not in the one read from `cr` above.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    briefing::ReleaseFonts();
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("drawing failed: ") + cairo_status_to_string(status);
        return false;
    }
    out = std::move(bytes);
    return true;
}

// Cuts a long text to size - 1 characters; strncpy adds no terminator then, so it is set by hand.
void Message(char* to, size_t size, const std::string& what) {
    if (size == 0) return;
    std::strncpy(to, what.c_str(), size - 1);
    to[size - 1] = '\0';
}

}  // namespace

// Returns 0 after one `write` of the whole PDF, or 1 with the reason in `error`. Bad JSON, a
// missing key or a wrong type throws and ends in the catch, since no exception may cross the C
// interface.
extern "C" int TpBriefingRenderReport(const char* report, size_t length, int paper, TpBriefingWrite write,
                                      void* closure, char* error, size_t errorSize) {
    try {
        const json all = json::parse(report, report + length);
        const json& j = all.at("report");
        briefing::ReportText text{j.at("title").get<std::string>(), false, {}};
        for (const json& b : j.at("blocks"))
            text.blocks.push_back({b.at("lines").get<std::vector<std::string>>(), b.at("withNext").get<bool>()});
        std::string out, why;
        if (!RenderReportPdf(all.at("file").get<std::string>(), text, paper == kTpBriefingLetter, out, why)) {
            Message(error, errorSize, why);
            return 1;
        }
        write(closure, out.data(), out.size());
        return 0;
    } catch (const std::exception& e) {
        Message(error, errorSize, std::string("the report data cannot be read: ") + e.what());
        return 1;
    }
}
