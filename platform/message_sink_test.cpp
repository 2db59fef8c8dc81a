/*
 * Checks how messages are answered without a screen: the default answer worked out from the type
 * flags, scripted answers, the swapping of sinks and the printing one. ShowMessage reaches the
 * sink that the innermost live ScopedMessageSink installed, so the tests that call it set one up
 * first.
 */
#include "platform/message_sink.h"

#include <gtest/gtest.h>

#include "common/cp_literal.h"

namespace {

using namespace platform;
using namespace zq::literals;

TEST(MessageSink, DefaultAnswerFollowsTypeAndDefaultButton) {
  struct Case { unsigned type; int answer; } cases[] = {
      {kMbOk, kIdOk},
      {kMbYesNo, kIdYes},
      {kMbYesNo | kMbDefButton2, kIdNo},
      {kMbYesNoCancel | kMbDefButton3, kIdCancel},
      {kMbAbortRetryIgnore | kMbDefButton2 | kMbIconStop, kIdRetry},
      {kMbOkCancel | kMbDefButton3, kIdOk},  // no third button: the first
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultAnswer(c.type), c.answer) << c.type;
}

TEST(MessageSink, ScriptedSinkRecordsAndAnswers) {
  ScriptedMessageSink sink;
  ScopedMessageSink scope(&sink);
  sink.Answer(kIdNo);
  Message first;
  first.text = "first";
  first.type = kMbYesNo;
  EXPECT_EQ(ShowMessage(first), kIdNo);
  Message second = first;
  second.text = "second";
  EXPECT_EQ(ShowMessage(second), kIdYes);  // script used up: the default
  ASSERT_EQ(sink.messages().size(), 2u);
  EXPECT_EQ(sink.messages()[1].text, "second");
}

TEST(MessageSink, ScopeRestoresThePreviousSink) {
  ScriptedMessageSink outer, inner;
  ScopedMessageSink a(&outer);
  {
    // The brace destroys b before the second message, which outer must then receive.
    ScopedMessageSink b(&inner);
    ShowMessage(Message{});
  }
  ShowMessage(Message{});
  EXPECT_EQ(inner.messages().size(), 1u);
  EXPECT_EQ(outer.messages().size(), 1u);
}

TEST(MessageSink, StderrSinkWritesUtf8) {
  EXPECT_EQ(CodePageToUtf8("Соо"_w1251, 1251), "Соо");
  EXPECT_EQ(CodePageToUtf8("üœ"_w1252, 1252), "üœ");
  // Byte 0x98 has no character in code page 1251, so it must come out as U+FFFD.
  EXPECT_EQ(CodePageToUtf8(std::string(1, static_cast<char>(0x98)), 1251), "\uFFFD");
  testing::internal::CaptureStderr();
  Message m;
  // One byte in 1251 but two in UTF-8, so a sink that passed bytes through unchanged would fail
  // here.
  m.caption = "С"_w1251;
  m.text = "ok";
  m.type = kMbOkCancel | kMbDefButton2;
  EXPECT_EQ(StderrMessageSink().Show(m), kIdCancel);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[С] ok\n");
}

}  // namespace
