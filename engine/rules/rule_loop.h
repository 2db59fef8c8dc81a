#pragma once

// The rule loop: the body of CParser::RunRuleTable, included by
// parser_base.h.
//
// For every rule in order, the scan tries the pattern at each position from
// the table's start where the classes of the rule's first words admit it,
// re-reading the word count before every step (so the insertions and
// deletions of a case move the bound). A match runs the rule's case, or
// applies the replacement when the case does not exist; the scan then goes
// on after the match, so matches of one rule never overlap. A case may end
// the rule's scan, or the whole table (with no rebuild after it: the case
// has done its own). After each rule's scan, a set rebuild flag rebuilds
// the view.
// Since every replacement clears the flag first, the flag seen then is that
// of the rule's last replacement (and of what a case set): words that an
// earlier match deleted stay in the view with the blank class until the
// next rebuild.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

template <class Cases>
void CParser::RunRuleTable(std::span<const RuleRow> rows, const RuleScan& scan, Cases&& cases) {
  // Where the rows may start. Only a match (its case or replacement) and a
  // rebuild change the class string, so the starts follow it after those
  // alone. With the table's index, in a sentence of up to
  // TableStarts::kMaxEntries entries, the rows that may start at each
  // position come from the index and are brought up to date over the
  // stretch an edit changed; without, the candidate starts of a row come
  // from the class positions. After a match in the row (or in a longer
  // sentence) every position is tried with the row's prefix.
  auto bound = [&] { return scan.throughLast ? word_count : word_count - 1; };
  zq::rules::ClassPositions positions;
  zq::rules::ClassPositions::Starts candidates;
  // The position after i to try: the next candidate while the row's
  // candidates hold, else simply the next one.
  auto next = [&](short i, bool useCandidates) {
    if (!useCandidates) return static_cast<short>(i + 1);
    const int after = candidates.After(i);
    return static_cast<short>(after >= 0 ? after : bound());
  };
  // The rows that may match at all, from the index, while the classes
  // stand.
  constexpr int kIndexWords = 8;
  const RuleRowIndex* index =
      scan.index != nullptr && scan.index->Words() <= kIndexWords && scan.index->Indexes(rows) ? scan.index : nullptr;
  std::uint64_t possible[kIndexWords] = {};
  TableStarts starts(index);
  bool indexed = false;  // the starts of the index hold for the class string
  bool gathered = false;
  bool changed = true;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (changed) {
      indexed = starts.Usable(word_count);
      if (indexed) {
        starts.Sync(cls_string, word_count, scan.start, bound());
      } else {
        starts.Reset();
        gathered = positions.Gather(cls_string, word_count);
        if (index != nullptr) {
          for (int w = 0; w < index->Words(); ++w) possible[w] = 0;
          positions.ForEachClass([&](unsigned char c) {
            const std::uint64_t* rowsOf = index->RowsOf(c);
            for (int w = 0; w < index->Words(); ++w) possible[w] |= rowsOf[w];
          });
        }
      }
      changed = false;
    }
    if (indexed && !rebuild && r < index->End() && !starts.Any(r)) {
      // No start for this row and no rebuild after it: on to the next row
      // that may start (or the table's end), without a look at the rows
      // between (their records are large, the sets of the index small).
      r = std::min(starts.NextAny(r + 1), index->End()) - 1;
      continue;
    }
    // With the index, the row's record is read only when it matches.
    if (index != nullptr ? r >= index->End() : rows[r].pattern == nullptr) break;
    bool matched = false;
    short i = scan.start;
    // The candidates of the index lie below `limit`.
    int limit = 0;
    auto nextIndexed = [&](int after) {
      const int p = starts.Next(r, after, limit);
      return static_cast<short>(p < limit ? p : bound());
    };
    if (indexed) {
      limit = starts.Any(r) ? std::min(starts.RowLimit(r), static_cast<int>(bound())) : 0;
      i = nextIndexed(scan.start - 1);
    } else if (index != nullptr && ((possible[r / 64] >> (r % 64)) & 1) == 0) {
      i = bound();
    } else if (gathered) {
      positions.Candidates(rows[r].prefix, scan.start, bound(), candidates);
      const int first = candidates.After(scan.start - 1);
      i = static_cast<short>(first >= 0 ? first : bound());
    }
    while (i < bound()) {
      const short end = index != nullptr
                            ? MatchIndexedRow(words, cls_string, i, word_count, *index, r, indexed && !matched)
                            : MatchRow(words, cls_string, i, word_count, rows[r]);
      if (end == 0) {
        i = indexed && !matched ? nextIndexed(i) : next(i, gathered && !matched);
        continue;
      }
      const RuleRow& row = rows[r];
      changed = matched = true;
      RuleMatch m{i, end, end};
      bool handled = row.action != 0 && cases(row, m);
      if (!handled) ApplyReplacement(words, cls_string, i, end, row.pattern, row.replacement);
      if (m.endTable) return;
      if (m.stop) break;
      // The scan always moves on: an empty pattern "ends" before its start.
      i = static_cast<short>(m.resume >= i ? m.resume + 1 : i + 1);
    }
    if (rebuild) {
      RebuildSentence();
      changed = true;
    }
  }
}

// The word table loop of the post-transfer passes out of Russian: each rule
// over every start; a match runs its case, or else applies the row's
// replacement (when it has one) and rebuilds at once when that deleted a
// word; the scan goes on at the next position, so the matches of a rule may
// overlap; a case goes on after the match unless it says otherwise. No
// rebuild between the rules.
template <class Cases>
void CFromRuParser::RuRunWordTable(std::span<const RuleRow> rows, Cases&& cases) {
  RowStarts starts(rows);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const RuleRow& row = rows[r];
    if (row.pattern == nullptr) break;
    starts.Sync(cls_string, word_count);
    if (!starts.Any(r)) continue;
    short i = 0;
    while (i < word_count - 1) {
      const short end = starts.May(r, i) ? MatchRow(words, cls_string, i, word_count, starts, r) : 0;
      if (end == 0) {
        ++i;
        continue;
      }
      RuleMatch m{i, end, end};
      if (row.action == 0 || !cases(row, m)) {
        if (row.replacement != nullptr) ApplyReplacement(words, cls_string, i, end, row.pattern, row.replacement);
        if (rebuild) RebuildSentence();
        m.resume = i;
      }
      if (m.stop) break;
      i = static_cast<short>(m.resume >= i ? m.resume + 1 : i + 1);
      starts.Sync(cls_string, word_count);
    }
  }
}
