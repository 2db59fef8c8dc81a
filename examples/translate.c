/* translate: each line of standard input translated with the Ketrel C
 * library and printed, one line out for each line in.
 *
 * Build it against the installed library and run it:
 *
 *   cc translate.c $(pkg-config --cflags --libs ketrel32) \
 *      -Wl,-rpath,$(pkg-config --variable=libdir ketrel32) -o translate
 *   echo "The cat sleeps on the table." | ./translate
 *   echo "Die Katze schläft." | ./translate de ru
 *
 * (with PKG_CONFIG_PATH=~/.local/lib/pkgconfig after an install into
 * ~/.local). The arguments are the source and the target language (en, de,
 * fr, ru; English into Russian without them). The library reads the data
 * that ./setup.sh builds, or the folder ZQLIB names.
 *
 * Text crosses the library as UTF-16; the program reads and writes UTF-8.
 */
#define _POSIX_C_SOURCE 200809L

#include <ketrel32.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static uint16_t language_id(const char* code) {
  if (strcmp(code, "en") == 0) return 1033;
  if (strcmp(code, "de") == 0) return 1031;
  if (strcmp(code, "fr") == 0) return 1036;
  if (strcmp(code, "ru") == 0) return 1049;
  return 0;
}

/* UTF-8 into UTF-16; a byte that begins no sequence reads as U+FFFD. `out`
 * holds at least `n` units. The count of units written. */
static size_t utf8_to_utf16(const char* s, size_t n, ketrel_char* out) {
  size_t i = 0, k = 0;
  while (i < n) {
    const unsigned char b = (unsigned char)s[i];
    unsigned long c = 0xFFFD;
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > n) {
      len = 1;
    } else {
      c = len == 1 ? b : len == 2 ? (b & 0x1Fu) : len == 3 ? (b & 0x0Fu) : (b & 0x07u);
      for (size_t j = 1; j < len; ++j) c = (c << 6) | ((unsigned char)s[i + j] & 0x3Fu);
    }
    i += len;
    if (c >= 0x10000) {
      c -= 0x10000;
      out[k++] = (ketrel_char)(0xD800 + (c >> 10));
      out[k++] = (ketrel_char)(0xDC00 + (c & 0x3FF));
    } else {
      out[k++] = (ketrel_char)c;
    }
  }
  return k;
}

static void put_utf8(const ketrel_char* text, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    unsigned long c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      putchar((int)c);
    } else if (c < 0x800) {
      putchar((int)(0xC0 | (c >> 6)));
      putchar((int)(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      putchar((int)(0xE0 | (c >> 12)));
      putchar((int)(0x80 | ((c >> 6) & 0x3F)));
      putchar((int)(0x80 | (c & 0x3F)));
    } else {
      putchar((int)(0xF0 | (c >> 18)));
      putchar((int)(0x80 | ((c >> 12) & 0x3F)));
      putchar((int)(0x80 | ((c >> 6) & 0x3F)));
      putchar((int)(0x80 | (c & 0x3F)));
    }
  }
}

int main(int argc, char** argv) {
  const uint16_t from = language_id(argc > 1 ? argv[1] : "en");
  const uint16_t to = language_id(argc > 2 ? argv[2] : (from == 1049 ? "en" : "ru"));
  if (argc > 3 || from == 0 || to == 0 || (from == 1049) == (to == 1049)) {
    fprintf(stderr, "usage: translate [FROM [TO]] < text   (en, de, fr, ru; one of them ru)\n");
    return 2;
  }

  ketrel_translator t;
  ketrel_status s = ketrel_create(&t);
  if (s != KETREL_OK) {
    fprintf(stderr, "translate: no translator: %s (are the dictionaries set up?)\n", ketrel_status_text(s));
    return 1;
  }
  ketrel_tuning tuning;
  memset(&tuning, 0, sizeof tuning);
  tuning.in_language = from;
  tuning.out_language = to;
  tuning.auto_language = -1; /* translate as asked, whatever the text looks like */
  s = ketrel_begin_translate(t, &tuning, KETREL_CODING_ANSI);

  char* line = NULL;
  size_t capacity = 0;
  ssize_t n;
  while (s == KETREL_OK && (n = getline(&line, &capacity, stdin)) >= 0) {
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) --n;
    ketrel_char* text = malloc(((size_t)n + 1) * 2 * sizeof *text);
    if (text == NULL) {
      s = KETREL_NO_MEMORY;
      break;
    }
    const size_t length = utf8_to_utf16(line, (size_t)n, text);
    ketrel_char* out = NULL;
    size_t out_length = 0;
    if (length > 0) s = ketrel_translate_para(t, text, length, NULL, 0, 0, &out, &out_length, NULL);
    free(text);
    if (s != KETREL_OK) break;
    put_utf8(out, out_length);
    putchar('\n');
    ketrel_free_text(out);
  }
  free(line);
  if (s != KETREL_OK) fprintf(stderr, "translate: %s\n", ketrel_status_text(s));
  ketrel_end_translate(t);
  ketrel_release(t);
  return s == KETREL_OK && fflush(stdout) == 0 ? 0 : 1;
}
