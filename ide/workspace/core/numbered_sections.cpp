/*
 * Collects the numbers of prefixed section names by filtering on the prefix, parsing the rest
 * strictly, then sorting and removing duplicates.
 */
#include "numbered_sections.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace kvo {
namespace {

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// The number after the prefix, or -1 when the rest is not a canonical
// decimal number that fits an int.
int NumberAfter(const std::string& s, size_t at) {
  // Rejects "Config" (nothing follows) and "Config03" (leading zero) but lets "Config0" through.
  if (at >= s.size() || (s[at] == '0' && at + 1 < s.size())) return -1;
  long long n = 0;
  for (size_t i = at; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    n = n * 10 + (s[i] - '0');
    // Checked after each digit, so n stays small enough that the next n * 10 cannot overflow.
    if (n > INT_MAX) return -1;
  }
  return static_cast<int>(n);
}

}  // namespace

std::vector<int> NumberedSections(const IniFile& ini, const std::string& prefix) {
  std::vector<int> numbers;
  for (const std::string& name : ini.SectionNames()) {
    if (!StartsWithNoCase(name, prefix)) continue;
    int n = NumberAfter(name, prefix.size());
    if (n >= 0) numbers.push_back(n);
  }
  std::sort(numbers.begin(), numbers.end());
  // Config3 and CONFIG3 both yield 3; unique needs the sort above to bring them together.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace kvo
