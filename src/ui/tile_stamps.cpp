/*
 * Keeps a stamp of the last change tick for each 64 x 8 tile of a picture. It also records, for
 * each other picture, the tick at which the two were last made equal. Equalize compares both
 * sides' stamps with that tick and moves only the newer tiles. A shared static tick orders all
 * changes, and a reset or assignment ends every recorded pairing.
 */
#include "ui/tile_stamps.h"

#include <algorithm>

namespace kx {

// This starts at 1, so each fresh stamp is above the 0 that EqualSince gives for an unknown
// pairing. Every tile then moves.
std::uint64_t TileStamps::tick_ = 1;
std::uint64_t TileStamps::lastId_ = 0;

TileStamps::TileStamps() : id_(++lastId_) {}

TileStamps::TileStamps(const TileStamps& o)
    : id_(++lastId_), resets_(o.resets_), across_(o.across_), down_(o.down_) {
  // Gathered columns are stamped first so the copied stamps include them. The fresh id matches no
  // recorded twin.
  o.StampPending();
  stamps_ = o.stamps_;
}

TileStamps& TileStamps::operator=(const TileStamps& o) {
  if (this == &o) return *this;
  o.StampPending();
  pending_ = {};
  across_ = o.across_, down_ = o.down_, stamps_ = o.stamps_;
  ChangedAll();
  ++resets_;  // the pairings this picture had no longer hold
  return *this;
}

void TileStamps::Reset(int width, int height) {
  // A zero size counts as one pixel. For example, 481 x 481 gives (480 >> 6) + 1 = 8 tiles across
  // and (480 >> 3) + 1 = 61 tiles down.
  across_ = ((std::max(width, 1) - 1) >> kColsLog2) + 1;
  down_ = ((std::max(height, 1) - 1) >> kRowsLog2) + 1;
  stamps_.assign(std::size_t(across_) * down_, tick_);
  pending_ = {};
  ++resets_;
}

void TileStamps::StampPending() const {
  if (pending_.tx < 0) return;
  const int top = std::max(pending_.y1, 0) >> kRowsLog2;
  const int bottom = std::min(pending_.y2 >> kRowsLog2, down_ - 1);
  if (pending_.tx < across_) {
    for (int ty = top; ty <= bottom; ++ty) {
      std::uint64_t& s = stamps_[std::size_t(ty) * across_ + pending_.tx];
      // This uses max, so a tile stamped later elsewhere keeps its newer stamp.
      s = std::max(s, pending_.now);
    }
  }
  pending_ = {};
}

void TileStamps::ChangedRect(int x1, int y1, int x2, int y2) {
  const int left = std::max(x1, 0) >> kColsLog2, right = std::min(x2 >> kColsLog2, across_ - 1);
  const int top = std::max(y1, 0) >> kRowsLog2, bottom = std::min(y2 >> kRowsLog2, down_ - 1);
  for (int ty = top; ty <= bottom; ++ty) {
    for (int tx = left; tx <= right; ++tx) stamps_[std::size_t(ty) * across_ + tx] = tick_;
  }
}

void TileStamps::ChangedAll() {
  std::fill(stamps_.begin(), stamps_.end(), tick_);
}

std::uint64_t TileStamps::EqualSince(const TileStamps& other) const {
  for (const Twin& t : twins_) {
    // A pairing counts only while neither picture has been reset since it was recorded.
    if (t.id == other.id_) return t.mine == resets_ && t.its == other.resets_ ? t.at : 0;
  }
  return 0;
}

void TileStamps::Equalled(const TileStamps& a, TileStamps& b) {
  a.Remember(b, tick_);
  b.Remember(a, tick_);
  ++tick_;  // later changes are newer than the pairing
}

void TileStamps::Remember(const TileStamps& other, std::uint64_t at) const {
  const Twin twin{other.id_, at, resets_, other.resets_};
  for (Twin& t : twins_) {
    if (t.id == other.id_) {
      t = twin;
      return;
    }
  }
  constexpr std::size_t kMostTwins = 8;  // the copies of one picture are few
  // When the list is full, the oldest pairing is dropped and its pictures then move every tile.
  if (twins_.size() == kMostTwins) twins_.erase(twins_.begin());
  twins_.push_back(twin);
}

}  // namespace kx
