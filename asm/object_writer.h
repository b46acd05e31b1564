// The object file: header, module, symbol and area lines written at the start
// of the last pass, then text (T) and relocation (R) line pairs as code is
// emitted. The emit operations are the only way bytes reach the module.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct ExprValue;
struct AreaRecord;
struct SymbolRecord;

// Relocation mode bits of an R entry; also the field kinds of emit_byte_expr.
constexpr std::uint8_t reloc_byte = 0x01;
constexpr std::uint8_t reloc_symbol = 0x02;
constexpr std::uint8_t reloc_pcrel = 0x04;
constexpr std::uint8_t reloc_byte_as_word = 0x08;
constexpr std::uint8_t reloc_index_offset = 0x10;
constexpr std::uint8_t reloc_direct_page = 0x20;

// Every pass: location counter + 1 (or + 2). Last pass: the bytes go to the
// T/R buffers and to the listing bytes of the line.
void emit_byte(std::uint32_t value);
// The same as emit_byte for each of the bytes in turn.
void emit_bytes(const std::uint8_t* bytes, std::size_t count);
// field_kind: 0, reloc_pcrel, reloc_index_offset or reloc_direct_page.
void emit_byte_expr(const ExprValue& expression, std::uint8_t field_kind);
void emit_word_expr(const ExprValue& expression, std::uint8_t field_kind);
// Ends the pending T/R pair (last pass). Called before every move of the
// location counter that is not an emission, and by every area switch.
void flush_pending_records();
// Every other move of the location counter (a reservation, an alignment,
// .org, an assignment to "."): the area's size keeps the highest location
// it reached, and a move that leaves room past the 64 KiB an area can hold
// is reported like a byte emitted there.
void move_location_counter(std::uint32_t to);

// Start of the last pass: XH, H, M, S and A lines (with each area's debug
// lines through write_debug_records).
void write_object_header();

// Appends text to the object file (used by the debug-record writer).
void object_write(std::string_view text);
// Room for the object text to come (a hint).
void reserve_object_text(std::size_t size);
// Hands the object file's text over at the end of a run; with a writer (see
// reset_object_writer), passes the rest on and returns nothing.
std::string take_object_text();
// New run: empty text and buffers; the text goes to writer in pieces as it
// is made, or, without one, is kept whole until take_object_text.
void reset_object_writer(std::function<void(std::string_view)> writer);
