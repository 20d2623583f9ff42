#include "widgets/inline_text/inline_tags.h"

#include <algorithm>

namespace lantern {
namespace {

bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

// Separators and the line breaks.
bool IsSpace(char16_t unit) {
  if (unit == u' ' || (unit >= u'\t' && unit <= u'\r') || unit == 0x85 || unit == 0xA0) return true;
  return unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 ||
         unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

// Letters, digits and the underscore; beyond ASCII, whatever is not a space, a punctuation block or half of a
// surrogate pair.
bool IsWord(char16_t unit) {
  if (unit < 0x80)
    return IsDigit(unit) || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || unit == u'_';
  if (IsSpace(unit)) return false;
  if (unit >= 0xD800 && unit <= 0xDFFF) return false;
  if (unit >= 0x2000 && unit <= 0x206F) return false;  // general punctuation
  if (unit >= 0x3000 && unit <= 0x303F) return false;  // CJK symbols and punctuation
  if ((unit >= 0xFF01 && unit <= 0xFF0F) || (unit >= 0xFF1A && unit <= 0xFF20) ||
      (unit >= 0xFF3B && unit <= 0xFF40) || (unit >= 0xFF5B && unit <= 0xFF65)) {
    return false;  // full-width punctuation
  }
  return true;
}

// For each position, the first at or after it where `is` holds, or the length.
template <class Predicate>
std::vector<size_t> NextWhere(std::u16string_view text, Predicate is) {
  std::vector<size_t> next(text.size() + 1, text.size());
  for (size_t i = text.size(); i-- > 0;) next[i] = is(i) ? i : next[i + 1];
  return next;
}

size_t SkipDigits(std::u16string_view text, size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// What every lazy name shares: the tail that follows it is tried at each position once, for the whole text,
// and a name ends at the first position where its tail matches.
class Scanner {
 public:
  explicit Scanner(std::u16string_view text) : _text(text) {
    const size_t n = text.size();
    _nextSpace = NextWhere(text, [&](size_t i) { return IsSpace(text[i]); });
    _nextSquare = NextWhere(text, [&](size_t i) { return text[i] == u']'; });
    _nextAngle = NextWhere(text, [&](size_t i) { return text[i] == u'>'; });
    std::vector<size_t> wordRun(n + 1, 0);
    for (size_t i = n; i-- > 0;) wordRun[i] = IsWord(text[i]) ? wordRun[i + 1] + 1 : 0;

    _linkTailEnd.assign(n + 1, 0);
    _chatTailEnd.assign(n + 1, 0);
    for (size_t r = 0; r < n; ++r) {
      if (wordRun[r] >= 8 && r + 9 < n && text[r + 8] == u']' && text[r + 9] == u'[') {
        _linkTailEnd[r] = PayloadEnd(r + 10, _nextSquare);
      }
      if (text[r] == u'>' && r + 1 < n && text[r + 1] == u'<')
        _chatTailEnd[r] = PayloadEnd(r + 2, _nextAngle);
    }
    _nextLinkTail = NextWhere(text, [&](size_t i) { return _linkTailEnd[i] != 0; });
    _nextChatTail = NextWhere(text, [&](size_t i) { return _chatTailEnd[i] != 0; });
  }

  void Collect(std::vector<InlineTag>& found) const {
    for (auto match : {&Scanner::MatchLink, &Scanner::MatchEmoji, &Scanner::MatchChat}) {
      for (size_t at = 0; at < _text.size();) {
        InlineTag tag;
        if ((this->*match)(at, tag)) {
          found.push_back(tag);
          at += tag.length;
        } else {
          ++at;
        }
      }
    }
  }

 private:
  // Past the closing character of a payload that starts there, or 0 when white space comes first.
  size_t PayloadEnd(size_t from, const std::vector<size_t>& nextClose) const {
    const size_t close = nextClose[from];
    return close < _text.size() && _nextSpace[from] > close ? close + 1 : 0;
  }

  std::u16string_view Slice(size_t from, size_t to) const { return _text.substr(from, to - from); }

  bool MatchLink(size_t at, InlineTag& tag) const {
    if (_text.substr(at, 2) != u"[-") return false;
    const size_t hash = SkipDigits(_text, at + 2);
    if (hash >= _text.size() || _text[hash] != u'#' || hash + 2 > _text.size()) return false;
    const size_t colour = _nextLinkTail[hash + 2];
    if (colour >= _text.size()) return false;
    const size_t end = _linkTailEnd[colour];
    tag = {at,
           end - at,
           {Slice(at + 1, hash), Slice(hash + 1, colour), Slice(colour, colour + 8),
            Slice(colour + 10, end - 1)}};
    return true;
  }

  bool MatchEmoji(size_t at, InlineTag& tag) const {
    if (_text.substr(at, 2) != u"[#" || at + 3 > _text.size()) return false;
    const size_t close = _nextSquare[at + 3];
    if (close >= _text.size()) return false;
    tag = {at, close + 1 - at, {Slice(at + 2, close), {}, {}, {}}};
    return true;
  }

  bool MatchChat(size_t at, InlineTag& tag) const {
    if (_text[at] != u'<') return false;
    const size_t firstHash = SkipDigits(_text, at + 1);
    if (firstHash >= _text.size() || _text[firstHash] != u'#') return false;
    const size_t secondHash = SkipDigits(_text, firstHash + 1);
    if (secondHash >= _text.size() || _text[secondHash] != u'#' || secondHash + 2 > _text.size())
      return false;
    const size_t tail = _nextChatTail[secondHash + 2];
    if (tail >= _text.size()) return false;
    const size_t end = _chatTailEnd[tail];
    tag = {at,
           end - at,
           {Slice(at + 1, firstHash), Slice(firstHash + 1, secondHash), Slice(secondHash + 1, tail),
            Slice(tail + 2, end - 1)}};
    return true;
  }

  std::u16string_view _text;
  std::vector<size_t> _nextSpace, _nextSquare, _nextAngle;
  std::vector<size_t> _linkTailEnd, _chatTailEnd;  // past the tail that starts there, or 0
  std::vector<size_t> _nextLinkTail, _nextChatTail;
};

}  // namespace

std::vector<InlineTag> FindInlineTags(std::u16string_view text) {
  std::vector<InlineTag> found;
  if (text.empty()) return found;
  Scanner(text).Collect(found);
  std::stable_sort(found.begin(), found.end(),
                   [](const InlineTag& a, const InlineTag& b) { return a.start < b.start; });
  return found;
}

}  // namespace lantern
