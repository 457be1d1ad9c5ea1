#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "backends/store/SqlitePreferenceStore.h"
#include "core/StringUtility.h"
#include "tests/support/TempFolder.h"

namespace trilane::test_support {

// The wallet a damaged store still holds where it can be read.
inline constexpr int kDamagedStoreWallet = 730;

// A player's preference store, damaged in one page in the middle of its best scores. The
// start flag sorts before them and the wallet after them, so each lies on a page of its
// own that can still be read.
inline void MakeDamagedStore(const std::string& path) {
  {
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(store) << store.error();
    PreferenceStore& prefs = *store.value();
    ASSERT_TRUE(prefs.Batch([&] {
      (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyFirstTime, 1);
      (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyCurrency, kDamagedStoreWallet);
      for (int i = 0; i < 400; ++i)
        (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyBestScore + std::string("A song with a long name, number ") +
                               std::to_string(1000 + i),
                           i);
    }));
  }
  std::string bytes = ReadWhole(path);
  ASSERT_GT(bytes.size(), 8 * 4096u);
  for (std::size_t i = 0; i < 2000; ++i) bytes[3 * 4096 + 100 + i] = static_cast<char>(0xA5 ^ i);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace trilane::test_support
