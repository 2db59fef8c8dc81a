#include <gtest/gtest.h>

#include "engine/enru/enru_parser.h"

namespace {

// Unlike the bases, which answer whether the open succeeded, the English
// parser answers with its open flag: without an engine it stays closed.
TEST(EnRuParser, OpenWithoutAnEngineAnswersItsOpenFlag) {
  CEnRuParser en;
  EXPECT_EQ(en.OpenParser(nullptr), 0);
  EXPECT_EQ(en.IsParserOpen(), 0);
}

}  // namespace
