// The flat C interface over Translator: ids instead of objects, statuses
// instead of exceptions.

#include "automation/ketrel32.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include "automation/translator.h"

// A typical call on a translator checks its pointers, then hands With a lambda; With finds the
// Translator in the map held by All and turns its Status, or an exception, into a ketrel_status.
// Incoming text travels as a View over the caller's memory, and outgoing text leaves as a heap
// copy made by HandOut, which the caller then owns. ketrel_create adds the map entry and
// ketrel_release erases it, so an id works only between those two. Run lists and tuning structs
// cross by pointer cast or raw byte copy, which is why their layouts are asserted here.
static_assert(sizeof(ketrel_run) == sizeof(TEXTFORMAT_C));
static_assert(sizeof(ketrel_tuning) == sizeof(ketrel::TUNING));
// Equal sizes alone would not reveal a shifted field. On the C side six 16-bit fields fill 12
// bytes and cb_size four more, so menu_language sits at byte 16 and the engine's field must sit
// there too.
static_assert(offsetof(ketrel_tuning, menu_language) == offsetof(ketrel::TUNING, MenuLanguage));

namespace {

using ketrel::Status;

// The translators handed out, by id; ids are not used twice.
struct Translators {
  std::map<ketrel_translator, std::unique_ptr<ketrel::Translator>> live;
  // Counting starts at 1, so a lookup of id 0 finds nothing.
  ketrel_translator next = 1;
};

// The map is built on the first call, so it exists whenever a client first enters the library.
Translators& All() {
  static Translators t;
  return t;
}

// The number is carried over unchanged, so both enums must give the same value to the same
// outcome. A status added to one needs the same number in the other.
ketrel_status Of(Status s) { return static_cast<ketrel_status>(static_cast<int>(s)); }

// Runs the call on the translator of the id; exceptions become statuses.
template <class F>
ketrel_status With(ketrel_translator id, F f) {
  try {
    auto it = All().live.find(id);
    // An unknown id returns before f runs, so whatever the lambda would write to the caller's
    // outputs stays untouched.
    if (it == All().live.end()) return KETREL_INVALID_HANDLE;
    // The lambda runs inside the try, so exceptions from the translator and from strings built in
    // the lambda both end here instead of unwinding into C code.
    return Of(f(*it->second));
  } catch (const std::bad_alloc&) {
    return KETREL_NO_MEMORY;
  } catch (...) {
    return KETREL_FAIL;
  }
}

// A null pointer is accepted only with length 0, which stands for an empty text.
bool TextOk(const ketrel_char* text, size_t length) { return text != nullptr || length == 0; }

// With length 0 the pointer is ignored, so a null never gets into a view. The view owns nothing
// and relies on the caller's buffer for the length of the call.
std::u16string_view View(const ketrel_char* text, size_t length) {
  return length == 0 ? std::u16string_view() : std::u16string_view(reinterpret_cast<const char16_t*>(text), length);
}

// A copy of the text for the caller (terminated, for convenience).
ketrel_status HandOut(const std::u16string& text, ketrel_char** out, size_t* length) {
  // The block comes from malloc because ketrel_free_text releases it with free. A text of 5 units
  // takes 12 bytes: 10 are copied and the unit at index 5 becomes the terminator. An empty text
  // still gets a 2-byte block, so success yields a non-null pointer.
  auto* copy = static_cast<ketrel_char*>(std::malloc((text.size() + 1) * sizeof(ketrel_char)));
  if (copy == nullptr) return KETREL_NO_MEMORY;
  if (!text.empty()) std::memcpy(copy, text.data(), text.size() * sizeof(ketrel_char));
  copy[text.size()] = 0;
  *out = copy;
  // The reported length leaves out the terminator.
  if (length != nullptr) *length = text.size();
  return KETREL_OK;
}

// Only the pointer's type changes: no field is copied, a null stays null, and writes through the
// non-const overload land directly in the caller's struct.
const ketrel::TUNING* Tuning(const ketrel_tuning* t) { return reinterpret_cast<const ketrel::TUNING*>(t); }
ketrel::TUNING* Tuning(ketrel_tuning* t) { return reinterpret_cast<ketrel::TUNING*>(t); }

}  // namespace

extern "C" {

// The strings are literals, so the caller must not free them. A number outside the enum matches no
// case and falls through to the last return.
const char* ketrel_status_text(ketrel_status status) {
  switch (status) {
    case KETREL_OK: return "done";
    case KETREL_FAIL: return "the engine could not do it";
    case KETREL_INVALID_HANDLE: return "no such translator or dictionary";
    case KETREL_INVALID_ARGUMENT: return "an argument is outside what the call takes";
    case KETREL_TOO_LONG: return "the text or run list is too long for the engine";
    case KETREL_NO_ENGINE: return "the translation engine cannot start (are the dictionaries set up?)";
    case KETREL_NEEDS_SCREEN: return "the call opens a dialog, and there is no screen";
    case KETREL_NO_MEMORY: return "out of memory";
  }
  return "unknown status";
}

ketrel_status ketrel_create(ketrel_translator* translator) {
  if (translator == nullptr) return KETREL_INVALID_ARGUMENT;
  *translator = 0;
  try {
    // The output was set to 0 just above, so a failed create leaves the caller with an id that
    // names nothing.
    Status why = Status::kOk;
    std::unique_ptr<ketrel::Translator> t = ketrel::Translator::Create(&why);
    if (!t) return Of(why);
    const ketrel_translator id = All().next++;
    // Until this assignment the local pointer owns the translator, so an exception while the map
    // grows still destroys it. The id is written out only after the entry is stored.
    All().live[id] = std::move(t);
    *translator = id;
    return KETREL_OK;
  } catch (const std::bad_alloc&) {
    return KETREL_NO_MEMORY;
  } catch (...) {
    return KETREL_FAIL;
  }
}

ketrel_status ketrel_release(ketrel_translator translator) {
  auto it = All().live.find(translator);
  if (it == All().live.end()) return KETREL_INVALID_HANDLE;
  // Erasing the entry destroys the Translator it owns. A second release of the same id then finds
  // nothing and gets KETREL_INVALID_HANDLE.
  All().live.erase(it);
  return KETREL_OK;
}

ketrel_status ketrel_init_projects(ketrel_translator t, const ketrel_char* folder, size_t length, int16_t* count) {
  if (!TextOk(folder, length)) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) {
    short n = 0;
    Status s = x.InitProjects(View(folder, length), &n);
    // The count is written whatever the status; it is 0 unless InitProjects stored something else.
    if (count != nullptr) *count = n;
    return s;
  });
}

ketrel_status ketrel_open_project(ketrel_translator t, int16_t index) {
  return With(t, [&](ketrel::Translator& x) { return x.OpenProject(index); });
}

ketrel_status ketrel_close_project(ketrel_translator t) {
  return With(t, [&](ketrel::Translator& x) { return x.CloseProject(); });
}

ketrel_status ketrel_add_project(ketrel_translator t, const ketrel_char* path, size_t path_length,
                                 const ketrel_char* english, size_t english_length, const ketrel_char* russian,
                                 size_t russian_length) {
  if (!TextOk(path, path_length) || !TextOk(english, english_length) || !TextOk(russian, russian_length))
    return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) {
    return x.AddProject(View(path, path_length), View(english, english_length), View(russian, russian_length));
  });
}

ketrel_status ketrel_get_project_name(ketrel_translator t, ketrel_char** english, size_t* english_length,
                                      ketrel_char** russian, size_t* russian_length) {
  if (english == nullptr || russian == nullptr) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) {
    std::u16string en, ru;
    Status s = x.GetProjectName(&en, &ru);
    if (s != Status::kOk) return s;
    if (HandOut(en, english, english_length) != KETREL_OK) return Status::kFail;
    // The caller gets both names or neither: when the second copy fails, the first is freed and
    // its pointer cleared, so nobody is left holding a dangling block.
    if (HandOut(ru, russian, russian_length) != KETREL_OK) {
      std::free(*english);
      *english = nullptr;
      return Status::kFail;
    }
    return Status::kOk;
  });
}

ketrel_status ketrel_begin_translate(ketrel_translator t, const ketrel_tuning* tuning, int16_t coding) {
  return With(t, [&](ketrel::Translator& x) { return x.BeginTranslate(Tuning(tuning), coding); });
}

ketrel_status ketrel_begin_translate_ex(ketrel_translator t, const ketrel_tuning* tuning, int16_t coding) {
  return With(t, [&](ketrel::Translator& x) { return x.BeginTranslateEx(Tuning(tuning), coding); });
}

ketrel_status ketrel_end_translate(ketrel_translator t) {
  return With(t, [&](ketrel::Translator& x) { return x.EndTranslate(); });
}

ketrel_status ketrel_translate_para(ketrel_translator t, const ketrel_char* text, size_t length,
                                    const ketrel_run* runs, size_t run_count, int16_t style, ketrel_char** new_text,
                                    size_t* new_length, ketrel_run* new_runs) {
  if (!TextOk(text, length) || new_text == nullptr || (runs == nullptr && run_count != 0))
    return KETREL_INVALID_ARGUMENT;
  // This check must precede the cast to short below. A count of 65538 would otherwise shrink to 2
  // and slip through as a short list.
  if (run_count > static_cast<size_t>(ketrel::kMaxRunCount)) return KETREL_TOO_LONG;
  return With(t, [&](ketrel::Translator& x) {
    std::u16string out;
    std::vector<TEXTFORMAT_C> placed;
    // The runs are read in place through the cast, while the placed runs go to a local vector, so
    // the caller's array is not touched if translation fails.
    Status s = x.TranslatePara(&out, View(text, length), &placed, reinterpret_cast<const TEXTFORMAT_C*>(runs),
                               static_cast<short>(run_count), style, 1251, 1251);
    if (s != Status::kOk) return s;
    if (HandOut(out, new_text, new_length) != KETREL_OK) return Status::kFail;
    // The copy stops at run_count because the caller's array has just that many slots. If fewer
    // runs come back, say 2 for 3 passed, the third slot keeps its old content.
    if (new_runs != nullptr && !placed.empty())
      std::memcpy(new_runs, placed.data(), std::min(placed.size(), run_count) * sizeof(ketrel_run));
    return Status::kOk;
  });
}

ketrel_status ketrel_get_tuning(ketrel_translator t, ketrel_tuning* tuning) {
  return With(t, [&](ketrel::Translator& x) { return x.GetTuning(Tuning(tuning)); });
}
ketrel_status ketrel_set_tuning(ketrel_translator t, const ketrel_tuning* tuning) {
  return With(t, [&](ketrel::Translator& x) { return x.SetTuning(Tuning(tuning)); });
}
ketrel_status ketrel_get_tuning_ex(ketrel_translator t, ketrel_tuning* tuning) {
  return With(t, [&](ketrel::Translator& x) { return x.GetTuningEx(Tuning(tuning)); });
}
ketrel_status ketrel_set_tuning_ex(ketrel_translator t, const ketrel_tuning* tuning) {
  return With(t, [&](ketrel::Translator& x) { return x.SetTuningEx(Tuning(tuning)); });
}

ketrel_status ketrel_run_word_builder(ketrel_translator t, const ketrel_char* dictionary, size_t dictionary_length,
                                      const ketrel_char* word, size_t word_length, int16_t mode) {
  if (!TextOk(dictionary, dictionary_length) || !TextOk(word, word_length)) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) {
    return x.RunWordBuilder(View(dictionary, dictionary_length), View(word, word_length), mode);
  });
}

ketrel_status ketrel_add_word_to_not(ketrel_translator t, const ketrel_char* word, size_t length) {
  if (!TextOk(word, length)) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) { return x.AddWordToNot(View(word, length)); });
}

ketrel_status ketrel_get_not_file(ketrel_translator t, ketrel_char** file, size_t* length) {
  if (file == nullptr) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) {
    std::u16string f;
    Status s = x.GetNotFile(&f);
    // HandOut is reached only after success, so on a failed call the caller's pointer is not
    // replaced and there is nothing new to free.
    if (s == Status::kOk && HandOut(f, file, length) != KETREL_OK) return Status::kFail;
    return s;
  });
}

ketrel_status ketrel_remove_all_not(ketrel_translator t) {
  return With(t, [&](ketrel::Translator& x) { return x.RemoveAllNot(); });
}

ketrel_status ketrel_insert_dictionary(ketrel_translator t, const ketrel_char* path, size_t length, int16_t index) {
  if (!TextOk(path, length)) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) { return x.InsertDictionary(View(path, length), index); });
}

ketrel_status ketrel_remove_dictionary(ketrel_translator t, const ketrel_char* path, size_t length) {
  if (!TextOk(path, length)) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) { return x.RemoveDictionary(View(path, length)); });
}

ketrel_status ketrel_first_dictionary(ketrel_translator t, int32_t* dictionary) {
  if (dictionary == nullptr) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) {
    // The method fills a long, whose width can differ from int32_t, so a local takes the value
    // first. Starting at 0 gives the caller "none" if nothing is stored.
    long id = 0;
    Status s = x.GetFirstDictionary(&id);
    *dictionary = static_cast<int32_t>(id);
    return s;
  });
}

ketrel_status ketrel_next_dictionary(ketrel_translator t, int32_t* dictionary) {
  if (dictionary == nullptr) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) {
    // This call takes no previous id, so the position in the chain is kept by the translator, not
    // by the caller.
    long id = 0;
    Status s = x.GetNextDictionary(&id);
    *dictionary = static_cast<int32_t>(id);
    return s;
  });
}

ketrel_status ketrel_dictionary_path(ketrel_translator t, int32_t dictionary, ketrel_char** path, size_t* length) {
  if (path == nullptr) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) {
    std::u16string p;
    Status s = x.GetDictionaryPath(&p, dictionary);
    if (s == Status::kOk && HandOut(p, path, length) != KETREL_OK) return Status::kFail;
    return s;
  });
}

ketrel_status ketrel_dictionary_name(ketrel_translator t, const ketrel_char* file, size_t file_length,
                                     ketrel_char** name, size_t* name_length) {
  if (!TextOk(file, file_length) || name == nullptr) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) {
    std::u16string n;
    Status s = x.GetDictionaryName(View(file, file_length), &n);
    if (s == Status::kOk && HandOut(n, name, name_length) != KETREL_OK) return Status::kFail;
    return s;
  });
}

ketrel_status ketrel_set_dictionary_name(ketrel_translator t, const ketrel_char* file, size_t file_length,
                                         const ketrel_char* name, size_t name_length) {
  if (!TextOk(file, file_length) || !TextOk(name, name_length)) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) {
    return x.SetDictionaryName(View(file, file_length), View(name, name_length));
  });
}

ketrel_status ketrel_select_group(ketrel_translator t, const ketrel_char* group, size_t length) {
  if (!TextOk(group, length)) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) { return x.SelectGroup(View(group, length)); });
}

ketrel_status ketrel_is_ru_ansi_alpha(ketrel_translator t, int16_t letter, int16_t* result) {
  if (result == nullptr) return KETREL_INVALID_ARGUMENT;
  return With(t, [&](ketrel::Translator& x) {
    // The result is copied out even on failure, and is 0 unless the method stored a value.
    short r = 0;
    Status s = x.IsRuAnsiAlpha(letter, &r);
    *result = r;
    return s;
  });
}

// Freeing null does nothing, so a pointer that was never filled may be passed if it was set to
// null.
void ketrel_free_text(ketrel_char* text) { std::free(text); }

}  // extern "C"
