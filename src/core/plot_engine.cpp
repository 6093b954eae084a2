#include "core/plot_engine.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/canvas.h"
#include "core/clock.h"
#include "core/host.h"
#include "core/model.h"
#include "core/plot_protocol.h"

namespace kx {

namespace {

int gThreads = int(std::max(1u, std::thread::hardware_concurrency()));

thread_local detail::Stopper* tStopper = nullptr;  // the sweep this thread works for
thread_local bool tPolls = false;                  // this thread runs the sweep and polls
// The end of the time budget of RunWithin on this thread, and whether it was reached.
thread_local const std::chrono::steady_clock::time_point* tDeadline = nullptr;
thread_local bool tExpired = false;

// The chunks of one sweep: which are prepared, computed and drawn. Chunk c lives in slot
// c % kChunksInFlight until it is drawn; slot kChunksInFlight is the drawing thread's spare.
class Ordered {
 public:
  Ordered(detail::ChunkJob& job, detail::Stopper& stopper) : job_(job), stopper_(stopper) {}
  detail::Stopper& stopper() { return stopper_; }

  // Worker side: prepare and compute chunks until none are left or the sweep ends; waits
  // (blocking) while the drawing is kChunksInFlight chunks behind.
  void Work() {
    std::unique_lock lock(mu_);
    for (;;) {
      cv_.wait(lock, [&] { return ending_ || exhausted_ || CanClaim(); });
      if (ending_ || exhausted_) return;
      if (!ComputeOne(lock)) return;
    }
  }

  // Calling thread: where the next chunk to draw is (its columns' slot and its results' slot)
  // once it is computed, computing chunks itself while it waits; false when there are no more
  // or STOP was pressed. A chunk a worker is slow to finish (its core taken by other work) is
  // computed again here into the spare slot, so a busy worker never holds the drawing up for
  // long; the worker drops it as soon as it runs again. While it waits the host is polled
  // every kPollInterval.
  bool NextToDraw(int& columns, int& results) {
    std::unique_lock lock(mu_);
    auto waited = Clock::duration::zero();
    // Waits for a change at most `most` (and kPollInterval), then polls; false on STOP.
    auto wait = [&](Clock::duration most) {
      const auto start = Clock::now();
      cv_.wait_for(lock, std::min<Clock::duration>(most, kPollInterval));
      waited += Clock::now() - start;
      lock.unlock();
      stopper_.PollIfDue();
      lock.lock();
      return !stopper_.Stopped() || stopper_.MayFinish();
    };
    for (;;) {
      const int slot = int(drawn_ % kChunksInFlight);
      const bool prepared = drawn_ < prepared_;
      // After STOP only a chunk already under way may still be drawn, when the sweep lets the
      // column in progress finish.
      const bool stopped = stopper_.Stopped();
      if (stopped && !(prepared && stopper_.MayFinish())) return false;
      if (prepared && computed_[slot]) {
        columns = results = slot;
        return true;
      }
      if (!prepared && exhausted_) return false;
      if (stopped) {
        if (!wait(kPollInterval)) return false;
        continue;
      }
      if (!exhausted_ && CanClaim()) {
        ComputeOne(lock);
        continue;
      }
      if (!prepared) {  // every slot is taken by chunks a worker abandoned
        if (!wait(kPollInterval)) return false;
        continue;
      }
      // Patience: half what a chunk takes to compute, so that the drawing never waits much
      // longer than computing the chunk itself would take.
      const auto patience = std::max(kMinPatience, chunkTime_ / 2);
      if (waited < patience) {
        if (!wait(patience - waited)) return false;
        continue;
      }
      waited = Clock::duration::zero();
      dropped_[slot].store(true, std::memory_order_relaxed);
      lock.unlock();
      job_.Compute(slot, kChunksInFlight, kept_);
      lock.lock();
      columns = slot, results = kChunksInFlight;
      return true;
    }
  }

  void Drawn() {
    {
      std::lock_guard lock(mu_);
      ++drawn_;
    }
    cv_.notify_all();
  }

  // No more chunks: a worker still computing one drops it at once.
  void End() {
    {
      std::lock_guard lock(mu_);
      ending_ = true;
      for (auto& d : dropped_) d.store(true, std::memory_order_relaxed);
    }
    cv_.notify_all();
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kMinPatience = std::chrono::microseconds(20);

  // The next chunk may be prepared: fewer than kChunksInFlight are waiting to be drawn and its
  // slot is not still being written by a worker for a chunk drawn from the spare.
  bool CanClaim() const {
    return prepared_ - drawn_ < kChunksInFlight && !busy_[prepared_ % kChunksInFlight];
  }

  // Prepares the next chunk under the lock and computes it outside; false when none was left.
  bool ComputeOne(std::unique_lock<std::mutex>& lock) {
    const int slot = int(prepared_ % kChunksInFlight);
    if (!job_.Prepare(slot)) {
      exhausted_ = true;
      cv_.notify_all();
      return false;
    }
    ++prepared_;
    computed_[slot] = false;
    busy_[slot] = true;
    dropped_[slot].store(ending_, std::memory_order_relaxed);
    lock.unlock();
    const auto start = Clock::now();
    job_.Compute(slot, slot, dropped_[slot]);
    const auto took = Clock::now() - start;
    lock.lock();
    busy_[slot] = false;
    // A chunk dropped half done is drawn from the spare slot (or not at all).
    computed_[slot] = !dropped_[slot].load(std::memory_order_relaxed);
    if (computed_[slot]) chunkTime_ = took;
    cv_.notify_all();
    return true;
  }

  detail::ChunkJob& job_;
  detail::Stopper& stopper_;
  std::mutex mu_;
  std::condition_variable cv_;
  long prepared_ = 0, drawn_ = 0;
  bool computed_[kChunksInFlight] = {}, busy_[kChunksInFlight] = {};
  // Set (under the lock) when a chunk's computing is no longer wanted; read by that computing.
  std::atomic<bool> dropped_[kChunksInFlight] = {};
  const std::atomic<bool> kept_{false};  // for computing that is always wanted
  bool exhausted_ = false, ending_ = false;
  Clock::duration chunkTime_{};  // how long the last chunk took to compute
};

// Worker threads kept for the life of the program. They sleep on a condition variable between
// plots and join a sweep when it starts; a sweep ends only when every worker has left it.
class Pool {
 public:
  ~Pool() {
    {
      std::lock_guard lock(mu_);
      quit_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
  }

  // Runs o.Work() on `helpers` workers while body() runs here; returns when all have left.
  template <class Body>
  void Run(Ordered& o, int helpers, Body&& body) {
    {
      std::lock_guard lock(mu_);
      while (int(threads_.size()) < helpers) {
        const int index = int(threads_.size());
        threads_.emplace_back([this, index] { Serve(index); });
      }
      job_ = &o;
      wanted_ = helpers;
      ++generation_;
    }
    cv_.notify_all();
    body();
    o.End();
    std::unique_lock lock(mu_);
    job_ = nullptr;
    done_.wait(lock, [&] { return busy_ == 0; });
  }

 private:
  void Serve(int index) {
    long seen = 0;
    std::unique_lock lock(mu_);
    for (;;) {
      cv_.wait(lock, [&] { return quit_ || (generation_ != seen && job_ && index < wanted_); });
      if (quit_) return;
      seen = generation_;
      Ordered* job = job_;
      ++busy_;
      lock.unlock();
      job->stopper().Enter();
      job->Work();
      detail::Stopper::Leave();
      lock.lock();
      if (--busy_ == 0) done_.notify_all();
    }
  }

  std::mutex mu_;
  std::condition_variable cv_, done_;
  std::vector<std::thread> threads_;
  Ordered* job_ = nullptr;
  int wanted_ = 0, busy_ = 0;
  long generation_ = 0;
  bool quit_ = false;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

void SetPlotThreads(int n) {
  gThreads = std::clamp(n, 1, 256);
}

int PlotThreads() {
  return gThreads;
}

void ShowThumbnail(Model& m, Host& host) {
  host.GetCanvas(CanvasId::Small)
      .StretchFrom(host.GetCanvas(CanvasId::Main), 0, 0, m.pic.PicWidthPx - 20,
                   m.pic.PicHeightPx - 20, 0, 0, 150, 150);
}

namespace detail {

int ChunkColumns(double workPerColumn) {
  const double fit = kChunkWork / std::max(workPerColumn, 1.0);
  return int(std::clamp(fit, 1.0, double(kMaxChunkColumns)));
}

void RunOrdered(ChunkJob& job, Stopper& stopper, bool parallel,
                const std::function<bool(int, int)>& consume) {
  Ordered o(job, stopper);
  auto body = [&] {
    for (int columns, results; o.NextToDraw(columns, results);) {
      const bool more = consume(columns, results);
      o.Drawn();
      if (!more) return;
    }
  };
  const int helpers = parallel ? PlotThreads() - 1 : 0;
  if (helpers == 0) {
    body();
    return;
  }
  ThePool().Run(o, helpers, body);
}

Stopper::Stopper(Model& m, Host& host, const SweepOptions& o)
    : m_(m),
      host_(host),
      o_(o),
      last_(std::chrono::steady_clock::now()),
      outer_(tStopper),
      outerPolls_(tPolls) {
  tStopper = this;
  tPolls = true;
}

Stopper::~Stopper() {
  tStopper = outer_;
  tPolls = outerPolls_;
}

void Stopper::Poll() {
  last_ = std::chrono::steady_clock::now();
  if (PlotPoll(m_, host_)) {
    if (o_.showElapsed) ShowElapsed(m_, host_);
    if (m_.win.scale.gBigPicture) ShowThumbnail(m_, host_);
  }
  if (m_.run.gStopPlot && !Stopped()) {
    stoppedAt_.store(std::chrono::steady_clock::now().time_since_epoch().count(),
                     std::memory_order_relaxed);
    stopped_.store(true, std::memory_order_release);
  }
}

bool Stopper::Abandon() {
  if (Abandoned()) return true;
  const std::chrono::steady_clock::duration waited =
      std::chrono::steady_clock::now().time_since_epoch() -
      std::chrono::steady_clock::duration(stoppedAt_.load(std::memory_order_relaxed));
  if (waited < kFinishAfterStop) return false;
  abandoned_.store(true, std::memory_order_relaxed);
  return true;
}

void Stopper::PollIfDue() {
  if (std::chrono::steady_clock::now() - last_ >= kPollInterval) Poll();
}

void Stopper::Enter() {
  tStopper = this;
  tPolls = false;
}

void Stopper::Leave() {
  tStopper = nullptr;
}

}  // namespace detail

bool SweepStopping() {
  if (tDeadline && std::chrono::steady_clock::now() >= *tDeadline) {
    tExpired = true;
    return true;
  }
  detail::Stopper* s = tStopper;
  if (!s) return false;
  if (tPolls) s->PollIfDue();
  return s->Stopped();
}

bool SweepAbandoning() {
  if (!SweepStopping()) return false;
  detail::Stopper* s = tStopper;
  return !s || s->Abandon();  // a spent time budget gives up at once
}

bool RunWithin(std::chrono::milliseconds budget, const std::function<void()>& work) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  const auto* outerDeadline = tDeadline;
  const bool outerExpired = tExpired;
  tDeadline = &deadline;
  tExpired = false;
  work();
  const bool done = !tExpired;
  tDeadline = outerDeadline;
  tExpired = outerExpired;
  return done;
}

bool RunStoppable(Model& m, Host& host, const std::function<void()>& work) {
  const SweepOptions o;
  detail::Stopper stopper(m, host, o);
  work();
  return !stopper.Stopped();
}

}  // namespace kx
