// Where a picture changed, tile by tile, so that a picture copied whole onto another picture of
// its size (the copy kept for repaints and message windows) moves only the tiles that changed
// on either side since the two were last made equal. Redrawing a picture mostly unchanged then
// costs no 16 MB copy.
#pragma once

#include <cstdint>
#include <vector>

namespace kx {

class TileStamps {
 public:
  static constexpr int kColsLog2 = 6, kRowsLog2 = 3;  // tiles of 64 x 8 pixels

  TileStamps();
  // A copy is a picture of its own: equal to no other yet.
  TileStamps(const TileStamps& o);
  TileStamps& operator=(const TileStamps& o);

  // A new picture of width x height pixels: every tile changed, no picture equal to it.
  void Reset(int width, int height);

  // The tick every change is stamped with now; read it once for a run of changes.
  static std::uint64_t Now() { return tick_; }
  // The pixel (x, y) (rows from the first kept) changed at tick now.
  void Changed(int x, int y, std::uint64_t now) {
    stamps_[std::size_t(y >> kRowsLog2) * across_ + std::size_t(x >> kColsLog2)] = now;
  }
  // Pixels of column x between rows y1 and y2 (from the first kept, inclusive, on the picture)
  // changed at tick now: gathered for the columns that follow in the same tile column and
  // stamped once for all of them (at the latest when the stamps are read).
  void ChangedColumn(int x, int y1, int y2, std::uint64_t now) {
    const int tx = x >> kColsLog2;
    if (tx == pending_.tx && now == pending_.now) {
      pending_.y1 = y1 < pending_.y1 ? y1 : pending_.y1;
      pending_.y2 = y2 > pending_.y2 ? y2 : pending_.y2;
      return;
    }
    StampPending();
    pending_ = {tx, y1, y2, now};
  }
  // Every pixel of columns x1..x2 and rows y1..y2 (inclusive, clipped) changed.
  void ChangedRect(int x1, int y1, int x2, int y2);
  void ChangedAll();

  // The tiles to move to make `to` equal to `from` (same size): all of them unless the two
  // were made equal last by Equalled and neither was reset since. Calls move(tileX, tileY) for
  // each, then records the two as equal.
  template <class Move>
  static void Equalize(const TileStamps& from, TileStamps& to, Move&& move) {
    from.StampPending();
    to.StampPending();
    const std::uint64_t since = to.EqualSince(from);
    for (int ty = 0; ty < to.down_; ++ty) {
      for (int tx = 0; tx < to.across_; ++tx) {
        const std::size_t i = std::size_t(ty) * to.across_ + tx;
        if (from.stamps_[i] > since || to.stamps_[i] > since) {
          move(tx, ty);
          to.stamps_[i] = tick_;  // changed for every other picture
        }
      }
    }
    Equalled(from, to);
  }

 private:
  struct Twin {
    std::uint64_t id = 0, at = 0;     // the other picture and the tick it was made equal at
    std::uint64_t mine = 0, its = 0;  // the resets both had then
  };
  // The columns ChangedColumn gathered, not stamped yet (none: tx < 0).
  struct Pending {
    int tx = -1, y1 = 0, y2 = -1;
    std::uint64_t now = 0;
  };
  void StampPending() const;  // stamps them, never lowering a stamp
  // The tick this picture was last made equal to `other` at, or 0 (everything differs).
  std::uint64_t EqualSince(const TileStamps& other) const;
  static void Equalled(const TileStamps& a, TileStamps& b);
  void Remember(const TileStamps& other, std::uint64_t at) const;

  static std::uint64_t tick_;  // drawing is on one thread: the interface's
  static std::uint64_t lastId_;
  std::uint64_t id_, resets_ = 0;
  int across_ = 0, down_ = 0;
  // Kept in step with the pictures' pixels by StampPending, also on a picture only read.
  mutable std::vector<std::uint64_t> stamps_;
  mutable Pending pending_;
  mutable std::vector<Twin> twins_;  // a copy's source records the pairing too
};

}  // namespace kx
