#pragma once

namespace trilane {

class ListView;
class ListViewCell;

// What a list view shows. The list asks for the count and the row sizes on each reload,
// and for a row each time a data index comes into view.
class IListViewDataSource {
 public:
  virtual ~IListViewDataSource() = default;
  [[nodiscard]] virtual int GetNumberOfCells(ListView& listView) = 0;
  // The row's height in canvas units.
  [[nodiscard]] virtual float GetCellSize(ListView& listView, int dataIndex) = 0;
  // A row showing dataIndex: take one with listView.GetCellView(template) and fill it.
  virtual ListViewCell* GetCellView(ListView& listView, int dataIndex) = 0;
};

}  // namespace trilane
