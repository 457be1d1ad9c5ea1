// The UI's cost per frame on a home-screen-sized canvas: a song list of 1,000 rows (a
// dozen widgets per row) under a top bar, with the player's finger dragging the list.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/HeadlessDriver.h"
#include "engine/World.h"
#include "platform/ListView.h"
#include "platform/UI.h"

namespace trilane {
namespace {

struct Songs : Component, IListViewDataSource {
  const ListViewCell* prefab = nullptr;
  int GetNumberOfCells(ListView&) override { return 1000; }
  float GetCellSize(ListView&, int) override { return 200; }
  ListViewCell* GetCellView(ListView& list, int dataIndex) override {
    ListViewCell* row = list.GetCellView(*prefab);
    row->gameObject().name = "Cell " + std::to_string(dataIndex);
    row->gameObject().Find("Name")->GetComponent<Text>()->text =
        "Song <color=#e8f618>" + std::to_string(dataIndex) + "</color>";
    return row;
  }
};

RectTransform* Stretch(GameObject* o) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  return rt;
}

// A row like a song cell: background, disc, play sign, name, hint, three stars, four buttons.
GameObject* MakeRowTemplate(World& world, GameObject* parent) {
  GameObject* row = world.CreateObject("SongRow", parent);
  Stretch(row)->SetSizeDelta({-80, 0});
  row->AddComponent<Image>()->sprite = "row";
  row->AddComponent<ListViewCell>();
  for (const char* name : {"Disc", "Sign", "Star1", "Star2", "Star3"}) {
    GameObject* o = world.CreateObject(name, row);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta({80, 80});
    o->AddComponent<Image>()->raycastTarget = false;
  }
  for (const char* name : {"Name", "Hint"}) Stretch(world.CreateObject(name, row))->gameObject().AddComponent<Text>();
  for (const char* name : {"Play", "Video", "Coin", "Delete"}) {
    GameObject* o = world.CreateObject(name, row);
    o->AddComponent<RectTransform>()->SetSizeDelta({120, 120});
    o->AddComponent<Image>();
    o->AddComponent<Button>();
  }
  row->SetActive(false);
  return row;
}

void BM_HomeListDragFrame(benchmark::State& state) {
  World world;
  HeadlessDriver driver(world, 1.0f / 60);
  world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  ListView* list = nullptr;
  Songs* songs = nullptr;
  world.Build([&] {
    GameObject* scroller = world.CreateObject("Scroller", canvas);
    Stretch(scroller)->SetSizeDelta({0, -200});
    scroller->AddComponent<Image>()->color = Color::clear();
    list = scroller->AddComponent<ListView>();
    songs = world.CreateObject("HomePanel")->AddComponent<Songs>();
    songs->prefab = MakeRowTemplate(world, canvas)->GetComponent<ListViewCell>();
    GameObject* topBar = world.CreateObject("TopBar", canvas);
    auto* bar = topBar->AddComponent<RectTransform>();
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 200});
    topBar->AddComponent<Image>();
    topBar->AddComponent<Text>()->text = "250";
  });
  list->SetDataSource(songs);
  list->ReloadData(0);

  // Drag the list up and down, one full screen each way, for as long as the benchmark runs.
  bool up = true;
  int64_t frame = 1;
  driver.PressAt(frame, {540, 400});
  for (auto _ : state) {
    const float y = up ? 400 + (frame % 60) * 20.0f : 1600 - (frame % 60) * 20.0f;
    driver.MoveAt(frame, {540, y});
    driver.Run(1);
    if (++frame % 60 == 0) up = !up;
    benchmark::DoNotOptimize(UIDrawList::Collect(world));  // what the renderer asks for once a frame
  }
  state.counters["rows"] = static_cast<double>(list->ActiveCellViews().size());
  state.counters["graphics"] = static_cast<double>(UIDrawList::Collect(world).size());
}
BENCHMARK(BM_HomeListDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
