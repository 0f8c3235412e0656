#pragma once
// What of the kept layer is still to be drawn, cell by cell (CellSize pixels square): cells that
// must be drawn this frame, because a part left or joined there, and cells drawn without samples
// that wait to be drawn again with them (their edges still jagged). Work is handed out in
// rectangles at most TileWidth x TileHeight, the size of the buffer the samples are drawn in:
// in each band of TileHeight rows, runs of marked cells, with gaps of a few cells drawn over
// rather than paid for with another rectangle (each costs a pass over the parts and a resolve).
// Work that must be done now is handed out no larger than the rectangles marked inside it: a
// key of 40 pixels touches up to nine cells, and drawing those whole would cost four times its
// own pixels.
//
//   work.Reset(width, height);
//   work.Mark(rect, LayerWork::Now);
//   for (const ScreenRect& tile : work.Take(LayerWork::Now)) ...;            // all of it
//   for (const ScreenRect& tile : work.Take(LayerWork::Polish, 40000)) ...;  // about so many pixels
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "Engine/Platform/ScreenRect.h"

namespace Engine::Platform {

class LayerWork {
public:
    static constexpr int CellSize = 32;
    static constexpr int TileWidth = 128, TileHeight = 128;
    // Unmarked cells between two marked ones of a band that are drawn over rather than split at.
    static constexpr int GapCells = 2;
    enum Kind : uint8_t { Now = 1, Polish = 2 };

    // Nothing to do, for a layer of this size.
    void Reset(int width, int height);
    // Every cell the rectangle touches (with Now, the rectangle itself is kept too).
    void Mark(const ScreenRect& rect, Kind kind);
    void MarkAll(Kind kind) { Mark({0, 0, width_, height_}, kind); }
    // Every cell wholly inside the rectangle.
    void Unmark(const ScreenRect& rect, Kind kind);
    // Pixels of the cells the rectangle touches that are not marked yet.
    long Unmarked(const ScreenRect& rect, Kind kind) const;
    // Pixels of the marked cells.
    long Marked(Kind kind) const;
    bool Pending(Kind kind) const { return Marked(kind) > 0; }
    // Rectangles around marked cells, their marks cleared, in bands from the bottom, as many as
    // fit in `pixels`; with `atLeastOne` the first however large. Rectangles of Now work are cut
    // down to the marked rectangles inside them.
    const std::vector<ScreenRect>& Take(Kind kind, long pixels = LONG_MAX, bool atLeastOne = true);

private:
    ScreenRect CellRect(int column, int row) const;
    // The cells a rectangle touches: [c0, c1) x [r0, r1).
    void Span(const ScreenRect& rect, int& c0, int& r0, int& c1, int& r1) const;

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<uint8_t> cells_;
    std::vector<ScreenRect> exactNow_;  // the rectangles marked Now, as they were asked for
    std::vector<ScreenRect> tiles_;
};

// (Here rather than in a .cpp so that tests, which link no GL, can check it.)

inline void LayerWork::Reset(int width, int height) {
    width_ = std::max(0, width), height_ = std::max(0, height);
    columns_ = (width_ + CellSize - 1) / CellSize, rows_ = (height_ + CellSize - 1) / CellSize;
    cells_.assign(static_cast<size_t>(columns_) * rows_, 0);
    exactNow_.clear();
}

inline ScreenRect LayerWork::CellRect(int column, int row) const {
    return {column * CellSize, row * CellSize, std::min(width_, (column + 1) * CellSize), std::min(height_, (row + 1) * CellSize)};
}

inline void LayerWork::Span(const ScreenRect& rect, int& c0, int& r0, int& c1, int& r1) const {
    const ScreenRect r = rect.Intersect({0, 0, width_, height_});
    if (r.Empty()) {
        c0 = r0 = c1 = r1 = 0;
        return;
    }
    c0 = r.x0 / CellSize, r0 = r.y0 / CellSize;
    c1 = (r.x1 + CellSize - 1) / CellSize, r1 = (r.y1 + CellSize - 1) / CellSize;
}

inline void LayerWork::Mark(const ScreenRect& rect, Kind kind) {
    int c0, r0, c1, r1;
    Span(rect, c0, r0, c1, r1);
    if (kind == Now && c1 > c0 && r1 > r0) exactNow_.push_back(rect.Intersect({0, 0, width_, height_}));
    for (int row = r0; row < r1; ++row)
        for (int column = c0; column < c1; ++column) cells_[static_cast<size_t>(row) * columns_ + column] |= kind;
}

inline void LayerWork::Unmark(const ScreenRect& rect, Kind kind) {
    int c0, r0, c1, r1;
    Span(rect, c0, r0, c1, r1);
    for (int row = r0; row < r1; ++row)
        for (int column = c0; column < c1; ++column) {
            const ScreenRect cell = CellRect(column, row);
            if (cell.Intersect(rect) == cell) cells_[static_cast<size_t>(row) * columns_ + column] &= ~kind;
        }
}

inline long LayerWork::Unmarked(const ScreenRect& rect, Kind kind) const {
    int c0, r0, c1, r1;
    Span(rect, c0, r0, c1, r1);
    long pixels = 0;
    for (int row = r0; row < r1; ++row)
        for (int column = c0; column < c1; ++column)
            if (!(cells_[static_cast<size_t>(row) * columns_ + column] & kind)) pixels += CellRect(column, row).Area();
    return pixels;
}

inline long LayerWork::Marked(Kind kind) const {
    long pixels = 0;
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column)
            if (cells_[static_cast<size_t>(row) * columns_ + column] & kind) pixels += CellRect(column, row).Area();
    return pixels;
}

inline const std::vector<ScreenRect>& LayerWork::Take(Kind kind, long pixels, bool atLeastOne) {
    tiles_.clear();
    constexpr int BandCells = TileHeight / CellSize, MostColumns = TileWidth / CellSize;
    long handed = 0;
    auto marked = [&](int row, int column) { return (cells_[static_cast<size_t>(row) * columns_ + column] & kind) != 0; };
    for (int r0 = 0; r0 < rows_; r0 += BandCells) {
        const int r1 = std::min(rows_, r0 + BandCells);
        auto columnMarked = [&](int column) {
            for (int row = r0; row < r1; ++row)
                if (marked(row, column)) return true;
            return false;
        };
        for (int c0 = 0; c0 < columns_;) {
            if (!columnMarked(c0)) {
                ++c0;
                continue;
            }
            // The run: marked columns with gaps of at most GapCells, no wider than the tile.
            int c1 = c0 + 1, gap = 0;
            for (int c = c0 + 1; c < columns_ && c - c0 < MostColumns && gap <= GapCells; ++c) {
                if (columnMarked(c)) c1 = c + 1, gap = 0;
                else ++gap;
            }
            ScreenRect around{width_, height_, 0, 0};
            for (int row = r0; row < r1; ++row)
                for (int column = c0; column < c1; ++column)
                    if (marked(row, column)) around = around.Union(CellRect(column, row));
            if (kind == Now) {
                ScreenRect within{width_, height_, 0, 0};
                for (const ScreenRect& r : exactNow_)
                    if (const ScreenRect in = r.Intersect(around); !in.Empty()) within = within.Union(in);
                if (!within.Empty()) around = within;
            }
            if (handed + around.Area() <= pixels || (atLeastOne && tiles_.empty())) {
                for (int row = r0; row < r1; ++row)
                    for (int column = c0; column < c1; ++column)
                        cells_[static_cast<size_t>(row) * columns_ + column] &= ~kind;
                tiles_.push_back(around);
                handed += around.Area();
            }
            c0 = c1;
        }
    }
    if (kind == Now && !Pending(Now)) exactNow_.clear();
    return tiles_;
}

}  // namespace Engine::Platform
