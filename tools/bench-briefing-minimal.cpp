// The least a PDF of the briefing's pages costs with cairo and pango: the drawing calls that
// tankplot-report made on its pages (logged by bench-briefing-log.so) made once more, in the
// same order: the same paths, fills, strokes, clips, colours and transformations, and each
// text in its own face and wrap width, laid out once for all its appearances (one layout a
// distinct text, as the least that shapes it), with nothing worked out in between. The
// briefing benchmark holds tankplot-report --pdf against it.
// Usage: bench-briefing-minimal [WIDTH HEIGHT] < drawing.log > out.pdf
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Cairo calls this for each piece of the finished PDF. A short write is returned as an error,
// which the surface keeps as its status, and main turns that into exit code 1.
cairo_status_t Write(void*, const unsigned char* data, unsigned int length) {
    return std::fwrite(data, 1, length, stdout) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// The log read as it goes: numbers, the rest of a line, and a run of bytes.
struct Reader {
    // Both pointers look into a buffer the reader does not own, so that buffer has to outlive it
    // and stay unchanged.
    const char* at;
    const char* end;
    // strtod skips white space, newlines included, so a record must carry its full count of
    // numbers. Where no number stands it gives 0 and the cursor stays put.
    double Number() {
        char* next = nullptr;
        const double v = std::strtod(at, &next);
        at = next;
        return v;
    }
    // Leaves the cursor past the newline, at the start of the next line; a last line without a
    // newline runs to the end of the input.
    std::string Rest() {
        while (at < end && *at == ' ') ++at;
        const char* eol = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        if (!eol) eol = end;
        std::string s(at, eol);
        at = eol < end ? eol + 1 : end;
        return s;
    }
    // Counted rather than read to a newline, because the text may hold newlines itself. A count
    // beyond the input is cut to what is left.
    std::string Bytes(size_t n) {
        n = std::min(n, static_cast<size_t>(end - at));
        std::string s(at, n);
        at += n;
        if (at < end) ++at;  // the newline after the text
        return s;
    }
    void SkipLine() {
        const char* eol = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        at = eol ? eol + 1 : end;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The sizes count only as a pair: with a single argument both defaults hold.
    const double width = argc > 2 ? std::atof(argv[1]) : 595.276, height = argc > 2 ? std::atof(argv[2]) : 841.890;
    std::string all;
    char chunk[1 << 16];
    // The input is read whole before the reader is made, since append may move the buffer and
    // leave its pointers dangling.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0;) all.append(chunk, n);
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Write, nullptr, width, height);
    cairo_t* cr = cairo_create(surface);
    PangoContext* context = pango_cairo_create_context(cr);
    // PDF surface units are 1/72 inch, so at 72 dpi a font size in points is the same number of
    // drawing units.
    pango_cairo_context_set_resolution(context, 72.0);
    pango_context_set_round_glyph_positions(context, FALSE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Set before the first layout is made, so that every layout from this context is measured with
    // these options.
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    std::unordered_map<std::string, PangoFontDescription*> fonts;
    std::unordered_map<std::string, PangoLayout*> layouts;
    Reader in{all.data(), all.data() + all.size()};
    while (in.at < in.end) {
        const char op = *in.at++;
        double a, b, c, d, e, f;
        switch (op) {
            case 'X': {
                // The comma operator reads the numbers left to right; as arguments of one call
                // their order would be unspecified.
                a = in.Number(), b = in.Number(), c = in.Number(), d = in.Number(), e = in.Number(), f = in.Number();
                cairo_matrix_t m;
                cairo_matrix_init(&m, a, b, c, d, e, f);
                // This replaces the current matrix rather than multiplying into it, so a logged
                // matrix has to be the complete one.
                cairo_set_matrix(cr, &m);
                break;
            }
            case 'm': a = in.Number(), b = in.Number(); cairo_move_to(cr, a, b); break;
            case 'l': a = in.Number(), b = in.Number(); cairo_line_to(cr, a, b); break;
            case 'c':
                a = in.Number(), b = in.Number(), c = in.Number(), d = in.Number(), e = in.Number(), f = in.Number();
                cairo_curve_to(cr, a, b, c, d, e, f);
                break;
            case 'a':
                a = in.Number(), b = in.Number(), c = in.Number(), d = in.Number(), e = in.Number();
                cairo_arc(cr, a, b, c, d, e);
                break;
            case 'r': a = in.Number(), b = in.Number(), c = in.Number(), d = in.Number(); cairo_rectangle(cr, a, b, c, d); break;
            case 'z': cairo_close_path(cr); break;
            case 'n': cairo_new_path(cr); break;
            // Fill, stroke and clip each use up the path, so a shape both filled and stroked needs
            // its path in the log twice.
            case 'f': cairo_fill(cr); break;
            case 's': cairo_stroke(cr); break;
            case 'k': cairo_clip(cr); break;
            case 'p': cairo_paint(cr); break;
            case 'P': cairo_show_page(cr); break;
            // Save and restore cover matrix, clip, colour, line width and dashes, but not the
            // current path.
            case '(': cairo_save(cr); break;
            case ')': cairo_restore(cr); break;
            case 'C':
                a = in.Number(), b = in.Number(), c = in.Number(), d = in.Number();
                cairo_set_source_rgba(cr, a, b, c, d);
                break;
            case 'w': a = in.Number(); cairo_set_line_width(cr, a); break;
            case 'd': {
                // The offset comes first, then the count, then the lengths: "d 0 2 4 3" gives
                // offset 0 and dashes 4 and 3. A count of 0 turns dashing off.
                a = in.Number();
                const int n = static_cast<int>(in.Number());
                std::vector<double> dashes(n > 0 ? n : 0);
                for (double& x : dashes) x = in.Number();
                cairo_set_dash(cr, dashes.data(), n, a);
                break;
            }
            case 'T': {
                // For "T 5 -1 Sans 10", a newline and "Hello", length is 5, wrap is -1 (no
                // wrapping) and face is "Sans 10". Rest steps over the newline, so Bytes starts
                // exactly at the "H".
                const size_t length = static_cast<size_t>(in.Number());
                const int wrap = static_cast<int>(in.Number());
                const std::string face = in.Rest();
                const std::string text = in.Bytes(length);
                // The face holds no newline and the width is only a number, so the separators keep
                // keys distinct even when the text has newlines. A new key starts as a null
                // pointer, and the reference lets the new layout be stored in place.
                PangoLayout*& layout = layouts[face + '\n' + std::to_string(wrap) + '\n' + text];
                if (!layout) {
                    PangoFontDescription*& font = fonts[face];
                    if (!font) font = pango_font_description_from_string(face.c_str());
                    layout = pango_layout_new(context);
                    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
                    pango_layout_set_font_description(layout, font);
                    pango_layout_set_width(layout, wrap);
                    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
                }
                // Drawn with its top left corner at the current point and in the current colour,
                // so both must be set by earlier records.
                pango_cairo_show_layout(cr, layout);
                // Bytes has already passed the closing newline; reaching SkipLine from here would
                // swallow the next record.
                continue;  // its line is read
            }
            // An unknown letter draws nothing, and its line is skipped below.
            default: break;
        }
        in.SkipLine();
    }
    for (auto& [key, layout] : layouts) g_object_unref(layout);
    for (auto& [name, font] : fonts) pango_font_description_free(font);
    g_object_unref(context);
    cairo_destroy(cr);
    // Finishing sends the remaining output through Write, so the status is read only after it and
    // before the surface is released.
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok ? 0 : 1;
}
