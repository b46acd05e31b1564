#include "symbols.h"

#include <array>
#include <deque>
#include <unordered_map>

#include "debug_records.h"
#include "scanner.h"

namespace {

// Keywords are unique, so a plain map finds them; their bucket order is
// never visible.
std::unordered_map<std::string, const KeywordRecord*> keyword_table;

// Symbols: records live in a deque (stable addresses, freed with the next
// run). The object file numbers symbols by byte-sum bucket, newest first, so
// every bucket keeps its symbols in creation order; the map only speeds up the
// lookup, which a 256-bucket chain would make quadratic for big sources.
std::deque<SymbolRecord> symbol_store;
std::array<std::vector<SymbolRecord*>, 256> symbol_buckets;
std::unordered_map<std::string, SymbolRecord*> symbol_index;
std::vector<SymbolRecord*> creation_order;
SymbolRecord* dot = nullptr;

std::deque<AreaRecord> area_store;
std::vector<AreaRecord*> area_order;  // by index
std::unordered_map<std::string, AreaRecord*> area_index;  // names are unique

std::string first_32(const std::string& name) { return name.substr(0, kMaxNameLength); }

SymbolRecord* insert_symbol(const std::string& name) {
  SymbolRecord& sym = symbol_store.emplace_back();
  sym.name = first_32(name);
  symbol_buckets[name_hash(sym.name, 255)].push_back(&sym);
  symbol_index.emplace(sym.name, &sym);
  creation_order.push_back(&sym);
  return &sym;
}

}  // namespace

unsigned name_hash(const std::string& name, unsigned mask) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < name.size() && i < kMaxNameLength; ++i)
    sum += static_cast<unsigned char>(name[i]);
  return sum & mask;
}

std::string lowercase_name(const std::string& name) {
  std::string lower = first_32(name);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

void init_tables() {
  keyword_table.clear();
  for (const KeywordRecord& k : directive_table) keyword_table.emplace(k.name, &k);
  for (const KeywordRecord& k : instruction_table) keyword_table.emplace(k.name, &k);

  symbol_store.clear();
  for (auto& bucket : symbol_buckets) bucket.clear();
  symbol_index.clear();
  creation_order.clear();
  dot = insert_symbol(".");
  dot->type = sym_defined;
  dot->flags = sym_last_predefined;

  area_store.clear();
  area_order.clear();
  area_index.clear();
  AreaRecord& text = area_store.emplace_back();
  text.name = "text";
  area_order.push_back(&text);
  area_index.emplace(text.name, &text);
  dot->area = &text;
}

const KeywordRecord* find_keyword(const std::string& name) {
  auto it = keyword_table.find(lowercase_name(name));
  return it == keyword_table.end() ? nullptr : it->second;
}

SymbolRecord* find_or_add_symbol(const std::string& name) {
  auto it = symbol_index.find(first_32(name));
  if (it != symbol_index.end()) return it->second;
  return insert_symbol(name);
}

AreaRecord* find_area(const std::string& name) {
  auto it = area_index.find(first_32(name));
  return it == area_index.end() ? nullptr : it->second;
}

AreaRecord* create_area(const std::string& name, std::uint32_t flags) {
  AreaRecord& area = area_store.emplace_back();
  area.name = first_32(name);
  area.index = area_order.back()->index + 1;
  area.flags = flags;
  area_order.push_back(&area);
  area_index.emplace(area.name, &area);
  return &area;
}

const std::vector<AreaRecord*>& areas_by_index() { return area_order; }

std::uint32_t area_count() { return area_order.back()->index + 1; }

void globalize_undefined() {
  for (SymbolRecord* sym : creation_order)
    if (sym->type == sym_undefined) sym->flags |= sym_global;
}

std::uint32_t count_globals() {
  std::uint32_t count = 0;
  for (SymbolRecord* sym : creation_order)
    if (sym->flags & sym_global) ++count;
  return count;
}

std::vector<SymbolRecord*> symbols_in_table_order() {
  std::vector<SymbolRecord*> order;
  order.reserve(creation_order.size());
  for (const auto& bucket : symbol_buckets)
    order.insert(order.end(), bucket.rbegin(), bucket.rend());
  return order;
}

const std::vector<SymbolRecord*>& all_symbols() { return creation_order; }

SymbolRecord* dot_symbol() { return dot; }
