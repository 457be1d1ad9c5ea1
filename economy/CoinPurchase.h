#pragma once
#include <functional>

namespace trilane {

class ItemGame;

// A purchase with coins. The price leaves the wallet and what it buys is stored in one
// transaction of the preference store: a game killed at any moment, or a write that fails,
// leaves both stored or neither, never the coins gone and nothing bought.
class CoinPurchase {
 public:
  // Short of `price`: the notice "Enough currency!" and false. Otherwise the price is taken
  // (the top bar jumps to the new balance) and `storeWhatIsBought` writes what it buys, in
  // the same transaction; true once both are stored. When the store cannot keep them, it
  // logs why, the top bar shows the balance kept, and the answer is false.
  [[nodiscard]] static bool Make(int price, const std::function<void()>& storeWhatIsBought);
  // A song bought for its price: from then on of type "Open", stored and in `song`. When
  // the purchase is not made, `song` keeps the type it had.
  [[nodiscard]] static bool UnlockSong(ItemGame& song);
};

}  // namespace trilane
