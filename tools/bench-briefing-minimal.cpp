// The least a PDF of text pages costs with cairo and pango: the pages of the text read from
// standard input (a form feed ends each), each drawn as one layout through one context and one
// font description. The briefing benchmark holds tankplot-report --pdf against it, given the
// briefing's own text.
// Usage: bench-briefing-minimal < pages.txt > out.pdf
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

cairo_status_t Write(void*, const unsigned char* data, unsigned int length) {
    return std::fwrite(data, 1, length, stdout) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

int main() {
    const std::string all{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    std::vector<std::string> pages(1);
    for (char c : all) {
        if (c == '\f')
            pages.emplace_back();
        else
            pages.back() += c;
    }
    if (pages.back().empty()) pages.pop_back();
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Write, nullptr, 595.276, 841.890);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Mono 8");
    pango_layout_set_font_description(layout, font);
    for (const std::string& text : pages) {
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        cairo_move_to(cr, 36, 36);
        pango_cairo_show_layout(cr, layout);
        cairo_show_page(cr);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok ? 0 : 1;
}
