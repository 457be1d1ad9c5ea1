/*
 * Forwards each write to the real store, then counts it, and raises SIGKILL when the count reaches
 * the armed number.
 */
#include "tests/crash/KillingPreferenceStore.h"

#include <signal.h>

namespace trilane::crash {

void KillingPreferenceStore::KillAfterWrite(int write) {
  killAfter_ = write;
  writes_ = 0;
}

// The argument is evaluated first, so the write has returned before the kill. A batch of two
// writes made through this store counts three, its commit last.
Status KillingPreferenceStore::Counted(Status written) {
  if (killAfter_ > 0 && ++writes_ == killAfter_) ::raise(SIGKILL);
  return written;
}

Status KillingPreferenceStore::SetInt(std::string_view key, int value) { return Counted(store_.SetInt(key, value)); }

Status KillingPreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Counted(store_.SetString(key, value));
}

Status KillingPreferenceStore::DeleteKey(std::string_view key) { return Counted(store_.DeleteKey(key)); }

Status KillingPreferenceStore::DeleteAll() { return Counted(store_.DeleteAll()); }

Status KillingPreferenceStore::Batch(const std::function<void()>& writes) { return Counted(store_.Batch(writes)); }

}  // namespace trilane::crash
