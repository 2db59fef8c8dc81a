/*
 * The automation layer's flat C interface: translators are opaque ids, every
 * call returns a status, and no exception crosses it.
 *
 * Text is UTF-16 (ketrel_char) with an explicit length; a text the library
 * hands out is allocated for the caller and freed with ketrel_free_text.
 * A paragraph's formatting runs span the paragraph (the first run) and its
 * inline elements; their offsets and lengths count UTF-16 code units.
 *
 *   ketrel_translator t;
 *   if (ketrel_create(&t) == KETREL_OK) {
 *     ketrel_char* out; size_t n;
 *     ketrel_translate_para(t, text, length, NULL, 0, 0, &out, &n, NULL);
 *     ...
 *     ketrel_free_text(out);
 *     ketrel_release(t);
 *   }
 *
 * All calls must come from one thread: the engine under them has no locks.
 */
#ifndef KETREL32_H
#define KETREL32_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KETREL32_C_API __attribute__((visibility("default")))

/* A translator: an id the library checks on every call; 0 names none. */
typedef uint32_t ketrel_translator;

typedef enum ketrel_status {
  KETREL_OK = 0,
  KETREL_FAIL = 1,             /* the engine could not do it */
  KETREL_INVALID_HANDLE = 2,   /* a translator or dictionary id that names nothing */
  KETREL_INVALID_ARGUMENT = 3, /* a null pointer, a run outside the text, a bad coding */
  KETREL_TOO_LONG = 4,         /* a text or run list larger than the engine takes whole */
  KETREL_NO_ENGINE = 5,        /* the engine could not be started */
  KETREL_NEEDS_SCREEN = 6,     /* the call opens a dialog */
  KETREL_NO_MEMORY = 7
} ketrel_status;

typedef uint16_t ketrel_char;

typedef struct ketrel_run {
  int32_t offset;
  int32_t len;
  int32_t status;
  int32_t number; /* the run's index */
  int32_t parent; /* index of the enclosing run, -1 for none */
  int32_t child;  /* count of runs inside */
} ketrel_run;

typedef struct ketrel_tuning {
  uint16_t in_language;  /* Windows language ids: 1033 English, 1031 German, 1036 French, 1049 Russian */
  uint16_t out_language;
  int16_t auto_language;
  int16_t interactive;
  int16_t multi_lex;
  int16_t reserved;
  int32_t cb_size;
  int16_t menu_language;
  int16_t reserved2;
} ketrel_tuning;

/* Codings of ketrel_begin_translate. */
enum { KETREL_CODING_ANSI = 1, KETREL_CODING_HTML = 6 };

KETREL32_C_API const char* ketrel_status_text(ketrel_status status);

KETREL32_C_API ketrel_status ketrel_create(ketrel_translator* translator);
KETREL32_C_API ketrel_status ketrel_release(ketrel_translator translator);

KETREL32_C_API ketrel_status ketrel_init_projects(ketrel_translator t, const ketrel_char* folder, size_t length,
                                                  int16_t* count);
KETREL32_C_API ketrel_status ketrel_open_project(ketrel_translator t, int16_t index);
KETREL32_C_API ketrel_status ketrel_close_project(ketrel_translator t);
KETREL32_C_API ketrel_status ketrel_add_project(ketrel_translator t, const ketrel_char* path, size_t path_length,
                                                const ketrel_char* english, size_t english_length,
                                                const ketrel_char* russian, size_t russian_length);
KETREL32_C_API ketrel_status ketrel_get_project_name(ketrel_translator t, ketrel_char** english,
                                                     size_t* english_length, ketrel_char** russian,
                                                     size_t* russian_length);

/* tuning may be null (the settings stay). */
KETREL32_C_API ketrel_status ketrel_begin_translate(ketrel_translator t, const ketrel_tuning* tuning, int16_t coding);
KETREL32_C_API ketrel_status ketrel_begin_translate_ex(ketrel_translator t, const ketrel_tuning* tuning,
                                                       int16_t coding);
KETREL32_C_API ketrel_status ketrel_end_translate(ketrel_translator t);

/* Translates a paragraph. new_runs, when not null, receives run_count runs
 * placed on the translation. */
KETREL32_C_API ketrel_status ketrel_translate_para(ketrel_translator t, const ketrel_char* text, size_t length,
                                                   const ketrel_run* runs, size_t run_count, int16_t style,
                                                   ketrel_char** new_text, size_t* new_length, ketrel_run* new_runs);

KETREL32_C_API ketrel_status ketrel_get_tuning(ketrel_translator t, ketrel_tuning* tuning);
KETREL32_C_API ketrel_status ketrel_set_tuning(ketrel_translator t, const ketrel_tuning* tuning);
KETREL32_C_API ketrel_status ketrel_get_tuning_ex(ketrel_translator t, ketrel_tuning* tuning);
KETREL32_C_API ketrel_status ketrel_set_tuning_ex(ketrel_translator t, const ketrel_tuning* tuning);

KETREL32_C_API ketrel_status ketrel_run_word_builder(ketrel_translator t, const ketrel_char* dictionary,
                                                     size_t dictionary_length, const ketrel_char* word,
                                                     size_t word_length, int16_t mode);
KETREL32_C_API ketrel_status ketrel_add_word_to_not(ketrel_translator t, const ketrel_char* word, size_t length);
KETREL32_C_API ketrel_status ketrel_get_not_file(ketrel_translator t, ketrel_char** file, size_t* length);
KETREL32_C_API ketrel_status ketrel_remove_all_not(ketrel_translator t);

KETREL32_C_API ketrel_status ketrel_insert_dictionary(ketrel_translator t, const ketrel_char* path, size_t length,
                                                      int16_t index);
KETREL32_C_API ketrel_status ketrel_remove_dictionary(ketrel_translator t, const ketrel_char* path, size_t length);
/* Dictionary ids: valid until the chain changes; 0 after the last. */
KETREL32_C_API ketrel_status ketrel_first_dictionary(ketrel_translator t, int32_t* dictionary);
KETREL32_C_API ketrel_status ketrel_next_dictionary(ketrel_translator t, int32_t* dictionary);
KETREL32_C_API ketrel_status ketrel_dictionary_path(ketrel_translator t, int32_t dictionary, ketrel_char** path,
                                                    size_t* length);
KETREL32_C_API ketrel_status ketrel_dictionary_name(ketrel_translator t, const ketrel_char* file, size_t file_length,
                                                    ketrel_char** name, size_t* name_length);
KETREL32_C_API ketrel_status ketrel_set_dictionary_name(ketrel_translator t, const ketrel_char* file,
                                                        size_t file_length, const ketrel_char* name,
                                                        size_t name_length);
KETREL32_C_API ketrel_status ketrel_select_group(ketrel_translator t, const ketrel_char* group, size_t length);
KETREL32_C_API ketrel_status ketrel_is_ru_ansi_alpha(ketrel_translator t, int16_t letter, int16_t* result);

KETREL32_C_API void ketrel_free_text(ketrel_char* text);

#ifdef __cplusplus
}
#endif

#endif /* KETREL32_H */
