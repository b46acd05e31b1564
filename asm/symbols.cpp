#include "symbols.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory_resource>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "debug_records.h"
#include "page_buffer.h"
#include "scanner.h"

namespace {

std::uint64_t byte_at(const char* p, std::size_t i, int shift) {
  return std::uint64_t{static_cast<unsigned char>(p[i])} << shift;
}

// Four bytes, the first lowest, whatever the machine's byte order (the
// compiler makes one load of it where that order is the machine's).
std::uint64_t four_bytes(const char* p) {
  return byte_at(p, 0, 0) | byte_at(p, 1, 8) | byte_at(p, 2, 16) | byte_at(p, 3, 24);
}

// The n bytes at p (1 to 8) in one integer, read without a loop and without
// reading past them: two overlapping 4-byte reads cover 4 to 8 bytes, the
// first, middle and last byte 1 to 3. Different bytes of the same count
// give different integers, whose bytes above the n-th (above the third for
// fewer) are 0.
inline std::uint64_t packed_bytes(const char* p, std::size_t n) {
  if (n >= 4) return four_bytes(p) | four_bytes(p + n - 4) << (8 * (n - 4));
  return byte_at(p, 0, 0) | byte_at(p, n / 2, 8) | byte_at(p, n - 1, 16);
}

// Keywords: a fixed open-addressing table, filled once. Every statement looks
// up its keyword. No keyword is longer than 8 characters, so a name's bytes,
// letter case folded, fit in one 64-bit key: hashing is a multiplication and
// a comparison two integer compares, with no lowered copy of the name.
class KeywordIndex {
 public:
  KeywordIndex() {
    for (const KeywordRecord& k : directive_table) insert(k);
    for (const KeywordRecord& k : instruction_table) insert(k);
  }

  const KeywordRecord* find(std::string_view name) const {
    // Also true of a longer name's first 32 characters: they are no keyword.
    if (name.empty() || name.size() > kMaxKeywordLength) return nullptr;
    const std::uint64_t key = folded_key(name);
    for (std::size_t i = slot_hash(key);; i = (i + 1) & kMask) {
      const Slot& slot = slots_[i];
      if (slot.key == key && slot.length == name.size()) return slot.keyword;
      if (slot.keyword == nullptr) return nullptr;
    }
  }

 private:
  static constexpr std::size_t kMaxKeywordLength = 8;
  static constexpr int kSlotBits = 9;  // 512 slots, over twice the keywords
  static constexpr std::size_t kMask = (std::size_t{1} << kSlotBits) - 1;
  struct Slot {
    std::uint64_t key = 0;
    std::size_t length = 0;  // 0: empty
    const KeywordRecord* keyword = nullptr;
  };

  // A-Z turned into a-z in all eight bytes at once: a byte's high bit is set
  // in at_least_a when its low 7 bits are 'A' or more, in above_z when they
  // are past 'Z' (no sum carries into the next byte); only bytes below 0x80
  // are letters.
  static std::uint64_t folded_key(std::string_view name) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    const std::uint64_t bytes = packed_bytes(name.data(), name.size());
    const std::uint64_t low7 = bytes & (kOnes * 0x7F);
    const std::uint64_t at_least_a = low7 + kOnes * (0x80 - 'A');
    const std::uint64_t above_z = low7 + kOnes * (0x80 - 'Z' - 1);
    const std::uint64_t upper = at_least_a & ~above_z & ~bytes & (kOnes * 0x80);
    return bytes | upper >> 2;  // 0x80 >> 2 is the case bit 0x20
  }

  static std::size_t slot_hash(std::uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
  }

  // The first record of a name is the one found.
  void insert(const KeywordRecord& k) {
    const std::string_view name = k.name;
    if (name.empty() || name.size() > kMaxKeywordLength) throw std::logic_error("bad keyword");
    if (find(name)) return;
    const std::uint64_t key = folded_key(name);
    std::size_t i = slot_hash(key);
    while (slots_[i].keyword) i = (i + 1) & kMask;
    slots_[i] = Slot{key, name.size(), &k};
  }

  std::array<Slot, kMask + 1> slots_{};
};

// Built before main: the keyword tables it reads are constants, set up
// before any code runs. A namespace-scope object spares every lookup the
// check a function-local static needs.
const KeywordIndex keyword_index;

// Symbols: records live in a deque (stable addresses, freed with the next
// run). The object file numbers symbols by byte-sum bucket, newest first, so
// every bucket keeps its symbols in creation order; a second index by a
// well-spread hash makes the lookup fast, which 256 byte-sum chains would
// make quadratic for big sources. The index is open addressing over the
// records (no node per symbol), doubled before it is half full.
class SymbolIndex {
 public:
  explicit SymbolIndex(std::pmr::memory_resource* memory) : slots_(kInitialSlots, memory) {}

  // What a lookup compares first, one integer: the name's length in the top
  // byte and its first 7 bytes below it. Names of up to 7 characters, most
  // labels, are equal exactly when their keys are; longer ones are then
  // compared in full.
  static std::uint64_t key_of(std::string_view name) {
    if (name.empty()) return 0;
    const std::uint64_t bytes = packed_bytes(name.data(), std::min(name.size(), kPackedBytes));
    return bytes | static_cast<std::uint64_t>(name.size()) << 56;
  }

  void clear() {
    slots_.assign(kInitialSlots, Slot{});
    shift_ = 64 - kInitialSlotBits;
    count_ = 0;
  }

  SymbolRecord* find(std::string_view name, std::uint64_t key) const {
    return slots_[slot_of(name, key)].symbol;
  }

  // find for a name of up to kPackedBytes characters, which its key tells
  // apart: a loop that calls nothing, so the lookup saves no registers.
  SymbolRecord* find_short(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home_slot_of_key(key);; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (!slot.symbol || slot.key == key) return slot.symbol;
    }
  }

  static constexpr std::size_t kPackedBytes = 7;

  void insert(SymbolRecord* sym, std::uint64_t key) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    slots_[slot_of(sym->name, key)] = Slot{key, sym};
    ++count_;
  }

 private:
  static constexpr int kInitialSlotBits = 10;
  static constexpr std::size_t kInitialSlots = std::size_t{1} << kInitialSlotBits;
  struct Slot {
    std::uint64_t key = 0;
    SymbolRecord* symbol = nullptr;
  };

  // The key spread by a multiplication; a longer name's further bytes are
  // mixed in first, so that names differing only there (L_long_1,
  // L_long_2, ...) spread over the table too.
  std::size_t home_slot(std::string_view name, std::uint64_t key) const {
    std::uint64_t h = key;
    for (std::size_t i = kPackedBytes; i < name.size(); ++i)
      h = (h ^ static_cast<unsigned char>(name[i])) * 0x100000001B3ull;
    return home_slot_of_key(h);
  }
  std::size_t home_slot_of_key(std::uint64_t h) const {
    return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  // The slot holding name, or the empty slot where it belongs.
  std::size_t slot_of(std::string_view name, std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home_slot(name, key);; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (!slot.symbol) return i;
      if (slot.key == key && (name.size() <= kPackedBytes || slot.symbol->name == name)) return i;
    }
  }

  void grow() {
    std::pmr::vector<Slot> old(slots_.size() * 2, slots_.get_allocator());
    old.swap(slots_);
    --shift_;
    for (const Slot& slot : old)
      if (slot.symbol) slots_[slot_of(slot.symbol->name, slot.key)] = slot;
  }

  std::pmr::vector<Slot> slots_;
  int shift_ = 64 - kInitialSlotBits;  // keeps the hash's top bits: log2 of the slots
  std::size_t count_ = 0;
};


// Areas are few; the map's keys view the names held in the records.
std::deque<AreaRecord> area_store;
std::vector<AreaRecord*> area_order;  // by index
std::unordered_map<std::string_view, AreaRecord*> area_index;  // names are unique

// Temporary labels of all labels in one open-addressing table: slots hold
// the position of an entry (plus 1; 0 is empty), entries are kept in the
// order made. A label found stays where it is until the next one is added.
class TempLabelTable {
 public:
  explicit TempLabelTable(std::pmr::memory_resource* memory)
      : entries_(memory), slots_(kInitialSlots, memory) {}

  void clear() {
    entries_.clear();
    slots_.assign(kInitialSlots, 0);
    shift_ = 64 - kInitialSlotBits;
  }

  TempLabel* find(const SymbolRecord* owner, std::uint32_t number) {
    const std::uint32_t at = slots_[slot_of(owner, number)];
    return at == 0 ? nullptr : &entries_[at - 1].label;
  }

  void add(const SymbolRecord* owner, const TempLabel& label) {
    if (2 * (entries_.size() + 1) > slots_.size()) grow();
    entries_.push_back({owner, label});
    slots_[slot_of(owner, label.number)] = static_cast<std::uint32_t>(entries_.size());
  }

 private:
  static constexpr int kInitialSlotBits = 8;
  static constexpr std::size_t kInitialSlots = std::size_t{1} << kInitialSlotBits;
  struct Entry {
    const SymbolRecord* owner;
    TempLabel label;
  };

  // The slot holding (owner, number), or the empty one where it belongs.
  std::size_t slot_of(const SymbolRecord* owner, std::uint32_t number) const {
    const std::uint64_t key = reinterpret_cast<std::uintptr_t>(owner) ^ std::uint64_t{number} << 40;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);;
         i = (i + 1) & mask) {
      const std::uint32_t at = slots_[i];
      if (at == 0) return i;
      const Entry& entry = entries_[at - 1];
      if (entry.owner == owner && entry.label.number == number) return i;
    }
  }

  void grow() {
    slots_.assign(slots_.size() * 2, 0);
    --shift_;
    for (std::size_t i = 0; i < entries_.size(); ++i)
      slots_[slot_of(entries_[i].owner, entries_[i].label.number)] = static_cast<std::uint32_t>(i + 1);
  }

  std::pmr::vector<Entry> entries_;
  std::pmr::vector<std::uint32_t> slots_;
  int shift_ = 64 - kInitialSlotBits;
};

// The symbol tables of a run. Their memory comes from room of their own,
// made for the run from the source's size: a big source's tables then sit
// on huge pages instead of costing the kernel a fault for every page the
// heap grows by (their room used up, they go on on the heap).
struct SymbolTables {
  explicit SymbolTables(std::pmr::memory_resource* memory)
      : store(memory), index(memory), order(memory), temp_labels(memory) {
    for (auto& bucket : buckets) bucket = std::pmr::vector<SymbolRecord*>(memory);
  }
  std::pmr::deque<SymbolRecord> store;
  std::array<std::pmr::vector<SymbolRecord*>, 256> buckets;
  SymbolIndex index;
  std::pmr::vector<SymbolRecord*> order;  // creation order
  TempLabelTable temp_labels;
};
PageBuffer table_room;
std::optional<std::pmr::monotonic_buffer_resource> table_memory;
std::optional<SymbolTables> tables;

void make_tables(std::size_t source_size) {
  tables.reset();
  table_memory.reset();
  // Some 150 bytes a symbol (with what the tables leave behind as they
  // grow): a source with a label on every line of 20 characters or so
  // needs about 8 times its size. Room never touched costs nothing.
  table_room.reserve(8 * source_size + 64 * 1024, 0);
  table_memory.emplace(table_room.data(), table_room.capacity(), std::pmr::new_delete_resource());
  tables.emplace(&*table_memory);
}

std::string_view first_32(std::string_view name) { return name.substr(0, kMaxNameLength); }

SymbolRecord* insert_symbol(std::string_view name, std::uint64_t key) {
  SymbolRecord& sym = tables->store.emplace_back();
  sym.name = name;
  tables->buckets[name_hash(sym.name, 255)].push_back(&sym);
  tables->index.insert(&sym, key);
  tables->order.push_back(&sym);
  return &sym;
}

}  // namespace

unsigned name_hash(std::string_view name, unsigned mask) {
  unsigned sum = 0;
  for (const char c : first_32(name)) sum += static_cast<unsigned char>(c);
  return sum & mask;
}

void init_tables(std::size_t source_size) {
  make_tables(source_size);
  SymbolRecord* dot = insert_symbol(".", SymbolIndex::key_of("."));
  symbols_detail::dot = dot;
  dot->type = sym_defined;
  dot->flags = sym_last_predefined;

  area_index.clear();
  area_order.clear();
  area_store.clear();
  AreaRecord& text = area_store.emplace_back();
  text.name = "text";
  area_order.push_back(&text);
  area_index.emplace(text.name, &text);
  dot->area = &text;
}

TempLabel* find_temp_label(const SymbolRecord* owner, std::uint32_t number) {
  return tables->temp_labels.find(owner, number);
}

void add_temp_label(const SymbolRecord* owner, const TempLabel& label) {
  tables->temp_labels.add(owner, label);
}

const KeywordRecord* find_keyword(std::string_view name) { return keyword_index.find(name); }

namespace {

[[gnu::noinline]] SymbolRecord* find_or_add_long_symbol(std::string_view name, std::uint64_t key) {
  if (SymbolRecord* sym = tables->index.find(name, key)) return sym;
  return insert_symbol(name, key);
}

}  // namespace

SymbolRecord* find_or_add_symbol(std::string_view name) {
  name = first_32(name);
  const std::uint64_t key = SymbolIndex::key_of(name);
  // Every call here is the last step: the common lookup, of a short name,
  // runs with no registers to save.
  if (name.size() > SymbolIndex::kPackedBytes) return find_or_add_long_symbol(name, key);
  if (SymbolRecord* sym = tables->index.find_short(key)) return sym;
  return insert_symbol(name, key);
}

AreaRecord* find_area(std::string_view name) {
  auto it = area_index.find(first_32(name));
  return it == area_index.end() ? nullptr : it->second;
}

AreaRecord* create_area(std::string_view name, std::uint32_t flags) {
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
  for (SymbolRecord* sym : tables->order)
    if (sym->type == sym_undefined) sym->flags |= sym_global;
}

std::uint32_t count_globals() {
  std::uint32_t count = 0;
  for (SymbolRecord* sym : tables->order)
    if (sym->flags & sym_global) ++count;
  return count;
}

std::vector<SymbolRecord*> symbols_in_table_order() {
  std::vector<SymbolRecord*> order;
  order.reserve(tables->order.size());
  for (const auto& bucket : tables->buckets)
    order.insert(order.end(), bucket.rbegin(), bucket.rend());
  return order;
}

std::span<SymbolRecord* const> all_symbols() { return tables->order; }

std::pmr::memory_resource* table_memory_resource() { return &*table_memory; }

SymbolRecord* symbols_detail::dot = nullptr;
