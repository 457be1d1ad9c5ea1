#pragma once
// The recycling list view: the engine's list component, its rows and its data source.
#include "engine/ui/IListViewDataSource.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ListViewCell.h"
