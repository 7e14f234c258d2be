// Preloaded into tankplot-report --pdf by the briefing benchmark: writes to the file named by
// BENCH_BRIEFING_LOG each drawing call made on a PDF page (texts with their faces and wrap
// widths, paths, fills, strokes, clips, colours, line widths, dashes and the transformation
// in force), so that bench-briefing-minimal can draw the same pages with nothing else.
// Calls on other surfaces (a card measured on a recording surface) and those pango makes while
// showing a layout are passed through unlogged.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <cairo.h>
#include <dlfcn.h>
#include <pango/pangocairo.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

extern "C" {

static FILE* out;
static int inside;  // within pango_cairo_show_layout
static cairo_matrix_t logged;
static int haveLogged;

// The library's own function: cairo and pango are loaded with the briefing module, out of the
// global scope that RTLD_NEXT searches, hence looked up in the libraries themselves.
static void* Real(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (f) return f;
    const char* library = strncmp(name, "pango", 5) == 0 ? "libpangocairo-1.0.so.0" : "libcairo.so.2";
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) handle = dlopen(library, RTLD_LAZY);
    f = handle ? dlsym(handle, name) : nullptr;
    if (!f) {
        fprintf(stderr, "bench-briefing-log: no %s\n", name);
        abort();
    }
    return f;
}

#define REAL(ret, name, args) \
    static ret(*real_##name) args; \
    if (!real_##name) real_##name = reinterpret_cast<ret(*) args>(Real(#name))

static int Logging(cairo_t* cr) {
    if (inside) return 0;
    if (!out) {
        const char* path = getenv("BENCH_BRIEFING_LOG");
        if (!path || !*path) return 0;
        out = fopen(path, "w");
        if (!out) return 0;
    }
    if (cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_PDF) return 0;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (!haveLogged || memcmp(&m, &logged, sizeof m) != 0) {
        fprintf(out, "X %.17g %.17g %.17g %.17g %.17g %.17g\n", m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
        logged = m;
        haveLogged = 1;
    }
    return 1;
}

void cairo_move_to(cairo_t* cr, double x, double y) {
    REAL(void, cairo_move_to, (cairo_t*, double, double));
    if (Logging(cr)) fprintf(out, "m %.17g %.17g\n", x, y);
    real_cairo_move_to(cr, x, y);
}
void cairo_line_to(cairo_t* cr, double x, double y) {
    REAL(void, cairo_line_to, (cairo_t*, double, double));
    if (Logging(cr)) fprintf(out, "l %.17g %.17g\n", x, y);
    real_cairo_line_to(cr, x, y);
}
void cairo_curve_to(cairo_t* cr, double a, double b, double c, double d, double e, double f) {
    REAL(void, cairo_curve_to, (cairo_t*, double, double, double, double, double, double));
    if (Logging(cr)) fprintf(out, "c %.17g %.17g %.17g %.17g %.17g %.17g\n", a, b, c, d, e, f);
    real_cairo_curve_to(cr, a, b, c, d, e, f);
}
void cairo_arc(cairo_t* cr, double x, double y, double r, double a1, double a2) {
    REAL(void, cairo_arc, (cairo_t*, double, double, double, double, double));
    if (Logging(cr)) fprintf(out, "a %.17g %.17g %.17g %.17g %.17g\n", x, y, r, a1, a2);
    real_cairo_arc(cr, x, y, r, a1, a2);
}
void cairo_rectangle(cairo_t* cr, double x, double y, double w, double h) {
    REAL(void, cairo_rectangle, (cairo_t*, double, double, double, double));
    if (Logging(cr)) fprintf(out, "r %.17g %.17g %.17g %.17g\n", x, y, w, h);
    real_cairo_rectangle(cr, x, y, w, h);
}
#define SIMPLE(name, letter) \
    void name(cairo_t* cr) { \
        REAL(void, name, (cairo_t*)); \
        if (Logging(cr)) fputs(letter "\n", out); \
        real_##name(cr); \
    }
SIMPLE(cairo_close_path, "z")
SIMPLE(cairo_new_path, "n")
SIMPLE(cairo_fill, "f")
SIMPLE(cairo_stroke, "s")
SIMPLE(cairo_clip, "k")
SIMPLE(cairo_paint, "p")
SIMPLE(cairo_show_page, "P")
SIMPLE(cairo_save, "(")

void cairo_restore(cairo_t* cr) {
    REAL(void, cairo_restore, (cairo_t*));
    if (Logging(cr)) {
        fputs(")\n", out);
        haveLogged = 0;  // the matrix restored is logged again before its next use
    }
    real_cairo_restore(cr);
}
void cairo_set_source_rgba(cairo_t* cr, double r, double g, double b, double a) {
    REAL(void, cairo_set_source_rgba, (cairo_t*, double, double, double, double));
    if (Logging(cr)) fprintf(out, "C %.17g %.17g %.17g %.17g\n", r, g, b, a);
    real_cairo_set_source_rgba(cr, r, g, b, a);
}
void cairo_set_source_rgb(cairo_t* cr, double r, double g, double b) {
    REAL(void, cairo_set_source_rgb, (cairo_t*, double, double, double));
    if (Logging(cr)) fprintf(out, "C %.17g %.17g %.17g 1\n", r, g, b);
    real_cairo_set_source_rgb(cr, r, g, b);
}
void cairo_set_line_width(cairo_t* cr, double w) {
    REAL(void, cairo_set_line_width, (cairo_t*, double));
    if (Logging(cr)) fprintf(out, "w %.17g\n", w);
    real_cairo_set_line_width(cr, w);
}
void cairo_set_dash(cairo_t* cr, const double* dashes, int n, double offset) {
    REAL(void, cairo_set_dash, (cairo_t*, const double*, int, double));
    if (Logging(cr)) {
        fprintf(out, "d %.17g %d", offset, n);
        for (int i = 0; i < n; ++i) fprintf(out, " %.17g", dashes[i]);
        fputc('\n', out);
    }
    real_cairo_set_dash(cr, dashes, n, offset);
}
void pango_cairo_show_layout(cairo_t* cr, PangoLayout* layout) {
    REAL(void, pango_cairo_show_layout, (cairo_t*, PangoLayout*));
    if (Logging(cr)) {
        const char* text = pango_layout_get_text(layout);
        const PangoFontDescription* desc = pango_layout_get_font_description(layout);
        char* face = desc ? pango_font_description_to_string(desc) : g_strdup("Sans 10");
        fprintf(out, "T %zu %d %s\n", strlen(text), pango_layout_get_width(layout), face);
        fwrite(text, 1, strlen(text), out);
        fputc('\n', out);
        g_free(face);
    }
    ++inside;
    real_pango_cairo_show_layout(cr, layout);
    --inside;
}

}  // extern "C"
