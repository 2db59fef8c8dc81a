/*
 * Checks the results of SCString and, just as closely, what happens to its buffers: who shares
 * one, when a change takes a private copy, what a lock forbids, and that the static empty block is
 * never altered. The helpers step back from the text pointer to the header to read reference
 * counts, while text addresses compared before and after an operation tell whether the buffer was
 * kept. Counts from the heap functions show that sharing and shrinking allocate nothing. The later
 * cases cover searching, editing, formatting and the behaviour when memory runs out.
 */
#include "common/sc_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/cp_literal.h"
#include "common/misc_heap.h"
#include "common/scramble.h"

namespace {

using namespace zq::literals;

// Relies on the header lying directly in front of the text in the same block, the same step back
// that the private Data() takes.
const SCStringData* Header(const SCString& s) {
  return reinterpret_cast<const SCStringData*>(static_cast<const char*>(s)) - 1;
}

// A plain read of a field that other threads change atomically, so use it only once they are done
// with the buffer.
int Refs(const SCString& s) { return Header(s)->nRefs; }

// Copies by the stored length, so NULs inside the text take part in a comparison.
std::string Bytes(const SCString& s) { return std::string(s, static_cast<std::size_t>(s.GetLength())); }

// The header of the one empty block, read through a fresh empty string.
void ExpectEmptyBlockIntact() {
  SCString empty;
  const SCStringData* h = Header(empty);
  // A locked buffer has the same count of -1, so the count alone does not tell a lock from the
  // empty block.
  EXPECT_EQ(h->nRefs, -1);
  EXPECT_EQ(h->nLanguage, 0);
  EXPECT_EQ(h->nDataLength, 0);
  EXPECT_EQ(h->nAllocLength, 0);
  EXPECT_EQ(static_cast<const char*>(empty)[0], '\0');
}

TEST(SCStringEmpty, EveryEmptyStringSharesTheEmptyBlock) {
  SCString a;
  // The cast is needed: a bare nullptr fits the char and the unsigned char constructor equally
  // well.
  SCString b(static_cast<const char*>(nullptr));
  SCString c("");
  SCString d('x', 0);
  SCString e("abc", 0);
  for (const SCString* s : {&a, &b, &c, &d, &e}) {
    EXPECT_EQ(s->GetLength(), 0);
    EXPECT_EQ(s->GetLanguage(), 0);
    EXPECT_EQ(s->IsEmpty(), 1);
    ASSERT_NE(static_cast<const char*>(*s), nullptr);
    EXPECT_STREQ(*s, "");
    EXPECT_EQ(static_cast<const char*>(*s), static_cast<const char*>(a));
  }
  ExpectEmptyBlockIntact();
}

TEST(SCStringEmpty, TheEmptyBlockIsNeverWritten) {
  SCString s;
  // The id would be seen by every empty string in the program if it were stored, so it must be
  // dropped.
  s.SetLanguage(1049);
  EXPECT_EQ(s.GetLanguage(), 0);
  s.Empty();
  s.TrimRight();
  s.TrimLeft();
  s.MakeUpper();
  s.MakeLower();
  s.MakeReverse();
  s.Code();
  s.CharToOemA();
  s.MakeOneSpace();
  s.Replace("a", "b");
  s.Replace('a', '\0');
  s.ReplaceOneOf("ab", "c");
  s.Insert(0, "");
  s.FreeExtra();
  s.GetBuffer(0);
  s.ReleaseBuffer(0);
  s.ReleaseBuffer(-1);
  s.GetBufferSetLength(0);
  // Unlocking must not turn the empty block's -1 into 1, or the block would look like an ordinary
  // buffer with one owner.
  s.LockBuffer();
  s.UnlockBuffer();
  s += "";
  s = "";
  s = SCString();
  SCString copy(s);
  copy = s;
  s.Format("%s", "");
  s.SetAt(0, 'x');  // out of range: ignored rather than written into the shared block
  ExpectEmptyBlockIntact();
  SCString text("abc");
  // Left normally passes the language on, but an empty result lies in the empty block and so has
  // language 0, even after SetLanguage.
  SCString left = text.Left(0);
  left.SetLanguage(1033);
  EXPECT_EQ(left.GetLanguage(), 0);
  ExpectEmptyBlockIntact();
}

TEST(SCStringSharing, ACopySharesTheBufferWithoutAllocating) {
  SCString a("shared text");
  // Taken after a has its buffer, so each further allocation would come from the copies.
  const long before = zq_misc_heap_allocations();
  SCString b(a);
  SCString c;
  c = a;
  SCString d = c;
  EXPECT_EQ(zq_misc_heap_allocations(), before);
  EXPECT_EQ(static_cast<const char*>(b), static_cast<const char*>(a));
  EXPECT_EQ(static_cast<const char*>(c), static_cast<const char*>(a));
  // The owners are a, b, c and d; the scope below adds a fifth and gives it back.
  EXPECT_EQ(Refs(a), 4);
  {
    SCString e(a);
    EXPECT_EQ(Refs(a), 5);
  }
  EXPECT_EQ(Refs(a), 4);
}

TEST(SCStringSharing, AWriteUnsharesAndLeavesTheOthersAlone) {
  SCString a("abc");
  SCString b;
  b = a;
  EXPECT_EQ(Refs(a), 2);
  b.SetAt(0, 'x');
  EXPECT_STREQ(a, "abc");
  EXPECT_STREQ(b, "xbc");
  EXPECT_NE(static_cast<const char*>(a), static_cast<const char*>(b));
  EXPECT_EQ(Refs(a), 1);
  EXPECT_EQ(Refs(b), 1);
  // Every kind of change unshares first.
  SCString c(a);
  c += "d";
  SCString d(a);
  d.MakeReverse();
  SCString e(a);
  e.Replace("b", "B");
  SCString f(a);
  f.Insert(0, ">");
  SCString g(a);
  // GetBuffer hands out a writable pointer, so it must unshare even when no extra room is asked
  // for.
  g.GetBuffer(0)[0] = 'G';
  SCString h(a);
  h.Code();
  EXPECT_STREQ(a, "abc");
  // A count of 1 shows that each of the six copies c to h gave up its share when it changed.
  EXPECT_EQ(Refs(a), 1);
  EXPECT_STREQ(c, "abcd");
  EXPECT_STREQ(d, "cba");
  EXPECT_STREQ(e, "aBc");
  EXPECT_STREQ(f, ">abc");
  EXPECT_STREQ(g, "Gbc");
}

TEST(SCStringSharing, AnUnsharedCopyKeepsItsLanguage) {
  SCString a("ёлка"_w1251);
  a.SetLanguage(1049);
  SCString b(a);
  b.MakeUpper();
  EXPECT_EQ(b.GetLanguage(), 1049);
  EXPECT_STREQ(b, "ЁЛКА"_w1251);
  EXPECT_STREQ(a, "ёлка"_w1251);
  // Growing into a new buffer keeps it too.
  SCString c(a);
  // The longer text needs a new buffer, and the id has to be carried over because it lives in the
  // old one.
  c += " и ель"_w1251;
  EXPECT_EQ(c.GetLanguage(), 1049);
}

TEST(SCStringSharing, ALockedBufferIsNeverShared) {
  SCString a("locked");
  char* p = a.LockBuffer();
  // The pointer p stays usable only while the text keeps its address and has one owner, which is
  // why copies of a must take buffers of their own.
  EXPECT_EQ(Refs(a), -1);
  SCString b(a);
  SCString c;
  c = a;
  SCString d(std::move(a));  // a lock stays with its owner even when moved from
  EXPECT_EQ(static_cast<const char*>(a), p);
  for (const SCString* s : {&b, &c, &d}) {
    EXPECT_STREQ(*s, "locked");
    EXPECT_NE(static_cast<const char*>(*s), p);
    EXPECT_EQ(Refs(*s), 1);
  }
  EXPECT_EQ(Refs(a), -1);
  p[0] = 'L';  // the holder of the pointer writes in place
  EXPECT_STREQ(a, "Locked");
  EXPECT_STREQ(b, "locked");
  // In-place changes keep the lock.
  a.MakeReverse();
  EXPECT_EQ(Refs(a), -1);
  a.UnlockBuffer();
  EXPECT_EQ(Refs(a), 1);
  // After the unlock a copy shares again, so the count goes from 1 to 2.
  SCString e(a);
  EXPECT_EQ(static_cast<const char*>(e), static_cast<const char*>(a));
  EXPECT_EQ(Refs(a), 2);
}

TEST(SCStringSharing, ALockedStringCopiesWhatIsAssignedToIt) {
  SCString a("a locked buffer");
  char* p = a.LockBuffer();
  SCString b("short");
  b.SetLanguage(1031);
  // Assignment would normally share b's buffer, but that would leave p pointing at the old text.
  // The 5 characters fit in the 15 that the locked buffer holds, so they are copied there along
  // with the language.
  a = b;
  EXPECT_EQ(static_cast<const char*>(a), p);  // the text went into the locked buffer
  EXPECT_STREQ(a, "short");
  EXPECT_EQ(a.GetLanguage(), 1031);
  EXPECT_EQ(Refs(a), -1);
  EXPECT_EQ(Refs(b), 1);
  // Empty keeps the locked buffer with no text.
  a.Empty();
  EXPECT_EQ(static_cast<const char*>(a), p);
  EXPECT_EQ(a.GetLength(), 0);
  EXPECT_EQ(Refs(a), -1);
  a.UnlockBuffer();
}

TEST(SCStringSharing, UnlockingASharedBufferLeavesItsCount) {
  SCString a("x");
  SCString b(a);
  // Only a lock may be reset to 1. Doing it to a count of 2 would let the first owner to go free
  // the text the other still uses.
  a.UnlockBuffer();
  EXPECT_EQ(Refs(a), 2);
}

TEST(SCStringSharing, CountsStayExactAcrossThreads) {
  SCString shared("text shared between threads");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&shared] {
      for (int i = 0; i < 20000; ++i) {
        SCString copy(shared);
        // Each round takes two shares of the buffer and returns both, 160,000 over the four
        // threads. A lost update would leave a wrong count or free the text too early.
        SCString other;
        other = copy;
        if (other.GetLength() != shared.GetLength()) std::abort();
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // Read only after the joins, when no thread can still be changing the count.
  EXPECT_EQ(Refs(shared), 1);
}

TEST(SCStringSharing, AssignmentFromItsOwnTextIsSafe) {
  SCString a("abcdef");
  // The source lies inside the destination buffer, so the copy must cope with overlapping ranges.
  a = static_cast<const char*>(a) + 2;
  EXPECT_STREQ(a, "cdef");
  SCString b("abcdef");
  SCString keep(b);
  b = static_cast<const char*>(b) + 1;  // shared: a new buffer is filled from the old
  EXPECT_STREQ(b, "bcdef");
  EXPECT_STREQ(keep, "abcdef");
  SCString c("xy");
  c += c;
  // The text is "xyxy" by now and the argument its tail "yxy". If the append needs a new buffer,
  // the old one has to live until both parts are copied.
  c += static_cast<const char*>(c) + 1;
  EXPECT_STREQ(c, "xyxyyxy");
  SCString d("abc");
  // The inserted text is the string itself, so it must be read before anything shifts: "a", "abc",
  // "bc".
  d.Insert(static_cast<const char*>(d), 1);
  EXPECT_STREQ(d, "aabcbc");
  SCString e("abab");
  // Both arguments point into the text being replaced: "ab" is looked for and "abab" put in. Two
  // matches give eight characters.
  e.Replace(static_cast<const char*>(e) + 2, static_cast<const char*>(e));
  EXPECT_STREQ(e, "abababab");
  SCString f("hello");
  // The argument is the string's own text, so the result must be complete before the old text is
  // overwritten or freed.
  f.Format("<%s>", static_cast<const char*>(f));
  EXPECT_STREQ(f, "<hello>");
}

TEST(SCStringConstruct, FromBytesAndRepeats) {
  // The length is given, so the NUL in the middle is an ordinary character and does not end the
  // text.
  SCString a("ab\0cd", 5);
  EXPECT_EQ(a.GetLength(), 5);
  EXPECT_EQ(Bytes(a), std::string("ab\0cd", 5));
  EXPECT_EQ(SCString('z', 3), "zzz");
  EXPECT_EQ(SCString('z', -1).GetLength(), 0);
  const unsigned char raw[] = {0xC0, 0xFF, 0};
  SCString u(raw);
  EXPECT_EQ(u.GetLength(), 2);
  EXPECT_EQ(static_cast<unsigned char>(u[1]), 0xFF);
  EXPECT_EQ(u[std::size_t{0}], u[0L]);
  // A null pointer gives an empty string even with a positive length; nothing may be read from it.
  EXPECT_EQ(SCString(static_cast<const char*>(nullptr), 4).GetLength(), 0);
  SCString v;
  v = raw;
  EXPECT_EQ(v, u);
  v = 'q';
  EXPECT_STREQ(v, "q");
}

TEST(SCStringConstruct, AssignmentKeepsAPrivateBufferThatFits) {
  SCString s("a longer text");
  const char* p = s;
  // A private buffer with enough room is reused, so the address stays and the capacity remains 13.
  s = "short";
  EXPECT_EQ(static_cast<const char*>(s), p);
  EXPECT_EQ(s.GetAllocLength(), 13);
  // These 25 characters do not fit in 13, so the string gets a new buffer of exactly their length.
  s = "a text longer than before";
  EXPECT_STREQ(s, "a text longer than before");
  EXPECT_EQ(s.GetAllocLength(), s.GetLength());
}

TEST(SCStringAccess, ComparisonsAreUnsignedBytewise) {
  const SCString e("é"_w1252);
  // é is 0xE9, 233 as an unsigned byte against 101 for 'e'. Compared as signed it would be -23 and
  // sort first.
  EXPECT_GT(e.Compare("e"), 0);
  EXPECT_TRUE(e > "e");
  EXPECT_TRUE("e" < e);
  EXPECT_TRUE(SCString("abc") == "abc");
  EXPECT_TRUE("abc" == SCString("abc"));
  EXPECT_TRUE(SCString("abc") != SCString("abd"));
  EXPECT_TRUE(SCString("abc") <= SCString("abc"));
  EXPECT_TRUE(SCString("abd") >= "abc");
  EXPECT_TRUE(SCString("") < "a");
  // A null argument counts as the empty text.
  EXPECT_GT(SCString("a").Compare(nullptr), 0);
}

TEST(SCStringConcat, NewStringsOfExactLength) {
  SCString a("ab");
  a.SetLanguage(1049);
  SCString b("cd");
  const SCString results[] = {a + b, a + "cd", "ab" + b, a + 'c', 'c' + a};
  const char* expected[] = {"abcd", "abcd", "abcd", "abc", "cab"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(results[i], expected[i]);
    EXPECT_EQ(results[i].GetAllocLength(), results[i].GetLength());
    // A sum starts without a language, even though a has one.
    EXPECT_EQ(results[i].GetLanguage(), 0);
  }
}

TEST(SCStringConcat, AppendInPlaceWhenThereIsRoom) {
  SCString s;
  // Gives the empty string a private buffer for 10 characters, so the six appended below fit
  // without a move.
  s.GetBuffer(10);
  const char* p = s;
  s += "abc";
  s += 'd';
  s += SCString("ef");
  EXPECT_STREQ(s, "abcdef");
  EXPECT_EQ(static_cast<const char*>(s), p);
  const char* q = s;
  s += "";
  s += SCString();
  EXPECT_EQ(static_cast<const char*>(s), q);
  // Six characters plus five exceed the room of 10, so a new buffer of exactly 11 is taken.
  s += "ghijk";
  EXPECT_STREQ(s, "abcdefghijk");
  EXPECT_EQ(s.GetAllocLength(), 11);
}

TEST(SCStringBuffer, GetAndReleaseBuffer) {
  SCString s("abc");
  SCString shared(s);
  // The buffer is shared and too small, so s moves to one for 10 characters while shared keeps the
  // old text.
  char* p = s.GetBuffer(10);
  EXPECT_EQ(s.GetAllocLength(), 10);
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_STREQ(shared, "abc");
  std::strcpy(p, "hello");
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 5);
  s.GetBuffer(0)[2] = '\0';
  // With -1 the length is measured up to the first NUL, the one just written at index 2.
  s.ReleaseBuffer(-1);
  EXPECT_EQ(s.GetLength(), 2);
  s.ReleaseBuffer(100);  // beyond the buffer: the terminator stays inside
  EXPECT_EQ(s.GetLength(), 10);
  EXPECT_EQ(s[10], '\0');
  char* q = s.GetBufferSetLength(4);
  EXPECT_EQ(s.GetLength(), 4);
  EXPECT_EQ(q[4], '\0');
  s.FreeExtra();
  EXPECT_EQ(s.GetAllocLength(), 4);
  SCString t("abc");
  t.GetBuffer(20);
  // Leaves a buffer for 20 characters with no text in it, a state that differs from the empty
  // block until FreeExtra.
  t.GetBufferSetLength(0);
  t.FreeExtra();  // an empty text goes back to the empty block
  SCString empty;
  EXPECT_EQ(static_cast<const char*>(t), static_cast<const char*>(empty));
}

TEST(SCStringSearch, FindAndExtract) {
  const SCString s("abc");
  EXPECT_EQ(s.Mid(5), "");
  // A negative start is moved to 0 while the count stays 2, so the result is "ab".
  EXPECT_EQ(s.Mid(-2, 2), "ab");
  EXPECT_EQ(s.Mid(1), "bc");
  EXPECT_EQ(s.Mid(1, 10), "bc");
  EXPECT_EQ(s.Mid(1, -3), "");
  EXPECT_EQ(s.Left(10), "abc");
  EXPECT_EQ(s.Left(-1), "");
  EXPECT_EQ(s.Right(-1), "");
  EXPECT_EQ(s.Right(2), "bc");
  EXPECT_EQ(s.Right(7), "abc");
  EXPECT_EQ(s.Find('z'), -1);
  EXPECT_EQ(s.Find('c'), 2);
  // The terminator is not part of the text, so looking for NUL finds nothing.
  EXPECT_EQ(s.Find('\0'), -1);
  const SCString t("one two one");
  EXPECT_EQ(t.Find("one"), 0);
  EXPECT_EQ(t.Find("two"), 4);
  EXPECT_EQ(t.Find("three"), -1);
  EXPECT_EQ(t.Find(""), 0);
  EXPECT_EQ(t.ReverseFind('o'), 8);
  EXPECT_EQ(t.FindOneOf("wt"), 4);
  EXPECT_EQ(t.FindOneOf("xyz"), -1);
  EXPECT_EQ(t.SpanIncluding("enot"), "one");
  EXPECT_EQ(t.SpanExcluding(" "), "one");
  EXPECT_EQ(t.SpanExcluding("xyz"), t);
}

TEST(SCStringSearch, LeftKeepsTheLanguageMidAndRightDoNot) {
  SCString s("слово"_w1251);
  s.SetLanguage(1049);
  EXPECT_EQ(s.Left(2).GetLanguage(), 1049);
  EXPECT_EQ(s.Left(5).GetLanguage(), 1049);
  EXPECT_EQ(s.Mid(1).GetLanguage(), 0);
  // Mid(0) covers the whole text but still drops the language, so it cannot simply share the
  // buffer that holds the id.
  EXPECT_EQ(s.Mid(0).GetLanguage(), 0);
  EXPECT_EQ(s.Right(2).GetLanguage(), 0);
  EXPECT_EQ(s.Mid(0), s);
}

TEST(SCStringSearch, GetInsideFindsTheLastUnescapedDelimiter) {
  struct Case {
    const char* text;
    int pos;
    char esc;
    const char* inside;
    int newPos;
  } cases[] = {
      {"'a'b'", 0, '\\', "a'b", 4},
      {"'ab", 0, '\\', "'ab", 0},
      {"'a\\'", 0, '\\', "'a\\'", 0},
      {"x'a\\'b'c", 1, '\\', "a\\'b", 6},
      {"abc", 3, '\\', "", 3},
      {"abc", -1, '\\', "", -1},
  };
  for (const Case& c : cases) {
    const SCString s(c.text);
    int pos = c.pos;
    // For "'a'b'" at 0 the last quote is at 4 and "a'b" lies between. In "'a\\'" the only later
    // quote is escaped, so the whole string comes back and pos stays. An escaped quote inside the
    // result keeps its escape character.
    EXPECT_EQ(s.GetInside(pos, c.esc), c.inside) << c.text;
    EXPECT_EQ(pos, c.newPos) << c.text;
    EXPECT_STREQ(s, c.text);
  }
}

TEST(SCStringEdit, ReplaceNeverRescansAReplacement) {
  SCString s("aab");
  // The match at 1 turns "aab" into "ab". That is the searched text again, but it contains the
  // replacement and is not replaced a second time.
  EXPECT_EQ(s.Replace("ab", "b"), "ab");
  EXPECT_EQ(s, "ab");
  SCString t("aab");
  // An empty search text matches nowhere; otherwise it would match at every position.
  t.Replace("", "x");
  EXPECT_EQ(t, "aab");
  SCString u("a-b");
  u.Replace('-', '\0');
  EXPECT_EQ(u, "ab");
  // The length shows that the character was removed and not overwritten by a NUL inside the text.
  EXPECT_EQ(u.GetLength(), 2);
  SCString v("a-b-c");
  EXPECT_EQ(v.Replace('-', "--"), "a--b--c");
  EXPECT_EQ(v.Replace("--", '+'), "a+b+c");
  EXPECT_EQ(v.Replace('+', '.'), "a.b.c");
  EXPECT_EQ(v.Replace('\0', 'x'), "a.b.c");
  EXPECT_EQ(v.Replace("a.b.c", ""), "");
  EXPECT_EQ(v.GetLength(), 0);
  SCString w("aaaa");
  // Two matches of two characters each become three, so four characters grow to six; overlapping
  // matches are not counted.
  EXPECT_EQ(w.Replace("aa", "aaa"), "aaaaaa");
  SCString x("a,b;c");
  EXPECT_EQ(x.ReplaceOneOf(",;", " - "), "a - b - c");
  SCString y("a,b;c");
  EXPECT_EQ(y.ReplaceOneOf(",;", '\0'), "abc");
  SCString z("a,b;c");
  EXPECT_EQ(z.ReplaceOneOf("", "x"), "a,b;c");
  EXPECT_EQ(z.ReplaceOneOf(",;", '|'), "a|b|c");
}

TEST(SCStringEdit, ReplaceRewritesAPrivateBufferInPlaceOnlyWhenTheTextDoesNotGrow) {
  SCString s("a--b--c--");
  s.SetLanguage(1049);
  const char* p = s;
  const long before = zq_misc_heap_allocations();
  // The text shrinks from 9 to 6 characters and then to 3, so both steps can be done inside the
  // private buffer.
  s.Replace("--", "+");
  s.ReplaceOneOf("+", '\0');
  EXPECT_EQ(zq_misc_heap_allocations(), before);
  EXPECT_EQ(static_cast<const char*>(s), p);
  EXPECT_STREQ(s, "abc");
  EXPECT_EQ(s.GetLength(), 3);
  // Shared: a new buffer, with the language; the other owner keeps its text.
  SCString t("x.y.z");
  t.SetLanguage(1031);
  SCString other(t);
  t.Replace(".", "");
  EXPECT_STREQ(t, "xyz");
  EXPECT_EQ(t.GetLanguage(), 1031);
  EXPECT_STREQ(other, "x.y.z");
  // Growing: a new buffer of exactly the new length.
  t.Replace("y", "-y-");
  EXPECT_STREQ(t, "x-y-z");
  EXPECT_EQ(t.GetAllocLength(), 5);
  EXPECT_EQ(t.GetLanguage(), 1031);
  // Everything replaced by nothing, shared: back to the empty block.
  SCString u("aaa");
  SCString keep(u);
  u.Replace("a", "");
  // The temporary is gone after this line, but its text pointer leads to the static block and
  // stays good for the comparison.
  EXPECT_EQ(static_cast<const char*>(u), static_cast<const char*>(SCString()));
  EXPECT_STREQ(keep, "aaa");
}

TEST(SCStringEdit, InsertEndsWhereTheCombinedTextEnds) {
  SCString s("abc");
  // Position 3 is the length, the last one allowed, and means appending; 4 below changes nothing.
  EXPECT_EQ(s.Insert("xy", 3), "abcxy");
  SCString t("abc");
  EXPECT_EQ(t.Insert("xy", 4), "abc");
  EXPECT_EQ(t.Insert(-1, "xy"), "abc");
  EXPECT_EQ(t.Insert(0, "xy"), "xyabc");
  SCString u("abcdefgh");
  u = "abc";  // the buffer still holds room for the longer text
  // Bytes of the longer text may still lie behind the terminator. If Insert wrote "xy" over the
  // NUL without ending the text anew, strlen would run on into them.
  u.Insert("xy", 3);
  EXPECT_EQ(u.GetLength(), 5);
  EXPECT_EQ(std::strlen(u), 5u);
  EXPECT_EQ(u, "abcxy");
}

TEST(SCStringEdit, CodeAndDeCodeRestoreTheText) {
  // Code XORs each byte with the key, so a byte equal to the key becomes 0. From then on only the
  // stored length tells where the text ends.
  const char withKey[] = {'a', static_cast<char>(zq::kScrambleKey), 'b', 0};
  SCString s(withKey);
  const std::string original = Bytes(s);
  SCString copy(s);
  s.Code();
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_EQ(s[1], '\0');  // the key byte became a NUL inside the text
  EXPECT_NE(Bytes(s), original);
  EXPECT_EQ(Bytes(copy), original);
  s.DeCode();
  EXPECT_EQ(Bytes(s), original);
  SCString word("слово"_w1251);
  word.Code();
  for (int i = 0; i < word.GetLength(); ++i)
    EXPECT_EQ(static_cast<unsigned char>(word[i]),
              static_cast<unsigned char>("слово"_w1251[i]) ^ zq::kScrambleKey);
}

TEST(SCStringTests, EndingsAndPrefixes) {
  const SCString s("walked");
  EXPECT_EQ(s.IsFlex("ed"), 1);
  EXPECT_EQ(s.EndsWith("walked"), 1);
  // An ending longer than the text gives 0 and must not be compared from before the start.
  EXPECT_EQ(s.EndsWith("xwalked"), 0);
  EXPECT_EQ(s.EndsWith(""), 1);
  // The first four characters are "walk", so "lk" ends them, while "ed" belongs to the part left
  // out.
  EXPECT_EQ(s.IsFlex(4, "lk"), 1);
  EXPECT_EQ(s.IsFlex(4, "ed"), 0);
  EXPECT_EQ(s.IsFlex(1, "wa"), 0);
  EXPECT_EQ(s.StartsWith("wal"), 1);
  EXPECT_EQ(s.StartsWith(""), 1);
  EXPECT_EQ(s.StartsWith("walkedx"), 0);
  EXPECT_EQ(s.EndsWith("ED"), 0);
}

TEST(SCStringFormat, GrowsToWhatTheResultNeeds) {
  SCString s;
  s.Format("%d-%s-%5.2f", 42, "x", 3.14159);
  EXPECT_EQ(s, "42-x- 3.14");
  const std::string big(5000, 'w');
  // The star takes the width 3000 from the arguments, so the 7 is padded to 3000 characters. With
  // the 5000 letters and three marks the result has 8003.
  s.Format("[%s|%*d]", big.c_str(), 3000, 7);
  EXPECT_EQ(s.GetLength(), 5000 + 3000 + 3);
  EXPECT_EQ(s.GetLength(), static_cast<int>(std::strlen(s)));
  EXPECT_EQ(s.Right(2), "7]");
  s.Format("%s", "");
  EXPECT_EQ(s.GetLength(), 0);
}

TEST(SCStringHeap, ExhaustionStopsInsteadOfWritingThroughNull) {
  // The death test runs its block in a process of its own, so the forced heap failure does not
  // reach other tests. It is switched on after s has its text, so it is the append's new buffer
  // that cannot be had.
  EXPECT_DEATH(
      {
        SCString s("abc");
        zq_misc_heap_fail(0, 1);
        s += "a text that needs a new buffer";
      },
      "out of memory");
}

}  // namespace
