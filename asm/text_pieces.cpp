/*
 * Gathers text in a fixed buffer and hands it on in order, between a reset and a take.
 */
#include "text_pieces.h"

#include <cstring>

void TextPieces::reset(Writer writer) {
  writer_ = std::move(writer);
  kept_.clear();
  size_ = 0;
}

void TextPieces::pass_on() {
  const std::string_view piece(text_, size_);
  if (writer_) writer_(piece);
  else kept_.append(piece);
  size_ = 0;
}

void TextPieces::append(std::string_view text) {
  if (text.size() > sizeof text_ - size_) {
    // Pending text goes first to keep the order; after that, up to kPiece characters fit in the
    // empty buffer.
    pass_on();
    // Longer than the room: straight on, behind what was pending.
    if (text.size() > kPiece) {
      if (writer_) writer_(text);
      else kept_.append(text);
      return;
    }
  }
  std::memcpy(text_ + size_, text.data(), text.size());
  size_ += text.size();
  if (size_ >= kPiece) pass_on();
}

std::string TextPieces::take() {
  if (size_ != 0) pass_on();
  if (!writer_) return std::move(kept_);
  writer_ = nullptr;
  return {};
}
