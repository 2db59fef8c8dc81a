// The dispatch adapter and the object registry: methods by id in the
// interface's order, arguments checked by kind, classes by id and name.

#include "automation/dispatch.h"

#include <gtest/gtest.h>

#include <cstring>

#include "automation/object_registry.h"
#include "automation/testing/translator_folders.h"
#include "platform/message_sink.h"

using ketrel::Status;
using ketrel::Variant;

namespace {

// Records which method was called and answers with fixed results.
class RecordingTranslator : public ketrel::ITranslator {
 public:
  // The id of the last method reached; 0 is no method's id, so it means that none was.
  int called = 0;
  std::u16string lastText;
  // Holds whichever short the last recording method took: an index, a coding, a style or an output
  // language.
  short lastShort = 0;
  bool tuneGiven = false;

  Status InitProjects(std::u16string_view p, short* n) override { return Hit(1, p, n, 3); }
  Status OpenProject(short i) override { lastShort = i; return Hit(2); }
  Status CloseProject() override { return Hit(3); }
  Status AddProject(std::u16string_view p, std::u16string_view, std::u16string_view) override { return Hit(4, p); }
  Status GetProjectName(std::u16string* e, std::u16string* r) override {
    *e = u"en";
    *r = u"ru";
    return Hit(5);
  }
  Status BeginTranslate(const ketrel::TUNING* t, short c) override {
    tuneGiven = t != nullptr;
    lastShort = c;
    return Hit(6);
  }
  Status EndTranslate() override { return Hit(7); }
  // The added mark tells the result from the source text, and copying the runs shows that both the
  // pointer and the count arrived.
  Status TranslatePara(std::u16string* n, std::u16string_view o, std::vector<TEXTFORMAT_C>* nr,
                       const TEXTFORMAT_C* orr, short count, short style, long, long) override {
    *n = std::u16string(o) + u"!";
    // With a count of 0 the range is empty, so a null pointer from an empty vector is harmless.
    nr->assign(orr, orr + count);
    lastShort = style;
    return Hit(8);
  }
  Status GetTuning(ketrel::TUNING* t) override { t->InLanguage = 1031; return Hit(9); }
  Status SetTuning(const ketrel::TUNING* t) override { lastShort = static_cast<short>(t->OutLanguage); return Hit(10); }
  Status RunWordBuilder(std::u16string_view, std::u16string_view, short) override { return Hit(11); }
  Status AddWordToNot(std::u16string_view w) override { return Hit(12, w); }
  Status GetNotFile(std::u16string* f) override { *f = u"words.not"; return Hit(13); }
  Status RemoveAllNot() override { return Hit(14); }
  Status InsertDictionary(std::u16string_view p, short) override { return Hit(15, p); }
  Status RemoveDictionary(std::u16string_view p) override { return Hit(16, p); }
  Status GetFirstDictionary(long* id) override { *id = 5; return Hit(17); }
  Status GetNextDictionary(long* id) override { *id = 0; return Hit(18); }
  Status GetDictionaryPath(std::u16string* p, long) override { *p = u"x.dic"; return Hit(19); }
  Status GetDictionaryName(std::u16string_view, std::u16string* n) override { *n = u"name"; return Hit(20); }
  Status SetDictionaryName(std::u16string_view, std::u16string_view) override { return Hit(21); }
  Status SelectGroup(std::u16string_view g) override { return Hit(22, g); }
  // The comparison becomes 1 or 0: 0xE0 is above 0xBF and gives 1.
  Status IsRuAnsiAlpha(short a, short* r) override { *r = a > 0xBF; return Hit(23); }
  Status GetTuningEx(ketrel::TUNING* t) override { t->MenuLanguage = 1049; return Hit(24); }
  Status SetTuningEx(const ketrel::TUNING*) override { return Hit(25); }
  Status BeginTranslateEx(const ketrel::TUNING* t, short) override { tuneGiven = t != nullptr; return Hit(26); }

 private:
  // The common end of the methods: notes the id, copies the text, since the view may not outlive
  // the call, and writes the value only where an out pointer was given.
  Status Hit(int id, std::u16string_view text = {}, short* out = nullptr, short value = 0) {
    called = id;
    lastText = text;
    if (out != nullptr) *out = value;
    return Status::kOk;
  }
};

TEST(Dispatch, TheTableFollowsTheInterfaceOrder) {
  const auto& table = ketrel::DispatchTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Invoke relies on this match of position and id.
    EXPECT_EQ(table[i].id, static_cast<int>(i) + 1);
    // One name per argument.
    std::size_t names = 0;
    // Counts word starts: a non-blank that is first or follows a blank. "path number" gives 2,
    // matching "sN", and an empty string gives 0. Testing for the first character beforehand keeps
    // p[-1] from reading before the string.
    for (const char* p = table[i].argumentNames; *p != '\0'; ++p)
      if (*p != ' ' && (p == table[i].argumentNames || p[-1] == ' ')) ++names;
    EXPECT_EQ(names, std::strlen(table[i].arguments)) << table[i].name;
  }
  EXPECT_EQ(ketrel::DispatchIdOf("TranslatePara"), 8);
  EXPECT_EQ(ketrel::DispatchIdOf("BeginTranslateEx"), 26);
  // The lookup minds case, so the lower-case spelling is unknown.
  EXPECT_EQ(ketrel::DispatchIdOf("translatepara"), 0);
}

TEST(Dispatch, EachIdReachesItsMethod) {
  // Arguments of the right kinds for every method, made from the table.
  for (const ketrel::DispatchMethod& m : ketrel::DispatchTable()) {
    // A fresh recorder for each method, so that an id left by the previous one can't pass for a
    // hit.
    RecordingTranslator t;
    std::vector<Variant> args;
    for (const char* k = m.arguments; *k != '\0'; ++k) {
      switch (*k) {
        case 's': args.push_back(Variant::Text(u"x")); break;
        case 'n': args.push_back(Variant::Short(1)); break;
        case 'l': args.push_back(Variant::Long(1)); break;
        case 't': args.push_back(Variant::Tuning({})); break;
        case 'r': args.push_back(Variant::Runs({})); break;
        // Out kinds and the optional tuning get an empty variant, which Invoke accepts for both.
        default: args.emplace_back(); break;
      }
    }
    EXPECT_EQ(ketrel::Invoke(t, m.id, args), Status::kOk) << m.name;
    // The status alone would not show a wrong case in the switch, as every method of the recorder
    // returns kOk.
    EXPECT_EQ(t.called, m.id) << m.name;
  }
}

TEST(Dispatch, OutArgumentsReceiveTheResults) {
  RecordingTranslator t;
  // One variant per letter of "SsRrnll"; the two empty ones stand where the new text and the new
  // runs come back.
  std::vector<Variant> args = {{}, Variant::Text(u"The big cat"), {}, Variant::Runs({{0, 11, 0, 0, -1, 1}}),
                               Variant::Short(3), Variant::Long(1251), Variant::Long(1251)};
  ASSERT_EQ(ketrel::Invoke(t, 8, args), Status::kOk);
  EXPECT_EQ(args[0].kind, Variant::Kind::kText);
  EXPECT_EQ(args[0].text, u"The big cat!");
  // One run went in, so a count of 1 shows that Invoke derived it from the list.
  ASSERT_EQ(args[2].runs.size(), 1u);
  // The style is the fifth argument, after the runs.
  EXPECT_EQ(t.lastShort, 3);
  std::vector<Variant> alpha = {Variant::Short(0xE0), {}};
  ASSERT_EQ(ketrel::Invoke(t, 23, alpha), Status::kOk);
  EXPECT_EQ(alpha[1].s, 1);
  // An optional tuning left out.
  std::vector<Variant> begin = {{}, Variant::Short(6)};
  // The empty variant has to reach the method as a null pointer, not as a zeroed record.
  ASSERT_EQ(ketrel::Invoke(t, 6, begin), Status::kOk);
  EXPECT_FALSE(t.tuneGiven);
}

TEST(Dispatch, WrongIdsAndArgumentsAreRefused) {
  RecordingTranslator t;
  std::vector<Variant> none;
  // 0 and 27 lie just outside the range at either end. The id is tested before the arguments, so
  // the empty list plays no part.
  EXPECT_EQ(ketrel::Invoke(t, 0, none), Status::kInvalidArgument);
  EXPECT_EQ(ketrel::Invoke(t, 27, none), Status::kInvalidArgument);
  // OpenProject takes one short, and the list is empty.
  EXPECT_EQ(ketrel::Invoke(t, 2, none), Status::kInvalidArgument) << "too few";
  std::vector<Variant> wrong = {Variant::Text(u"1")};
  EXPECT_EQ(ketrel::Invoke(t, 2, wrong), Status::kInvalidArgument) << "a text for a number";
  std::vector<Variant> required = {Variant()};
  EXPECT_EQ(ketrel::Invoke(t, 10, required), Status::kInvalidArgument) << "SetTuning needs its record";
  // One recorder serves all the calls above, so this shows that each was refused before a method
  // was reached.
  EXPECT_EQ(t.called, 0);
}

TEST(ObjectRegistry, ClassesByIdAndName) {
  // The keys cover an id with braces, the same id in lower case without them, a name without its
  // version number, and a versioned name in lower case. Each must lead to the full versioned name.
  const struct {
    const char* key;
    const char* progId;
  } cases[] = {
      {"{0B8856F1-B1CE-11D1-9C6F-00A0C9171280}", "Translator.Translator.1"},
      {"0b8856f1-b1ce-11d1-9c6f-00a0c9171280", "Translator.Translator.1"},
      {"Translator.Translator", "Translator.Translator.1"},
      {"ketrel32.idictionary.1", "Ketrel32.IDictionary.1"},
  };
  for (const auto& c : cases) {
    const ketrel::ClassEntry* e = ketrel::FindClass(c.key);
    // Stops the test here, since the next line reads through the pointer.
    ASSERT_NE(e, nullptr) << c.key;
    EXPECT_STREQ(e->progId, c.progId);
  }
  // The first part of a name is not enough to find a class.
  EXPECT_EQ(ketrel::FindClass("Translator"), nullptr);
  EXPECT_EQ(ketrel::FindClass("{0B8856F0-B1CE-11D1-9C6F-00A0C9171280}"), nullptr) << "an interface, not a class";
  // Starts as kOk, so the refusal checked below can only have been written by CreateObject.
  Status why = Status::kOk;
  EXPECT_EQ(ketrel::CreateObject("No.Such.Class", &why), nullptr);
  EXPECT_EQ(why, Status::kInvalidArgument);
  auto dictionary = ketrel::CreateObject("Ketrel32.IDictionary");
  ASSERT_NE(dictionary, nullptr);
  // An object can exist without a translator, so translator() has to be tested before its result
  // is handed to Invoke.
  EXPECT_EQ(dictionary->translator(), nullptr);
}

TEST(ObjectRegistry, ATranslatorMadeByNameTranslates) {
  ketrel::test_support::TranslatorFolders folders;
  // Without the base there is nothing to translate with, so the test is skipped rather than
  // failed.
  if (!folders.baseFound) GTEST_SKIP() << ketrel::test_support::kBuildHint;
  // Declared before the scope that takes its address, so it is destroyed after it.
  platform::ScriptedMessageSink sink;
  platform::ScopedMessageSink scoped(&sink);
  auto object = ketrel::CreateObject("Translator.Translator.1");
  ASSERT_NE(object, nullptr);
  ASSERT_NE(object->translator(), nullptr);
  // No tuning, which keeps the settings, and coding 1, which is F_C_ANSI.
  std::vector<Variant> begin = {{}, Variant::Short(1)};
  ASSERT_EQ(ketrel::Invoke(*object->translator(), 6, begin), Status::kOk);
  // An empty run list is allowed and passes a count of 0.
  std::vector<Variant> args = {{}, Variant::Text(u"The cat sleeps."), {}, Variant::Runs({}), Variant::Short(0),
                               Variant::Long(1251), Variant::Long(1251)};
  ASSERT_EQ(ketrel::Invoke(*object->translator(), 8, args), Status::kOk);
  // Checks only that the text differs from the source, not how it is worded.
  EXPECT_NE(args[0].text, u"The cat sleeps.");
}

}  // namespace
