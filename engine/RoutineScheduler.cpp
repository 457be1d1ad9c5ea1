/*
 * Keeps an entry for each started routine and drives it from its first run to its end. Start runs
 * it up to a wait, Wait records the suspended coroutine and the current frame, and ResumeDue later
 * resumes the entries that IsDue accepts. Stopping only marks an entry finished while its
 * coroutine is executing; Resume then destroys the frames once control is back. Finished entries
 * stay in the list until no resume is in progress, so a running routine can start or stop others.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Time.h"

namespace trilane {

namespace {
// Frame times are floats summed into doubles: a wait of 0.1 s over frames of 0.05 s must
// not miss its frame by a rounding error.
constexpr double kClockTolerance = 1e-5;
}  // namespace

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

Coroutine RoutineScheduler::Start(Component* owner, Routine routine) {
  if (routine.done()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->root.emplace(std::move(routine));
  entry->state.scheduler = this;
  entry->state.leaf = entry->root->handle();
  // The promise points into the entry, which works because the entry is on the heap and keeps its
  // address when entries_ grows. The reference below relies on the same thing, as Resume may start
  // more routines.
  entry->root->handle().promise().state = &entry->state;
  Entry& started = *entry;
  entries_.push_back(std::move(entry));
  Resume(started);
  return started.finished ? Coroutine() : Coroutine(started.id);
}

void RoutineScheduler::Wait(Routine::Handle waiter, RoutineState::Wait kind) {
  RoutineState& state = *waiter.promise().state;
  state.leaf = waiter;
  state.wait = kind;
  // A wait made in frame 10 is first tested in frame 11, even if its deadline has already been
  // reached.
  state.madeInFrame = time_.frameCount;
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
  if (id == 0) return nullptr;
  for (const auto& entry : entries_)
    if (entry->id == id && !entry->finished) return entry.get();
  return nullptr;
}

bool RoutineScheduler::IsRunning(Coroutine handle) const { return FindEntry(handle.id()) != nullptr; }

int RoutineScheduler::runningCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineScheduler::Stop(Coroutine handle, const Component* owner) {
  Entry* entry = FindEntry(handle.id());
  if (entry && entry->owner == owner) Finish(*entry);
}

void RoutineScheduler::StopAll(const Component* owner) {
  // Finish can run destructors of a routine's locals. An index stays usable if one of them starts
  // a routine and entries_ reallocates, where an iterator would not.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i]->finished && entries_[i]->owner == owner) Finish(*entries_[i]);
}

void RoutineScheduler::StopEverything() {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i]->finished) Finish(*entries_[i]);
  if (resumeDepth_ == 0) entries_.clear();
}

void RoutineScheduler::Finish(Entry& entry) {
  entry.finished = true;
  // A routine that stops itself is still on the stack: its frames go once it suspends.
  if (!entry.running) entry.root.reset();
}

void RoutineScheduler::Resume(Entry& entry) {
  entry.running = true;
  // Clearing the old wait means that only a new call to Wait can make this entry due again.
  entry.state.wait = RoutineState::Wait::None;
  ++resumeDepth_;
  entry.state.leaf.resume();
  --resumeDepth_;
  entry.running = false;
  // A failed nested routine leaves the root suspended rather than done, so the failure needs its
  // own test. If the routine stopped itself, finished is already set and the next line frees its
  // frames.
  if (entry.root && (entry.root->done() || entry.state.failed)) entry.finished = true;
  if (entry.finished) entry.root.reset();
}

bool RoutineScheduler::IsDue(const Entry& entry) const {
  const RoutineState& state = entry.state;
  if (state.madeInFrame >= time_.frameCount) return false;
  switch (state.wait) {
    case RoutineState::Wait::None: return false;
    case RoutineState::Wait::NextFrame: return true;
    case RoutineState::Wait::ScaledTime: return time_.time + kClockTolerance >= state.deadline;
    case RoutineState::Wait::Realtime: return time_.realtimeSinceStartup + kClockTolerance >= state.deadline;
    case RoutineState::Wait::Condition: return state.resumeWhen();
    // A stopped routine counts as over too. If the awaited entry comes earlier in the list and
    // ends in this pass, the waiter goes on in the same frame.
    case RoutineState::Wait::Routine: return !IsRunning(Coroutine(state.awaitedRoutine));
  }
  return false;
}

void RoutineScheduler::ResumeDue() {
  const size_t count = entries_.size();  // routines started now wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (!entry.finished && IsDue(entry)) Resume(entry);
  }
  if (resumeDepth_ == 0) std::erase_if(entries_, [](const auto& e) { return e->finished; });
}

}  // namespace trilane
