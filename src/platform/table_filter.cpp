// The filter texts the program writes: comparisons of a column with a literal, joined by AND,
// optionally in parentheses. Literals: numbers, TRUE/FALSE, texts in apostrophes ('' is one
// apostrophe). A text compared with = and ending in * matches the start; LIKE takes % and _.
// The text is only ever turned into terms, never run.
#include <cctype>
#include <charconv>

#include "platform/cp1252.h"
#include "platform/table_internal.h"

namespace talvo::table_detail {

namespace {

// Turns a filter text into a list of terms in one pass over its bytes. ParseFilterText builds a
// Parser, which pulls tokens one at a time from its Lexer and keeps the next unread one in tok_;
// Expr and Primary call each other for parentheses, and Primary appends a term for a comparison it
// has read. As AND is the sole connective, nesting leaves no trace in the result: (A=1 and B=2)
// and C=3 gives three terms in text order. The first error stops the parse with a message, and the
// caller's filter then stays as it was.
enum class Tok { End, LParen, RParen, Ident, Number, String, Op, Bad };

struct Token {
  Tok kind = Tok::End;
  // For Bad it carries the error message, which Primary passes on as it is.
  std::string text;  // identifier, number, unquoted string, operator
};

class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}

  Token Next() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\r' || s_[p_] == '\n')) ++p_;
    if (p_ >= s_.size()) return {Tok::End, {}};
    const char c = s_[p_];
    if (c == '(') return ++p_, Token{Tok::LParen, "("};
    if (c == ')') return ++p_, Token{Tok::RParen, ")"};
    if (c == '\'') {
      std::string v;
      ++p_;
      for (;;) {
        if (p_ >= s_.size()) return {Tok::Bad, cp("texte non terminé")};
        if (s_[p_] == '\'') {
          if (p_ + 1 < s_.size() && s_[p_ + 1] == '\'') {
            v += '\'';
            p_ += 2;
            continue;
          }
          ++p_;
          return {Tok::String, std::move(v)};
        }
        v += s_[p_++];
      }
    }
    if (c == '=') return ++p_, Token{Tok::Op, "="};
    if (c == '<' || c == '>' || c == '!') {
      std::string op(1, c);
      ++p_;
      // At most one more character joins the operator, and > is accepted only after <, so <> is
      // one token while >> becomes two.
      if (p_ < s_.size() && (s_[p_] == '=' || (c == '<' && s_[p_] == '>'))) op += s_[p_++];
      if (op == "!") return {Tok::Bad, cp("opérateur inconnu « ! »")};
      return {Tok::Op, op};
    }
    // The cast keeps bytes above 127 from reaching isdigit as negative values, which is undefined.
    // A sign counts just as the first character; digits and dots are collected unchecked, so 1.2.3
    // is one token that Primary later rejects.
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
      size_t b = p_++;
      while (p_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[p_])) || s_[p_] == '.')) ++p_;
      return {Tok::Number, std::string(s_.substr(b, p_ - b))};
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t b = p_++;
      while (p_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_')) ++p_;
      return {Tok::Ident, std::string(s_.substr(b, p_ - b))};
    }
    return {Tok::Bad, cp("caractère inattendu « ") + std::string(1, c) + cp(" »")};
  }

 private:
  std::string_view s_;
  size_t p_ = 0;
};

class Parser {
 public:
  Parser(std::string_view text, const std::vector<FieldDef>& fields) : lex_(text), fields_(fields) {
    // Loads the first token, so that tok_ is the next unread token whenever Parse, Expr or Primary
    // looks at it.
    Advance();
  }

  bool Parse(Filter& out, std::string& why) {
    // An empty or blank text is a valid filter without terms.
    if (tok_.kind == Tok::End) return true;
    if (!Expr(out, why)) return false;
    if (tok_.kind != Tok::End) return Fail(why, cp("« and » attendu avant « ") + tok_.text + cp(" »"));
    return true;
  }

 private:
  void Advance() { tok_ = lex_.Next(); }
  bool Fail(std::string& why, std::string w) {
    why = std::move(w);
    return false;
  }
  bool IsKeyword(const char* k) const { return tok_.kind == Tok::Ident && EqualsNoCase(tok_.text, k); }

  bool Expr(Filter& out, std::string& why) {
    // The outermost expression counts as one level, so 31 nested parentheses pass and the 32nd
    // fails; this bounds the recursion between Expr and Primary. Error returns leave depth_
    // raised, which does not matter as parsing ends there.
    if (++depth_ > 32) return Fail(why, cp("trop de parenthèses"));
    if (!Primary(out, why)) return false;
    while (IsKeyword("and")) {
      Advance();
      if (!Primary(out, why)) return false;
    }
    --depth_;
    return true;
  }

  bool Primary(Filter& out, std::string& why) {
    if (tok_.kind == Tok::Bad) return Fail(why, tok_.text);
    if (tok_.kind == Tok::LParen) {
      Advance();
      if (!Expr(out, why)) return false;
      if (tok_.kind != Tok::RParen) return Fail(why, cp("« ) » attendu"));
      Advance();
      return true;
    }
    if (tok_.kind != Tok::Ident || IsKeyword("and") || IsKeyword("like"))
      return Fail(why, cp("nom de colonne attendu"));
    // A copy, since Advance replaces tok_ and later messages still need the name.
    const std::string name = tok_.text;
    int fi = -1;
    for (size_t i = 0; i < fields_.size(); ++i)
      if (EqualsNoCase(fields_[i].name, name)) {
        fi = static_cast<int>(i);
        break;
      }
    if (fi < 0) return Fail(why, cp("colonne inconnue « ") + name + cp(" »"));
    const FieldDef& def = fields_[static_cast<size_t>(fi)];
    Advance();

    FilterTerm t;
    t.field = def.name;
    bool like = false;
    if (IsKeyword("like")) {
      like = true;
    } else if (tok_.kind == Tok::Op) {
      const std::string& o = tok_.text;
      if (o == "=")
        t.op = FilterOp::Eq;
      else if (o == "<>" || o == "!=")
        t.op = FilterOp::Ne;
      else if (o == "<")
        t.op = FilterOp::Lt;
      else if (o == "<=")
        t.op = FilterOp::Le;
      else if (o == ">")
        t.op = FilterOp::Gt;
      else if (o == ">=")
        t.op = FilterOp::Ge;
    } else {
      return Fail(why, cp("opérateur attendu après « ") + name + cp(" »"));
    }
    Advance();

    if (tok_.kind == Tok::String) {
      std::string v = std::move(tok_.text);
      if (like) {
        // LIKE is reduced to the simplest operator that fits: 'abc' becomes Eq, 'abc%' becomes
        // Prefix with abc, and 'a%c', 'a_%' or '%a%' stay Like with the pattern unchanged. A * has
        // no special meaning in this branch.
        const bool wild = v.find_first_of("%_") != std::string::npos;
        if (!wild) {
          t.op = FilterOp::Eq;
        } else if (v.size() >= 1 && v.back() == '%' && v.find_first_of("%_") == v.size() - 1) {
          v.pop_back();
          t.op = FilterOp::Prefix;
        } else {
          t.op = FilterOp::Like;
        }
      } else if (t.op == FilterOp::Eq && !v.empty() && v.back() == '*') {
        v.pop_back();
        t.op = FilterOp::Prefix;
      }
      // Prefix and Like keep their text even on a numeric column; other comparisons convert it,
      // and a null result from Convert (index 0) is an error.
      if (IsNumericKind(def.kind) && t.op != FilterOp::Prefix && t.op != FilterOp::Like) {
        Value c = Table::Convert(def, Value(v));
        if (c.index() == 0)
          return Fail(why, cp("valeur « ") + v + cp(" » invalide pour « ") + name + cp(" »"));
        t.value = std::move(c);
      } else {
        t.value = std::move(v);
      }
    } else if (tok_.kind == Tok::Number) {
      if (like) return Fail(why, cp("LIKE attend un texte"));
      const std::string& n = tok_.text;
      int32_t i = 0;
      // Whole numbers that fit 32 bits become int32_t; the rest is retried as double, so
      // 3000000000 and 1.5 are doubles. So is +5, as from_chars takes no plus sign and it is
      // skipped only for the second attempt.
      auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), i);
      if (ec == std::errc() && p == n.data() + n.size()) {
        t.value = i;
      } else {
        double d = 0;
        const char* b = n.data();
        if (!n.empty() && n[0] == '+') ++b;
        auto [q, ec2] = std::from_chars(b, n.data() + n.size(), d);
        if (ec2 != std::errc() || q != n.data() + n.size())
          return Fail(why, cp("nombre invalide « ") + n + cp(" »"));
        t.value = d;
      }
    } else if (IsKeyword("true") || IsKeyword("false")) {
      if (like) return Fail(why, cp("LIKE attend un texte"));
      t.value = IsKeyword("true");
    } else if (IsKeyword("null")) {
      if (like || (t.op != FilterOp::Eq && t.op != FilterOp::Ne))
        return Fail(why, cp("NULL ne se compare que par = ou <>"));
      t.value = Value();
    } else if (tok_.kind == Tok::Bad) {
      return Fail(why, tok_.text);
    } else {
      return Fail(why, cp("valeur attendue après « ") + name + cp(" »"));
    }
    Advance();
    out.push_back(std::move(t));
    return true;
  }

  Lexer lex_;
  // Held by reference, as the Lexer holds its text by view: both must outlive the parser.
  const std::vector<FieldDef>& fields_;
  Token tok_;
  int depth_ = 0;
};

}  // namespace

Status ParseFilterText(std::string_view text, const std::vector<FieldDef>& fields, Filter& out) {
  Filter f;
  std::string why;
  Parser p(text, fields);
  if (!p.Parse(f, why)) return Status::Fail(cp("Filtre invalide : ") + why);
  out = std::move(f);
  return Status::Ok();
}

}  // namespace talvo::table_detail
