#pragma once
#include "render/MeshBuilder.h"
#include "render/ModelRequest.h"

// The game's models, drawn from simple solids. Each builds its model standing on the
// origin, facing +z, one unit being one world unit, into the builder's current placement.
namespace trilane::models {

void Player(const ModelRequest& request, MeshBuilder& out);
void Follower(const ModelRequest& request, MeshBuilder& out);
void Sword(const ModelRequest& request, MeshBuilder& out);
void Bow(const ModelRequest& request, MeshBuilder& out);
void Monster(const ModelRequest& request, MeshBuilder& out);
void Ground(const ModelRequest& request, MeshBuilder& out);
void Lane(const ModelRequest& request, MeshBuilder& out);
void Tree(const ModelRequest& request, MeshBuilder& out);
void Rock(const ModelRequest& request, MeshBuilder& out);
void Crystal(const ModelRequest& request, MeshBuilder& out);
void Pillar(const ModelRequest& request, MeshBuilder& out);
void Castle(const ModelRequest& request, MeshBuilder& out);
void Star(const ModelRequest& request, MeshBuilder& out);
void Arrow(const ModelRequest& request, MeshBuilder& out);
void Target(const ModelRequest& request, MeshBuilder& out);
void Pointer(const ModelRequest& request, MeshBuilder& out);
void Crate(const ModelRequest& request, MeshBuilder& out);

}  // namespace trilane::models
