/* The flat C interface as a C program sees it: a translator made and
 * released by id, a paragraph translated with its runs, and every misuse
 * answered with a status. */

#include <stdio.h>
#include <string.h>
#include <uchar.h>

#include "automation/ketrel32.h"

static int failures = 0;

#define CHECK(cond)                                                   \
  do {                                                                \
    if (!(cond)) {                                                    \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                     \
    }                                                                 \
  } while (0)

/* ASCII text as UTF-16. */
static size_t Widen(const char* text, ketrel_char* out, size_t capacity) {
  size_t n = 0;
  while (text[n] != '\0' && n < capacity) {
    out[n] = (ketrel_char)(unsigned char)text[n];
    ++n;
  }
  return n;
}

int main(void) {
  ketrel_translator t = 0;
  ketrel_status s = ketrel_create(&t);
  if (s != KETREL_OK) {
    fprintf(stderr, "cannot create a translator: %s\n", ketrel_status_text(s));
    return 1;
  }
  CHECK(t != 0);

  {
    ketrel_char text[64];
    const size_t n = Widen("The big cat sleeps.", text, 64);
    ketrel_run runs[2] = {{0, (int32_t)n, 0, 0, -1, 1}, {4, 3, 0, 1, 0, 0}};
    ketrel_run placed[2];
    ketrel_char* out = NULL;
    size_t out_length = 0;
    CHECK(ketrel_begin_translate(t, NULL, KETREL_CODING_ANSI) == KETREL_OK);
    s = ketrel_translate_para(t, text, n, runs, 2, 0, &out, &out_length, placed);
    CHECK(s == KETREL_OK);
    if (s == KETREL_OK) {
      CHECK(out != NULL && out_length > 0 && out[out_length] == 0);
      /* The run on "big" lies inside the translation. */
      CHECK(placed[1].offset >= 0 && placed[1].len > 0 && (size_t)(placed[1].offset + placed[1].len) <= out_length);
      ketrel_free_text(out);
    }
    /* A run outside the text is refused. */
    runs[1].offset = 30;
    CHECK(ketrel_translate_para(t, text, n, runs, 2, 0, &out, &out_length, placed) == KETREL_INVALID_ARGUMENT);
    /* A null text with a length, and no place for the answer. */
    CHECK(ketrel_translate_para(t, NULL, 5, NULL, 0, 0, &out, &out_length, NULL) == KETREL_INVALID_ARGUMENT);
    CHECK(ketrel_translate_para(t, text, n, NULL, 0, 0, NULL, NULL, NULL) == KETREL_INVALID_ARGUMENT);
  }

  {
    /* Out of Russian into German and French the letters come back as the
     * languages' own (ß, ä, é), never as the Cyrillic letters of the same
     * bytes. */
    static const char16_t german[] = u"Большая кошка спит.";
    static const char16_t french[] = u"Это очень интересно.";
    const struct {
      uint16_t to;
      const char16_t* text;
      size_t length;
      char16_t letters[3];
    } cases[] = {{1031, german, sizeof german / sizeof german[0] - 1, u"ßä"},
                 {1036, french, sizeof french / sizeof french[0] - 1, u"éè"}};
    size_t c, i;
    for (c = 0; c < sizeof cases / sizeof cases[0]; ++c) {
      ketrel_tuning tune;
      ketrel_char* out = NULL;
      size_t out_length = 0;
      int own = 0, cyrillic = 0;
      memset(&tune, 0, sizeof tune);
      tune.in_language = 1049;
      tune.out_language = cases[c].to;
      tune.auto_language = -1;
      CHECK(ketrel_begin_translate(t, &tune, KETREL_CODING_ANSI) == KETREL_OK);
      s = ketrel_translate_para(t, (const ketrel_char*)cases[c].text, cases[c].length, NULL, 0, 0, &out, &out_length,
                                NULL);
      CHECK(s == KETREL_OK);
      if (s != KETREL_OK) continue;
      for (i = 0; i < out_length; ++i) {
        if (out[i] == cases[c].letters[0] || out[i] == cases[c].letters[1]) own = 1;
        if (out[i] >= 0x0400 && out[i] <= 0x04FF) cyrillic = 1;
      }
      CHECK(own && !cyrillic);
      ketrel_free_text(out);
      CHECK(ketrel_end_translate(t) == KETREL_OK);
    }
    {
      ketrel_tuning back;
      memset(&back, 0, sizeof back);
      back.in_language = 1033;
      back.out_language = 1049;
      back.auto_language = -1;
      CHECK(ketrel_begin_translate(t, &back, KETREL_CODING_ANSI) == KETREL_OK);
    }
  }

  {
    /* A paragraph larger than the engine's input is refused whole. */
    static ketrel_char big[70000];
    size_t i;
    ketrel_char* out = NULL;
    size_t out_length = 0;
    for (i = 0; i < sizeof big / sizeof big[0]; ++i) big[i] = (ketrel_char)(i % 50 == 49 ? '.' : 'a');
    CHECK(ketrel_translate_para(t, big, sizeof big / sizeof big[0], NULL, 0, 0, &out, &out_length, NULL) ==
          KETREL_TOO_LONG);
  }

  {
    ketrel_tuning tune;
    int16_t alpha = 0;
    memset(&tune, 0, sizeof tune);
    CHECK(ketrel_get_tuning_ex(t, &tune) == KETREL_OK);
    CHECK(tune.in_language == 1033 && tune.out_language == 1049);
    CHECK(tune.menu_language == 1033 || tune.menu_language == 1049);
    CHECK(ketrel_is_ru_ansi_alpha(t, 0xE0, &alpha) == KETREL_OK && alpha != 0);
    CHECK(ketrel_is_ru_ansi_alpha(t, 'a', &alpha) == KETREL_OK && alpha == 0);
    CHECK(ketrel_begin_translate(t, NULL, 42) == KETREL_INVALID_ARGUMENT);
  }

  {
    /* Dictionary ids are checked: one never handed out names nothing. */
    ketrel_char* path = NULL;
    int32_t first = 0;
    CHECK(ketrel_dictionary_path(t, 987654, &path, NULL) == KETREL_INVALID_HANDLE);
    CHECK(ketrel_first_dictionary(t, &first) == KETREL_OK);
    if (first != 0) {
      CHECK(ketrel_dictionary_path(t, first, &path, NULL) == KETREL_OK);
      ketrel_free_text(path);
    }
  }

  CHECK(ketrel_release(t) == KETREL_OK);
  /* A released id names nothing any more. */
  CHECK(ketrel_release(t) == KETREL_INVALID_HANDLE);
  CHECK(ketrel_end_translate(t) == KETREL_INVALID_HANDLE);
  CHECK(ketrel_create(NULL) == KETREL_INVALID_ARGUMENT);

  if (failures == 0) printf("ketrel32 C interface: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
