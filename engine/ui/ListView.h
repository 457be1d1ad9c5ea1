#pragma once
#include <memory>
#include <vector>

#include "engine/ui/IListViewDataSource.h"
#include "engine/ui/ListViewCell.h"
#include "engine/ui/ScrollRect.h"

namespace trilane {

// A vertical list that keeps row objects only for the rows in view (plus `margin` canvas
// units beyond each edge of the viewport) and reuses them as they scroll out: a list of a
// thousand songs has a screenful of rows. The data source gives the count, each row's
// height and each row's content (see IListViewDataSource). Rows are children of the
// content object, stacked from its top (paddingTop, then each row, spacing between);
// their horizontal layout is the template's.
// Positions for the game are normalised from the start: ReloadData(0) shows the top,
// ReloadData(1) the end, and NormalizedScrollPosition() reads the same scale back, so
// ReloadData(NormalizedScrollPosition()) keeps the view where it was when rows come or go.
// Without a content object one is made at Awake ("Content", stretched across the top), and
// the viewport gets a RectMask so rows beyond it are neither drawn nor hit.
class ListView : public ScrollRect {
 public:
  float spacing = 0;
  float paddingTop = 0;
  float paddingBottom = 0;
  float margin = 100;

  // A data source that is a component is forgotten when it is destroyed.
  void SetDataSource(IListViewDataSource* source);
  [[nodiscard]] IListViewDataSource* dataSource() const;

  // Asks the data source for everything again and refills every row in view.
  void ReloadData(float normalizedScrollPosition = 0);
  [[nodiscard]] float NormalizedScrollPosition() const;
  [[nodiscard]] int numberOfCells() const { return static_cast<int>(sizes_.size()); }

  // For the data source: a row made from `prefab` (a row just scrolled out or kept from
  // before, else a new copy under the content), shown.
  ListViewCell* GetCellView(const ListViewCell& prefab);
  template <typename T>
  T* GetCellView(const T& prefab) {
    return static_cast<T*>(GetCellView(static_cast<const ListViewCell&>(prefab)));
  }

  // The rows that exist now, in display order (top first).
  [[nodiscard]] const std::vector<ListViewCell*>& ActiveCellViews() const { return active_; }

 protected:
  void Awake() override;
  void OnScrolled() override;
  void OnCloned(const CloneMap& map) override;

 private:
  void EnsureContent();
  void Measure();
  // Makes the rows in view exist; with refillAll every one of them is asked for again.
  void Refresh(bool refillAll);
  void Place(ListViewCell& cell, int dataIndex);
  [[nodiscard]] ListViewCell* TakeReusable(std::vector<ListViewCell*>& from, const std::string& identifier);

  IListViewDataSource* dataSource_ = nullptr;
  std::weak_ptr<const void> dataSourceLife_;
  bool dataSourceIsComponent_ = false;
  std::vector<float> sizes_;
  std::vector<float> tops_;  // each row's top below the content's top edge
  std::vector<ListViewCell*> active_;
  std::vector<ListViewCell*> leaving_;   // during a refresh: rows that scrolled out, still shown
  std::vector<ListViewCell*> recycled_;  // hidden, waiting to be reused
  bool reloading_ = false;
};

}  // namespace trilane
