// The least a PDF of the briefing's pages costs with cairo and pango: the drawing calls that
// tankplot-report made on its pages (logged by bench-briefing-log.so) made once more, each
// text laid out by one layout in its own face and wrap width, and the same paths, fills,
// strokes, clips, colours and transformations, with nothing worked out in between. The
// briefing benchmark holds tankplot-report --pdf against it.
// Usage: bench-briefing-minimal [WIDTH HEIGHT] < drawing.log > out.pdf
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

cairo_status_t Write(void*, const unsigned char* data, unsigned int length) {
    return std::fwrite(data, 1, length, stdout) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

int main(int argc, char** argv) {
    const double width = argc > 2 ? std::atof(argv[1]) : 595.276, height = argc > 2 ? std::atof(argv[2]) : 841.890;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Write, nullptr, width, height);
    cairo_t* cr = cairo_create(surface);
    PangoContext* context = pango_cairo_create_context(cr);
    pango_cairo_context_set_resolution(context, 72.0);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    std::string line, face, text;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        std::istringstream in(line.substr(1));
        double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
        switch (line[0]) {
            case 'X': {
                in >> a >> b >> c >> d >> e >> f;
                cairo_matrix_t m;
                cairo_matrix_init(&m, a, b, c, d, e, f);
                cairo_set_matrix(cr, &m);
                break;
            }
            case 'm': in >> a >> b; cairo_move_to(cr, a, b); break;
            case 'l': in >> a >> b; cairo_line_to(cr, a, b); break;
            case 'c': in >> a >> b >> c >> d >> e >> f; cairo_curve_to(cr, a, b, c, d, e, f); break;
            case 'a': in >> a >> b >> c >> d >> e; cairo_arc(cr, a, b, c, d, e); break;
            case 'r': in >> a >> b >> c >> d; cairo_rectangle(cr, a, b, c, d); break;
            case 'z': cairo_close_path(cr); break;
            case 'n': cairo_new_path(cr); break;
            case 'f': cairo_fill(cr); break;
            case 's': cairo_stroke(cr); break;
            case 'k': cairo_clip(cr); break;
            case 'p': cairo_paint(cr); break;
            case 'P': cairo_show_page(cr); break;
            case '(': cairo_save(cr); break;
            case ')': cairo_restore(cr); break;
            case 'C': in >> a >> b >> c >> d; cairo_set_source_rgba(cr, a, b, c, d); break;
            case 'w': in >> a; cairo_set_line_width(cr, a); break;
            case 'd': {
                int n = 0;
                in >> a >> n;
                std::vector<double> dashes(n > 0 ? n : 0);
                for (double& x : dashes) in >> x;
                cairo_set_dash(cr, dashes.data(), n, a);
                break;
            }
            case 'T': {
                size_t length = 0;
                int wrap = -1;
                in >> length >> wrap;
                std::getline(in >> std::ws, face);
                text.resize(length);
                std::cin.read(text.data(), static_cast<std::streamsize>(length));
                std::cin.ignore(1);
                PangoFontDescription* font = pango_font_description_from_string(face.c_str());
                pango_layout_set_font_description(layout, font);
                pango_font_description_free(font);
                pango_layout_set_width(layout, wrap);
                pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
                pango_cairo_show_layout(cr, layout);
                break;
            }
            default: break;
        }
    }
    g_object_unref(layout);
    g_object_unref(context);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok ? 0 : 1;
}
