#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ListView.h"
#include "tests/ui/UIFixture.h"

namespace trilane {
namespace {

using testing::UIFixture;

// A row script that counts how often it was hidden (hiding would stop its routines).
struct SongRow : ListViewCell {
  int hidden = 0;
  void OnDisable() override { ++hidden; }
};

struct Songs : Component, IListViewDataSource {
  const SongRow* prefab = nullptr;
  int count = 0;
  float height = 100;
  int GetNumberOfCells(ListView&) override { return count; }
  float GetCellSize(ListView&, int) override { return height; }
  ListViewCell* GetCellView(ListView& list, int dataIndex) override {
    SongRow* row = list.GetCellView(*prefab);
    row->gameObject().name = "Cell " + std::to_string(dataIndex);
    return row;
  }
};

// A list 1000 units tall filling the bottom of the screen, rows 100 tall.
struct ListFixture : UIFixture {
  ListView* list = nullptr;
  Songs* songs = nullptr;

  ListFixture() {
    world.Build([&] {
      GameObject* scroller = Panel("Scroller", {0, 0}, {1080, 1000});
      scroller->AddComponent<Image>()->color = Color::clear();  // catches drags between rows
      list = scroller->AddComponent<ListView>();
      GameObject* templ = Panel("SongRow", {0, 0}, {1000, 100});
      templ->AddComponent<Image>();
      songs = world.CreateObject("HomePanel")->AddComponent<Songs>();
      songs->prefab = templ->AddComponent<SongRow>();
      templ->SetActive(false);
    });
    list->SetDataSource(songs);
  }

  [[nodiscard]] int RowObjects() const { return static_cast<int>(list->content.Get()->gameObject().children().size()); }

  // Each active row shows its own index, in order, one after another, where it belongs.
  void ExpectRowsConsistent() const {
    const auto& rows = list->ActiveCellViews();
    ASSERT_FALSE(rows.empty());
    const float viewportTop = list->GetComponent<RectTransform>()->worldRect().max().y;
    for (size_t i = 0; i < rows.size(); ++i) {
      const int index = rows[i]->dataIndex();
      EXPECT_EQ(index, rows[0]->dataIndex() + static_cast<int>(i));
      EXPECT_EQ(rows[i]->gameObject().name, "Cell " + std::to_string(index));
      EXPECT_TRUE(rows[i]->gameObject().activeInHierarchy());
      const Rect r = rows[i]->GetComponent<RectTransform>()->worldRect();
      EXPECT_NEAR(r.max().y, viewportTop - (index * songs->height - list->scrollOffset()), 1e-2);
      EXPECT_FLOAT_EQ(r.height, songs->height);
    }
  }
};

TEST_F(ListFixture, RowsExistOnlyForTheViewAndAreReused) {
  songs->count = 1000;
  list->ReloadData(0);
  // 10 rows fill the viewport and the margin adds the next one.
  ASSERT_EQ(list->ActiveCellViews().size(), 11u);
  EXPECT_EQ(list->ActiveCellViews().front()->dataIndex(), 0);
  ExpectRowsConsistent();
  EXPECT_FLOAT_EQ(list->content.Get()->size().y, 100000);

  for (float offset = 0; offset <= list->scrollRange(); offset += 170) {
    list->SetScrollOffset(offset);
    ExpectRowsConsistent();
  }
  EXPECT_LE(RowObjects(), 14);  // a screenful and a little, for a thousand songs
  EXPECT_EQ(list->ActiveCellViews().back()->dataIndex(), 999);
}

TEST_F(ListFixture, ARowThatScrollsOutIsHandedOnWithoutBeingHidden) {
  songs->count = 50;
  list->ReloadData(0);
  for (int step = 1; step <= 20; ++step) list->SetScrollOffset(step * 100.0f);
  int hidden = 0;
  for (GameObject* row : list->content.Get()->gameObject().children()) hidden += row->GetComponent<SongRow>()->hidden;
  EXPECT_EQ(hidden, 0);
  ExpectRowsConsistent();
}

TEST_F(ListFixture, AReloadKeepsTheNormalisedPositionWhenRowsComeOrGo) {
  songs->count = 100;
  list->ReloadData(0.5f);
  EXPECT_FLOAT_EQ(list->NormalizedScrollPosition(), 0.5f);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 4500);  // half of 10000 - 1000
  for (const int count : {120, 101, 80}) {
    songs->count = count;
    list->ReloadData(list->NormalizedScrollPosition());
    EXPECT_FLOAT_EQ(list->NormalizedScrollPosition(), 0.5f) << count;
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0.5f * (count * 100 - 1000)) << count;
    ExpectRowsConsistent();
  }
  songs->count = 4;  // fits without scrolling: the top, and no rows beyond the data
  list->ReloadData(list->NormalizedScrollPosition());
  EXPECT_FLOAT_EQ(list->NormalizedScrollPosition(), 0);
  ASSERT_EQ(list->ActiveCellViews().size(), 4u);
  ExpectRowsConsistent();
  int shown = 0;
  for (GameObject* row : list->content.Get()->gameObject().children()) shown += row->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 4);
}

TEST_F(ListFixture, DraggingScrollsThenInertiaGlidesToAStop) {
  songs->count = 100;
  list->ReloadData(0);
  driver.DragAt(1, Pixel({540, 200}), Pixel({540, 700}), 10);  // a quick flick up the screen
  driver.Run(5);
  EXPECT_TRUE(list->IsScrolling());
  driver.Run(7);  // released
  const float atRelease = list->scrollOffset();
  EXPECT_GT(atRelease, 400);  // the content followed the finger (less the drag threshold)
  EXPECT_TRUE(list->IsScrolling());
  ASSERT_TRUE(driver.RunUntil([&] { return !list->IsScrolling(); }, 600));
  EXPECT_GT(list->scrollOffset(), atRelease + 100);
  ExpectRowsConsistent();
}

TEST_F(ListFixture, PullingPastTheTopStretchesThenSpringsBack) {
  songs->count = 100;
  list->ReloadData(0);
  driver.PressAt(1, Pixel({540, 700})).MoveAt(2, Pixel({540, 500})).MoveAt(3, Pixel({540, 300}));
  driver.Run(3);
  EXPECT_LT(list->scrollOffset(), 0);
  EXPECT_GT(list->scrollOffset(), -380);  // less than the finger moved past the drag start
  driver.ReleaseAt(4, Pixel({540, 300}));
  ASSERT_TRUE(driver.RunUntil([&] { return !list->IsScrolling(); }, 600));
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
}

TEST_F(ListFixture, TheMouseWheelScrollsWithinTheEnds) {
  songs->count = 100;
  list->ReloadData(0);
  InputSnapshot wheel;
  wheel.pointerPosition = Pixel({540, 500});
  wheel.scrollDelta = -2;  // towards the user: down the list
  world.SetInput(wheel);
  world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 2 * list->scrollSensitivity);
  wheel.scrollDelta = 10;
  world.SetInput(wheel);
  world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
}

TEST_F(ListFixture, ADestroyedDataSourceLeavesAnEmptyList) {
  songs->count = 30;
  list->ReloadData(0);
  world.Destroy(songs->gameObject());
  world.Step(1.0f / 60);
  EXPECT_EQ(list->dataSource(), nullptr);
  list->ReloadData(0);
  EXPECT_TRUE(list->ActiveCellViews().empty());
  EXPECT_EQ(list->numberOfCells(), 0);
}

// A row whose button is wired in the scene to the row's own script.
struct FileRow : ListViewCell {
  int clicks = 0;
  void OnBtnClick() { ++clicks; }
};

TEST_F(UIFixture, CopiedRowsCallTheirOwnScripts) {
  GameObject* templ = Panel("FileRow", {0, 0}, {500, 100});
  auto* original = templ->AddComponent<FileRow>();
  Button* button = ButtonAt("Button", {0, 0}, {500, 100}, templ);
  button->onClick.AddListener(original, &FileRow::OnBtnClick);
  int outside = 0;
  button->onClick.AddListener([&outside] { ++outside; });
  templ->SetActive(false);

  GameObject* copy = world.Instantiate(*templ, canvasObject);
  copy->SetActive(true);
  auto* copiedButton = copy->Find("Button")->GetComponent<Button>();
  EXPECT_EQ(copiedButton->targetGraphic.Get(), copy->Find("Button")->GetComponent<Image>());
  driver.TapAt(1, Pixel({250, 50}));
  driver.Run(2);
  EXPECT_EQ(copy->GetComponent<FileRow>()->clicks, 1);
  EXPECT_EQ(original->clicks, 0);
  EXPECT_EQ(outside, 1);

  world.Destroy(*copy->GetComponent<FileRow>());  // a listener whose script is gone is skipped
  world.Step(1.0f / 60);
  copiedButton->onClick.Invoke();
  EXPECT_EQ(outside, 2);
}

}  // namespace
}  // namespace trilane
