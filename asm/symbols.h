// Keywords, symbols, temporary labels and areas: their records, the tables
// that hold them and the lookups.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <span>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct DebugFile;  // debug_records.h

// Kind of a keyword. Directive kinds are small numbers; instruction kinds are
// the InstructionClass letters '<' (60) to 'I' (73).
enum KeywordKind : std::uint8_t {
  kind_byte = 5,
  kind_word = 6,
  kind_ascii = 7,
  kind_asciz = 8,
  kind_block = 9,
  kind_include = 10,
  kind_area = 11,
  kind_area_attribute = 12,
  kind_globl = 14,
  kind_if = 18,
  kind_else = 19,
  kind_endif = 20,
  kind_even = 21,
  kind_odd = 22,
  kind_org = 24,
  kind_module = 25,
  kind_text = 30,
  kind_data = 31,
  kind_dbfile = 100,
  kind_dbline = 101,
  kind_dbfunc = 102,
  kind_dbsfunc = 103,
};

// Instruction classes: operand syntax and encoding of a mnemonic.
enum InstructionClass : std::uint8_t {
  class_inherent = '<',
  class_inherent_y = '=',
  class_stack = '>',
  class_branch = '?',
  class_read_modify_write = '@',
  class_general = 'A',
  class_accumulator = 'B',
  class_word = 'C',
  class_jump = 'D',
  class_index_x = 'E',
  class_index_y = 'F',
  class_compare_d = 'G',
  class_bit = 'H',
  class_bit_branch = 'I',
};

struct KeywordRecord {
  const char* name;    // lower case
  std::uint8_t kind;   // KeywordKind or InstructionClass
  std::uint32_t value; // unit size, area flag bits or base opcode
};

extern const KeywordRecord directive_table[26];
extern const KeywordRecord instruction_table[160];

// Register codes share one number space with the operand modes (35-39).
enum RegisterCode : std::uint8_t {
  reg_a = 30,
  reg_b = 31,
  reg_d = 32,
  reg_x = 33,
  reg_y = 34,
};
struct RegisterName {
  const char* name;
  std::uint8_t code;
};
extern const RegisterName register_table[5];  // a, b, d, x, y: search order

// Symbol types and flags.
constexpr std::uint8_t sym_undefined = 0;
constexpr std::uint8_t sym_defined = 1;
constexpr std::uint8_t sym_global = 0x01;
constexpr std::uint8_t sym_assigned = 0x02;
constexpr std::uint8_t sym_defined_twice = 0x04;
constexpr std::uint8_t sym_last_predefined = 0x08;

constexpr std::uint8_t temp_defined_twice = 0x04;

// Area flags: abs adds 0x0C; 0x08 allows .org.
constexpr std::uint32_t area_flag_org_allowed = 0x08;

struct AreaRecord;

struct TempLabel {
  std::uint32_t number = 0;  // kept whole (32 bits), so 256$ and 0$ differ
  std::uint8_t flags = 0;
  AreaRecord* area = nullptr;
  std::uint32_t value = 0;
};

struct SymbolRecord {
  // What a lookup and an expression read comes first, in one cache line.
  std::string name;  // at most 32 characters
  std::uint8_t type = sym_undefined;
  std::uint8_t flags = 0;
  AreaRecord* area = nullptr;  // none: absolute (external when undefined+global)
  std::uint32_t number = 0;    // symbol number in the object file
  std::uint32_t value = 0;     // 32-bit pattern; signed where a range matters
};

// Temporary labels, by the label that owns them and their number (a number
// occurs once per label: a second definition only marks the first). One
// table holds them all: most labels own none or one, and a table of its own
// for each would cost far more than its contents.
TempLabel* find_temp_label(const SymbolRecord* owner, std::uint32_t number);
void add_temp_label(const SymbolRecord* owner, const TempLabel& label);

struct AreaRecord {
  std::string name;  // at most 32 characters, case-sensitive
  std::uint32_t index = 0;
  std::uint32_t location = 0;  // saved location counter
  // The highest location reached in the pass: at the end of pass 1 the
  // area's size. A move back leaves the bytes above in the module.
  std::uint32_t size = 0;
  std::uint32_t flags = 0;
  // Debug records of the area (made in pass 1, see debug_records.h): files
  // from .dbfile in creation order (the last is the current one), and the
  // source records of -g, newest first.
  std::vector<std::shared_ptr<DebugFile>> debug_files;
  std::vector<std::shared_ptr<DebugFile>> source_records;
};

// Byte-sum hash of the first 32 characters, AND mask. Fixes the symbol order
// of the object file.
unsigned name_hash(std::string_view name, unsigned mask);

// Once per run, before the first pass: keywords, the dot symbol, area "text".
// Drops every symbol and area of an earlier run. The source's size gives
// the tables room to start with.
void init_tables(std::size_t source_size = 0);

// Letter case ignored (ASCII only), 32 characters compared.
const KeywordRecord* find_keyword(std::string_view name);
// Case-sensitive, 32 characters compared; creates an undefined symbol.
SymbolRecord* find_or_add_symbol(std::string_view name);
// Case-sensitive, 32 characters compared.
AreaRecord* find_area(std::string_view name);
// New area: name cut to 32 characters, index of the newest area + 1.
AreaRecord* create_area(std::string_view name, std::uint32_t flags);
// Areas in index order ("text" first).
const std::vector<AreaRecord*>& areas_by_index();
// Number of areas: the newest index + 1.
std::uint32_t area_count();

// Before pass 1: every still undefined symbol becomes global (an external).
void globalize_undefined();
std::uint32_t count_globals();
// Every symbol in object-file order: buckets 0 to 255, newest first within a
// bucket (the dot symbol last in its bucket).
std::vector<SymbolRecord*> symbols_in_table_order();
// Every symbol in creation order (for checks that need no particular order).
std::span<SymbolRecord* const> all_symbols();
// Memory for other tables of the run that grow with its symbols; valid
// until the next init_tables.
std::pmr::memory_resource* table_memory_resource();

// The dot symbol: its value is the location counter, its area the current area.
// Read for every byte emitted, so the accessors are inline.
namespace symbols_detail {
extern SymbolRecord* dot;
}
inline SymbolRecord* dot_symbol() { return symbols_detail::dot; }
inline std::uint32_t location_counter() { return dot_symbol()->value; }
inline void set_location_counter(std::uint32_t v) { dot_symbol()->value = v; }
inline AreaRecord* current_area() { return dot_symbol()->area; }
