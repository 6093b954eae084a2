// The one sweep every long plot runs on. A plot hands over how to compute a block of columns
// (any thread, reading the model only) and how to draw one column's result (the calling
// thread, in the serial order). The sweep owns the chunks, the worker threads, polling, STOP,
// the elapsed time and the thumbnail of big pictures.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/plot_protocol.h"

namespace kx {

struct Model;
class Host;

// Worker threads for plots: 1 computes on the calling thread alone. Values below 1 mean 1;
// the start-up value is the number of cores.
void SetPlotThreads(int n);
int PlotThreads();

inline constexpr int kSweepLanes = 64;           // columns a compute call gets at most
inline constexpr int kMaxChunkColumns = 1024;    // columns of one chunk, at most
inline constexpr int kChunksInFlight = 4;        // chunks computed ahead of the drawing, at most
inline constexpr double kChunkWork = 5e5;        // map steps a chunk aims at (about 0.1-1 ms)
inline constexpr double kMinParallelWork = 1e6;  // below this a plot runs on the calling thread
inline constexpr double kPollWork = 2e4;         // map steps between two polls of the host

// The columns of a sweep: v = start, start + step, ... (repeated addition, as a serial loop
// has them) while v < end, or v <= end with includeEnd. A step too small to move v gives one
// column.
struct ColumnRange {
  double start = 0, end = 0, step = 1;
  bool includeEnd = false;
};

struct SweepOptions {
  double workPerColumn = 1;  // rough cost of a column in map steps: sizes the chunks
  // STOP pressed during the poll after a column: false ends the sweep there; true draws one
  // more column first when it is already computed (the column loops that test the stop flag
  // after their work). STOP seen inside a column's work (SweepStopping) ends the sweep there.
  bool finishColumnAfterStop = false;
  // STOP seen inside a column's work: the work goes on to the column's end (it looks at
  // SweepAbandoning, not SweepStopping), and that column is drawn with one more after it.
  bool workFinishesAfterStop = false;
  bool showElapsed = false;  // refresh the elapsed-time label at every one-second tick
  // SweepGrid: the cells of a grid column a compute call gets at most (a kernel that hands a
  // finished lane the next cell wants the whole column).
  int cellsPerCompute = kSweepLanes;
};

// The small window shows the main picture shrunk (big pictures, at the one-second tick).
void ShowThumbnail(Model& m, Host& host);

// STOP inside long work. A computation that can run long (a column of millions of map steps,
// a series of millions of terms) calls SweepStopping() every few thousand steps, on any thread,
// and returns at once when it is true: STOP was pressed, and what it computed is thrown away
// (a sweep draws no column after it). On the thread that runs the sweep the call also lets the
// host poll when kPollInterval has passed since the last poll, so STOP acts within
// milliseconds however long one column takes. Outside a sweep or RunStoppable it is false.
bool SweepStopping();
inline constexpr std::chrono::milliseconds kPollInterval{10};

// For work that STOP lets finish (a column of an escape-time picture, which the sweep draws
// with one more after STOP; SweepOptions::workFinishesAfterStop): polls as SweepStopping does,
// but is true only once STOP has waited kFinishAfterStop, when the work is given up and the
// sweep draws none of it.
bool SweepAbandoning();
inline constexpr std::chrono::milliseconds kFinishAfterStop{500};

// Runs work() on the calling thread with SweepStopping() polling the host as in a sweep (the
// caller shows the stop window: BeginPlot/EndPlot). False when STOP was pressed meanwhile.
bool RunStoppable(Model& m, Host& host, const std::function<void()>& work);

// Runs work() on the calling thread with SweepStopping() true once budget has passed, for
// previews that must not hold up the window. False when the budget ran out: what work() made
// is incomplete and is to be dropped.
bool RunWithin(std::chrono::milliseconds budget, const std::function<void()>& work);

namespace detail {

// The stop state of one sweep, shared by its threads: the host is polled here (the calling
// thread) and STOP seen in a poll raises `stopped` for every thread.
class Stopper {
 public:
  Stopper(Model& m, Host& host, const SweepOptions& o);  // this thread polls
  ~Stopper();
  Stopper(const Stopper&) = delete;
  Stopper& operator=(const Stopper&) = delete;

  void Poll();       // the host's turn now
  void PollIfDue();  // the host's turn when kPollInterval has passed since the last one
  bool Stopped() const { return stopped_.load(std::memory_order_acquire); }
  // True once kFinishAfterStop has passed since STOP was seen; the sweep then draws no more.
  bool Abandon();
  bool Abandoned() const { return abandoned_.load(std::memory_order_relaxed); }
  // After STOP: the columns under way may still finish and be drawn.
  bool MayFinish() const { return o_.workFinishesAfterStop && !Abandoned(); }
  void Enter();  // a worker thread joins the sweep
  static void Leave();

 private:
  Model& m_;
  Host& host_;
  const SweepOptions& o_;
  std::atomic<bool> stopped_{false}, abandoned_{false};
  std::atomic<std::chrono::steady_clock::rep> stoppedAt_{0};  // when STOP was seen
  std::chrono::steady_clock::time_point last_;
  Stopper* outer_;  // what this thread had before (none outside a sweep)
  bool outerPolls_;
};

// A sweep cut into chunks held in slots 0..kChunksInFlight (the last one a spare for results):
// Prepare runs in chunk order under the sweep's lock and puts the next chunk's columns in
// slot (false: no columns left); Compute(columns, results, dropped) may run on any thread and
// returns early, its results unfinished, once `dropped` is true (another thread took the chunk
// over, or the sweep ended).
class ChunkJob {
 public:
  virtual ~ChunkJob() = default;
  virtual bool Prepare(int slot) = 0;
  virtual void Compute(int columns, int results, const std::atomic<bool>& dropped) = 0;
};

// Prepares and computes chunks on the worker threads and the calling thread, at most
// kChunksInFlight ahead of consume(columns, results), which runs here in chunk order and
// returns false to stop. parallel false keeps everything on the calling thread. While it waits
// for a chunk the calling thread polls; once STOP is seen no further chunk is consumed.
void RunOrdered(ChunkJob& job, Stopper& stopper, bool parallel,
                const std::function<bool(int, int)>& consume);

// Where the drawing stops for the host: after the first column and then every
// ColumnsPerPoll columns (kPollWork map steps). (Asking the clock after every column of a light
// plot would cost more than the plot.) The stop flag changes only in a poll, so the columns
// between two polls are drawn as one run.
class Poller {
 public:
  Poller(Stopper& stopper, const SweepOptions& o)
      : stopper_(stopper), o_(o), perPoll_(ColumnsPerPoll(o.workPerColumn)) {}

  // The columns of kPollWork map steps, at least one.
  static long ColumnsPerPoll(double workPerColumn) {
    const double columns = std::ceil(kPollWork / workPerColumn);
    return columns >= 1 ? long(std::min(columns, 1e9)) : 1;  // NaN and infinite work: 1
  }

  // How many of the next n columns to draw before the next poll (all n when it comes later).
  // None when STOP came from a poll inside a column's work.
  int Run(int n) {
    if (left_ < 0 && stopper_.Stopped()) {
      // STOP came inside a column's work that was let finish: that column and one more.
      if (!o_.workFinishesAfterStop || stopper_.Abandoned()) return 0;
      left_ = 2;
    }
    if (left_ >= 0) {
      if (stopper_.Abandoned()) return 0;
      const int k = std::min(n, left_);
      left_ -= k;
      return k;
    }
    const int k = int(std::min<long>(n, untilPoll_));
    untilPoll_ -= k;
    return k;
  }
  // After a run: the poll when it is due. True when the sweep must end now.
  bool AfterRun() {
    if (left_ >= 0) return left_ == 0;
    if (untilPoll_ > 0) return false;
    untilPoll_ = perPoll_;
    stopper_.Poll();
    if (!stopper_.Stopped()) return false;
    if (!o_.finishColumnAfterStop) return true;
    left_ = 1;  // one more column, then the end
    return false;
  }
  // STOP was pressed and columns are still to be drawn.
  bool Finishing() const { return left_ > 0; }

 private:
  Stopper& stopper_;
  const SweepOptions& o_;
  const long perPoll_;
  long untilPoll_ = 1;  // columns to draw before the next poll
  int left_ = -1;       // after STOP: the columns still to draw
};

int ChunkColumns(double workPerColumn);

// The columns of each slot's chunk and the results of each slot (the spare too), of cols
// columns each, in one allocation apiece.
template <class Result>
class ChunkSlots {
 public:
  explicit ChunkSlots(int cols)
      : cols_(cols),
        columns_(new double[std::size_t(kChunksInFlight) * cols]),
        results_(new Result[std::size_t(kChunksInFlight + 1) * cols]) {}
  double* Columns(int slot) { return columns_.get() + std::size_t(slot) * cols_; }
  Result* Results(int slot) { return results_.get() + std::size_t(slot) * cols_; }

 private:
  int cols_;
  std::unique_ptr<double[]> columns_;
  std::unique_ptr<Result[]> results_;
};

}  // namespace detail

// The ordered column sweep. compute(const double* v, int n, Result* out) fills the results of
// n <= kSweepLanes consecutive columns on any thread; drawRun(const double* v, Result* r, int n)
// draws n consecutive columns on the calling thread, in order. Returns the number of columns
// drawn.
template <class Result, class ComputeFn, class DrawFn>
long SweepColumnRuns(Model& m, Host& host, const ColumnRange& r, const SweepOptions& o,
                     ComputeFn&& compute, DrawFn&& drawRun) {
  struct Job : detail::ChunkJob {
    const ColumnRange& r;
    ComputeFn& compute;
    const int cols;
    double next;
    bool done = false;
    detail::ChunkSlots<Result> buffers;
    int count[kChunksInFlight] = {};  // the columns of each slot's chunk
    Job(const ColumnRange& r, ComputeFn& c, int cols)
        : r(r), compute(c), cols(cols), next(r.start), buffers(cols) {}
    double* v(int slot) { return buffers.Columns(slot); }
    Result* out(int slot) { return buffers.Results(slot); }
    bool Prepare(int slot) override {
      double* vs = v(slot);
      double x = next;  // kept in a register: the additions are the chain of the serial loop
      const double end = r.end, step = r.step;
      const bool includeEnd = r.includeEnd;
      bool stuck = done;
      int n = 0;
      while (!stuck && n < cols && (includeEnd ? x <= end : x < end)) {
        vs[n++] = x;
        const double after = x + step;
        stuck = after == x;  // a step too small to move
        x = after;
      }
      next = x, done = stuck;
      count[slot] = n;
      return n > 0;
    }
    void Compute(int columns, int results, const std::atomic<bool>& dropped) override {
      const int n = count[columns];
      for (int b = 0; b < n; b += kSweepLanes) {
        if (dropped.load(std::memory_order_relaxed)) return;
        compute(v(columns) + b, std::min(kSweepLanes, n - b), out(results) + b);
      }
    }
  };
  const double span = (r.end - r.start) / r.step;
  const double total = (span > 0 ? std::min(span, 1e12) : 0) * o.workPerColumn;
  Job job(r, compute, detail::ChunkColumns(o.workPerColumn));
  detail::Stopper stopper(m, host, o);
  detail::Poller poller(stopper, o);
  long drawn = 0;
  detail::RunOrdered(job, stopper, total >= kMinParallelWork, [&](int columns, int results) {
    const int n = job.count[columns];
    for (int i = 0; i < n;) {
      const int k = poller.Run(n - i);
      if (k == 0) return false;
      drawRun(job.v(columns) + i, job.out(results) + i, k);
      drawn += k, i += k;
      PlotProgress(m, job.v(columns)[i - 1], r.start, r.end);  // for the stop window
      if (poller.AfterRun()) return false;
    }
    return !stopper.Stopped() || poller.Finishing();
  });
  return drawn;
}

// The same sweep drawing one column at a time: draw(double v, Result& r).
template <class Result, class ComputeFn, class DrawFn>
long SweepColumns(Model& m, Host& host, const ColumnRange& r, const SweepOptions& o,
                  ComputeFn&& compute, DrawFn&& draw) {
  return SweepColumnRuns<Result>(m, host, r, o, compute, [&](const double* v, Result* res, int n) {
    for (int i = 0; i < n; ++i) draw(v[i], res[i]);
  });
}

// The pixel-grid sweep: cells (px, py) with px = 0, G, 2G, ... < width and py likewise < height,
// one grid column after another. compute(int px, const int* py, int n, Result* out) fills n
// cells of one grid column; draw(int px, int py, Result& r) draws one cell. Polling and STOP
// as for columns, after each grid column. Only the cells with rowFrom <= py < rowTo are
// computed and drawn (a picture drawn in bands). Returns the number of grid columns drawn.
template <class Result, class ComputeFn, class DrawFn>
long SweepGrid(Model& m, Host& host, int width, int height, int G, const SweepOptions& o,
               ComputeFn&& compute, DrawFn&& draw, int rowFrom = 0, int rowTo = INT32_MAX) {
  G = std::max(G, 1);
  std::vector<int> py;
  for (int y = std::max(0, (rowFrom + G - 1) / G * G); y < height && y < rowTo; y += G)
    py.push_back(y);
  const int rows = int(py.size());
  struct Column {
    std::unique_ptr<Result[]> cells;
  };
  SweepOptions per = o;
  per.workPerColumn = o.workPerColumn * std::max(rows, 1);
  const ColumnRange r{0, double(width), double(G), false};
  return SweepColumns<Column>(
      m, host, r, per,
      [&](const double* v, int n, Column* out) {
        for (int i = 0; i < n; ++i) {
          if (!out[i].cells) out[i].cells.reset(new Result[rows]);
          const int per = std::max(o.cellsPerCompute, 1);
          for (int j = 0; j < rows; j += per) {
            compute(int(v[i]), py.data() + j, std::min(per, rows - j), out[i].cells.get() + j);
          }
        }
      },
      [&](double v, Column& c) {
        for (int j = 0; j < rows; ++j) draw(int(v), py[j], c.cells[j]);
      });
}

}  // namespace kx
