/*
 * Maps a model's name to the function that builds it. Build looks the name up and passes the
 * request on to that function, which adds faces to the caller's MeshBuilder.
 */
#include "render/ModelLibrary.h"

#include "render/models/Models.h"

namespace trilane {

// Two names may share a builder: "target" and "tutorial-ring" both use models::Target.
ModelLibrary::ModelLibrary()
    : builders_{{"player", &models::Player},   {"follower", &models::Follower}, {"sword", &models::Sword},
                {"bow", &models::Bow},         {"monster", &models::Monster},   {"ground", &models::Ground},
                {"lane", &models::Lane},       {"tree", &models::Tree},         {"rock", &models::Rock},
                {"crystal", &models::Crystal}, {"pillar", &models::Pillar},     {"castle", &models::Castle},
                {"star", &models::Star},       {"arrow", &models::Arrow},       {"target", &models::Target},
                {"box", &models::Crate},       {"tutorial-ring", &models::Target},
                {"tutorial-arrow", &models::Pointer}} {}

bool ModelLibrary::Knows(std::string_view model) const { return builders_.contains(std::string(model)); }

bool ModelLibrary::Build(const ModelRequest& request, MeshBuilder& out) const {
  // The map is keyed by std::string with the default hash, so the view is copied into a string for
  // the lookup.
  const auto it = builders_.find(std::string(request.model));
  if (it == builders_.end()) return false;
  it->second(request, out);
  return true;
}

}  // namespace trilane
