/*
 * Shows a long list with only the rows near the viewport. ReloadData measures every row into tops_
 * and sizes_, which Refresh then searches for the visible range, asking the data source for rows
 * that came into view. Rows move between active_, leaving_ (only during a refresh) and recycled_,
 * and GetCellView reuses from the last two before it copies the prefab. Changed counts or sizes
 * take effect only at the next ReloadData.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/RectMask.h"

namespace trilane {

namespace {

const std::string& IdentifierOf(const ListViewCell& prefab) {
  return prefab.cellIdentifier.empty() ? prefab.gameObject().name : prefab.cellIdentifier;
}

// The copy's component that corresponds to `original` (same place on the copied root).
ListViewCell* CopiedCell(const ListViewCell& original, const GameObject& copy) {
  // Matching by index rather than by type picks the right cell when the root holds several.
  const auto& originals = original.gameObject().components();
  const auto it = std::find_if(originals.begin(), originals.end(), [&](const auto& c) { return c.get() == &original; });
  const size_t index = static_cast<size_t>(it - originals.begin());
  if (index < copy.components().size())
    if (auto* cell = dynamic_cast<ListViewCell*>(copy.components()[index].get())) return cell;
  return copy.GetComponent<ListViewCell>();
}

}  // namespace

void ListView::SetDataSource(IListViewDataSource* source) {
  dataSource_ = source;
  const auto* object = dynamic_cast<const Object*>(source);
  // A source that is no engine Object has no life token, so this flag keeps its empty token from
  // reading as expired; such a source must outlive its use here.
  dataSourceIsComponent_ = object != nullptr;
  dataSourceLife_ = object ? object->LifeToken() : std::weak_ptr<const void>();
}

IListViewDataSource* ListView::dataSource() const {
  if (dataSourceIsComponent_ && dataSourceLife_.expired()) return nullptr;
  return dataSource_;
}

void ListView::ReloadData(float normalizedScrollPosition) {
  EnsureContent();
  StopMovement();
  Measure();
  // Setting the offset can call OnScrolled; the flag holds back that refresh, as the full one
  // below follows anyway.
  reloading_ = true;
  SetScrollOffset(std::clamp(normalizedScrollPosition, 0.0f, 1.0f) * scrollRange());
  reloading_ = false;
  Refresh(true);
}

float ListView::NormalizedScrollPosition() const {
  const float range = scrollRange();
  return range > 0 ? scrollOffset() / range : 0;
}

ListViewCell* ListView::GetCellView(const ListViewCell& prefab) {
  const std::string& identifier = IdentifierOf(prefab);
  // Rows in leaving_ are still active, so a reload refills them without switching them off and on.
  if (ListViewCell* kept = TakeReusable(leaving_, identifier)) return kept;
  if (ListViewCell* recycled = TakeReusable(recycled_, identifier)) {
    recycled->gameObject().SetActive(true);
    return recycled;
  }
  EnsureContent();
  GameObject* copy = world().Instantiate(prefab.gameObject(), &content.Get()->gameObject());
  copy->SetActive(true);
  ListViewCell* cell = CopiedCell(prefab, *copy);
  // Stores the name used as a fallback, so a copy of a prefab with no identifier is found again
  // for reuse.
  if (cell) cell->cellIdentifier = identifier;
  return cell;
}

void ListView::Awake() {
  EnsureContent();
  GameObject& viewportObject = viewport ? viewport.Get()->gameObject() : gameObject();
  if (!viewportObject.GetComponent<RectMask>()) viewportObject.AddComponent<RectMask>();
}

void ListView::OnScrolled() {
  if (!reloading_) Refresh(false);
}

void ListView::OnCloned(const CloneMap& map) {
  ScrollRect::OnCloned(map);
  // The clone's list must point at its own rows, not at those of the original.
  for (ListViewCell*& cell : active_) cell = map.Remap(cell);
  for (ListViewCell*& cell : recycled_) cell = map.Remap(cell);
}

void ListView::EnsureContent() {
  if (content) return;
  GameObject& parent = viewport ? viewport.Get()->gameObject() : gameObject();
  auto* rt = world().CreateObject("Content", &parent)->AddComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  content = rt;
}

void ListView::Measure() {
  sizes_.clear();
  tops_.clear();
  IListViewDataSource* source = dataSource();
  // No source or a negative count gives an empty list.
  const int count = source ? std::max(0, source->GetNumberOfCells(*this)) : 0;
  float y = paddingTop;
  for (int i = 0; i < count; ++i) {
    const float size = std::max(0.0f, source->GetCellSize(*this, i));
    // With paddingTop 10, spacing 5 and two rows of 40, the tops are 10 and 55, and the content is
    // 95 high plus paddingBottom.
    if (i > 0) y += spacing;
    tops_.push_back(y);
    sizes_.push_back(size);
    y += size;
  }
  RectTransform* c = content.Get();
  c->SetSize({c->size().x, y + paddingBottom});
}

void ListView::Refresh(bool refillAll) {
  IListViewDataSource* source = dataSource();
  const float from = scrollOffset() - margin;
  const float to = scrollOffset() + viewportHeight() + margin;
  // Rows [first, last) overlap the band; tops and bottoms both grow down the list.
  const auto firstIt = std::upper_bound(tops_.begin(), tops_.end(), from);
  int first = static_cast<int>(firstIt - tops_.begin());
  // The search finds the first top beyond the band's start, but the row before may still reach
  // into it: with tops 10 and 55, size 40 and from 30, row 0 ends at 50 and is included.
  if (first > 0 && tops_[first - 1] + sizes_[first - 1] > from) --first;
  // Without a source the range is empty, so every active row leaves.
  const int last = source ? static_cast<int>(std::lower_bound(tops_.begin(), tops_.end(), to) - tops_.begin()) : 0;

  std::vector<ListViewCell*> kept;
  for (ListViewCell* cell : active_) {
    const bool inView = cell->dataIndex_ >= first && cell->dataIndex_ < last;
    (inView && !refillAll ? kept : leaving_).push_back(cell);
  }
  active_.clear();
  // active_ is filled in rising index order, so kept is sorted too and one forward pass matches
  // it.
  auto next = kept.begin();
  for (int i = first; i < last; ++i) {
    if (next != kept.end() && (*next)->dataIndex_ == i) {
      active_.push_back(*next++);
      continue;
    }
    ListViewCell* cell = source->GetCellView(*this, i);
    if (!cell) {
      Log::Error("The list's data source gave no row for index " + std::to_string(i));
      continue;
    }
    // A source may hand back a row without taking it through GetCellView; left in these lists, it
    // would be hidden below or given out again while shown.
    std::erase(leaving_, cell);
    std::erase(recycled_, cell);
    Place(*cell, i);
    active_.push_back(cell);
  }
  for (ListViewCell* cell : leaving_) {
    // Rows nobody took back are hidden and wait in recycled_ with no index.
    cell->dataIndex_ = -1;
    cell->gameObject().SetActive(false);
    recycled_.push_back(cell);
  }
  leaving_.clear();
}

void ListView::Place(ListViewCell& cell, int dataIndex) {
  cell.dataIndex_ = dataIndex;
  RectTransform* rt = cell.GetComponent<RectTransform>();
  if (!rt) return;
  // Anchor and pivot go to the top edge, so a top of 55 becomes y = -55; the prefab's horizontal
  // layout is kept.
  rt->SetAnchors({rt->anchorMin().x, 1}, {rt->anchorMax().x, 1});
  rt->SetPivot({rt->pivot().x, 1});
  rt->SetSizeDelta({rt->sizeDelta().x, sizes_[dataIndex]});
  rt->SetAnchoredPosition({rt->anchoredPosition().x, -tops_[dataIndex]});
}

ListViewCell* ListView::TakeReusable(std::vector<ListViewCell*>& from, const std::string& identifier) {
  const auto it =
      std::find_if(from.begin(), from.end(), [&](ListViewCell* c) { return c->cellIdentifier == identifier; });
  if (it == from.end()) return nullptr;
  ListViewCell* cell = *it;
  // Removed at once, so the same row cannot be handed out for two indices.
  from.erase(it);
  return cell;
}

}  // namespace trilane
