// The keyword table, the syntax definitions, the tokenizer and the colour
// rule of the editor's colouring.
#include <gtest/gtest.h>

#include <string>

#include "keyword_table.h"
#include "syntax_colour.h"
#include "syntax_definition.h"
#include "syntax_tokenizer.h"

namespace kvo {
namespace {

// Widens byte by byte, so it is right for ASCII text only. A UTF-8 letter of two bytes would
// become two wrong characters, which is why the tests with other letters use u"" literals or
// decode the text themselves.
std::u16string U(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// The bucket is the sum of the bytes modulo 31. For "int" that is 105 + 110 + 116 = 331, and 331 -
// 10 * 31 = 21. "void" sums to 434 = 14 * 31 and lands in bucket 0, while the capital in "Void"
// brings the sum to 402 and the bucket to 30, so case matters from the hash on.
TEST(EditorKeywordTable, HashesBySumOfUnsignedBytes) {
  EXPECT_EQ(KeywordHash("void"), 0);
  EXPECT_EQ(KeywordHash("int"), 21);
  EXPECT_EQ(KeywordHash("#ifndef"), 4);
  EXPECT_EQ(KeywordHash("Void"), 30);
  // Bytes above 127 summed past the 16-bit range still give a bucket.
  int h = KeywordHash(std::string(300, '\xff'));
  // 300 bytes of 255 sum to 76500, more than 16 bits hold. Bytes taken as signed would give a
  // negative sum instead, and a negative remainder would index in front of the buckets.
  EXPECT_GE(h, 0);
  EXPECT_LT(h, 31);
  EXPECT_FALSE(EditorKeywords().IsKeyword(std::string(300, '\xff')));
}

// Both overloads of IsKeyword must agree, since a word may come as bytes or as the editor's 16-bit
// text. The second list holds near misses: other case, C words this table leaves out such as const
// and enum, a directive without its # or with a blank after it, the empty word, and "intx", which
// begins with a keyword.
TEST(EditorKeywordTable, FindsExactlyTheListedWords) {
  const KeywordTable& t = EditorKeywords();
  for (const char* k : CKeywords) {
    EXPECT_TRUE(t.IsKeyword(std::string_view(k))) << k;
    EXPECT_TRUE(t.IsKeyword(std::u16string_view(U(k)))) << k;
  }
  for (const char* w : {"Int", "WHILE", "main", "const", "enum", "#undef", "define",
                        "# define", "", "signed", "volatile", "#error", "intx"}) {
    EXPECT_FALSE(t.IsKeyword(std::string_view(w))) << w;
    EXPECT_FALSE(t.IsKeyword(std::u16string_view(U(w)))) << w;
  }
  EXPECT_FALSE(t.IsKeyword(std::u16string_view(u"\u00e9nt")));
}

// The four words share remainder 7: "goto" and "auto" both sum to 441, "float" to 534 and "switch"
// to 658. The order shows that a new word goes in at the front, so the bucket lists them from the
// last added to the first. "#include" sums to 775 = 25 * 31 and so stands in front of "void" in
// bucket 0.
TEST(EditorKeywordTable, NewestWordHeadsItsBucket) {
  const auto& bucket7 = EditorKeywords().Bucket(7);
  std::vector<std::string> words(bucket7.begin(), bucket7.end());
  EXPECT_EQ(words, (std::vector<std::string>{"switch", "goto", "auto", "float"}));
  const auto& bucket0 = EditorKeywords().Bucket(0);
  EXPECT_EQ(*bucket0.begin(), "#include");
}

// The two definitions agree item by item except at index 2, the line comment: two slashes for C, a
// lone semicolon for assembly. That one character is the whole difference between the lengths 26
// and 25. An item without a second character holds nullopt, which is not the same as a second
// character of zero.
TEST(EditorSyntaxDefinition, ReadsItemsAndSkipsOtherCharacters) {
  using I = SyntaxItem;
  std::vector<SyntaxItem> c = ReadSyntaxDefinition(CSyntaxString);
  std::vector<SyntaxItem> a = ReadSyntaxDefinition(AsmSyntaxString);
  ASSERT_EQ(c.size(), 10u);
  ASSERT_EQ(a.size(), 10u);
  EXPECT_EQ(std::string(CSyntaxString).size(), 26u);
  EXPECT_EQ(std::string(AsmSyntaxString).size(), 25u);
  EXPECT_EQ(c[0], (I{'"', '\\'}));
  EXPECT_EQ(c[1], (I{'\'', '\\'}));
  EXPECT_EQ(c[2], (I{'/', '/'}));
  EXPECT_EQ(a[2], (I{';', std::nullopt}));
  EXPECT_EQ(c[9], (I{':', '='}));
  for (size_t i = 0; i < 10; ++i)
    if (i != 2) {
      EXPECT_EQ(c[i], a[i]) << i;
    }
  EXPECT_EQ(ReadSyntaxDefinition(std::string(" ") + CSyntaxString), c);
  // An item cut off by the end of the text is dropped. In "1:2/" the 1 takes the colon as a
  // one-character item, but the 2 finds a single character left and yields nothing. In "x1:y1="
  // the x and y stand where a digit is looked for and are passed over.
  EXPECT_EQ(ReadSyntaxDefinition("1:2/"), (std::vector<I>{{':', std::nullopt}}));
  EXPECT_EQ(ReadSyntaxDefinition("x1:y1="),
            (std::vector<I>{{':', std::nullopt}, {'=', std::nullopt}}));
  EXPECT_TRUE(ReadSyntaxDefinition("1").empty());
}

struct TokenCase {
  const char* name;
  const char* definition;
  // Tokenized in order, each line starting in the state the one before it ended in.
  std::vector<const char*> lines;
  // Each piece as its text and kind, line after line.
  std::vector<std::pair<std::string, uint16_t>> pieces;
  // The state after the last line only. An error in an earlier state shows up in the kinds of the
  // pieces that follow it.
  int endState;
};

// Runs each case through a tokenizer built from its definition and compares all pieces and the
// final state. Blanks and characters that no rule claims give no piece, so "x; // c" in C yields
// just "x" and the comment. In assembly a constant has a fixed length and needs no closing quote:
// in ldd #"';x the quote takes two characters, the ' and the ;, so that semicolon opens no comment
// and x is a word again. An escape such as \101 counts as one character.
TEST(EditorSyntaxTokenizer, SplitsLinesIntoColouredPieces) {
  const uint16_t W = kKindWord, C = kKindComment, S = kKindString, SC = kKindStringCont,
                 O = kKindOperator;
  const std::vector<TokenCase> cases = {
      {"block comment over two lines", CSyntaxString, {"int x; /* a", "b */ while"},
       {{"int", W}, {"x", W}, {"/* a", C}, {"b */", C}, {"while", W}}, kLineNormal},
      {"comment left open", CSyntaxString, {"/* a", "b"}, {{"/* a", C}, {"b", C}},
       kLineInComment},
      {"escape, and no comment inside a string", CSyntaxString, {"\"a\\\"b // no\" c"},
       {{"\"a\\\"b // no\"", S}, {"c", W}}, kLineNormal},
      {"string over two lines", CSyntaxString, {"s = \"ab", "cd\" x"},
       {{"s", W}, {"=", O}, {"\"ab", S}, {"cd\"", SC}, {"x", W}}, kLineNormal},
      {"character constant with escaped quote", CSyntaxString, {"'\\''"}, {{"'\\''", S}},
       kLineNormal},
      {"two-character operator first", CSyntaxString, {"a := b"},
       {{"a", W}, {":=", O}, {"b", W}}, kLineNormal},
      {"separate operators", CSyntaxString, {"a : = (b)"},
       {{"a", W}, {":", O}, {"=", O}, {"(", O}, {"b", W}, {")", O}}, kLineNormal},
      {"semicolon comments assembly only", AsmSyntaxString, {"ldaa x ; c // d"},
       {{"ldaa", W}, {"x", W}, {"; c // d", C}}, kLineNormal},
      {"semicolon is no comment in C", CSyntaxString, {"x; // c"}, {{"x", W}, {"// c", C}},
       kLineNormal},
      {"assembler constants take one or two characters", AsmSyntaxString,
       {"ldaa #'A ; c", "ldd #\"AB ; d", "staa y"},
       {{"ldaa", W}, {"'A", S}, {"; c", C}, {"ldd", W}, {"\"AB", S}, {"; d", C},
        {"staa", W}, {"y", W}},
       kLineNormal},
      {"assembler constants with escapes, quotes and the line end", AsmSyntaxString,
       {"ldab #'\\n+1", "ldx #\"\\101B,x", "cmpa #'\"", "ldd #\"';x", "ldaa #'"},
       {{"ldab", W}, {"'\\n", S}, {"1", W}, {"ldx", W}, {"\"\\101B", S}, {"x", W},
        {"cmpa", W}, {"'\"", S}, {"ldd", W}, {"\"';", S}, {"x", W}, {"ldaa", W}, {"'", S}},
       kLineNormal},
      {"assembler texts run to their own delimiter on their line", AsmSyntaxString,
       {"s: .ascii \"a;b\\\"c\" ; t", " .ASCIZ /x y/", " .include \"my defs.inc\"",
        " .ascii \"open", "lda 'x"},
       {{"s", W}, {":", O}, {"ascii", W}, {"\"a;b\\\"c\"", S}, {"; t", C}, {"ASCIZ", W},
        {"/x y/", S}, {"include", W}, {"\"my defs.inc\"", S}, {"ascii", W}, {"\"open", S},
        {"lda", W}, {"'x", S}},
       kLineNormal},
      {"quotes still open strings in C", CSyntaxString, {"c = '\"'; s = \"a;b\""},
       {{"c", W}, {"=", O}, {"'\"'", S}, {"s", W}, {"=", O}, {"\"a;b\"", S}},
       kLineNormal},
      {"directive as one word", CSyntaxString, {"#define X 10", "# define"},
       {{"#define", W}, {"X", W}, {"10", W}, {"define", W}}, kLineNormal},
      {"non-ASCII is not part of a word", CSyntaxString, {"a\u00e9b"}, {{"a", W}, {"b", W}},
       kLineNormal},
  };
  for (const TokenCase& tc : cases) {
    SyntaxTokenizer t(RulesFromDefinition(tc.definition));
    // Each case starts outside any comment or string, whatever the case before it left open.
    int state = kLineNormal;
    std::vector<std::pair<std::string, uint16_t>> got;
    for (const char* l : tc.lines) {
      std::u16string line;
      // The case texts are ASCII apart from one UTF-8 letter, which stands
      // for any character above 127.
      for (const unsigned char* p = reinterpret_cast<const unsigned char*>(l); *p; ++p) {
        // The letter is the two bytes C3 A9. Dropping the first and mapping the second to 0xE9
        // leaves one character, so the positions in the pieces count characters and not bytes.
        if (*p == 0xC3) continue;
        line += static_cast<char16_t>(*p < 0x80 ? *p : 0xE9);
      }
      std::vector<Piece> pieces;
      state = t.Tokenize(line, state, pieces);
      for (const Piece& p : pieces) {
        std::u16string s = line.substr(p.start, p.length);
        got.push_back({std::string(s.begin(), s.end()), p.kind});
      }
    }
    EXPECT_EQ(got, tc.pieces) << tc.name;
    EXPECT_EQ(state, tc.endState) << tc.name;
  }
}

// Only a word is looked up in the keyword table: the text "int" is blue as a word but dark blue as
// an operator. A kind the rule does not know, here 0x1234, gets the comment colour. With
// highlighting off there is no colour at all, so the caller must handle nullopt and not expect
// black.
TEST(EditorSyntaxColour, ColourFollowsKindAndKeywords) {
  const KeywordTable& k = EditorKeywords();
  const Rgb blue{0, 0, 255}, black{0, 0, 0}, darkBlue{0, 0, 192}, red{255, 0, 0},
      green{0, 128, 0};
  struct Case {
    bool on;
    uint16_t kind;
    std::u16string text;
    std::optional<Rgb> colour;
  };
  const std::vector<Case> cases = {
      {true, kKindWord, u"int", blue},          {true, kKindWord, u"#ifndef", blue},
      {true, kKindWord, u"Int", black},         {true, kKindWord, u"main", black},
      {true, kKindOperator, u"int", darkBlue},  {true, kKindString, u"\"x", red},
      {true, kKindStringCont, u"x\"", red},     {true, kKindComment, u"while", green},
      {true, 0x1234, u"x", green},              {false, kKindWord, u"int", std::nullopt},
      {false, kKindComment, u"/* */", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HighlightColour(c.on, c.kind, c.text, k), c.colour)
        << std::string(c.text.begin(), c.text.end()) << " kind " << c.kind;
}

}  // namespace
}  // namespace kvo
